// Building the board from the level record, the opening slide, the start of play, the
// clipped drawing, the lattice lookups and the tear-down.
#include "board/C_Fight_Layer.h"

#include <algorithm>
#include <string>

#include "board/Board_Services.h"
#include "board/Board_Util.h"
#include "level_data/XML_Scene_Load.h"

namespace {

// The board initialised last. onExit and the destructor clear it only while it still names them,
// so an old board torn down late does not unhook its successor.
C_Fight_Layer* s_This = nullptr;

// Building a std::string from a null pointer is undefined, so a null name becomes an empty one,
// which My_Init takes as "no map".
std::string To_Text(const char* s) { return s ? s : ""; }

// On these levels My_Init does not start the slide, and the board stays at its resting place until
// Begin_Action is called.
bool Story_Level(int level) { return level == 1 || level == 16 || level == 31 || level == 46; }

}  // namespace

// The cells get their way back to the board here, before init builds anything on them.
C_Fight_Layer::C_Fight_Layer() {
    for (int x = 0; x < Map_W; ++x)
        for (int y = 0; y < Map_H; ++y) Lattice[x][y].Owner_Board = this;
}

C_Fight_Layer::~C_Fight_Layer() {
    // A board torn down without ALL_Fight_Layer_Clear still frees its records.
    for (C_Monster* m : V_Monster) delete m;
    V_Monster.clear();
    if (s_This == this) s_This = nullptr;
    // The registered pointer leads into this object and must not outlast it. The comparison leaves
    // alone a pointer that a newer board has registered since.
    if (My_Get_MoveTime_Max() == &MoveTime_Max) My_Set_MoveTime_Max(nullptr);
}

C_Fight_Layer* C_Fight_Layer::create(Board_Events* events) {
    auto* board = new C_Fight_Layer();
    // Must be set before createNode: init already asks Events() for the letterbox and, in collect
    // mode, for the goals left.
    board->Events_Sink = events;
    return eng::createNode(board);
}

Board_Events& C_Fight_Layer::Events() const {
    // One fallback serves all boards without a sink, so callers get a valid reference and need no
    // null check.
    static Board_Events alone;
    return Events_Sink ? *Events_Sink : alone;
}

C_Fight_Layer* C_Fight_Layer::Get_FightLayer_This() { return s_This; }

// The board registers itself first, and the sheets are loaded before My_Init creates the sprites
// that take frames from them.
bool C_Fight_Layer::init() {
    s_This = this;
    My_Set_MoveTime_Max(&MoveTime_Max);
    Plist_Init();
    My_Init();
    setTouchEnabled(true);
    return true;
}

void C_Fight_Layer::onEnter() { eng::Layer::onEnter(); }

void C_Fight_Layer::onExit() {
    eng::Layer::onExit();
    // The scene is going away: nobody may reach this board through the process-wide pointer.
    if (s_This == this) s_This = nullptr;
    if (My_Get_MoveTime_Max() == &MoveTime_Max) My_Set_MoveTime_Max(nullptr);
}

void C_Fight_Layer::Plist_Init() {
    static const char* sheets[] = {"Plist/Monster_2.plist", "Plist/Monster.plist",
                                   "Plist/BeSkill.plist",   "Plist/Skill_Remove.plist",
                                   "Plist/Monster_Dead.plist", "Plist/GetScore_Num.plist",
                                   "Plist/OtherAC.plist"};
    for (const char* s : sheets) eng::SpriteFrameCache::get().addSheet(s);
}

// ---- letterbox -----------------------------------------------------------------------------

namespace {
// Without a backend the design size stands in, which gives a scale of 1 and no margin.
eng::Size Window_Size() {
    eng::Director& d = eng::Director::get();
    return d.backend() ? d.windowSize() : eng::Size(800, 480);
}
}  // namespace

