// Positions of the 60 level buttons of the level-select map, "XML/GuanQiaChouse_Btn.xml".
#pragma once
#include "engine/Types.h"

class XML_GuanQiaChouse_BtnPoint_Load {
public:
    static constexpr int Level_Num = 60;

    // Reads the file once per process; later calls do nothing. A file that is missing or
    // malformed is tried again at the next call.
    void GuanQiaBtnXML_Load();

    eng::Vec2 Point[Level_Num];  // index level - 1, design units of the map
    bool IsLoad = false;
    int Read_Count = 0;  // how often the file was actually read
};

extern XML_GuanQiaChouse_BtnPoint_Load ALL_XML_ChouseBtn;
