// The seven props in one table: their type, the key their count is saved under in the profile,
// the process-wide counter that holds the count, and their price in diamonds. The level's prop
// bar, the shop and the profile all read it.
#pragma once

struct Prop_Record {
    int Type;              // 1 PaiPaiDan ... 7 XiaoTieChui
    const char* Save_Key;  // "ALL_Prop_Num_PaiPaiDan" ...
    int* Counter;          // &ALL_Prop_Num_PaiPaiDan ...
    int Price;             // diamonds for one in the shop
};

// Types 1 to 7 in order.
extern const Prop_Record ALL_Prop_Records[7];
// The record of prop type 1 to 7; null for any other type.
const Prop_Record* Prop_Record_Of(int type);
