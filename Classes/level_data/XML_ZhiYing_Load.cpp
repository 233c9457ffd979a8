// Tutorial texts: one "GuanQia_<n>" element of "XML/ZhiYing.xml" at a time.
#include "level_data/XML_ZhiYing_Load.h"

#include <cstdio>

#include "level_data/Xml_Attribute.h"

// Loading copies one tutorial's texts into a map keyed by file order, replacing the previous ones;
// lookup then reads only that map.
XML_ZhiYing_Load ALL_XML_ZhiYing;

void XML_ZhiYing_Load::XML_ZhiYin_Load(int n) {
    V_ZhiYing.clear();
    TiXmlDocument doc;
    if (!Xml_Parse(doc, LoadXmlFile("XML/ZhiYing.xml"))) return;
    char name[32];
    std::snprintf(name, sizeof name, "GuanQia_%d", n);
    // RootElement() is not null here, since Xml_Parse fails without a root.
    const TiXmlElement* tutorial = doc.RootElement()->FirstChildElement(name);
    if (!tutorial) return;
    int i = 0;
    for (const TiXmlElement* e = tutorial->FirstChildElement("ZhiYingStr"); e;
         e = e->NextSiblingElement("ZhiYingStr"), ++i) {
        _ZhiYing& text = V_ZhiYing[i];
        // The ID takes no part in lookup: Get_ZhiYing_Str(0) gives the first element whatever its
        // ID.
        text.ID = My_IntAttribute(e, "ID");
        Xml_CopyText(text.Str, sizeof text.Str, My_CharAtttibute(e, "Str"));
    }
}

const char* XML_ZhiYing_Load::Get_ZhiYing_Str(int i) const {
    auto it = V_ZhiYing.find(i);
    return it == V_ZhiYing.end() ? "" : it->second.Str;
}
