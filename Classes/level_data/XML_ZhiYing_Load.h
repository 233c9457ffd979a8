// The tutorial texts, "XML/ZhiYing.xml": the texts of one tutorial in memory at a time.
#pragma once
#include <map>

struct _ZhiYing {
    int ID = 0;
    char Str[1024] = {0};  // cut to fit when the file gives a longer text
};

class XML_ZhiYing_Load {
public:
    void XML_ZhiYin_Load(int n);  // tutorial "GuanQia_<n>"; an absent one loads no texts
    const char* Get_ZhiYing_Str(int i) const;  // by position; "" when not loaded
    int Get_V_Size() const { return static_cast<int>(V_ZhiYing.size()); }
    void ZhiYing_XML_Load_Clear() { V_ZhiYing.clear(); }

    std::map<int, _ZhiYing> V_ZhiYing;
};

extern XML_ZhiYing_Load ALL_XML_ZhiYing;
