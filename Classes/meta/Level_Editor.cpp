// The level editor's model: tools, attributes, checking, history and the file.
#include "meta/Level_Editor.h"

#include <algorithm>
#include <cstdio>

#include "common/My_Common.h"
#include "engine/Services.h"
#include "level_data/XML_Scene_Save.h"

namespace {

// Edits one level of a level file in memory. Opening fills the gaps of the loaded level, so the
// tools find a lattice under each cell of the grid. An edit copies the level, alters it in place
// and hands the copy to Change, which records it for Undo, empties the redo history and runs Check
// again. Check writes the level out as text and loads that text, so the problems on show are those
// of the level as it would be saved. The text of the whole file is kept beside the level and is
// replaced only when a save has succeeded.
constexpr int W = XML_Scene_Load::Map_W, H = XML_Scene_Load::Map_H;


const char* const kModeNames[] = {"", "score", "time", "count", "merge", "unlock", "collect", "boss"};

// A level as the editor keeps it: every one of the 63 cells has its lattice, the goal slots
// hold kinds of their mode, and every list has a kind.
void Fill_Level(_Scene_GuanQia_Xml& g) {
    // Row H - 1 is the top of the board, so the missing cells get their keys from the top row
    // down, and only those in the top row become entries.
    for (int y = H - 1; y >= 0; --y)
        for (int x = 0; x < W; ++x) {
            bool found = false;
            for (const auto& kv : g.Lattices)
                if (kv.second.Map_X == x && kv.second.Map_Y == y) found = true;
            if (found) continue;
            _Lattice_Xml l;
            l.Map_X = x;
            l.Map_Y = y;
            l.FatherIsInit = true;
            l.IsTop = y == H - 1;
            // The kinds run 1 to 5 along the diagonals, so two filled cells side by side or one
            // above the other differ: (3, 4) gets 1 + 7 % 5 = 3 and (4, 4) gets 4.
            l.MonsterID = 1 + (x + y) % 5;
            l.MonsterSkillID = Skill::Plain;
            // One past the highest key in use, so a filled cell can't overwrite a loaded one. The
            // keys say nothing of the position, which is why cells are looked up by Map_X and
            // Map_Y.
            const int key = g.Lattices.empty() ? 0 : g.Lattices.rbegin()->first + 1;
            g.Lattices[key] = l;
        }
    // Both sets of goals are put right whatever the mode is, because a later change of mode makes
    // Goal_Kind and Goal_Num read the other set.
    for (int i = 0; i < 3; ++i) {
        if (g.JiShuTagNum[i] < 0) g.JiShuTagNum[i] = 0;
        if (!Kind::Is_Colour(g.JiShuTagID[i])) g.JiShuTagID[i] = Kind::Colour_First;
        if (g.ShouJiTagNum[i] < 0) g.ShouJiTagNum[i] = 0;
        if (!Kind::Is_Collectable(g.ShouJiTagID[i])) g.ShouJiTagID[i] = Kind::Collectable_First;
    }
    for (auto& list : g.SetMonsterLists)
        if (list.empty()) list = {1, 2, 3, 4, 5};
}

}  // namespace

const char* Level_Editor::Tool_Name(Tool t) {
    switch (t) {
    case Tool::Lattice: return "lattice / hole";
    case Tool::Entry: return "entry";
    case Tool::Stone: return "stone";
    case Tool::Ice: return "ice layers";
    case Tool::Feeder: return "feeder";
    case Tool::Feeders: return "feeders in turn";
    case Tool::Stone_Feeder: return "stone feeder";
    case Tool::Piece: return "piece";
    case Tool::Boss: return "boss place";
    default: return "";
    }
}

// The letters stand in the order of the Tool enum, one for each of the nine tools. A tool added or
// moved there needs its letter at the same place here.
char Level_Editor::Tool_Key(Tool t) {
    static const char keys[] = "lesifmkpb";
    return keys[static_cast<int>(t)];
}

