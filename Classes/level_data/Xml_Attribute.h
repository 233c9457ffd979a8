// The game's four attribute readers for TinyXML elements, and the small helpers every loader
// shares. Every value of every data file is read through these readers, so all files share
// one value syntax:
//   integer  as atoi reads it ("12abc" is 12, "abc" is 0); absent: -999999
//   flag     an integer that is not 0 ("1" true, "0" and "true" false); absent: false
//   real     as strtod reads it, narrowed to float; absent: -999999.0
//   text     the stored value; absent: null
// Debian's tinyxml.h defines TIXML_USE_STL itself, so the library and every includer agree.
#pragma once
#include <cstddef>
#include <string>

#include <tinyxml.h>

constexpr int Xml_Absent_Int = -999999;
constexpr float Xml_Absent_Float = -999999.0f;

// A null element reads as one without attributes.
bool My_BoolAttribute(const TiXmlElement* e, const char* name);
int My_IntAttribute(const TiXmlElement* e, const char* name);
float My_FloatAttribute(const TiXmlElement* e, const char* name);
const char* My_CharAtttibute(const TiXmlElement* e, const char* name);
bool My_HasAttribute(const TiXmlElement* e, const char* name);

// Copies `text` (null reads as empty) into a buffer of `size` bytes, always terminated. A longer
// text is cut at the last whole UTF-8 character that fits; returns false when it was cut.
bool Xml_CopyText(char* buffer, size_t size, const char* text);

// Reads a resource through the engine's file access; empty when missing or refused.
std::string LoadXmlFile(const std::string& path);

// Parses `text` as UTF-8 XML (through eng::xml::parse). Returns false (and the document is not
// to be used) when the text is not clean UTF-8, is malformed or truncated, or has no root element.
bool Xml_Parse(TiXmlDocument& doc, const std::string& text);
