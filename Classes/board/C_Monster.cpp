// A piece's sprite, its looping animations, its removal animation and its special looks.
#include "board/C_Monster.h"

#include "board/Board_Services.h"
#include "board/Board_Util.h"
#include "board/C_Fight_Layer.h"
#include "level_data/XML_Scene_Load.h"

namespace {

// Frame k of the idle animation of a kind.
std::string Idle_Frame(int kind, int k) {
    // Collectables and merge pieces number their pictures from 1 within their own group, so the
    // first kind of the group is subtracted. Kind 12, frame 2, gives "Monster_HeTi_2_2.png", while
    // colour 3 keeps its own number: "Monster_3_1_2.png".
    if (Kind::Is_Collectable(kind))
        return board::Fmt("Monster_ShouJi_%d_%d.png", kind - Kind::Collectable_First + 1, k);
    if (Kind::Is_Merge_Piece(kind)) return board::Fmt("Monster_HeTi_%d_%d.png", kind - Kind::Merge_1 + 1, k);
    return board::Fmt("Monster_%d_1_%d.png", kind, k);
}

// The first frame of a kind (kind 0, a colour bomb, borrows the look of kind 1).
std::string First_Frame(int kind) {
    return Idle_Frame(kind == Kind::Colour_Bomb ? Kind::Colour_First : kind, 1);
}

// Both ends are included: first 1 and last 8 give eight names.
std::vector<std::string> Numbered(const char* format, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(board::Fmt(format, i));
    return names;
}

// A special's overlay: a child sprite at (28, 28) looping eight frames. The line overlay is
// drawn for a column; a row special turns it a quarter (a mirror image of up-and-down arrows
// would still point up and down, and the player could not tell the two specials apart).
void Add_Overlay(eng::Sprite* sprite, const char* format, float rotation) {
    eng::Sprite* look = board::Frame_Sprite(board::Fmt(format, 1));
    look->setPosition(28, 28);
    look->setRotation(rotation);
    sprite->addChild(look);
    // The loop runs on the child and not on the piece, so stopping the piece's tagged animations
    // leaves it turning. It goes when Monster_Remove takes the children away.
    look->runAction(eng::RepeatForever::create(board::Frames_Animate(Numbered(format, 1, 8), 0.1f, 1)));
}

}  // namespace

// Gives up the record's reference only. Detaching the sprite from its parent is the work of
// Remove_MySelf.
C_Monster::~C_Monster() { Set_Sprite(nullptr); }

// Retains and tags the new sprite before releasing the old one. The same sprite again is a no-op,
// so its reference is not counted twice. The old sprite is not detached here: a caller that swaps
// a visible piece removes it from its parent first, as RunAction_Skill does.
void C_Monster::Set_Sprite(eng::Sprite* sprite) {
    if (sprite == Monster_Sprite) return;
    if (sprite) {
        sprite->retain();
        sprite->setTag(Sprite_Tag);
    }
    if (Monster_Sprite) Monster_Sprite->release();
    Monster_Sprite = sprite;
}

void C_Monster::Monster_Init(int kind, eng::Vec2 position, eng::Node* parent, int zorder, int x,
                             int y, int skill) {
    Set_Sprite(board::Frame_Sprite(First_Frame(kind)));
    Monster_Sprite->setPosition(position);
    if (parent) parent->addChild(Monster_Sprite, zorder);
    // The kind must be stored before RunAction_1, which builds its frame names from Monster_ID.
    Monster_ID = kind;
    Map_X = x;
    Map_Y = y;
    if (kind >= Kind::Colour_First && kind <= Kind::Last) RunAction_1();
    // A plain skill leaves Skill_ID as it stands, which is Skill::Plain on a fresh record.
    if (skill != Skill::Plain) {
        Skill_ID = skill;
        RunAction_Skill(skill);
    }
    // This comes last because a colour bomb's look replaces Monster_Sprite. Started earlier, the
    // cycle would run on the discarded sprite.
    Idle_Cycle_Start(Monster_Sprite);
}

// Waits 4 + (0 to 4) seconds, then hands the node to the board together with whatever Monster_Get
// finds for this address and serial. The callback captures copies and never dereferences the
// monster itself, since the record may be gone when the delay ends.
void C_Monster::Idle_Cycle_Start(eng::Node* node) {
    if (!node || !Owner_Board) return;
    C_Fight_Layer* board = Owner_Board;
    const unsigned serial = Serial;
    C_Monster* self = this;
    auto* cycle = eng::Sequence::create(
        eng::DelayTime::create(static_cast<float>(4 + board::Rand() % 5)),
        eng::CallFunc::create([board, self, serial](eng::Node* n) {
            board->Monster_RandRunAction_1(n, board->Monster_Get(self, serial));
        }));
    cycle->setTag(Tag_Cycle);
    node->runAction(cycle);
}

