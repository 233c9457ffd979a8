// The boss of a boss level: its sprite and life bar, the damage every scoring event deals, the
// hit flash and the death that ends the level.
#include "board/Board_Services.h"
#include "board/Board_Util.h"
#include "board/C_Fight_Layer.h"
#include "level_data/XML_Scene_Load.h"

namespace {
// Shows the boss in its level, lowers its life by the points scored and settles the result when it
// dies. BossLife_Count drives the rest: while life remains it starts the hit flash, and once life
// is used up it plays the death animation, whose end calls Boss_Dead_Remove. Boss_Init has to run
// before anything can be seen, as the later steps skip sprites that are null. The teardown sets
// those pointers back to null for the same reason.
eng::Vec2 Boss_Point() {
    const auto p = ALL_XML_Scene.Get_BossPoint();
    return eng::Vec2(p.x, p.y);
}
}  // namespace

void C_Fight_Layer::Boss_Init() {
    if (!Board_Node) return;
    const eng::Vec2 p = Boss_Point();
    Boss_Sprite = board::Frame_Sprite("Monster_Boss_1.png");
    Boss_Sprite->setPosition(p);
    Board_Node->addChild(Boss_Sprite, 5);
    Boss_Sprite->runAction(eng::RepeatForever::create(board::Frames_Animate(
        {"Monster_Boss_1.png", "Monster_Boss_2.png", "Monster_Boss_3.png"}, 0.2f)));

    Boss_Hit_Sprite = board::Frame_Sprite("Monster_Boss_Hit.png");
    Boss_Hit_Sprite->setPosition(p);
    Boss_Hit_Sprite->setVisible(false);
    Board_Node->addChild(Boss_Hit_Sprite, 6);

    // Anchored on its left edge, the bar empties from the right towards the left.
    Boss_Life_Bar = eng::ProgressBar::create(board::File_Sprite("Back/BossLfe.png"));
    Boss_Life_Bar->setMidpoint({0, 1});
    // Changing along x alone keeps the bar's height fixed while its width shrinks.
    Boss_Life_Bar->setBarChangeRate({1, 0});
    Boss_Life_Bar->setPercentage(100);
    Boss_Life_Bar->setPosition(p.x, p.y + 45);
    Board_Node->addChild(Boss_Life_Bar, 7);
    eng::Sprite* frame = board::File_Sprite("Back/BossLfe_DiTu.png");
    frame->setPosition(55, 10);
    Boss_Life_Bar->addChild(frame, -1);
}

void C_Fight_Layer::BossLife_Count(int points) {
    if (ALL_MoShi != Mode::Boss) return;
    board::Sound("Music/Sound/boss_attack.ogg");
    Boss_Life -= points;
    const int full = ALL_XML_Scene.Get_BossLife();
    // With a full life of 5000, a first hit of 180 leaves 4820 and the bar at 96.4 percent. A full
    // life of zero shows an empty bar instead of dividing by it.
    if (Boss_Life_Bar) Boss_Life_Bar->setPercentage(full > 0 ? float(Boss_Life) / float(full) * 100 : 0);
    if (Boss_Life > 0) {
        Boss_Hit();
        return;
    }
    board::Sound("Music/Sound/boss_die.ogg");
    if (Boss_Sprite && Board_Node) {
        eng::Sprite* death = board::Frame_Sprite("Monster_Dead_1.png");
        death->setPosition(Boss_Point());
        death->setScale(2);
        std::vector<std::string> frames;
        for (int i = 1; i <= 8; ++i) frames.push_back(board::Fmt("Monster_Dead_%d.png", i));
        death->runAction(eng::Sequence::create(
            board::Frames_Animate(frames, 0.03f),
            eng::CallFunc::create([this](eng::Node* n) { Boss_Dead_Remove(n); })));
        Board_Node->addChild(death, 8);
    }
    // Only a level still being played is decided here, so points arriving after the death cannot
    // change the result. Killing the boss is not enough: a score below the first level score
    // loses.
    if (End_State == Level_End::Playing) {
        IsCanTouch = false;
        End_State = Score_Num + points >= ALL_XML_Scene.Get_LevelScore(1) ? Level_End::Won : Level_End::Lost;
    }
}

void C_Fight_Layer::Boss_Hit() {
    if (!Boss_Sprite || !Boss_Hit_Sprite) return;
    Boss_Hit_Sprite->setVisible(true);
    Boss_Sprite->setVisible(false);
    Boss_Hit_Sprite->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5f), eng::CallFunc::create([this]() {
            // Boss_Dead_Remove may have cleared either pointer during the half second.
            if (Boss_Hit_Sprite) Boss_Hit_Sprite->setVisible(false);
            if (Boss_Sprite) Boss_Sprite->setVisible(true);
        })));
}

void C_Fight_Layer::Boss_Dead_Remove(eng::Node* node) {
    if (node) node->removeFromParent();
    // The null bar marks a finished teardown, so a later call takes away only its own node.
    if (!Boss_Life_Bar) return;
    Boss_Life_Bar->removeFromParent();
    Boss_Life_Bar = nullptr;
    if (Boss_Sprite) Boss_Sprite->removeFromParent();
    Boss_Sprite = nullptr;
    if (Boss_Hit_Sprite) Boss_Hit_Sprite->removeFromParent();
    Boss_Hit_Sprite = nullptr;
}
