// Fight scene lifecycle: the scene root, loading the level's textures behind the bar, the
// letterbox, the HUD layout, the star bar, the diamond count and the scene layer's touches.
#include "fight/C_Fight_Scene.h"

#include "board/C_Fight_Layer.h"
#include "common/Asset_Helpers.h"
#include "common/Ui_Helpers.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/Fight_Board_Events.h"
#include "fight/Fight_Links.h"
#include "fight/Fight_Services.h"
#include "fight/LevelRecording.h"
#include "fight/Star_Bar_Scale.h"

using common::File_Sprite;
using common::Frame_Sprite;

namespace {
// The star bar's filling runs from y 30 over 276 units.
constexpr float kStarBarBottom = 30, kStarBarLength = 276;
C_Fight_Scene* s_This = nullptr;
eng::Scene* s_Scene = nullptr;
// The scene root whose extra reference is still held (its loading has not reached the 13th
// texture). A new build drops it, so a scene left during its loading is not kept for ever.
eng::Scene* s_Held_Root = nullptr;

// Clears the pointer before the release: the release may delete the root at once, and s_Held_Root
// must not point at freed memory while destructors run. With no root held it does nothing.
void Drop_Held_Root() {
    if (s_Held_Root) {
        eng::Scene* root = s_Held_Root;
        s_Held_Root = nullptr;
        root->release();
    }
}

// The sheets a level shows while it plays (the mode banner opens it). The panels' sheets
// (result, pause, shop, help) load when a panel opens.
// The board and the overlay (whose banner opens play) are built when all but the last have
// arrived, the HUD at the last.
const char* const kLevelTextures[] = {
    "Plist/MSTS.png",           "Plist/Monster.png",   "Plist/BeSkill.png",
    "Plist/Skill_Remove.png",   "Plist/Monster_Dead.png", "Plist/Num.png",
    "Plist/GetScore_Num.png",   "Plist/Monster_2.png", "Plist/OtherAC.png",
    "Plist/Fight_Scene_UI.png"};
// Ten entries, so Load_HuiDiao builds the board and overlay at the ninth arrival and the HUD at
// the tenth. Adding a sheet to the list moves both points by itself.
constexpr int kLevelTextureCount = sizeof(kLevelTextures) / sizeof(kLevelTextures[0]);

// Picks both the music track and the background picture. The bounds are inclusive: 15 gives band
// 1, 16 gives band 2, 46 and above give band 4. The result stays within 1 to 4, which Level_Music
// relies on when it subtracts 1 for its array index.
int Level_Band(int level) {
    if (level <= 15) return 1;
    if (level <= 30) return 2;
    if (level <= 45) return 3;
    return 4;
}
}  // namespace

const char* C_Fight_Scene::Level_Music(int level) {
    static const char* const tracks[4] = {"Music/Music/bgm_1.ogg", "Music/Music/bgm_2.ogg",
                                          "Music/Music/bgm_3.ogg", "Music/Music/bgm_4.ogg"};
    return tracks[Level_Band(level) - 1];
}

// The old hold goes first because its release can run the old layer's destructor, which nulls
// s_Scene while s_This is still that layer. Done after s_Scene is set below, it could wipe the new
// root.
eng::Scene* C_Fight_Scene::scene() {
    Drop_Held_Root();
    // Before the level's first random draw (its monster list): the record names the seed
    // those draws come from.
    LevelRecording::Start(ALL_Chouse_GuanQia);
    eng::Scene* root = eng::Scene::create();
    s_Scene = root;
    // Kept alive until the board and overlay have been added, whatever the caller does with it.
    root->retain();
    s_Held_Root = root;
    if (C_Fight_Scene* layer = create()) root->addChild(layer, 0);
    return root;
}

C_Fight_Scene* C_Fight_Scene::create() { return eng::createNode(new C_Fight_Scene()); }

C_Fight_Scene* C_Fight_Scene::Get_FightScene_This() { return s_This; }
eng::Scene* C_Fight_Scene::Get_FightScene_Scene() { return s_Scene; }

