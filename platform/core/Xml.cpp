// Clean-text check and parsing of the data files (see engine/Xml.h).
#include "engine/Xml.h"

#include <cstdint>

namespace eng {
namespace xml {

bool isCleanText(const char* text, size_t size) {
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    size_t i = 0;
    while (i < size) {
        const uint8_t c = p[i];
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Lead byte: length and the range its second byte must lie in (Unicode's table of
        // well-formed sequences); every later byte is 0x80..0xBF.
        size_t n;
        uint8_t lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) n = 2;
        else if (c == 0xE0) n = 3, lo = 0xA0;
        else if (c >= 0xE1 && c <= 0xEC) n = 3;
        else if (c == 0xED) n = 3, hi = 0x9F;
        else if (c >= 0xEE && c <= 0xEF) n = 3;
        else if (c == 0xF0) n = 4, lo = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) n = 4;
        else if (c == 0xF4) n = 4, hi = 0x8F;
        else return false;
        if (size - i < n) return false;
        if (p[i + 1] < lo || p[i + 1] > hi) return false;
        for (size_t k = 2; k < n; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
        i += n;
    }
    return true;
}

bool parse(TiXmlDocument& doc, const char* text, size_t size) {
    if (!text || size == 0 || !isCleanText(text, size)) return false;
    doc.Parse(text, nullptr, TIXML_ENCODING_UTF8);
    return !doc.Error() && doc.RootElement() != nullptr;
}

}  // namespace xml
}  // namespace eng
