// The story dialogues, "XML/Speak.xml": one dialogue in memory at a time.
#pragma once
#include <map>

struct _Speak {
    char Name[20] = {0};   // cut to fit when the file gives a longer name
    char Str[1024] = {0};  // cut to fit when the file gives a longer line
    int NameID = 0;
};

class XML_Speak_Load {
public:
    void XML_Speaker_Load(int n);  // dialogue "Speak_<n>"; an absent one loads no lines
    int Get_V_Size() const { return static_cast<int>(V_Speak.size()); }
    // Line i (0-based); a line that is not loaded reads "" and 0.
    const char* Get_Name(int i) const;
    const char* Get_Str(int i) const;
    int Get_Name_ID(int i) const;
    void Speak_XML_Load_Clear() { V_Speak.clear(); }

    std::map<int, _Speak> V_Speak;
};

extern XML_Speak_Load ALL_XML_Speak;
