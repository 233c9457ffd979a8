// Test names in GoogleTest's form: CamelCase, no underscores (an underscore in a suite or test
// name can make two different names collide once GoogleTest joins them).
#pragma once
#include <cctype>
#include <string>

namespace testkit {

// "score_at_pass_mark" -> "ScoreAtPassMark": a case table's label as a parameterised test's name.
inline std::string camelCase(const std::string& words) {
    std::string out;
    bool up = true;
    for (char c : words) {
        if (c == '_' || c == ' ') {
            up = true;
            continue;
        }
        out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        up = false;
    }
    return out;
}

}  // namespace testkit
