// The level editor's model: one level of the level file being edited, the tools that change
// its lattices, the attributes with the ranges the file allows, the live check, undo and redo,
// saving into the file in place, and a new level from a copy. The screen (C_Level_Editor)
// draws it and hands it the player's touches and keys; tests drive it through the screen.
#pragma once
#include <string>
#include <vector>

#include "level_data/XML_Scene_Load.h"

class Level_Editor {
public:
    // The tools for the lattices, each with its key.
    enum class Tool { Lattice, Entry, Stone, Ice, Feeder, Feeders, Stone_Feeder, Piece, Boss, Count };
    static const char* Tool_Name(Tool t);
    static char Tool_Key(Tool t);

    // The attributes of the panel, in its order.
    enum class Attr {
        Mode, Timed, Budget, Score1, Score2, Score3, Random, Fusion,
        Goal1_Kind, Goal1_Num, Goal2_Kind, Goal2_Num, Goal3_Kind, Goal3_Num,
        Merge_Percent, Merge_Num, Obstacles, Boss_Life, Boss_X, Boss_Y,
        Prop1, Prop2, Prop3, Prop4, Map, Count
    };

    // Opens the level file at `path` (a plain path) on level `level` of chapter 1 (0: the
    // first). False with `error` when the file cannot be read or holds no such level.
    bool Open(const std::string& path, int level, std::string& error);
    // Another level of the open file: the edits of the current one are dropped.
    bool Open_Level(int level, std::string& error);

    const _Scene_GuanQia_Xml& Level() const { return level_; }
    int Level_Number() const { return level_.ID; }
    const std::vector<int>& Level_Numbers() const { return numbers_; }  // the file's, as saved
    const std::string& Path() const { return path_; }

    // --- lattices ------------------------------------------------------------------------
    Tool Current_Tool() const { return tool_; }
    void Set_Tool(Tool t);
    // The brush of the piece tool: a monster kind (0 to 13) and skill (1 to 5).
    int Brush_Kind() const { return brush_kind_; }
    int Brush_Skill() const { return brush_skill_; }
    void Step_Brush_Kind(int by);
    void Step_Brush_Skill(int by);
    // The current tool used on lattice (x, y). The feeder tools take two touches: the lattice,
    // then the one that feeds it (the feeders tool more, in turn, until the lattice is touched
    // again). True when the level changed.
    bool Touch_Lattice(int x, int y);
    // The lattice a two-touch tool has picked and waits to give its feeder(s), or -1.
    int Picked_X() const { return picked_x_; }
    int Picked_Y() const { return picked_y_; }
    const _Lattice_Xml* Lattice_At(int x, int y) const;

    // --- attributes ----------------------------------------------------------------------
    static const char* Attr_Name(Attr a);
    // Whether the attribute means something for this level (a mode's goals, for one).
    bool Attr_Applies(Attr a) const;
    int Attr_Value(Attr a) const;         // the value as stored (the merge share in per cent)
    std::string Attr_Text(Attr a) const;  // as the panel shows it
    void Attr_Range(Attr a, int& lo, int& hi) const;
    int Attr_Step(Attr a) const;          // what one press of - or + changes it by
    // Sets the attribute, held inside its range; true when the level changed.
    bool Set_Attr(Attr a, int value);
    bool Step_Attr(Attr a, int steps) { return Set_Attr(a, Attr_Value(a) + steps * Attr_Step(a)); }
    // The three set-monster lists: whether `kind` is in list i (0 to 2), and toggling it (a
    // list keeps at least one kind and at most seven).
    bool List_Has(int list, int kind) const;
    bool Toggle_List(int list, int kind);
    // The board's drawing rectangle as the board computes it from its lattices: x, y, w, h in
    // the board's points. The file does not hold it; the lattices decide it.
    void Clip_Rect(float& x, float& y, float& w, float& h) const;

    // --- checking, history, file ---------------------------------------------------------
    // The level checker's problems with the level as it would be written (docs/levels.md).
    const std::vector<Level_Problem>& Problems() const { return problems_; }
    bool Usable() const;
    // The panel's field a problem of the whole level concerns (Attr::Count: none of them), and
    // the set-monster list it concerns (0 to 2, or -1).
    static Attr Problem_Attr(const Level_Problem& p);
    static int Problem_List(const Level_Problem& p);
    // Whether some problem concerns the field.
    bool Attr_Has_Problem(Attr a) const;
    bool List_Has_Problem(int list) const;
    bool Can_Undo() const { return !undo_.empty(); }
    bool Can_Redo() const { return !redo_.empty(); }
    bool Undo();
    bool Redo();
    bool Modified() const { return modified_; }
    // Writes the level into the file in place (every other level kept as it was). A level with
    // problems is saved too: the game refuses it as the checker would.
    bool Save(std::string& error);
    // A new level after the file's last: a copy of the current one, not yet saved.
    void New_Level();
    // A level file holding the current level alone, as the level screen reads it for Play.
    std::string Level_File_Text() const;

private:
    void Change(const _Scene_GuanQia_Xml& before);
    void Check();
    _Lattice_Xml* Cell(int x, int y);
    void Xml_Copy_Map(int index);
    int* Goal_Kind(int slot);
    int* Goal_Num(int slot);
    const int* Goal_Kind(int slot) const;
    const int* Goal_Num(int slot) const;

    std::string path_, file_;
    std::vector<int> numbers_;
    _Scene_GuanQia_Xml level_;
    std::vector<_Scene_GuanQia_Xml> undo_, redo_;
    std::vector<Level_Problem> problems_;
    std::vector<std::string> maps_;
    bool modified_ = false;
    Tool tool_ = Tool::Lattice;
    int brush_kind_ = 1, brush_skill_ = 1;
    int picked_x_ = -1, picked_y_ = -1;
};