// The smaller ratio wins, so the whole 800 x 480 frame fits: a 1600 x 1200 window gives 2 and 2.5,
// hence 2.
float C_Fight_Layer::Window_Scale() const {
    float scale, margin;
    bool margin_x;
    if (Events().Letterbox(scale, margin, margin_x)) return scale;
    const eng::Size w = Window_Size();
    return std::min(w.width / 800.0f, w.height / 480.0f);
}

// Half of what the scaled frame leaves free, on the axis that Window_IsMoveX names. At 1600 x 1200
// the scale is 2, the frame is 960 high, and the margin is (1200 - 960) / 2 = 120, vertical.
float C_Fight_Layer::Window_Move() const {
    float scale, margin;
    bool margin_x;
    if (Events().Letterbox(scale, margin, margin_x)) return margin;
    const eng::Size w = Window_Size();
    const float sx = w.width / 800.0f, sy = w.height / 480.0f;
    return sx <= sy ? (w.height - 480 * sx) / 2 : (w.width - 800 * sy) / 2;
}

bool C_Fight_Layer::Window_IsMoveX() const {
    float scale, margin;
    bool margin_x;
    if (Events().Letterbox(scale, margin, margin_x)) return margin_x;
    const eng::Size w = Window_Size();
    // Has to split the cases exactly as Window_Move does, or the margin would be applied to the
    // wrong axis. Equal ratios count as vertical, with a margin of 0.
    return !(w.width / 800.0f <= w.height / 480.0f);
}

// ---- build ---------------------------------------------------------------------------------

void C_Fight_Layer::My_Init() {
    Board_Scale = Window_Scale();
    const float margin = Window_Move();
    const bool moveX = Window_IsMoveX();
    Board_Node = eng::Node::create();
    Board_Node->setScale(Board_Scale);
    Board_Node->setPosition(moveX ? eng::Vec2(margin, 0) : eng::Vec2(0, margin));
    // (190, 30) is the outer corner of cell (0, 0): its centre (220, 60) less half a cell of 60
    // each way.
    Board_Origin = moveX ? eng::Vec2(margin + 190 * Board_Scale, 30 * Board_Scale)
                         : eng::Vec2(190 * Board_Scale, margin + 30 * Board_Scale);
    addChild(Board_Node);

    const std::string map = To_Text(ALL_XML_Scene.Get_MapName());
    // A missing name or a map that yields no node only costs the background; the cells come from
    // the level record, not from the map.
    if (eng::TileMap* tmx = map.empty() ? nullptr : eng::TileMap::create(map)) {
        tmx->setAnchorPoint({0.5f, 0.5f});
        tmx->setPosition(460, 240);
        Board_Node->addChild(tmx, 1);
    }

    // The order matters: Num_Init zeroes the fields that Xml_Num_Init then fills, Monster_Init
    // reads the cells Lattice_Init has laid out, and Clip_Update needs the clip values found
    // there.
    Num_Init();
    Xml_Num_Init();
    Lattice_Init();
    Monster_Init();
    if (ALL_MoShi == Mode::Boss) Boss_Init();
    Clip_Update();
    if (!Story_Level(ALL_XML_Scene.Get_GuanQiaNum())) Begin_Action();
}

