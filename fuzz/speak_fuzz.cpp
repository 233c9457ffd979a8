// The dialogue file: any bytes as "XML/Speak.xml", each of the five dialogues loaded, read
// line by line and cleared, as the story dialogue does.
#include <cstring>

#include "FuzzKit.h"
#include "level_data/XML_Speak_Load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::Take_File(fuzzkit::kDialogueFile, data, size);
    XML_Speak_Load speak;
    size_t sum = 0;
    for (int n = 0; n <= 6; ++n) {
        speak.XML_Speaker_Load(n);
        for (int i = -1; i <= speak.Get_V_Size(); ++i)
            sum += std::strlen(speak.Get_Name(i)) + std::strlen(speak.Get_Str(i)) + speak.Get_Name_ID(i);
        speak.Speak_XML_Load_Clear();
    }
    return sum == 1;
}
