/*
 * Ties each prop type to its save key, live counter and price, and finds a row by type.
 */
#include "common/Prop_Record.h"

#include "common/AllState.h"

// Rows must stay in type order, because the lookup uses type - 1 as the index: type 3 reads row 2.
const Prop_Record ALL_Prop_Records[7] = {
    {1, "ALL_Prop_Num_PaiPaiDan", &ALL_Prop_Num_PaiPaiDan, 150},
    {2, "ALL_Prop_Num_MiNiDan", &ALL_Prop_Num_MiNiDan, 150},
    {3, "ALL_Prop_Num_CaiSeDan", &ALL_Prop_Num_CaiSeDan, 300},
    {4, "ALL_Prop_Num_ChongZuKa", &ALL_Prop_Num_ChongZuKa, 300},
    {5, "ALL_Prop_Num_ZhiHuanKa", &ALL_Prop_Num_ZhiHuanKa, 150},
    {6, "ALL_Prop_Num_ShiShaLou", &ALL_Prop_Num_ShiShaLou, 300},
    {7, "ALL_Prop_Num_XiaoTieChui", &ALL_Prop_Num_XiaoTieChui, 300},
};

const Prop_Record* Prop_Record_Of(int type) {
    return type >= 1 && type <= 7 ? &ALL_Prop_Records[type - 1] : nullptr;
}