void C_Fight_Layer::Num_Init() {
    Prop_Monster_1 = Prop_Monster_2 = nullptr;
    Touch_Lattice = {};
    for (auto& t : TiShi_Lattice) t = {};
    Touch_Point = {};
    Clip_H = 450;
    Clip_W = 0;
    Clip_Point = {};
    ZhiYing_Step = 0;
    IsBegin = IsCanTouch = IsTouching = false;
    Check_Num = 0;
    std::fill(std::begin(Spawn_Num), std::end(Spawn_Num), 0);
    Change_HuiDiao_Num = 0;
    MiNiDan_IsWait = TowMiNiDan_IsWait = IsTowSkill = false;
    TowSkill_HuiDiao_Num = 0;
    IsCaiSe_Change = false;
    CaiSe_HuiDiao_Num = 0;
    CaiSe_MonsterID = 0;
    IsDown_Wait = IsTiShi = false;
    Down_Time = 0.3f;
    MoveTime_Max = 0;
    Change_Monster_1 = Change_Monster_2 = nullptr;
    TiShi_Time = 0;
    IsStep = false;
    std::fill(std::begin(ShouJi_Count), std::end(ShouJi_Count), 0);
    Boss_Life = 0;
    Boss_Sprite = Boss_Hit_Sprite = nullptr;
    Boss_Life_Bar = nullptr;
    MoShi = 0;
    Score_Num = Step_Num = Combo_Num = Step_Score = 0;
    Swap_Monster_1 = Swap_Monster_2 = nullptr;
    V_Lattice.clear();
    IsTiShi_PD = false;
    ZhiYing_IsTouch = 0;
    ZhiYing_IsNextDown = ZhiYing_IsNextRemove = IsZhiYing = false;
    ZhiYing_Direction = 0;
    ZhiYing_Ceng = nullptr;
    Down_Lattice_Now = nullptr;
    IsSettle = false;
    KuangHuan_IsOver = KuangHuan_IsBegin = false;
    KuangHuan_Step = 0;
    End_State = Level_End::Playing;
    IsBegin_Btn = false;
    ZhiHuanKa_IsRun = false;
}

void C_Fight_Layer::Xml_Num_Init() {
    MoShi = ALL_XML_Scene.Get_MoShi();
    // A timed level keeps the 0 moves set by Num_Init.
    if (!ALL_XML_Scene.Get_IsTime()) Step_Num = ALL_XML_Scene.Get_StepNum();
    if (ALL_MoShi == Mode::Boss) Boss_Life = ALL_XML_Scene.Get_BossLife();
}


