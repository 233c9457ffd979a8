// The one way any data file reaches TinyXML. Debian's TinyXML trusts the lengths of UTF-8
// sequences: a file that ends inside a multi-byte character makes it step over the terminating
// NUL and read past the end of its input. So a text must be well-formed UTF-8 with no NUL byte
// before the parser sees it; anything else is refused like malformed XML.
#pragma once
#include <cstddef>
#include <string>

#include <tinyxml.h>

namespace eng {
namespace xml {

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) without a NUL byte.
bool isCleanText(const char* text, size_t size);

// Parses `size` bytes at `text` as one UTF-8 document; text[size] must be a NUL byte (the
// parser reads up to it and no further). False, with the document not to be used, when the
// text is not clean, is not well-formed XML or has no root element.
bool parse(TiXmlDocument& doc, const char* text, size_t size);
inline bool parse(TiXmlDocument& doc, const std::string& text) { return parse(doc, text.c_str(), text.size()); }

}  // namespace xml
}  // namespace eng