// On a restart the new layer's init may already have taken s_This before the old layer dies. The
// test keeps the old one from clearing its successor's pointers.
C_Fight_Scene::~C_Fight_Scene() {
    if (s_This == this) {
        s_This = nullptr;
        s_Scene = nullptr;
    }
}

bool C_Fight_Scene::init() {
    ALL_IsAgain = false;
    s_This = this;
    setKeyEnabled(true);  // the board cursor
    Loat_Init();
    return true;
}

// The order matters. The level data must be read before XML_NumInit copies its goals and time, and
// NULL_Init must come before XML_NumInit and Window_InIt, since it would zero what they set. The
// nodes follow last because NULL_Init also nulls their pointers and they need the computed scale
// and shift.
void C_Fight_Scene::Loat_Init() {
    ALL_XML_Scene.Scene_XML_Load(1, ALL_Chouse_GuanQia);
    if (ALL_Chouse_GuanQia < 10) ALL_XML_ZhiYing.XML_ZhiYin_Load(ALL_Chouse_GuanQia);
    NULL_Init();
    XML_NumInit();
    Window_InIt();

    // Carries the letterbox: children are placed in 800 by 480 design units, and this one node
    // scales them evenly and centres them along the axis with room to spare.
    Window_Node = eng::Node::create();
    Window_Node->setScale(Window_Scale);
    if (Window_IsMoveX) Window_Node->setPosition(Window_Move, 0);
    else Window_Node->setPosition(0, Window_Move);
    addChild(Window_Node, 0);
    UI_Node = eng::Node::create();
    UI_Node->setPosition(0, 0);
    Window_Node->addChild(UI_Node, 2);
    Window_Node->addChild(eng::Node::create(), 1);

    Load_Max = kLevelTextureCount;
    Load_Count = 0;
    // A child of this layer and not of Window_Node, so it is stretched by both window factors and
    // ignores the letterbox. Design point (400, 240) times those factors is the window's middle.
    Load_Bar = eng::ProgressBar::create(File_Sprite("Back/loading.png"));
    Load_Bar->setMidpoint({0, 1});
    Load_Bar->setBarChangeRate({1, 0});
    Load_Bar->setPercentage(0);
    Load_Bar->setScaleX(ALL_W);
    Load_Bar->setScaleY(ALL_H);
    Load_Bar->setPosition(400 * ALL_W, 240 * ALL_H);
    addChild(Load_Bar, 0);

    // Both caches are emptied before the requests below are made; emptied later, they would lose
    // sheets that had already arrived.
    eng::SpriteFrameCache::get().removeAll();
    eng::TextureCache::get().removeAll();
    // Bound to this layer: a texture arriving after the scene is gone (left, or replaced by a
    // restart) reaches nobody.
    for (const char* path : kLevelTextures)
        eng::TextureCache::get().addAsync(path, this, [this](eng::Texture* tex) { Load_HuiDiao(tex); });
}

// Runs once per arrived texture and goes by the count alone, so the order of arrival doesn't
// matter. Five of ten arrivals put the bar at 50.
void C_Fight_Scene::Load_HuiDiao(eng::Texture* /*sender*/) {
    Load_Count += 1;
    if (Load_Bar) Load_Bar->setPercentage(static_cast<int>(Load_Count / float(Load_Max) * 100));
    eng::Scene* root = s_Scene;
    // The equality test makes this build run a single time. The layers get orders 1 to 4, above
    // this layer's 0: board, overlay, shop, then help on top.
    if (Load_Count == Load_Max - 1 && root) {
        if (C_Fight_Layer* board = C_Fight_Layer::create(&Fight_Board_Events::Get())) root->addChild(board, 1);
        if (C_Fight_Layer_2* overlay = C_Fight_Layer_2::create()) root->addChild(overlay, 2);
        // The shop and help layers come through hooks that may be unset or return null; the level
        // is then built without that panel.
        if (Fight_Links::Shop_Layer)
            if (eng::Layer* shop = Fight_Links::Shop_Layer()) root->addChild(shop, 3);
        if (Fight_Links::Help_Layer)
            if (eng::Layer* help = Fight_Links::Help_Layer()) root->addChild(help, 4);
        // The hold belongs to the latest build, so it is dropped only if it is for this root.
        if (s_Held_Root == root) Drop_Held_Root();
    }
    if (Load_Count == Load_Max) {
        if (Load_Bar) {
            Load_Bar->removeAllChildren();
            Load_Bar->removeFromParent();
            Load_Bar = nullptr;
        }
        FightScene_Init();
    }
}

