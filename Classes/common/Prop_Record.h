// The seven props in one table: their type, the key their count is saved under in the profile,
// the process-wide counter that holds the count, and their price in diamonds. The level's prop
// bar, the shop and the profile all read it.
#pragma once

// The prop types, as the level file ("Prop1_ID" ...) and the shop name them.
namespace Prop {
enum : int {
    PaiPaiDan = 1,    // three line specials
    MiNiDan = 2,      // two mini bombs
    CaiSeDan = 3,     // one colour bomb
    ChongZuKa = 4,    // the reshuffle card
    ZhiHuanKa = 5,    // the swap card: swaps any two monsters
    ShiShaLou = 6,    // the hourglass: 30 more seconds
    XiaoTieChui = 7,  // the hammer: smashes one monster
    First = PaiPaiDan,
    Last = XiaoTieChui,
};
}  // namespace Prop

struct Prop_Record {
    int Type;              // Prop::PaiPaiDan ... Prop::XiaoTieChui
    const char* Save_Key;  // "ALL_Prop_Num_PaiPaiDan" ...
    int* Counter;          // &ALL_Prop_Num_PaiPaiDan ...
    int Price;             // diamonds for one in the shop
};

// Types 1 to 7 in order.
extern const Prop_Record ALL_Prop_Records[7];
// The record of prop type 1 to 7; null for any other type.
const Prop_Record* Prop_Record_Of(int type);
