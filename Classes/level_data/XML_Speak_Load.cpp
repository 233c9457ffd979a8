// Story dialogues: one "Speak_<n>" element of "XML/Speak.xml" at a time.
#include "level_data/XML_Speak_Load.h"

#include <cstdio>

#include "level_data/Xml_Attribute.h"

// Each load parses the file afresh and keeps one dialogue's lines keyed by position; the getters
// only look lines up in that map.
XML_Speak_Load ALL_XML_Speak;

void XML_Speak_Load::XML_Speaker_Load(int n) {
    // Clearing first means a failed parse or an absent dialogue leaves no old lines behind.
    V_Speak.clear();
    TiXmlDocument doc;
    if (!Xml_Parse(doc, LoadXmlFile("XML/Speak.xml"))) return;
    char name[32];
    std::snprintf(name, sizeof name, "Speak_%d", n);
    const TiXmlElement* speak = doc.RootElement()->FirstChildElement(name);
    if (!speak) return;
    int i = 0;
    for (const TiXmlElement* e = speak->FirstChildElement("Speak_Str"); e;
         e = e->NextSiblingElement("Speak_Str"), ++i) {
        _Speak& line = V_Speak[i];
        // A line without NameID stores -999999, unlike the 0 that Get_Name_ID gives for an
        // unloaded line.
        line.NameID = My_IntAttribute(e, "NameID");
        Xml_CopyText(line.Name, sizeof line.Name, My_CharAtttibute(e, "Name"));
        Xml_CopyText(line.Str, sizeof line.Str, My_CharAtttibute(e, "Str"));
    }
}

// The pointer leads into V_Speak, so the next load or clear invalidates it.
const char* XML_Speak_Load::Get_Name(int i) const {
    auto it = V_Speak.find(i);
    return it == V_Speak.end() ? "" : it->second.Name;
}

const char* XML_Speak_Load::Get_Str(int i) const {
    auto it = V_Speak.find(i);
    return it == V_Speak.end() ? "" : it->second.Str;
}

int XML_Speak_Load::Get_Name_ID(int i) const {
    auto it = V_Speak.find(i);
    return it == V_Speak.end() ? 0 : it->second.NameID;
}
