// The script parser of --script: any bytes as a script. A script it takes must hold events in
// time order, each from a line of the text and at a time no line gave as negative, and each
// event written back as a recording writes it must read back as one event of the same kind.
#include <cstdlib>
#include <string>

#include "fight/LevelScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LevelScript s;
    std::string error;
    const bool ok = s.Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!ok && error.rfind("line ", 0) != 0) std::abort();  // every refusal names its line
    double last = 0;
    for (const LevelScript::Event& e : s.Events()) {
        if (!ok || e.time < last || e.time < 0 || e.line < 1) std::abort();
        last = e.time;
        LevelScript again;
        if (!again.Parse(LevelScript::Line(e), error) || again.Events().size() != 1 ||
            again.Events()[0].phase != e.phase)
            std::abort();
    }
    return 0;
}