// Links a full 9 x 7 grid first, then lets the level's records cut holes, place stones and
// redirect feeders, and last derives the clip rectangle from the cells that remain.
void C_Fight_Layer::Lattice_Init() {
    for (int x = 0; x < Map_W; ++x) {
        for (int y = 0; y < Map_H; ++y) {
            C_Lattice& c = Lattice[x][y];
            c.Map_X = x;
            c.Map_Y = y;
            c.Lattice_Point = eng::Vec2(220 + 60.0f * x, 60 + 60.0f * y);
            if (x > 0) { c.IsLeft = true; c.Left_Lattice = &Lattice[x - 1][y]; }
            if (x < Map_W - 1) { c.IsRight = true; c.Right_Lattice = &Lattice[x + 1][y]; }
            if (y > 0) { c.IsDown = true; c.Down_Lattice = &Lattice[x][y - 1]; }
            if (y < Map_H - 1) {
                c.IsUp = true;
                c.Up_Lattice = &Lattice[x][y + 1];
                // By default a cell is fed from the one above it. The top row has no such cell and
                // keeps what it had.
                c.Father_Lattice[0] = &Lattice[x][y + 1];
            }
        }
    }

    const auto records = ALL_XML_Scene.Get_Lattice();
    for (const auto& entry : records) {
        const auto& rec = entry.second;
        const int x = rec.Map_X, y = rec.Map_Y;
        C_Lattice* c = Lattice_At(x, y);
        if (!c) continue;  // a record off the board is ignored
        // A hole is taken out of its neighbours' links so that they do not lead into it. The rest
        // of its record, life and feeders included, is skipped.
        if (rec.IsNull) {
            c->IsLattice = false;
            C_Lattice* n;
            if ((n = Lattice_At(x - 1, y)) && n->IsLattice) { n->IsRight = false; n->Right_Lattice = nullptr; }
            if ((n = Lattice_At(x + 1, y)) && n->IsLattice) { n->IsLeft = false; n->Left_Lattice = nullptr; }
            if ((n = Lattice_At(x, y + 1)) && n->IsLattice) { n->IsDown = false; n->Down_Lattice = nullptr; }
            if ((n = Lattice_At(x, y - 1)) && n->IsLattice) { n->IsUp = false; n->Up_Lattice = nullptr; }
            continue;
        }
        c->LatticeLife = rec.LatticeLife;
        c->Lattice_Life_Count();
        if (rec.IsTop) c->IsTop = true;
        // With IsLattice off, a stone's cell gets no monster and accepts no touch, yet it still
        // counts as present for the clip rectangle below.
        if (rec.IsStone) {
            c->IsLattice = false;
            c->IsStone = true;
            c->IsStone_NoLife = true;
            c->Stone_Init();
        }
        // When FatherIsInit is set, the default feeder above stays. Otherwise the record names one
        // feeder or several, and an address off the board becomes a null feeder.
        if (!rec.FatherIsInit) {
            if (rec.IsMore) {
                c->IsMore = true;
                c->Father_Index = -1;
                // Drops the default feeder too, so that a cell with several feeders has just those
                // of its record.
                std::fill(std::begin(c->Father_Lattice), std::end(c->Father_Lattice), nullptr);
                int k = 0;
                for (const auto& f : rec.FatherLattices) {
                    if (k >= C_Lattice::Father_Max) break;  // feeders beyond the 9 slots are ignored
                    c->Father_Lattice[k++] = Lattice_At(f.second.Father_X, f.second.Father_Y);
                }
            } else {
                c->Father_Lattice[0] = Lattice_At(rec.FatherMap_X, rec.FatherMap_Y);
            }
        }
    }

    auto present = [this](int x, int y) { return Lattice[x][y].IsLattice || Lattice[x][y].IsStone; };
    bool found = false;
    for (int y = Map_H - 1; y >= 0 && !found; --y)
        for (int x = 0; x < Map_W && !found; ++x)
            if (present(x, y)) { Clip_H = 120 * y - 300; found = true; }
    for (int x = 0; x < Map_W; ++x)
        for (int y = 0; y < Map_H; ++y) Lattice[x][y].IsInit = true;
    found = false;
    for (int x = 0; x < Map_W && !found; ++x)
        for (int y = 0; y < Map_H && !found; ++y)
            if (present(x, y)) { Clip_Point.x = 60.0f * x + 190; Clip_W = 540 - 120 * x; found = true; }
    found = false;
    for (int y = 0; y < Map_H && !found; ++y)
        for (int x = 0; x < Map_W && !found; ++x)
            if (present(x, y)) { Clip_Point.y = 60.0f * y + 30; found = true; }
}

// Serials start at 1 and are not reused within a board, which lets Monster_Get tell a new record
// from a deleted one at the same address. Until the caller appends the record to V_Monster, the
// tear-down does not free it.
C_Monster* C_Fight_Layer::New_Monster() { return new C_Monster(this, ++Monster_Serial); }

