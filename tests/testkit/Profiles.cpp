/*
 * Stores a well-stocked player by calling UserXml_Save first and then setting individual keys, so
 * that for those keys the values given here are the last ones written.
 */
#include "Profiles.h"

#include "common/AllState.h"
#include "common/My_Common.h"
#include "meta/UserProfile.h"

namespace testkit {

void Write_Props_Profile(int guides_seen) {
    UserXml_Save();
    My_SaveBool("ALL_First", true);
    for (const char* key : {"ALL_Prop_Num_PaiPaiDan", "ALL_Prop_Num_MiNiDan", "ALL_Prop_Num_CaiSeDan",
                            "ALL_Prop_Num_ChongZuKa", "ALL_Prop_Num_ZhiHuanKa", "ALL_Prop_Num_ShiShaLou",
                            "ALL_Prop_Num_XiaoTieChui"})
        My_SaveInt(key, 99);
    My_SaveInt("ALL_GuanQia_TongGuo", 60);
    My_SaveInt("ALL_NewUser_ZhiYing", guides_seen);
}

}  // namespace testkit
