// Short-lived pictures over the board: the mode banner that opens play, the frenzy banner,
// score popups, chain bonus and achievements, merge and obstacle-break animations and the prop
// flight. Each removes itself when its animation ends.
#include <algorithm>
#include <cmath>

#include "board/C_Fight_Layer.h"
#include "common/Asset_Helpers.h"
#include "common/Ui_Helpers.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Services.h"

using common::Frame_Sprite;

namespace {
// ChengJiu_Place uses this value for its clamp and its rooms, and AC_ChengJiu for the listed room
// and the move itself. All of them must agree, or a word could rise into a neighbour or out of the
// frame.
const float kWordRise = 20;  // an achievement word rises this far as it fades
}  // namespace

namespace {
// Banners count from 1 and the table from 0, so banner 7 gives frames[6], MSTS_BOSS.png. Anything
// outside 1 to 9 gives nullptr, which MoShi_TiShi turns into an empty title rather than a failed
// lookup.
const char* Banner_Frame(int banner) {
    static const char* const frames[9] = {"MSTS_DeFen.png",  "MSTS_XianShi.png", "MSTS_JiShu.png",
                                          "MSTS_HeCheng.png", "MSTS_JieSuo.png", "MSTS_ShouJi.png",
                                          "MSTS_BOSS.png",    "MSTS_ZhongHe.png", "MSTS_KuangHuan.png"};
    return banner >= 1 && banner <= 9 ? frames[banner - 1] : nullptr;
}
}  // namespace

// Drops a background into the centre and slides a title across it. The title is a child of the
// background, so removing the background ends both. The frenzy banner only cleans up after itself,
// while every other banner finishes in Remove_MySelf_MoShiTiShi, which opens the board for play.
void C_Fight_Layer_2::MoShi_TiShi(int banner) {
    if (!Up_Node) return;
    My_Plist_Load("Plist/MSTS.plist");
    eng::Sprite* back = Frame_Sprite("MSTS_BackGround.png");
    // Starts above the 480-high frame, so the move to y 240 brings it in from the top.
    back->setPosition(400, 540);
    Up_Node->addChild(back, 1);
    auto to_centre = eng::MoveTo::create(0.1f, {400, 240});
    if (banner == Banner_KuangHuan) {
        back->runAction(eng::Sequence::create(
            to_centre, eng::DelayTime::create(2),
            eng::CallFunc::create([this](eng::Node* n) {
                Remove_Self(n);
                My_Plist_Release("Plist/MSTS.plist");
            })));
    } else {
        back->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.5f), to_centre, eng::DelayTime::create(2),
            eng::CallFunc::create([this](eng::Node* n) { Remove_MySelf_MoShiTiShi(n); })));
    }
    const char* frame = Banner_Frame(banner);
    eng::Sprite* title = frame ? Frame_Sprite(frame) : eng::Sprite::createEmpty();
    title->setPosition(975, 60);
    back->addChild(title, 1);
    // The 0.6 s wait matches the opening banner's 0.5 s delay plus 0.1 s drop, so the title sets
    // off as the background arrives. It then swings past x 400 to 380, 410 and 390 before resting.
    // All this takes 1.2 s, well inside the background's 2 s stay.
    title->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.6f), eng::MoveTo::create(0.2f, {400, 60}),
        eng::MoveTo::create(0.1f, {380, 60}), eng::MoveTo::create(0.1f, {410, 60}),
        eng::MoveTo::create(0.1f, {390, 60}), eng::MoveTo::create(0.1f, {400, 60})));
}

// Ends an opening banner and starts play. The begin flags are set before BeginActin_HuiDiao runs,
// and the prop slots are redrawn after it, so that they show what it changed.
void C_Fight_Layer_2::Remove_MySelf_MoShiTiShi(eng::Node* node) {
    Remove_Self(node);
    My_Plist_Release("Plist/MSTS.plist");  // the banners' sheet loads again for the next one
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
    // The guide opens only on a level beyond the last one recorded as taught, and only from its
    // first step. With ALL_NewUser_ZhiYing at 3, level 4 shows it and level 3 does not. Victory
    // raises that record.
    if (board && ALL_NewUser_ZhiYing < ALL_Chouse_GuanQia && board->ZhiYing_Step == 0)
        board->ZhiYing_Str_Show();
}

void C_Fight_Layer_2::Remove_Self(eng::Node* node) {
    if (node) node->removeFromParent();
}