// Indexed by the enum's value, so the 25 names must keep the order of Attr. Attr::Count has no
// name and must not be passed.
const char* Level_Editor::Attr_Name(Attr a) {
    static const char* const names[] = {
        "mode", "timed", "moves", "score 1", "score 2", "score 3", "random pieces", "mixed banner",
        "goal 1 kind", "goal 1 count", "goal 2 kind", "goal 2 count", "goal 3 kind", "goal 3 count",
        "merge pieces %", "merges", "obstacles", "boss life", "boss x", "boss y",
        "prop 1", "prop 2", "prop 3", "prop 4", "map"};
    return names[static_cast<int>(a)];
}

bool Level_Editor::Open(const std::string& path, int level, std::string& error) {
    std::string text;
    if (!eng::files::readWholeFile(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    // The text and its level numbers are held in locals until both are known to be usable, so an
    // unreadable file leaves the one already open as it was.
    std::vector<int> numbers = Scene_Level_Numbers(text, 1);
    if (numbers.empty()) {
        error = path + ": no levels in chapter 1 (or not a level file)";
        return false;
    }
    path_ = path;
    file_ = text;
    numbers_ = numbers;
    maps_.clear();
    // Only the maps that exist are listed. Attr::Map is an index into this list, not the number in
    // the file name: with map 2 absent, Fight_3 has index 1.
    for (int i = 1; i <= 9; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "TMX/Fight_%d.tmx", i);
        if (eng::files::exists(name)) maps_.push_back(name);
    }
    return Open_Level(level > 0 ? level : numbers_.front(), error);
}

// Reads the level from the text held in file_, not from the disk, so after a save it sees the
// saved levels and otherwise those read by Open.
bool Level_Editor::Open_Level(int level, std::string& error) {
    if (std::find(numbers_.begin(), numbers_.end(), level) == numbers_.end()) {
        error = "level " + std::to_string(level) + " is not in " + path_;
        return false;
    }
    // Loading draws one of the lists from the game's random source: put the draw back.
    const My_Random_State random = My_Random_Get_State();
    XML_Scene_Load loader;
    loader.Scene_XML_Load_Text(file_, 1, level);
    My_Random_Set_State(random);
    level_ = loader.Scene.GuanQia;
    Fill_Level(level_);
    // A map that the level names but the list lacks is added, so that Attr_Value finds an index
    // for it. An empty name is not added and reads as -1.
    if (std::find(maps_.begin(), maps_.end(), level_.MapName_TMX) == maps_.end() && level_.MapName_TMX[0])
        maps_.push_back(level_.MapName_TMX);
    undo_.clear();
    redo_.clear();
    modified_ = false;
    // A pick belongs to the level it was made on. Left standing, the next touch would give a
    // feeder to a lattice of the new level.
    picked_x_ = picked_y_ = -1;
    Check();
    return true;
}

// --- lattices -------------------------------------------------------------------------------

void Level_Editor::Set_Tool(Tool t) {
    tool_ = t;
    picked_x_ = picked_y_ = -1;
}

// The remainder of a negative number is negative in C++, hence the added 14: one step down from 0
// gives -1, then 13.
void Level_Editor::Step_Brush_Kind(int by) { brush_kind_ = ((brush_kind_ + by) % 14 + 14) % 14; }

void Level_Editor::Step_Brush_Skill(int by) {
    // Skills count from 1, so the step is taken on a number from 0 and shifted back. One step down
    // from 1 wraps to Skill::Colour_Bomb, and one step up from there returns to 1.
    brush_skill_ = ((brush_skill_ - 1 + by) % Skill::Colour_Bomb + Skill::Colour_Bomb) % Skill::Colour_Bomb + 1;
}

// The pointer leads into level_ itself, so writing through it edits the level. It is null for a
// position outside the grid.
_Lattice_Xml* Level_Editor::Cell(int x, int y) {
    for (auto& kv : level_.Lattices)
        if (kv.second.Map_X == x && kv.second.Map_Y == y) return &kv.second;
    return nullptr;
}

const _Lattice_Xml* Level_Editor::Lattice_At(int x, int y) const {
    for (const auto& kv : level_.Lattices)
        if (kv.second.Map_X == x && kv.second.Map_Y == y) return &kv.second;
    return nullptr;
}

bool Level_Editor::Touch_Lattice(int x, int y) {
    _Lattice_Xml* c = Cell(x, y);
    if (!c) return false;
    // Copied before any case touches the level, since Change needs the state to go back to. A case
    // that returns early drops the copy and leaves no step in the history.
    const _Scene_GuanQia_Xml before = level_;
    switch (tool_) {
    case Tool::Lattice:
        c->IsNull = !c->IsNull;
        // A hole that never held a piece has skill 0. Opened, it gets the brush's kind as a plain
        // piece, while one that had a piece gets that piece back.
        if (!c->IsNull && c->MonsterSkillID == 0) {
            c->MonsterID = brush_kind_;
            c->MonsterSkillID = Skill::Plain;
        }
        break;
    case Tool::Entry:
        if (c->IsNull) return false;
        c->IsTop = !c->IsTop;
        break;
    case Tool::Stone:
        if (c->IsNull) return false;
        c->IsStone = !c->IsStone;
        // The stone's own feeder goes with the stone, so a stone put back later starts without
        // one.
        if (!c->IsStone) c->IsStoneFatherInit = false;
        break;
    case Tool::Ice:
        if (c->IsNull) return false;
        // The layers go 0, 1, 2 and back to 0.
        c->LatticeLife = (c->LatticeLife + 1) % 3;
        break;
    case Tool::Piece:
        if (c->IsNull || c->IsStone) return false;
        // Painting the same piece again is no change, so it adds nothing to the history and keeps
        // the redo steps.
        if (c->MonsterID == brush_kind_ && c->MonsterSkillID == brush_skill_) return false;
        c->MonsterID = brush_kind_;
        c->MonsterSkillID = brush_skill_;
        break;
    case Tool::Boss: {
        // Both places are set, whichever of them changes.
        const bool moved_x = Set_Attr(Attr::Boss_X, 220 + 60 * x);
        const bool moved_y = Set_Attr(Attr::Boss_Y, 60 + 60 * y);
        return moved_x || moved_y;
    }
    case Tool::Feeder:
    case Tool::Feeders:
    case Tool::Stone_Feeder: {
        // The first touch only picks the lattice to be fed. For the single feeder and the stone
        // feeder that changes nothing in the level, so it returns false. For feeders in turn it
        // already clears the old list and is recorded as a change.
        if (picked_x_ < 0) {
            if (c->IsNull || (tool_ == Tool::Stone_Feeder && !c->IsStone)) return false;
            picked_x_ = x;
            picked_y_ = y;
            // A lattice that starts a list of feeders in turn starts it anew.
            if (tool_ == Tool::Feeders) {
                c->IsMore = true;
                c->FatherIsInit = false;
                c->FatherLattices.clear();
                break;
            }
            return false;
        }
        // Never null: a pick is stored only for a cell that was found, and no tool removes a cell
        // from the map.
        _Lattice_Xml* p = Cell(picked_x_, picked_y_);
        const bool same = x == picked_x_ && y == picked_y_;
        if (tool_ == Tool::Feeders) {
            // Touching the picked lattice again ends the list, and so does a touch when the list
            // is full; that last touch is not added. Until then the pick stays, so each further
            // touch appends one feeder.
            if (same || static_cast<int>(p->FatherLattices.size()) >= XML_Scene_Load::Lattice_Father_Max) {
                picked_x_ = picked_y_ = -1;
                return false;
            }
            // The list was emptied when the lattice was picked, so its size is the next free key
            // and the feeders are numbered 0, 1, 2 in the order of the touches.
            p->FatherLattices[static_cast<int>(p->FatherLattices.size())] = {x, y};
            break;
        }
        if (tool_ == Tool::Stone_Feeder) {
            // Touching the stone itself takes its feeder away, and the coordinates go back to 0.
            p->IsStoneFatherInit = !same;
            p->StoneFather_X = same ? 0 : x;
            p->StoneFather_Y = same ? 0 : y;
        } else {
            // Touching the lattice itself gives it back its default feeder, the one above.
            p->IsMore = false;
            p->FatherLattices.clear();
            p->FatherIsInit = same;
            p->FatherMap_X = same ? 0 : x;
            p->FatherMap_Y = same ? 0 : y;
        }
        picked_x_ = picked_y_ = -1;
        break;
    }
    default:
        return false;
    }
    // Reached only by cases that have altered the level, so each recorded step undoes something.
    Change(before);
    return true;
}

// --- attributes -----------------------------------------------------------------------------

const int* Level_Editor::Goal_Kind(int slot) const {
    // The goal attributes share one set of panel fields but two sets of stored ones. Changing the
    // mode switches between them and keeps the values of the other set. The slot runs from 0 to 2.
    return level_.MoShi == Mode::Collect ? &level_.ShouJiTagID[slot] : &level_.JiShuTagID[slot];
}
const int* Level_Editor::Goal_Num(int slot) const {
    return level_.MoShi == Mode::Collect ? &level_.ShouJiTagNum[slot] : &level_.JiShuTagNum[slot];
}
// The choice of set is made once, in the const version. The cast back is allowed because this
// object isn't const here.
int* Level_Editor::Goal_Kind(int slot) { return const_cast<int*>(static_cast<const Level_Editor*>(this)->Goal_Kind(slot)); }
int* Level_Editor::Goal_Num(int slot) { return const_cast<int*>(static_cast<const Level_Editor*>(this)->Goal_Num(slot)); }

// Advice for the caller only: Set_Attr does not ask it, so the boss tool can set a place in a
// level of another mode.
bool Level_Editor::Attr_Applies(Attr a) const {
    const int m = level_.MoShi;
    switch (a) {
    case Attr::Goal1_Kind: case Attr::Goal1_Num: case Attr::Goal2_Kind: case Attr::Goal2_Num:
    case Attr::Goal3_Kind: case Attr::Goal3_Num:
        return m == Mode::Count || m == Mode::Collect;
    case Attr::Merge_Percent: case Attr::Merge_Num: return m == Mode::Merge;
    case Attr::Obstacles: return m == Mode::Unlock;
    case Attr::Boss_Life: case Attr::Boss_X: case Attr::Boss_Y: return m == Mode::Boss;
    default: return true;
    }
}

int Level_Editor::Attr_Value(Attr a) const {
    const _Scene_GuanQia_Xml& g = level_;
    switch (a) {
    case Attr::Mode: return g.MoShi;
    case Attr::Timed: return g.IsTime;
    case Attr::Budget: return g.IsTime ? g.TimeNum : g.StepNum;
    case Attr::Score1: return g.LevelScore1;
    case Attr::Score2: return g.LevelScore2;
    case Attr::Score3: return g.LevelScore3;
    case Attr::Random: return g.IsRandMonster;
    case Attr::Fusion: return g.IsRongHe;
    case Attr::Goal1_Kind: return *Goal_Kind(0);
    case Attr::Goal1_Num: return *Goal_Num(0);
    case Attr::Goal2_Kind: return *Goal_Kind(1);
    case Attr::Goal2_Num: return *Goal_Num(1);
    case Attr::Goal3_Kind: return *Goal_Kind(2);
    case Attr::Goal3_Num: return *Goal_Num(2);
    // The share is stored as a fraction. Adding a half rounds to the nearest per cent, so a
    // product of 28.9999 gives 29 instead of being cut to 28.
    case Attr::Merge_Percent: return static_cast<int>(g.HeChengPercent * 100 + 0.5f);
    case Attr::Merge_Num: return g.HeChengTagNum;
    case Attr::Obstacles: return g.ObstaclesNum;
    case Attr::Boss_Life: return g.BossLife;
    case Attr::Boss_X: return g.BossX;
    case Attr::Boss_Y: return g.BossY;
    case Attr::Prop1: return g.Prop1_ID;
    case Attr::Prop2: return g.Prop2_ID;
    case Attr::Prop3: return g.Prop3_ID;
    case Attr::Prop4: return g.Prop4_ID;
    case Attr::Map: {
        auto it = std::find(maps_.begin(), maps_.end(), std::string(g.MapName_TMX));
        // With -1 for a map that isn't listed, a step in either direction is held at index 0 and
        // picks the first map.
        return it == maps_.end() ? -1 : static_cast<int>(it - maps_.begin());
    }
    default: return 0;
    }
}

void Level_Editor::Attr_Range(Attr a, int& lo, int& hi) const {
    const bool collect = level_.MoShi == Mode::Collect;
    switch (a) {
    case Attr::Mode: lo = Mode::First, hi = Mode::Last; return;
    case Attr::Timed: case Attr::Random: case Attr::Fusion: lo = 0, hi = 1; return;
    case Attr::Budget: lo = 1, hi = 999; return;
    case Attr::Score1: case Attr::Score2: case Attr::Score3: lo = 1, hi = 9999999; return;
    case Attr::Goal1_Kind: case Attr::Goal2_Kind: case Attr::Goal3_Kind:
        // The range follows the mode as Goal_Kind does, so a collectable can't be set as the goal
        // of a count level.
        lo = collect ? Kind::Collectable_First : Kind::Colour_First;
        hi = collect ? Kind::Collectable_Last : Kind::Colour_Last;
        return;
    case Attr::Goal1_Num: case Attr::Goal2_Num: case Attr::Goal3_Num: lo = 0, hi = collect ? 99 : 999; return;
    case Attr::Merge_Percent: lo = 0, hi = 100; return;
    case Attr::Merge_Num: case Attr::Obstacles: lo = 0, hi = 999; return;
    case Attr::Boss_Life: lo = 1, hi = 999999; return;
    // The edges of the board: 190 is the left side of the first column and 730 lies nine columns
    // of 60 points further. The y range is seven rows of 60 points from 30.
    case Attr::Boss_X: lo = 190, hi = 730; return;
    case Attr::Boss_Y: lo = 30, hi = 450; return;
    case Attr::Prop1: case Attr::Prop2: case Attr::Prop3: case Attr::Prop4: lo = 0, hi = 7; return;
    // With no maps the upper end is -1, below the lower one, and Set_Attr takes that as nothing to
    // choose from.
    case Attr::Map: lo = 0, hi = static_cast<int>(maps_.size()) - 1; return;
    default: lo = hi = 0; return;
    }
}

int Level_Editor::Attr_Step(Attr a) const {
    switch (a) {
    case Attr::Score1: case Attr::Score2: case Attr::Score3: case Attr::Boss_Life: return 500;
    case Attr::Budget: return level_.IsTime ? 5 : 1;
    case Attr::Merge_Percent: return 5;
    case Attr::Boss_X: case Attr::Boss_Y: return 30;
    default: return 1;
    }
}

std::string Level_Editor::Attr_Text(Attr a) const {
    const int v = Attr_Value(a);
    switch (a) {
    // The mode comes from the file as it stands, so it is checked before it is used as an index
    // into the names.
    case Attr::Mode: return std::to_string(v) + " " + (v >= Mode::First && v <= Mode::Last ? kModeNames[v] : "?");
    case Attr::Timed: case Attr::Random: case Attr::Fusion: return v ? "yes" : "no";
    case Attr::Budget: return std::to_string(v) + (level_.IsTime ? " s" : " moves");
    case Attr::Map: return level_.MapName_TMX[0] ? level_.MapName_TMX : "(none)";
    default: return std::to_string(v);
    }
}

bool Level_Editor::Set_Attr(Attr a, int value) {
    int lo, hi;
    Attr_Range(a, lo, hi);
    if (hi < lo) return false;
    // Holding the value comes before the comparison. A budget of 999 stepped up becomes 999 again,
    // which counts as no change and leaves the history alone.
    value = std::max(lo, std::min(hi, value));
    if (value == Attr_Value(a)) return false;
    const _Scene_GuanQia_Xml before = level_;
    _Scene_GuanQia_Xml& g = level_;
    switch (a) {
    case Attr::Mode: g.MoShi = value; break;
    case Attr::Timed:
        g.IsTime = value != 0;
        // A level has a budget for time and one for moves. The one switched to gets a starting
        // value only if it has none, and the other is kept, so switching back restores it.
        if (g.IsTime && g.TimeNum < 1) g.TimeNum = 60;
        if (!g.IsTime && g.StepNum < 1) g.StepNum = 20;
        break;
    case Attr::Budget: (g.IsTime ? g.TimeNum : g.StepNum) = value; break;
    case Attr::Score1: g.LevelScore1 = value; break;
    case Attr::Score2: g.LevelScore2 = value; break;
    case Attr::Score3: g.LevelScore3 = value; break;
    case Attr::Random: g.IsRandMonster = value != 0; break;
    case Attr::Fusion: g.IsRongHe = value != 0; break;
    case Attr::Goal1_Kind: *Goal_Kind(0) = value; break;
    case Attr::Goal1_Num: *Goal_Num(0) = value; break;
    case Attr::Goal2_Kind: *Goal_Kind(1) = value; break;
    case Attr::Goal2_Num: *Goal_Num(1) = value; break;
    case Attr::Goal3_Kind: *Goal_Kind(2) = value; break;
    case Attr::Goal3_Num: *Goal_Num(2) = value; break;
    case Attr::Merge_Percent: g.HeChengPercent = value / 100.0f; break;
    case Attr::Merge_Num: g.HeChengTagNum = value; break;
    case Attr::Obstacles: g.ObstaclesNum = value; break;
    case Attr::Boss_Life: g.BossLife = value; break;
    case Attr::Boss_X: g.BossX = value; break;
    case Attr::Boss_Y: g.BossY = value; break;
    case Attr::Prop1: g.Prop1_ID = value; break;
    case Attr::Prop2: g.Prop2_ID = value; break;
    case Attr::Prop3: g.Prop3_ID = value; break;
    case Attr::Prop4: g.Prop4_ID = value; break;
    // The value was held inside Attr_Range above, so it is a valid index into maps_.
    case Attr::Map: Xml_Copy_Map(value); break;
    default: return false;
    }
    Change(before);
    return true;
}

void Level_Editor::Xml_Copy_Map(int index) {
    // A name longer than the field is cut to fit and still ends with a zero.
    std::snprintf(level_.MapName_TMX, sizeof level_.MapName_TMX, "%s", maps_[index].c_str());
}

bool Level_Editor::List_Has(int list, int kind) const {
    if (list < 0 || list > 2) return false;
    const auto& l = level_.SetMonsterLists[list];
    return std::find(l.begin(), l.end(), kind) != l.end();
}

bool Level_Editor::Toggle_List(int list, int kind) {
    if (list < 0 || list > 2 || !Kind::Is_Kind(kind)) return false;
    const _Scene_GuanQia_Xml before = level_;
    auto& l = level_.SetMonsterLists[list];
    auto it = std::find(l.begin(), l.end(), kind);
    if (it != l.end()) {
        if (l.size() == 1) return false;  // an empty list would read as a colour bomb
        l.erase(it);
    } else {
        if (l.size() >= 7) return false;  // the game keeps seven kinds of a list
        // Inserts the kind where the order stays ascending: 4 put into {1, 3, 5} gives {1, 3, 4,
        // 5}.
        l.insert(std::upper_bound(l.begin(), l.end(), kind), kind);
    }
    Change(before);
    return true;
}

void Level_Editor::Clip_Rect(float& x, float& y, float& w, float& h) const {
    // As the board computes it (C_Fight_Layer::Lattice_Init): from the top row with a lattice
    // or stone, the leftmost column with one, and the bottom row with one.
    auto present = [this](int cx, int cy) {
        const _Lattice_Xml* c = Lattice_At(cx, cy);
        return c && !c->IsNull;
    };
    // What a board with nothing but holes keeps, as none of the three searches finds a cell.
    h = 450, w = 0, x = 0, y = 0;
    bool found = false;
    // Setting found ends both loops, so the topmost row decides. The height counts the empty rows
    // above twice, as if as many were empty below: top row 6 gives 420 and top row 5 gives 300.
    for (int cy = H - 1; cy >= 0 && !found; --cy)
        for (int cx = 0; cx < W && !found; ++cx)
            if (present(cx, cy)) h = 120.0f * cy - 300, found = true;
    found = false;
    // Columns on the outside here, so the leftmost one decides. The width too takes the empty
    // columns off both sides: first column 1 gives x = 250 and w = 420, which ends at 670, one
    // column short of 730.
    for (int cx = 0; cx < W && !found; ++cx)
        for (int cy = 0; cy < H && !found; ++cy)
            if (present(cx, cy)) x = 60.0f * cx + 190, w = 540.0f - 120 * cx, found = true;
    found = false;
    for (int cy = 0; cy < H && !found; ++cy)
        for (int cx = 0; cx < W && !found; ++cx)
            if (present(cx, cy)) y = 60.0f * cy + 30, found = true;
}

// --- checking, history, file ------------------------------------------------------------------

std::string Level_Editor::Level_File_Text() const {
    // Wraps the level in a chapter 1 of its own, with its own number, so the loader can find it in
    // this text as it would in the full file.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scene>\n  <ZhangJie ID=\"1\">\n    " +
           Scene_Level_Xml(level_) + "\n  </ZhangJie>\n</Scene>\n";
}

void Level_Editor::Check() {
    // The loader draws from the game's random source here too. Without putting the state back,
    // each edit would shift what the game draws next.
    const My_Random_State random = My_Random_Get_State();
    XML_Scene_Load loader;
    loader.Scene_XML_Load_Text(Level_File_Text(), 1, level_.ID);
    My_Random_Set_State(random);
    problems_ = loader.Get_Problems();
}

bool Level_Editor::Usable() const {
    // A problem may be a mere remark: only those marked Unusable keep the level from being played.
    for (const Level_Problem& p : problems_)
        if (p.Unusable) return false;
    return true;
}

Level_Editor::Attr Level_Editor::Problem_Attr(const Level_Problem& p) {
    // Coordinates other than -1 mean the problem belongs to a lattice, so no field of the panel is
    // marked for it.
    if (p.X != -1 || p.Y != -1) return Attr::Count;
    // The checker names the file's attribute first (docs/levels.md).
    static const struct { const char* start; Attr attr; } names[] = {
        {"MoShi", Attr::Mode}, {"TimeNum", Attr::Budget}, {"StepNum", Attr::Budget},
        {"LevelScore1", Attr::Score1}, {"LevelScore2", Attr::Score2}, {"LevelScore3", Attr::Score3},
        {"Prop1_ID", Attr::Prop1}, {"Prop2_ID", Attr::Prop2}, {"Prop3_ID", Attr::Prop3}, {"Prop4_ID", Attr::Prop4},
        {"JiShu target 1", Attr::Goal1_Num}, {"JiShu target 2", Attr::Goal2_Num}, {"JiShu target 3", Attr::Goal3_Num},
        {"ShouJi target 1", Attr::Goal1_Num}, {"ShouJi target 2", Attr::Goal2_Num},
        {"ShouJi target 3", Attr::Goal3_Num}, {"no JiShuTagNum", Attr::Goal1_Num}, {"no ShouJiTagNum", Attr::Goal1_Num},
        {"HeChengPercent", Attr::Merge_Percent}, {"HeChengTagNum", Attr::Merge_Num}, {"ObstaclesNum", Attr::Obstacles},
        {"BossLife", Attr::Boss_Life}, {"BossX", Attr::Boss_X}, {"BossY", Attr::Boss_Y}, {"MapName_TMX", Attr::Map},
    };
    // Finding the text at position 0 makes this a test of how the message begins. The first match
    // in the table wins, so an entry that begins like another must stand before the shorter one.
    for (const auto& n : names)
        if (p.Text.rfind(n.start, 0) == 0) return n.attr;
    return Attr::Count;
}

int Level_Editor::Problem_List(const Level_Problem& p) {
    // The messages number the lists from 1 and the editor from 0, so a text that starts with
    // SetMonsterID_2 gives list 1.
    for (int i = 0; i < 3; ++i)
        if (p.X == -1 && p.Y == -1 && p.Text.rfind("SetMonsterID_" + std::to_string(i + 1), 0) == 0) return i;
    return -1;
}

bool Level_Editor::Attr_Has_Problem(Attr a) const {
    for (const Level_Problem& p : problems_)
        if (Problem_Attr(p) == a) return true;
    return false;
}

bool Level_Editor::List_Has_Problem(int list) const {
    for (const Level_Problem& p : problems_)
        if (Problem_List(p) == list) return true;
    return false;
}

// To be called after the edit, with the copy taken before it: Check looks at level_ as it now is.
void Level_Editor::Change(const _Scene_GuanQia_Xml& before) {
    undo_.push_back(before);
    // Each step is a copy of the whole level, so the history is held at 200 and the oldest step is
    // dropped first.
    if (undo_.size() > 200) undo_.erase(undo_.begin());
    // The undone steps led on from a state that this edit has replaced, so they can't be redone.
    redo_.clear();
    modified_ = true;
    Check();
}

bool Level_Editor::Undo() {
    if (undo_.empty()) return false;
    // The current level moves to the other history before it is overwritten. Redo does the same
    // the other way round, so steps can be walked back and forth without loss.
    redo_.push_back(level_);
    level_ = undo_.back();
    undo_.pop_back();
    // Saving keeps the history, so a step back may leave the saved state. The level is not
    // compared with the file, and a step that lands on the saved state counts as modified as well.
    modified_ = true;
    // The picked lattice may have another list of feeders in the restored level, so a
    // half-finished pick is dropped.
    picked_x_ = picked_y_ = -1;
    Check();
    return true;
}

bool Level_Editor::Redo() {
    if (redo_.empty()) return false;
    undo_.push_back(level_);
    level_ = redo_.back();
    redo_.pop_back();
    modified_ = true;
    picked_x_ = picked_y_ = -1;
    Check();
    return true;
}

bool Level_Editor::Save(std::string& error) {
    // The level is put into a copy of the file's text. If that or the writing fails, file_ and the
    // modified mark stay as they were and the save can be tried again.
    std::string file = file_;
    if (!Scene_Put_Level(file, 1, level_, error)) return false;
    if (!Scene_Write_File(path_, file, error)) return false;
    file_ = file;
    // Read again from the saved text, so that a new level's number joins the list.
    numbers_ = Scene_Level_Numbers(file_, 1);
    modified_ = false;
    return true;
}

void Level_Editor::New_Level() {
    const _Scene_GuanQia_Xml before = level_;
    int next = 1;
    // One past the highest number, and gaps are not filled: a file with 1, 2 and 5 gives 6. Until
    // a save, a second call gives the same number again.
    for (int n : numbers_) next = std::max(next, n + 1);
    // The file's numbers stay the file's: the new level joins them when it is saved.
    level_.ID = next;
    // Recorded like any edit, so Undo goes back to the level that was copied, with its old number.
    Change(before);
}
