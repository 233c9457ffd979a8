// One piece on the board: its kind, its special, its sprite and its looping animations.
#pragma once
#include "engine/Engine.h"
#include "level_data/Level_Codes.h"

class C_Fight_Layer;

class C_Monster {
public:
    // Tags of the timed actions run on Monster_Sprite; other code stops them by tag.
    static constexpr int Tag_Idle = 111;     // idle animation
    static constexpr int Tag_Hint = 222;     // hint animation
    static constexpr int Tag_Refused = 333;  // refused-swap animation
    static constexpr int Tag_Cycle = 125;    // the 4 to 8 s idle cycle
    static constexpr int Tag_Move = 444;     // a swap, a fall or a reshuffle on its way
    // Node tags of the sprites themselves, so that a look over Board_Node tells the pieces
    // from the effects, obstacles and backdrop beside them.
    static constexpr int Sprite_Tag = 7001;        // the sprite of a monster record
    static constexpr int Dying_Sprite_Tag = 7002;  // a removed monster's sprite, playing its removal

    // Which looping animation a monster shows (Action_State).
    static constexpr int State_None = 0;
    static constexpr int State_Idle = 1;
    static constexpr int State_Hint = 2;
    static constexpr int State_Refused = 3;

    int Monster_ID = -1;   // Kind:: 0 colour bomb, 1-7 colours, 8-10 collectables, 11-13 merge pieces
    // Skill:: 1 plain, 2 column line special, 3 row line special, 4 mini bomb, 5 colour bomb
    // (6 and 7 are merge codes, never stored by the game, though a fixed piece of the level
    // file may carry them: IsNull accepts 1 to 7).
    int Skill_ID = Skill::Plain;
    int Life = 1;          // hits before removal (a mini bomb starts at 2)
    int Map_X = -1;
    int Map_Y = -1;
    eng::Sprite* Monster_Sprite = nullptr;  // a child of Board_Node; the record keeps a reference
    bool IsDead = false;   // its removal animation has started
    int Action_State = State_None;  // State_None, State_Idle, State_Hint or State_Refused

    // The board that created this monster. Callbacks of the monster go to this board, never to
    // whichever board was built last.
    C_Fight_Layer* Owner_Board = nullptr;
    // Unique per record of a board: a delayed callback that carries a monster also carries
    // its serial, so a deleted record (or a new one at the same address) is never mistaken
    // for the monster the callback was made for.
    unsigned Serial = 0;

    C_Monster() = default;
    C_Monster(C_Fight_Layer* board, unsigned serial) : Owner_Board(board), Serial(serial) {}
    C_Monster(const C_Monster&) = delete;
    C_Monster& operator=(const C_Monster&) = delete;
    ~C_Monster();

    // Creates the sprite for the kind at `position` (board units) in `parent`, stores kind,
    // column and row, gives a special its look and starts the idle animation and cycle.
    void Monster_Init(int kind, eng::Vec2 position, eng::Node* parent, int zorder, int x, int y,
                      int skill);
    void Monster_Remove();   // removal animation (0.5 s of death frames)
    void Remove_MySelf();    // takes the sprite off the board and stops its actions
    void RunAction_1();      // idle blink
    void RunAction_2();      // hint
    void RunAction_3();      // refused swap
    void RunAction_Skill(int code);  // a special's look (Skill::), or a merge step (Merge_To_2, _3)

    bool IsNull() const;                        // true for an invalid monster
    bool IsMySelf(const C_Monster* other) const;  // same kind, skill and cell

    // Replaces Monster_Sprite, moving the record's reference to the new sprite (or to none).
    void Set_Sprite(eng::Sprite* sprite);

private:
    void Idle_Cycle_Start(eng::Node* node);
    void Stop_Looping_Animation();  // the one Action_State names (the sprite must exist)
};
