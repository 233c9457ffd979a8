// The numbers the level file, the saved state and the whole game use for a level's mode, a
// monster's kind and a monster's skill, by name. They are the file's own numbers: "MoShi",
// "MonsterID", "MonsterSkillID", "SetMonsterID", "JiShuTagID" and "ShouJiTagID" hold them, so
// none may ever change. Each is a plain int where it is stored (ALL_MoShi, C_Monster::Monster_ID,
// C_Monster::Skill_ID); these names only say which value a comparison means.
#pragma once

// The goal mode of a level (MoShi).
namespace Mode {
enum : int {
    Score = 1,    // reach the pass score within the moves
    Time = 2,     // score against the clock
    Count = 3,    // JiShu: clear counts of given colours
    Merge = 4,    // HeCheng: merge pieces up to their third level
    Unlock = 5,   // JieSuo: clear the obstacle layers
    Collect = 6,  // ShouJi: bring the collectables to the bottom row
    Boss = 7,     // defeat the boss
    First = Score,
    Last = Boss,
};
}  // namespace Mode

// The kind of a monster (Monster_ID).
namespace Kind {
enum : int {
    Colour_Bomb = 0,        // a colour bomb has no colour of its own
    Colour_First = 1,       // 1 to 7: the colours that match
    Colour_Last = 7,
    Collectable_First = 8,  // 8 to 10: collectables 1 to 3 (collect mode)
    Collectable_Last = 10,
    Merge_1 = 11,           // 11 to 13: merge pieces of level 1 to 3 (merge mode)
    Merge_2 = 12,
    Merge_3 = 13,
    Last = Merge_3,
};
constexpr bool Is_Kind(int k) { return k >= Colour_Bomb && k <= Last; }
constexpr bool Is_Colour(int k) { return k >= Colour_First && k <= Colour_Last; }
constexpr bool Is_Collectable(int k) { return k >= Collectable_First && k <= Collectable_Last; }
constexpr bool Is_Merge_Piece(int k) { return k >= Merge_1 && k <= Merge_3; }
}  // namespace Kind

// The skill of a monster (Skill_ID), and the two merge steps that share its numbering: a
// match hands Monster_GetSkill / RunAction_Skill one of these codes, 1 for none.
namespace Skill {
enum : int {
    Plain = 1,        // no skill
    Line_Column = 2,  // PaiPaiDan clearing its column
    Line_Row = 3,     // PaiPaiDan clearing its row
    Mini_Bomb = 4,    // MiNiDan: two blasts over the 3 x 3 square around it
    Colour_Bomb = 5,  // CaiSeDan: removes every monster of one colour
    Merge_To_2 = 6,   // a merge piece becomes level 2 (a code, never a stored skill)
    Merge_To_3 = 7,   // a merge piece becomes level 3 (a code, never a stored skill)
    Last = Merge_To_3,
};
constexpr bool Is_Line(int s) { return s == Line_Column || s == Line_Row; }
// A special that fires when it is removed.
constexpr bool Is_Special(int s) { return s >= Line_Column && s <= Colour_Bomb; }
}  // namespace Skill
