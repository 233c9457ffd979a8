// The tutorial texts: any bytes as "XML/ZhiYing.xml", the texts of every level's guide and
// of the shop's loaded and read by position, as the guides read them.
#include <cstring>

#include "FuzzKit.h"
#include "level_data/XML_ZhiYing_Load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::Take_File(fuzzkit::kTutorialFile, data, size);
    XML_ZhiYing_Load texts;
    size_t sum = 0;
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100}) {
        texts.XML_ZhiYin_Load(n);
        for (int i = -1; i <= static_cast<int>(texts.Get_V_Size()); ++i) sum += std::strlen(texts.Get_ZhiYing_Str(i));
        texts.ZhiYing_XML_Load_Clear();
    }
    return sum == 1;
}