// The frame lists are loaded before My_InIt because UI_InIt and Gold_Show make their sprites from
// named frames.
void C_Fight_Scene::FightScene_Init() {
    My_Plist_Load("Plist/Fight_Scene_UI.plist");
    My_Plist_Load("Plist/Num.plist");
    My_InIt();
}

// UI_InIt comes first, so the panels and bars exist when the counters get their starting values.
// Either the clock or the move count is started, by the same Get_IsTime test that decides which of
// the two UI_InIt draws.
void C_Fight_Scene::My_InIt() {
    if (ALL_Music) eng::audio::playMusic(Level_Music(ALL_XML_Scene.Get_GuanQiaNum()), true);
    UI_InIt();
    Score_Count(0);
    Gold_Show();
    if (ALL_XML_Scene.Get_IsTime()) Time_Count(ALL_XML_Scene.Get_TimeNum());
    else Step_Count(ALL_XML_Scene.Get_StepNum());
}

// Sets the pointers to null without removing any node, so it must run before the build creates
// them. Called on a built HUD, it would leave the sprites on screen with nothing to reach them by.
void C_Fight_Scene::NULL_Init() {
    Load_Bar = nullptr;
    Load_Max = Load_Count = 0;
    Window_Node = UI_Node = nullptr;
    Window_Scale = Window_Move = 0;
    Window_IsMoveX = false;
    Prop_Ditu = nullptr;
    IsPause = false;
    Pause_Item = nullptr;
    Pause_Menu = nullptr;
    Help_Item = nullptr;
    Help_Menu = nullptr;
    Time_Max = 0;
    Time_Num = 0;
    Time_Bar = Star_Bar = nullptr;
    Step_TiShi = Score_Num_Show = Step_Num_Show = Time_Num_Show = Gold_Num_Show = nullptr;
    Score_Shown = Score_Roll_From = Score_Roll_To = 0;
    Score_Roll_Time = 0;
    for (int i = 0; i < 3; ++i) {
        Star_True[i] = nullptr;
        Tag_Point[i] = Tag_Num_Point[i] = eng::Vec2();
        Tag_Num_Show[i] = nullptr;
        Tag_JiShu_Num[i] = Tag_ShouJi_Num[i] = 0;
    }
    Tag_HeCheng_Num = Tag_Obstacles_Num = 0;
    for (int i = 0; i < 4; ++i) {
        Prop_Item[i] = nullptr;
        Prop_Menu[i] = nullptr;
        Prop_Num_Show[i] = Prop_Price_Show[i] = nullptr;
    }
    IsPropRun = IsChongZuKa = IsZhiHuanKa = IsXiaoTieChui = false;
    ZhiHuanKa_TiShi = nullptr;
    Armed_Slot = 0;
    Armed_Glow = XiaoTieChui_TiShi = nullptr;
    // Lattice (4, 3) has its centre at design point (220 + 60 * 4, 60 + 60 * 3) = (460, 240), by
    // the formula the tutorial's hand uses.
    Cursor_X = 4;
    Cursor_Y = 3;
    Cursor_Held = false;
    Cursor_Sprite = nullptr;
}

