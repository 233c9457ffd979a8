// The attribute readers, text copying and document parsing shared by every loader.
#include "level_data/Xml_Attribute.h"

#include <cstdlib>
#include <cstring>

#include "engine/Services.h"
#include "engine/Xml.h"

namespace {

// The first attribute whose name matches exactly, walking from the first to the last.
const TiXmlAttribute* Find(const TiXmlElement* e, const char* name) {
    if (!e || !name) return nullptr;
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
        if (std::strcmp(a->Name(), name) == 0) return a;
    return nullptr;
}

}  // namespace

bool My_HasAttribute(const TiXmlElement* e, const char* name) { return Find(e, name) != nullptr; }

int My_IntAttribute(const TiXmlElement* e, const char* name) {
    const TiXmlAttribute* a = Find(e, name);
    return a ? std::atoi(a->Value()) : Xml_Absent_Int;
}

bool My_BoolAttribute(const TiXmlElement* e, const char* name) {
    const TiXmlAttribute* a = Find(e, name);
    return a ? std::atoi(a->Value()) != 0 : false;
}

float My_FloatAttribute(const TiXmlElement* e, const char* name) {
    const TiXmlAttribute* a = Find(e, name);
    return a ? static_cast<float>(std::strtod(a->Value(), nullptr)) : Xml_Absent_Float;
}

const char* My_CharAtttibute(const TiXmlElement* e, const char* name) {
    const TiXmlAttribute* a = Find(e, name);
    return a ? a->Value() : nullptr;
}

bool Xml_CopyText(char* buffer, size_t size, const char* text) {
    if (!buffer || size == 0) return false;
    if (!text) text = "";
    size_t len = std::strlen(text);
    if (len < size) {
        std::memcpy(buffer, text, len + 1);
        return true;
    }
    // Cut so that no UTF-8 character is split: back up over continuation bytes.
    size_t cut = size - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    std::memcpy(buffer, text, cut);
    buffer[cut] = '\0';
    return false;
}

std::string LoadXmlFile(const std::string& path) {
    std::string data;
    if (!eng::files::read(path, data)) return "";
    return data;
}

bool Xml_Parse(TiXmlDocument& doc, const std::string& text) { return eng::xml::parse(doc, text); }