// Draws the points as separate digit sprites centred on p.x, each rising 10 and fading over 1.4 s
// before removing itself. A colour that is not a board colour falls back to Popup_No_Colour, since
// the number becomes part of the frame name.
void C_Fight_Layer_2::GetScore_Show(eng::Vec2 p, int points, int colour) {
    if (!Up_Node) return;
    if (!Kind::Is_Colour(colour)) colour = C_Fight_Layer::Popup_No_Colour;
    const std::string digits = common::Digits(points);
    const int n = static_cast<int>(digits.size());
    // Digits stand 22 apart, so the first goes 11 to the left for each further digit. For 120 at x
    // 400 they land at 378, 400 and 422.
    eng::Vec2 at(p.x - 11 * (n - 1), p.y + 15);
    for (char c : digits) {
        eng::Sprite* d = Frame_Sprite(common::Fmt("GetScore_ID%d_%d.png", colour, c - '0'));
        d->setPosition(at);
        Up_Node->addChild(d, 1);
        d->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::MoveTo::create(1.4f, {at.x, at.y + 10}), eng::FadeOut::create(1.4f)),
            eng::CallFunc::create([this](eng::Node* nd) { Remove_Self(nd); })));
        at.x += 22;
    }
}

// Returns the bonus for a chain length and, at multiples of three, shows an achievement word.
// Repeating the length of the previous call returns 0, so one step of a chain is not paid twice.
// The bonus does not depend on a word being shown.
int C_Fight_Layer_2::AC_ChengJiu(int chain, eng::Vec2 p) {
    if (chain == Last_ChengJiu) return 0;
    Last_ChengJiu = chain;
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    const int bonus = board ? board->ChengJiu_Bonus() : 0;
    // Brings the length into 1 to 18 so that the six pictures repeat. A chain of 18 gives picture
    // 6, 21 becomes 3 and gives picture 1, and 20 becomes 2 and shows nothing.
    int n = chain;
    while (n > 18) n -= 18;
    if (n > 0 && n % 3 == 0 && Up_Node) {
        common::Sound("Music/Sound/chengjiu.ogg");
        eng::Sprite* pic = common::File_Sprite(common::Fmt("Back/ChengJiu_%d.png", n / 3));
        const eng::Vec2 at = ChengJiu_Place(p, pic->getContentSize());
        pic->setPosition(at);
        Up_Node->addChild(pic, 3);
        // The list keeps its own reference, so a listed pointer stays valid even after the sprite
        // leaves its parent. ChengJiu_Forget gives this reference back.
        pic->retain();
        const eng::Size sz = pic->getContentSize();
        ChengJiu_Words.push_back({pic, eng::Rect(at.x - sz.width / 2, at.y - sz.height / 2, sz.width, sz.height + kWordRise)});
        // The rise takes 0.5 s and the fade 2 s, so the word stands still for the rest of its
        // fading.
        pic->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::MoveTo::create(0.5f, {at.x, at.y + kWordRise}), eng::FadeOut::create(2)),
            eng::CallFunc::create([this](eng::Node* nd) {
                // Forgotten first: the parent's reference keeps the node alive while the list's
                // one is released.
                ChengJiu_Forget(nd);
                Remove_Self(nd);
            })));
    }
    return bonus;
}

namespace {
// Counts rooms as overlapping unless at least 2 units separate them on one axis. If a ends at x
// 100, a room starting at 101 overlaps and one starting at 102 does not.
bool Rooms_Overlap(const eng::Rect& a, const eng::Rect& b) {
    const float gap = 2;
    return a.origin.x < b.origin.x + b.size.width + gap && b.origin.x < a.origin.x + a.size.width + gap &&
           a.origin.y < b.origin.y + b.size.height + gap && b.origin.y < a.origin.y + a.size.height + gap;
}
}  // namespace