void C_Fight_Scene::XML_NumInit() {
    ALL_MoShi = ALL_XML_Scene.Get_MoShi();
    if (ALL_XML_Scene.Get_IsTime()) {
        // The cast drops a fraction: a limit of 90.5 would give Time_Max 90, while Time_Num keeps
        // 90.5.
        Time_Max = static_cast<int>(ALL_XML_Scene.Get_TimeNum());
        Time_Num = ALL_XML_Scene.Get_TimeNum();
    }
    // Fills just the goal counters of the level's own mode. The others keep the 0 from NULL_Init,
    // so they don't count as goals still open.
    switch (ALL_MoShi) {
    case Mode::Count:
        for (int i = 0; i < 3; ++i) Tag_JiShu_Num[i] = ALL_XML_Scene.Get_JiShuTagNum(i);
        break;
    case Mode::Merge: Tag_HeCheng_Num = ALL_XML_Scene.Get_HeChengNum(); break;
    case Mode::Unlock: Tag_Obstacles_Num = ALL_XML_Scene.Get_ObstaclesNum(); break;
    case Mode::Collect:
        for (int i = 0; i < 3; ++i) Tag_ShouJi_Num[i] = ALL_XML_Scene.Get_ShouJiTagNum(i);
        break;
    default: break;
    }
}

// Fits the 800 by 480 design into the window with the smaller of the two factors, so nothing is
// cut off or distorted, and splits the spare room evenly between both sides.
void C_Fight_Scene::Window_InIt() {
    const eng::Size win = eng::Director::get().windowSize();
    if (ALL_W <= ALL_H) {
        Window_Scale = ALL_W;
        Window_IsMoveX = false;
        // With ALL_W 2, ALL_H 2.5 and a window 1200 high, the design takes 960 and moves up by
        // 120.
        Window_Move = (win.height - 480 * ALL_W) / 2;
    } else {
        Window_Scale = ALL_H;
        Window_IsMoveX = true;
        // With ALL_W 2.5, ALL_H 2 and a window 2000 wide, the design takes 1600 and moves right by
        // 200.
        Window_Move = (win.width - 800 * ALL_H) / 2;
    }
}

