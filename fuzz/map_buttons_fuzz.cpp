// The map's button file: any bytes as "XML/GuanQiaChouse_Btn.xml", read once as the title
// reads it, every point used.
#include "FuzzKit.h"
#include "level_data/XML_GuanQiaChouse_BtnPoint_Load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::Take_File(fuzzkit::kButtonFile, data, size);
    XML_GuanQiaChouse_BtnPoint_Load buttons;
    buttons.GuanQiaBtnXML_Load();
    buttons.GuanQiaBtnXML_Load();
    float sum = 0;
    for (int i = 0; i < XML_GuanQiaChouse_BtnPoint_Load::Level_Num; ++i) sum += buttons.Point[i].x + buttons.Point[i].y;
    return sum == 1.5f && buttons.IsLoad;
}