// Fills each open cell either from the level's fixed layout or by chance. By chance, a merge piece
// is tried first, then a collectable, then a random kind from the level's list.
void C_Fight_Layer::Monster_Init() {
    const bool fixed = !ALL_XML_Scene.Get_IsRandMonster();
    for (int x = 0; x < Map_W; ++x) {
        for (int y = 0; y < Map_H; ++y) {
            C_Lattice& c = Lattice[x][y];
            if (!c.IsLattice || c.IsStone) continue;
            int kind = -1, skill = Skill::Plain, z = 3;
            if (fixed) {
                kind = ALL_XML_Scene.Get_Monster_ID(x, y);
                skill = ALL_XML_Scene.Get_MonsterSkill_ID(x, y);
                // Only fixed layouts ask the tutorial for a drawing layer; random ones stay at 3.
                z = ZhiYing_GetCeng(x, y);
            } else {
                if (MoShi == Mode::Merge) {
                    const int r = board::Rand() % 100;
                    // The setting is a fraction: 0.25 becomes 25, met by the rolls 0 to 24.
                    if (r < static_cast<int>(ALL_XML_Scene.Get_HeChengPercent() * 100)) kind = Kind::Merge_1;
                }
                // Row 0 is left out because a collectable on the bottom row counts as delivered.
                if (kind < 0 && ALL_MoShi == Mode::Collect && y >= 1) {
                    auto left = [this](int i) { return Events().Goal_Left(i); };
                    int chance = 20;
                    // While all three counts are 0 and a goal is open, the first open slot is
                    // certain to be chosen instead of having a 20 percent chance.
                    if (ShouJi_Count[0] == 0 && ShouJi_Count[1] == 0 && ShouJi_Count[2] == 0 &&
                        (left(0) > 0 || left(1) > 0 || left(2) > 0))
                        chance = 100;
                    // Slots roll in turn until one succeeds, so earlier ones are favoured: with
                    // slots 0 and 1 open at 20 percent, slot 1 comes up in 0.8 x 0.2 = 16 percent
                    // of cells.
                    for (int i = 0; i < 3 && kind < 0; ++i) {
                        if (left(i) >= 1 && ShouJi_Count[i] < left(i)) {
                            if (board::Rand() % 100 < chance) kind = Kind::Collectable_First + i;
                        }
                    }
                }
                if (kind < 0) kind = Set_MonsterID();
            }
            C_Monster* m = New_Monster();
            m->Monster_Init(kind, c.Lattice_Point, Board_Node, z, x, y, skill);
            c.Monster = m;
            V_Monster.push_back(m);
        }
    }
}

void C_Fight_Layer::Begin_Action() {
    if (!Board_Node) return;
    // The resting place is read before the node is moved up, since it is where the slide has to
    // end.
    const eng::Vec2 p = Board_Node->getPosition();
    Board_Node->setPosition(p.x, 580);
    Board_Node->runAction(eng::MoveTo::create(0.5f, p));
}

// Being static, it finds its board through the process-wide pointer, which may be null or name a
// cleared board by the time it runs.
void C_Fight_Layer::BeginActin_HuiDiao() {
    C_Fight_Layer* board = Get_FightLayer_This();
    if (!board || board->Is_Cleared) return;
    // Comes before the test of IsZhiYing, which depends on whether a tutorial has begun.
    board->ZhiYing_Begin();
    // During a tutorial there is no idle hint and no clock: the update starts with its last step.
    if (!board->IsZhiYing) board->scheduleUpdate();
    // Only one settle pass may be pending or running; the flag is raised before the pass starts.
    if (board->IsSettle) return;
    board->IsSettle = true;
    board->ALL_PD_Remove();
}

// The clip rectangle is given in window pixels and does not follow Board_Node, so scale and margin
// are applied by hand and cut to whole pixels. With scale 1.5 and a side margin of 20, x = 190
// becomes 305.
void C_Fight_Layer::Clip_Update() {
    const float s = Window_Scale();
    const float margin = Window_Move();
    const eng::Vec2 m = Window_IsMoveX() ? eng::Vec2(margin, 0) : eng::Vec2(0, margin);
    const float x = static_cast<float>(static_cast<int>(Clip_Point.x * s + m.x));
    const float y = static_cast<float>(static_cast<int>(Clip_Point.y * s + m.y));
    const float w = static_cast<float>(static_cast<int>(Clip_W * s));
    const float h = static_cast<float>(static_cast<int>(Clip_H * s));
    setClipRect(eng::Rect(x, y, w, h));
}