void C_Fight_Scene::UI_InIt() {
    const int level = ALL_XML_Scene.Get_GuanQiaNum();
    const bool timed = ALL_XML_Scene.Get_IsTime();
    const eng::Size win = eng::Director::get().windowSize();

    // Added to this layer at order -1, outside Window_Node, and stretched on each axis separately,
    // so the picture also covers the strips beside the letterboxed design.
    eng::Sprite* back = File_Sprite(common::Fmt("Picture/BackGround_%d.png", Level_Band(level)));
    back->setPosition(win.width / 2, win.height / 2);
    back->setScaleX(ALL_W);
    back->setScaleY(ALL_H);
    addChild(back, -1);

    eng::Sprite* left = Frame_Sprite("Score_Ditu.png");
    left->setPosition(95, 345);
    UI_Node->addChild(left, 1);
    eng::Sprite* target = Frame_Sprite("Game_Target.png");
    target->setPosition(85, 65);
    left->addChild(target, 1);
    eng::Sprite* scoreArea = Frame_Sprite("Score_Show_Ditu.png");
    scoreArea->setPosition(85, 225);
    left->addChild(scoreArea, 1);

    if (!timed) {
        eng::Sprite* steps = Frame_Sprite("Setp_Show_Ditu.png");
        steps->setPosition(85, 160);
        left->addChild(steps, 1);
        // The low-moves hint exists in levels without a clock only; in a timed level Step_TiShi
        // stays null. It pulses between full and 0.8 size from the start, even while hidden, so
        // showing it takes no more than setVisible.
        Step_TiShi = Frame_Sprite("Step_TiShi.png");
        Step_TiShi->setPosition(95, 365);
        Step_TiShi->setVisible(false);
        Step_TiShi->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::ScaleTo::create(0.2f, 1.0f), eng::ScaleTo::create(0.2f, 0.8f))));
        UI_Node->addChild(Step_TiShi, 3);
    } else {
        eng::Sprite* clock = Frame_Sprite("Set_Show_Time.png");
        clock->setPosition(85, 160);
        left->addChild(clock, 1);
        Time_Bar = eng::ProgressBar::create(Frame_Sprite("Time_Bar.png"));
        Time_Bar->setMidpoint({0, 1});
        Time_Bar->setBarChangeRate({1, 0});
        Time_Bar->setPercentage(100);
        Time_Bar->setPosition(73, 10);
        clock->addChild(Time_Bar, 1);
    }

    Prop_Ditu = Frame_Sprite("Prop_Ditu.png");
    Prop_Ditu->setPosition(95, 110);
    UI_Node->addChild(Prop_Ditu, 1);
    eng::Sprite* goldArea = Frame_Sprite("Gold_ShowDitu.png");
    goldArea->setPosition(85, 170);
    Prop_Ditu->addChild(goldArea, 1);
    const eng::Vec2 slots[4] = {{45, 116}, {125, 116}, {45, 44}, {125, 44}};
    // Slots are numbered from 1, row by row from the top: odd ones stand in the left column (x
    // 45), even ones in the right (x 125). The tutorial's To_Slot picks hand or arrow by that
    // parity, so a new layout has to change both.
    for (int k = 1; k <= 4; ++k) UI_PropBTN_Init(slots[k - 1], ALL_XML_Scene.Get_PropID(k), Prop_Ditu, k);

    Pause_Item = common::Button(UI_Node, Frame_Sprite("BTN_Pause.png"), {765, 445}, 0,
                                [this](eng::MenuItem* s) { BTN_Pause(s); });
    Pause_Item->setCancel(true);  // Escape pauses the level
    // The cast relies on common::Button putting the item directly into a menu. The menu is kept so
    // that pausing can switch it off as a whole.
    Pause_Menu = static_cast<eng::Menu*>(Pause_Item->getParent());
    Help_Item = common::Button(UI_Node, Frame_Sprite("BTN_Help.png"), {765, 380}, 0,
                               [this](eng::MenuItem* s) { BTN_Help(s); }, 0);
    Help_Menu = static_cast<eng::Menu*>(Help_Item->getParent());

    eng::Sprite* starFrame = Frame_Sprite("Star_JinDuTiao.png");
    starFrame->setPosition(765, 168);
    UI_Node->addChild(starFrame, 0);
    Star_Bar = eng::ProgressBar::create(Frame_Sprite("Star_JinDuTiao_2.png"));
    // Midpoint y 0 with a change along y only: the filling grows from the bottom upwards, unlike
    // the loading and time bars, which change along x.
    Star_Bar->setMidpoint({0, 0});
    Star_Bar->setBarChangeRate({0, 1});
    Star_Bar->setPercentage(0);
    Star_Bar->setPosition(765, 168);
    UI_Node->addChild(Star_Bar, 1);

    const fight::Star_Bar_Scale scale = Star_Scale();
    for (int k = 1; k <= 3; ++k) {
        // The marker's share of the bar becomes a height between 30 and 306. A share of 0.5 gives
        // 30 + 138 = 168, the y at which the bar itself is centred.
        const eng::Vec2 at(765, kStarBarBottom + kStarBarLength * scale.Marker(k - 1));
        eng::Sprite* off = Frame_Sprite("Star_False.png");
        off->setAnchorPoint({0.5f, 0.5f});
        off->setPosition(at);
        UI_Node->addChild(off, 3);
        // The lit star sits exactly over the unlit one and is added after it at the same order, so
        // making it visible covers the other; the unlit one is never hidden here.
        Star_True[k - 1] = Frame_Sprite("Star_True.png");
        Star_True[k - 1]->setAnchorPoint({0.5f, 0.5f});
        Star_True[k - 1]->setPosition(at);
        Star_True[k - 1]->setVisible(false);
        UI_Node->addChild(Star_True[k - 1], 3);
    }

    Tag_Show();
}

// Returns quietly until UI_InIt has made the bar, which is after the board is created. Without a
// board the score counts as 0. Fill gives a share, so 0.25 becomes 25 percent.
void C_Fight_Scene::Score_Bar_Count() {
    if (!Star_Bar) return;
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    const int score = board ? board->Score_Num : 0;
    Star_Bar->setPercentage(100.0f * Star_Scale().Fill(score));
}