// Near the wanted point: the word and its rise inside the 800 x 480 frame, and clear of the
// words still on screen (in a long chain they would pile up at the same few lattices). With
// no room left anywhere, the oldest words in the way make room.
eng::Vec2 C_Fight_Layer_2::ChengJiu_Place(eng::Vec2 wanted, eng::Size size) {
    const float hw = size.width / 2, hh = size.height / 2;
    // Works on the word's centre and leaves space for the rise at the top. A word 200 x 40 may
    // have its centre at x 100 to 700 and y 20 to 440. For a word too big for the frame the outer
    // max wins, keeping its left or bottom edge at 0.
    auto clamp = [&](eng::Vec2 c) {
        c.x = std::max(hw, std::min(800 - hw, c.x));
        c.y = std::max(hh, std::min(480 - hh - kWordRise, c.y));
        return c;
    };
    // Must describe the same rectangle that AC_ChengJiu stores in the list, since the two are
    // compared.
    auto room = [&](eng::Vec2 c) { return eng::Rect(c.x - hw, c.y - hh, size.width, size.height + kWordRise); };
    auto free = [&](eng::Vec2 c) {
        for (const ChengJiu_Word& w : ChengJiu_Words)
            if (Rooms_Overlap(w.room, room(c))) return false;
        return true;
    };
    const eng::Vec2 first = clamp(wanted);
    // Candidates by distance: whole rows and columns of words away from the wanted point.
    const float row = size.height + kWordRise + 4, column = size.width + 4;
    std::vector<eng::Vec2> tries;
    // Gives 77 candidates, with the clamped wanted point among them. Clamping each one may make
    // several coincide at the frame's edge, which only costs a repeated test.
    for (int r = -5; r <= 5; ++r)
        for (int c = -3; c <= 3; ++c) tries.push_back(clamp(first + eng::Vec2(c * column, r * row)));
    // Distances are measured after clamping, as the sum of both axes. The wanted point has
    // distance 0 and is tried first, and equal distances keep the order in which they were
    // generated.
    std::stable_sort(tries.begin(), tries.end(), [&](eng::Vec2 a, eng::Vec2 b) {
        return std::abs(a.x - first.x) + std::abs(a.y - first.y) < std::abs(b.x - first.x) + std::abs(b.y - first.y);
    });
    for (const eng::Vec2& c : tries)
        if (free(c)) return c;
    // Each pass removes one word that overlaps the wanted place, and a place that is not free has
    // at least one, so the loop ends. New words are appended to the list, so the scan meets the
    // oldest first.
    while (!free(first)) {
        for (size_t i = 0; i < ChengJiu_Words.size(); ++i)
            if (Rooms_Overlap(ChengJiu_Words[i].room, room(first))) {
                eng::Sprite* old = ChengJiu_Words[i].sprite;
                old->removeFromParent();  // still ours: it is listed
                ChengJiu_Forget(old);
                break;
            }
    }
    return first;
}

// Takes a word off the list and releases the list's reference. A node that is not listed changes
// nothing, so a second call cannot release twice.
void C_Fight_Layer_2::ChengJiu_Forget(eng::Node* word) {
    for (size_t i = 0; i < ChengJiu_Words.size(); ++i)
        if (ChengJiu_Words[i].sprite == word) {
            eng::Sprite* s = ChengJiu_Words[i].sprite;
            ChengJiu_Words.erase(ChengJiu_Words.begin() + static_cast<long>(i));
            s->release();
            return;
        }
}

namespace {
// Plays numbered frames 1 to count at p on a sprite that starts empty, then removes it. The
// pattern must hold one %d for the frame number.
void Run_Frames_Once(C_Fight_Layer_2* overlay, eng::Vec2 p, const char* pattern, int count) {
    if (!overlay->Up_Node) return;
    eng::Sprite* s = eng::Sprite::createEmpty();
    s->setPosition(p);
    overlay->Up_Node->addChild(s, 2);
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(common::Fmt(pattern, i));
    s->runAction(eng::Sequence::create(
        common::Frames_Animate(names, 0.05f),
        eng::CallFunc::create([overlay](eng::Node* nd) { overlay->Remove_Self(nd); })));
}
}  // namespace

void C_Fight_Layer_2::Run_HeChengAC(eng::Vec2 p) { Run_Frames_Once(this, p, "HeCheng_AC_%d.png", 5); }

void C_Fight_Layer_2::Run_ObstaclesRemoveAC(eng::Vec2 p) {
    common::Sound("Music/Sound/stone.ogg");
    Run_Frames_Once(this, p, "Obstacles_Remove_%d.png", 8);
}

// Sends a particle flight along a curve from one point to another, 1.2 s in all with the short
// wait. The sound plays even when there is no node to fly on.
void C_Fight_Layer_2::Editor_Action(eng::Vec2 from, eng::Vec2 to) {
    common::Sound("Music/Sound/lizi.ogg");
    if (!Up_Node) return;
    eng::Node* flight = eng::ParticleSystem::create("Editor/Prop_Use.plist");
    if (!flight) {
        // The flight keeps its timing without the particle description.
        eng::assets::reportMissing("Editor/Prop_Use.plist");
        flight = eng::Node::create();
    }
    flight->setPosition(from);
    Up_Node->addChild(flight, 2);
    // Only the two control points follow Up_Node's scale; the start and the end are used as the
    // caller gives them.
    const float sx = Up_Node->getScaleX(), sy = Up_Node->getScaleY();
    eng::BezierConfig path{{200 * sx, 150 * sy}, {200 * sx, 160 * sy}, to};
    flight->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.2f), eng::BezierTo::create(1, path),
        eng::CallFunc::create([this](eng::Node* nd) { Remove_Self(nd); })));
}