// Takes pixels counted from the board's lower-left corner: at scale 2, (250, 130) is column 2, row
// 1. Off the board the address is left untouched; on a hole or stone it is filled in although the
// result is false.
bool C_Fight_Layer::TouchToLattice(_Map_Lattice_XY& address, eng::Vec2 point) {
    const float u = point.x / Board_Scale, v = point.y / Board_Scale;
    if (!(u >= 0 && u < 540 && v >= 0 && v < 420)) return false;
    address.X = static_cast<int>(point.x / (Board_Scale * 60));
    address.Y = static_cast<int>(point.y / (Board_Scale * 60));
    // Rounding at the far edge may give column 9 or row 7 for a point just inside.
    address.X = std::min(address.X, Map_W - 1);
    address.Y = std::min(address.Y, Map_H - 1);
    const C_Lattice& c = Lattice[address.X][address.Y];
    return c.IsLattice && !c.IsStone;
}

bool C_Fight_Layer::Monster_IsLive(const C_Monster* monster) const {
    if (!monster) return false;
    return V_Monster.contains(monster);
}

bool C_Fight_Layer::Monster_IsOnBoard(const C_Monster* monster) const {
    // The live test has to come first, since the fields of a deleted record must not be read.
    if (!Monster_IsLive(monster) || monster->IsNull() || monster->Life <= 0 || monster->IsDead) return false;
    return Lattice[monster->Map_X][monster->Map_Y].Monster == monster;
}

// Being live is not enough, as a new record can take a deleted one's address; the serial settles
// it, and is read only after the live test.
C_Monster* C_Fight_Layer::Monster_Get(C_Monster* monster, unsigned serial) const {
    return Monster_IsLive(monster) && monster->Serial == serial ? monster : nullptr;
}

// Gives an idle monster a 3 in 10 chance of its animation, then queues itself again on the same
// node after 4 to 8 seconds. The cycle ends once the level is decided, the board is cleared or the
// monster is gone.
void C_Fight_Layer::Monster_RandRunAction_1(eng::Node* node, C_Monster* monster) {
    if (End_State != Level_End::Playing || Is_Cleared || !monster || !node) return;
    if (monster->Action_State == C_Monster::State_Idle && board::Rand() % 10 <= 2) monster->RunAction_1();
    // Copied now because the record may be deleted during the delay; the callback then gets null
    // from Monster_Get and the cycle stops.
    const unsigned serial = monster->Serial;
    auto* cycle = eng::Sequence::create(
        eng::DelayTime::create(static_cast<float>(4 + board::Rand() % 5)),
        eng::CallFunc::create([this, monster, serial](eng::Node* n) {
            Monster_RandRunAction_1(n, Monster_Get(monster, serial));
        }));
    cycle->setTag(C_Monster::Tag_Cycle);
    node->runAction(cycle);
}

void C_Fight_Layer::ALL_Fight_Layer_Clear() {
    if (ALL_XML_Scene.Get_IsTime()) unscheduleUpdate();
    // Nothing of this board may run once its records are gone: stop every pending callback
    // of the board and of its sprites before deleting what they would touch.
    cleanup();
    unscheduleUpdate();
    // Every reference to a monster or cell is dropped before the records go, so nothing on the
    // board points at freed memory.
    for (int x = 0; x < Map_W; ++x)
        for (int y = 0; y < Map_H; ++y) {
            Lattice[x][y].Monster = nullptr;
            std::fill(std::begin(Lattice[x][y].Path_Lattice), std::end(Lattice[x][y].Path_Lattice), nullptr);
        }
    Prop_Monster_1 = Prop_Monster_2 = nullptr;
    Change_Monster_1 = Change_Monster_2 = nullptr;
    Swap_Monster_1 = Swap_Monster_2 = nullptr;
    V_Lattice.clear();
    V_Lattice_Unfilled.clear();
    // Emptying the list as it deletes leaves the destructor nothing to free a second time.
    while (!V_Monster.empty()) {
        delete V_Monster.front();
        V_Monster.pop_front();
    }
    IsCanTouch = false;
    IsTouching = false;
    // Late callers such as BeginActin_HuiDiao and the idle cycle test this flag and do nothing.
    Is_Cleared = true;
}
