// Short-lived pictures over the board: the mode banner that opens play, the frenzy banner,
// score popups, chain bonus and achievements, merge and obstacle-break animations and the prop
// flight. Each removes itself when its animation ends.
#include "C_Fight_Layer.h"
#include "C_Fight_Layer_2.h"
#include "C_Fight_Scene.h"
#include "Fight_Common.h"
#include "Fight_Services.h"

using fight::Frame_Sprite;

namespace {
const char* Banner_Frame(int banner) {
    static const char* const frames[9] = {"MSTS_DeFen.png",  "MSTS_XianShi.png", "MSTS_JiShu.png",
                                          "MSTS_HeCheng.png", "MSTS_JieSuo.png", "MSTS_ShouJi.png",
                                          "MSTS_BOSS.png",    "MSTS_ZhongHe.png", "MSTS_KuangHuan.png"};
    return banner >= 1 && banner <= 9 ? frames[banner - 1] : nullptr;
}
}  // namespace

void C_Fight_Layer_2::MoShi_TiShi(int banner) {
    if (!Up_Node) return;
    My_Plist_Load("Plist/MSTS.plist");
    eng::Sprite* back = Frame_Sprite("MSTS_BackGround.png");
    back->setPosition(400, 540);
    Up_Node->addChild(back, 1);
    auto to_centre = eng::MoveTo::create(0.1f, {400, 240});
    if (banner == 9) {
        back->runAction(eng::Sequence::create(
            to_centre, eng::DelayTime::create(2),
            eng::CallFunc::create([this](eng::Node* n) { Remove_Self(n); })));
    } else {
        back->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.5f), to_centre, eng::DelayTime::create(2),
            eng::CallFunc::create([this](eng::Node* n) { Remove_MySelf_MoShiTiShi(n); })));
    }
    const char* frame = Banner_Frame(banner);
    eng::Sprite* title = frame ? Frame_Sprite(frame) : eng::Sprite::createEmpty();
    title->setPosition(975, 60);
    back->addChild(title, 1);
    title->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.6f), eng::MoveTo::create(0.2f, {400, 60}),
        eng::MoveTo::create(0.1f, {380, 60}), eng::MoveTo::create(0.1f, {410, 60}),
        eng::MoveTo::create(0.1f, {390, 60}), eng::MoveTo::create(0.1f, {400, 60})));
}

void C_Fight_Layer_2::Remove_MySelf_MoShiTiShi(eng::Node* node) {
    Remove_Self(node);
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (!board) return;
    board->IsBegin = true;
    board->IsBegin_Btn = true;
    C_Fight_Layer::BeginActin_HuiDiao();
    // A prop lesson lends its prop as the guide starts: the slot shows what the player has now.
    if (C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This())
        for (int slot = 1; slot <= 4; ++slot) hud->Prop_Slot_Redraw(slot);
    // BeginActin_HuiDiao may have ended the level's board (it never does today); look again.
    board = C_Fight_Layer::Get_FightLayer_This();
    if (board && ALL_NewUser_ZhiYing < ALL_Chouse_GuanQia && board->ZhiYing_Step == 0)
        board->ZhiYing_Str_Show();
}

void C_Fight_Layer_2::Remove_Self(eng::Node* node) {
    if (node) node->removeFromParent();
}

void C_Fight_Layer_2::GetScore_Show(eng::Vec2 p, int points, int colour) {
    if (!Up_Node) return;
    if (colour < 1 || colour > 7) colour = 8;
    const std::string digits = fight::Digits(points);
    const int n = static_cast<int>(digits.size());
    eng::Vec2 at(p.x - 11 * (n - 1), p.y + 15);
    for (char c : digits) {
        eng::Sprite* d = Frame_Sprite(fight::Fmt("GetScore_ID%d_%d.png", colour, c - '0'));
        d->setPosition(at);
        Up_Node->addChild(d, 1);
        d->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::MoveTo::create(1.4f, {at.x, at.y + 10}), eng::FadeOut::create(1.4f)),
            eng::CallFunc::create([this](eng::Node* nd) { Remove_Self(nd); })));
        at.x += 22;
    }
}

int C_Fight_Layer_2::AC_ChengJiu(int chain, eng::Vec2 p) {
    if (chain == Last_ChengJiu) return 0;
    Last_ChengJiu = chain;
    int bonus = 0;
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (board && board->Combo_Num >= 2) {
        bonus = board->Step_Score * (board->Combo_Num - 1);
        board->Score_Num += bonus;
    }
    int n = chain;
    while (n > 18) n -= 18;
    if (n > 0 && n % 3 == 0 && Up_Node) {
        fight::Sound("Music/Sound/chengjiu.ogg");
        eng::Sprite* pic = fight::File_Sprite(fight::Fmt("Back/ChengJiu_%d.png", n / 3));
        pic->setPosition(p);
        Up_Node->addChild(pic, 3);
        pic->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::MoveTo::create(0.5f, {p.x, p.y + 20}), eng::FadeOut::create(2)),
            eng::CallFunc::create([this](eng::Node* nd) { Remove_Self(nd); })));
    }
    return bonus;
}

namespace {
void Run_Frames_Once(C_Fight_Layer_2* overlay, eng::Vec2 p, const char* pattern, int count) {
    if (!overlay->Up_Node) return;
    eng::Sprite* s = eng::Sprite::createEmpty();
    s->setPosition(p);
    overlay->Up_Node->addChild(s, 2);
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(fight::Fmt(pattern, i));
    s->runAction(eng::Sequence::create(
        fight::Frames_Animate(names, 0.05f),
        eng::CallFunc::create([overlay](eng::Node* nd) { overlay->Remove_Self(nd); })));
}
}  // namespace

void C_Fight_Layer_2::Run_HeChengAC(eng::Vec2 p) { Run_Frames_Once(this, p, "HeCheng_AC_%d.png", 5); }

void C_Fight_Layer_2::Run_ObstaclesRemoveAC(eng::Vec2 p) {
    fight::Sound("Music/Sound/stone.ogg");
    Run_Frames_Once(this, p, "Obstacles_Remove_%d.png", 8);
}

void C_Fight_Layer_2::Editor_Action(eng::Vec2 from, eng::Vec2 to) {
    fight::Sound("Music/Sound/lizi.ogg");
    if (!Up_Node) return;
    eng::Node* flight = eng::ParticleSystem::create("Editor/Prop_Use.plist");
    if (!flight) {
        // The flight keeps its timing without the particle description.
        eng::assets::reportMissing("Editor/Prop_Use.plist");
        flight = eng::Node::create();
    }
    flight->setPosition(from);
    Up_Node->addChild(flight, 2);
    const float sx = Up_Node->getScaleX(), sy = Up_Node->getScaleY();
    eng::BezierConfig path{{200 * sx, 150 * sy}, {200 * sx, 160 * sy}, to};
    flight->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.2f), eng::BezierTo::create(1, path),
        eng::CallFunc::create([this](eng::Node* nd) { Remove_Self(nd); })));
}