// Leaves Action_State unchanged, so a caller that goes on using the piece must set the next state
// itself.
void C_Monster::Stop_Looping_Animation() {
    if (Action_State == State_Idle) Monster_Sprite->stopActionByTag(Tag_Idle);
    if (Action_State == State_Hint) Monster_Sprite->stopActionByTag(Tag_Hint);
    if (Action_State == State_Refused) Monster_Sprite->stopActionByTag(Tag_Refused);
}

void C_Monster::Remove_MySelf() {
    if (!Monster_Sprite) return;
    Monster_Sprite->stopAllActions();
    // The record still holds its reference, so Monster_Sprite stays non-null after this.
    Monster_Sprite->removeFromParent();
}

void C_Monster::RunAction_1() {
    if (Monster_ID == Kind::Colour_Bomb || !Monster_Sprite) return;
    // Only the hint or refused animation is stopped here, because two frame animations on one
    // sprite would fight over its picture.
    if (Action_State == State_Hint) Monster_Sprite->stopActionByTag(Tag_Hint);
    if (Action_State == State_Refused) Monster_Sprite->stopActionByTag(Tag_Refused);
    // Picks a random starting frame, then runs through all three in turn. With s = 1 the frames
    // are 2, 3, 1; with s = 3 they are 1, 2, 3. Two rounds of 0.1 s frames last 0.6 s.
    const int s = board::Rand() % 3 + 1;
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) names.push_back(Idle_Frame(Monster_ID, (s + i) % 3 + 1));
    eng::Animate* blink = board::Frames_Animate(names, 0.1f, 2);
    blink->setTag(Tag_Idle);
    Monster_Sprite->runAction(blink);
    // The state stays State_Idle after the blink has run out; it names the last animation started,
    // not one that is surely still playing.
    Action_State = State_Idle;
}

void C_Monster::RunAction_2() {
    if (!Monster_Sprite) return;
    if (Kind::Is_Merge_Piece(Monster_ID)) {
        Action_State = State_Hint;  // no hint picture for merge pieces
        return;
    }
    if (!Kind::Is_Colour(Monster_ID)) return;
    // From State_Hint this does nothing, so repeated calls do not pile up endless loops. A piece
    // in State_None is passed over too.
    if (Action_State != State_Idle && Action_State != State_Refused) return;
    Monster_Sprite->stopActionByTag(Action_State == State_Idle ? Tag_Idle : Tag_Refused);
    std::vector<std::string> names;
    for (int k = 1; k <= 3; ++k) names.push_back(board::Fmt("Monster_%d_2_%d.png", Monster_ID, k));
    auto* hint = eng::RepeatForever::create(board::Frames_Animate(names, 0.15f, 1));
    hint->setTag(Tag_Hint);
    Monster_Sprite->runAction(hint);
    Action_State = State_Hint;
}

void C_Monster::RunAction_3() {
    if (!Monster_Sprite || !Kind::Is_Colour(Monster_ID)) return;
    if (Action_State != State_Idle && Action_State != State_Hint) return;
    Monster_Sprite->stopActionByTag(Action_State == State_Idle ? Tag_Idle : Tag_Hint);
    std::vector<std::string> names;
    for (int k = 1; k <= 3; ++k) names.push_back(board::Fmt("Monster_%d_3_%d.png", Monster_ID, k));
    eng::Animate* refused = board::Frames_Animate(names, 0.1f, 2);
    refused->setTag(Tag_Refused);
    Monster_Sprite->runAction(refused);
    // The animation ends after two rounds (0.6 s) but the state remains, so another refusal shows
    // nothing until RunAction_1 or RunAction_2 has changed it.
    Action_State = State_Refused;
}