// Computed afresh from the level's three thresholds at each call. UI_InIt places the markers and
// Score_Bar_Count fills the bar from this same scale, which keeps the filling in step with the
// stars. The gap passed is 36 / 276, about 0.13 of the bar.
fight::Star_Bar_Scale C_Fight_Scene::Star_Scale() {
    const int thresholds[3] = {ALL_XML_Scene.Get_LevelScore(1), ALL_XML_Scene.Get_LevelScore(2),
                               ALL_XML_Scene.Get_LevelScore(3)};
    // A marker is 30 units tall: 36 keeps a little air between two of them.
    return fight::Star_Bar_Scale(thresholds, 36.0f / kStarBarLength);
}

// Rebuilds the whole number at each call. The later digits are children of the first, so removing
// that one sprite takes the entire old number away.
void C_Fight_Scene::Gold_Show() {
    if (Gold_Num_Show) {
        Gold_Num_Show->removeFromParent();
        Gold_Num_Show = nullptr;
    }
    // Saved before the UI_Node test, so the amount is stored even when there is no HUD to draw it
    // on.
    My_SaveInt("ALL_Gold_Num", ALL_Gold_Num);
    if (!UI_Node) return;
    const std::string digits = common::Digits(ALL_Gold_Num);
    for (size_t j = 0; j < digits.size(); ++j) {
        eng::Sprite* d = Frame_Sprite(common::Fmt("Score_%d.png", digits[j] - '0'));
        if (j == 0) {
            d->setPosition(65, 182);
            UI_Node->addChild(d, 3);
            Gold_Num_Show = d;
        } else {
            // In the first digit's own coordinates, 14 units apart: for 350, the 3 stands at (65,
            // 182) in UI_Node, the 5 at x 21 and the 0 at x 35 inside it.
            d->setPosition(21 + 14 * (j - 1.0f), 9);
            Gold_Num_Show->addChild(d, 1);
        }
    }
}

// Handles taps that aren't moves: going on in a tutorial, and cancelling the picks of an armed
// swap card. It looks at the first touch only and does nothing before the board exists. A
// tutorial's last step turns this layer's touches off.
void C_Fight_Scene::onTouchesBegan(const std::vector<eng::Touch>& touches) {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (!board || touches.empty()) return;
    if (board->IsZhiYing && !IsZhiHuanKa &&
        (board->ZhiYing_IsTouch == 0 || board->ZhiYing_IsTouch == 2)) {
        // Set before the call, so the state is already 1 while ZhiYing_ChouseIsTrue runs, and a
        // further tap is ignored for as long as it stays 1. An armed swap card skips this block,
        // since its taps choose monsters.
        board->ZhiYing_IsTouch = 1;
        board->ZhiYing_ChouseIsTrue(0, 0);
    }
    // TouchToLattice expects a point relative to the board's origin, so the offset is taken off
    // after the conversion to this layer's space.
    const eng::Vec2 p = convertToNodeSpace(touches[0].location) - board->Board_Origin;
    if (IsZhiHuanKa) {
        _Map_Lattice_XY xy;
        // A tap beside the lattices forgets both chosen monsters, and the card stays armed because
        // IsZhiHuanKa is left alone. A tap on a lattice changes nothing here.
        if (!board->TouchToLattice(xy, p)) {
            board->Prop_Monster_1 = nullptr;
            board->Prop_Monster_2 = nullptr;
            C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
            if (board->IsZhiYing && ALL_Chouse_GuanQia == 9 && overlay && overlay->ZhiYing_StrKuang) {
                overlay->ZhiYing_StrKuang->removeFromParent();
                // Must be nulled along with the removal: ZhiYing_Str_Show_TiShi tests this pointer
                // and would otherwise remove the same box again at the next step.
                overlay->ZhiYing_StrKuang = nullptr;
            }
        }
    }
}
