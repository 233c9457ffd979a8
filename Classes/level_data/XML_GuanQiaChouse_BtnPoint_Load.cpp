// Level button positions of the map, read once per process.
#include "level_data/XML_GuanQiaChouse_BtnPoint_Load.h"

#include <cstdio>

#include "level_data/Xml_Attribute.h"

XML_GuanQiaChouse_BtnPoint_Load ALL_XML_ChouseBtn;

void XML_GuanQiaChouse_BtnPoint_Load::GuanQiaBtnXML_Load() {
    if (IsLoad) return;
    // Counted before parsing, so a failed attempt counts as a read too.
    ++Read_Count;
    TiXmlDocument doc;
    if (!Xml_Parse(doc, LoadXmlFile("XML/GuanQiaChouse_Btn.xml"))) return;
    for (int i = 1; i <= Level_Num; ++i) {
        char name[32];
        // Names count from 1 and the array from 0: "Point_1" fills Point[0] and "Point_60" fills
        // Point[59].
        std::snprintf(name, sizeof name, "Point_%d", i);
        const TiXmlElement* e = doc.RootElement()->FirstChildElement(name);
        if (!e) continue;  // the button keeps (0, 0)
        Point[i - 1] = {static_cast<float>(My_IntAttribute(e, "PointX")),
                        static_cast<float>(My_IntAttribute(e, "PointY"))};
    }
    // Reached only after a successful parse, which is what leaves a failed read open to another
    // try.
    IsLoad = true;
}