void C_Monster::Monster_Remove() {
    C_Fight_Layer* board = Owner_Board;
    // While the board's IsTowSkill is set, a mini bomb with Life left is spared before anything
    // has changed. Nothing here lowers Life in that case, so the caller must bring it to 0 before
    // the removal can go through.
    if (Skill_ID == Skill::Mini_Bomb && board && board->IsTowSkill && Life != 0) return;
    Life = 0;
    if (Monster_Sprite) {
        Stop_Looping_Animation();
        // Without this the idle cycle could fire during the removal and start a blink over the
        // death frames.
        Monster_Sprite->stopActionByTag(Tag_Cycle);
        Monster_Sprite->removeAllChildren();
        // From here on a search of the board's nodes for Sprite_Tag no longer counts this sprite
        // as a piece.
        Monster_Sprite->setTag(Dying_Sprite_Tag);
        static const int order[10] = {1, 2, 1, 2, 3, 4, 5, 6, 7, 8};
        std::vector<std::string> names;
        for (int k : order) names.push_back(board::Fmt("Monster_Dead_%d.png", k));
        Monster_Sprite->runAction(board::Frames_Animate(names, 0.05f, 1));
    }
    if (board) {
        // The score belongs to the cell, so it is shown even when the monster has no sprite. Both
        // score fields must be non-zero.
        if (C_Lattice* cell = board->Lattice_At(Map_X, Map_Y)) {
            if (cell->IsLattice && cell->GetScore_Num != 0 && cell->GetScore_MonsterID != 0) {
                board->GetScore_Show_Now(cell);
            }
        }
    }
    if (ALL_MoShi == Mode::Count && Kind::Is_Colour(Monster_ID)) {
        // Only the first matching goal slot is credited. If the slots hold 5, 3, 3 and a monster
        // of colour 3 goes, Goal_Done(1, 3) is sent once and the third slot is not looked at.
        for (int i = 0; i < 3; ++i) {
            if (ALL_XML_Scene.Get_JiShuTagID(i) != Monster_ID) continue;
            if (board) board->Events().Goal_Done(i, Monster_ID);
            break;
        }
    }
    IsDead = true;
}

// Changes the look and, for some codes, Life or the kind, but never writes Skill_ID; Monster_Init
// stores that before calling here.
void C_Monster::RunAction_Skill(int code) {
    if (!Monster_Sprite) return;
    C_Fight_Layer* board = Owner_Board;
    switch (code) {
    case Skill::Line_Column:
        Add_Overlay(Monster_Sprite, "PaiPaiDan_%d.png", 0);
        break;
    case Skill::Line_Row:
        Add_Overlay(Monster_Sprite, "PaiPaiDan_%d.png", 90);
        break;
    case Skill::Mini_Bomb:
        Life = 2;
        Add_Overlay(Monster_Sprite, "MiNiDan_%d.png", 0);
        break;
    case Skill::Colour_Bomb: {
        // Parent and position are read first: removal clears the parent, and Set_Sprite then drops
        // the record's hold on the old sprite.
        eng::Node* parent = Monster_Sprite->getParent();
        const eng::Vec2 at = Monster_Sprite->getPosition();
        Monster_Sprite->removeFromParent();
        Set_Sprite(board::Frame_Sprite("MiNiDan_1.png"));
        Monster_Sprite->setPosition(at);
        if (parent) parent->addChild(Monster_Sprite, 2);
        Monster_Sprite->runAction(eng::RepeatForever::create(
            board::Frames_Animate(Numbered("CaiSeDan_%d.png", 1, 8), 0.1f, 1)));
        break;
    }
    case Skill::Merge_To_2:
    case Skill::Merge_To_3: {
        if (code == Skill::Merge_To_3) board::Sound("Music/Sound/hecheng_3.ogg");
        Stop_Looping_Animation();
        // The replacement sprite starts with no animation, so the state is cleared before
        // Monster_Init starts the idle one.
        Action_State = State_None;
        const eng::Vec2 at = Monster_Sprite->getPosition();
        eng::Node* parent = Monster_Sprite->getParent();
        Monster_Sprite->removeFromParent();
        Monster_Init(code == Skill::Merge_To_2 ? Kind::Merge_2 : Kind::Merge_3, at, parent, 3, Map_X, Map_Y,
                     Skill::Plain);
        if (board) board->Events().Run_HeChengAC(at);
        if (code == Skill::Merge_To_2) {
            board::Sound("Music/Sound/hecheng_2.ogg");
        } else if (board) {
            // Called after Monster_Init, so the board receives a piece that is already of kind
            // Merge_3. The lines below use the local board pointer and no member of this monster.
            board->HeCheng_3_Remove(this);
            board->Down_Time = 1.0f;
            if (ALL_MoShi == Mode::Merge) board->Events().Goal_Done(0, -1);
        }
        break;
    }
    default:
        break;
    }
}

bool C_Monster::IsNull() const {
    // The board has columns 0 to 8 and rows 0 to 6. A fresh record fails on its cell (-1, -1) and
    // its missing sprite until Monster_Init has run.
    return !Kind::Is_Kind(Monster_ID) || Skill_ID < Skill::Plain || Skill_ID > Skill::Last || Map_X < 0 ||
           Map_X > 8 || Map_Y < 0 || Map_Y > 6 || Monster_Sprite == nullptr;
}

bool C_Monster::IsMySelf(const C_Monster* other) const {
    // Compares values, not addresses or serials, so two separate records that agree in all four
    // fields count as the same. Null gives false.
    return other && other->Monster_ID == Monster_ID && other->Skill_ID == Skill_ID &&
           other->Map_X == Map_X && other->Map_Y == Map_Y;
}
