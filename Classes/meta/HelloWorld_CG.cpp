// The intro told in four slides on the first title of a process: picture panels slide in on a
// fixed timetable, bounce where they land, three of them blink a caption, and two seconds
// after a slide's last panel the next slide (or the title) follows. The skip button ends it.
#include "common/Asset_Helpers.h"
#include "meta/HelloWorld.h"

namespace {
enum Then { kNone, kBlink1, kBlink2, kBlink3, kBlink4 };

// Positions are in the 800 by 480 layout that CG_Node's scale stretches to the window. The delay
// counts in seconds from the slide's start, not from the panel before.
struct Panel {
    int slide;
    const char* file;
    eng::Vec2 from, to;
    float delay;
    int kind;  // bounce: 1 arrived from below, 2 above, 3 the right, 4 the left
    Then caption;
};

// Rows of one slide must stay together and in order of delay, because the slide ends by the clock
// of its last row: slide 1 ends at 4.3 + 0.2 + 2 = 6.5 seconds.
const Panel kPanels[] = {
    {1, "CG/CG1_1.png", {-185, 240}, {185, 240}, 0, 4, kNone},
    {1, "CG/CG1_2.png", {459, 720}, {459, 360}, 0.8f, 2, kBlink1},
    {1, "CG/CG1_3.png", {426, -131}, {426, 131}, 3.5f, 1, kNone},
    {1, "CG/CG1_4.png", {941, 240}, {659, 240}, 4.3f, 3, kNone},
    {2, "CG/CG2_1.png", {-177, 240}, {177, 240}, 0, 4, kNone},
    {2, "CG/CG2_2.png", {415, 601}, {415, 359}, 0.8f, 2, kNone},
    {2, "CG/CG2_3.png", {671, 600}, {671, 360}, 1.6f, 2, kNone},
    {2, "CG/CG2_4.png", {495, -129}, {495, 129}, 2.4f, 1, kNone},
    {2, "CG/CG2_5.png", {896.5f, 120.5f}, {703.5f, 120.5f}, 3.2f, 3, kNone},
    {3, "CG/CG3_1.png", {-224.5f, 243}, {224.5f, 243}, 0, 4, kNone},
    {3, "CG/CG3_2.png", {433, 600.5f}, {433, 359.5f}, 0.8f, 2, kNone},
    {3, "CG/CG3_3.png", {897.5f, 360}, {702.5f, 360}, 1.6f, 3, kNone},
    {3, "CG/CG3_4.png", {185, -128}, {185, 128}, 2.4f, 1, kNone},
    {3, "CG/CG3_5.png", {378, -128}, {378, 128}, 3.2f, 1, kNone},
    {3, "CG/CG3_6.png", {554, -128}, {554, 128}, 4, 1, kBlink2},
    {3, "CG/CG3_7.png", {661, -128}, {661, 128}, 7.3f, 1, kBlink3},
    {3, "CG/CG3_8.png", {870.5f, 128}, {729.5f, 128}, 10.6f, 3, kBlink4},
    {4, "CG/CG4_1.png", {-150.5f, 331}, {150.5f, 331}, 0, 4, kNone},
    {4, "CG/CG4_2.png", {953.5f, 169.5f}, {646.5f, 169.5f}, 0.8f, 3, kNone},
    {4, "CG/CG4_3.png", {400, -240}, {400, 240}, 1.6f, 1, kNone},
};
const int kPanelCount = sizeof kPanels / sizeof kPanels[0];

// The first test keeps the second from reading past the table at row 19. Row 3 is a last one
// because row 4 has slide 2.
bool Last_Of_Slide(int i) { return i + 1 == kPanelCount || kPanels[i + 1].slide != kPanels[i].slide; }

// A caption picture on its panel, blinking three times over two seconds.
void Blink_Caption(eng::Node* panel, const char* file, eng::Vec2 p) {
    if (!panel) return;
    eng::Sprite* caption = common::File_Sprite(file);
    caption->setPosition(p);
    panel->addChild(caption);
    caption->runAction(eng::Blink::create(2, 3));
}
}  // namespace

void HelloWorld::CG_Init(int slide) {
    if (slide < 1 || slide > 4 || !CG_Node) return;
    for (int i = 0; i < kPanelCount; ++i) {
        const Panel& p = kPanels[i];
        if (p.slide != slide) continue;
        // What is not on the slide's first frame decodes while the slide plays.
        eng::Sprite* panel = p.delay > 0 ? common::File_Sprite_Later(p.file) : common::File_Sprite(p.file);
        panel->setPosition(p.from);
        CG_Node->addChild(panel);
        // The count runs on from slide to slide, so the 20 panels of a full intro take slots 0 to
        // 19 without sharing one.
        if (CG_DD_Num < 0 || CG_DD_Num >= 20) CG_DD_Num = 0;
        CG_DD_Type[CG_DD_Num] = p.kind;
        // The callback gets the slot's address, which is good only while the title lives; hence
        // its check of Get_HelloWorld_This before the slot is read.
        int* kind = &CG_DD_Type[CG_DD_Num];

        std::vector<eng::Action*> steps;
        if (p.delay > 0) steps.push_back(eng::DelayTime::create(p.delay));
        steps.push_back(eng::MoveTo::create(0.2f, p.to));
        steps.push_back(eng::CallFunc::create(
            [](eng::Node* n, void* data) {
                if (HelloWorld* t = Get_HelloWorld_This()) t->CG_HuiDiao_DD(n, *static_cast<int*>(data));
            },
            kind));
        // CG3_6, for example, lands at 4.2 seconds and blinks its caption from 4.7 to 6.7, before
        // the next panel sets out at 7.3.
        if (p.caption != kNone) {
            const Then which = p.caption;
            steps.push_back(eng::DelayTime::create(0.5f));
            steps.push_back(eng::CallFunc::create([which](eng::Node* n) {
                HelloWorld* t = Get_HelloWorld_This();
                if (!t) return;
                switch (which) {
                case kBlink1: t->CG_HuiDiao_CG1Blink(n); break;
                case kBlink2: t->CG_HuiDiao_CG1Blink_2(n); break;
                case kBlink3: t->CG_HuiDiao_CG1Blink_3(n); break;
                case kBlink4: t->CG_HuiDiao_CG1Blink_4(n); break;
                case kNone: break;
                }
            }));
        }
        // The last panel's own sequence carries the change of slide. A caption's half second comes
        // before the wait: slide 3 ends at 10.6 + 0.2 + 0.5 + 2 = 13.3 seconds.
        if (Last_Of_Slide(i)) {
            steps.push_back(eng::DelayTime::create(2));
            const bool end = slide == 4;
            steps.push_back(eng::CallFunc::create([end]() {
                HelloWorld* t = Get_HelloWorld_This();
                if (!t) return;
                if (end) t->CG_HuiDiao_End();
                else t->CG_HuiDiao_NextCG();
            }));
        }
        panel->runAction(eng::Sequence::create(steps));
        ++CG_DD_Num;
    }
}

// Runs as a second action beside the panel's sequence, which no longer moves it. The slide-in has
// ended, so the position read is the landing place, and the overshoot goes on in the direction of
// travel: kind 4 at x 185 goes to 195, 190 and 188, returning to 185 after each, in 0.6 seconds.
void HelloWorld::CG_HuiDiao_DD(eng::Node* panel, int& kind) {
    if (!panel) return;
    const eng::Vec2 p = panel->getPosition();
    float dx = 0, dy = 0;
    switch (kind) {
    case 1: dy = 1; break;
    case 2: dy = -1; break;
    case 3: dx = -1; break;
    case 4: dx = 1; break;
    default: return;
    }
    std::vector<eng::Action*> steps;
    for (float a : {10.0f, 5.0f, 3.0f}) {
        steps.push_back(eng::MoveTo::create(0.1f, {p.x + dx * a, p.y + dy * a}));
        steps.push_back(eng::MoveTo::create(0.1f, p));
    }
    panel->runAction(eng::Sequence::create(steps));
}

void HelloWorld::CG_HuiDiao_CG1Blink(eng::Node* panel) { Blink_Caption(panel, "CG/CG1_2_1.png", {180, 140}); }
void HelloWorld::CG_HuiDiao_CG1Blink_2(eng::Node* panel) { Blink_Caption(panel, "CG/CG3_Str_1.png", {61, 180}); }
void HelloWorld::CG_HuiDiao_CG1Blink_3(eng::Node* panel) { Blink_Caption(panel, "CG/CG3_Str_2.png", {69, 50}); }
void HelloWorld::CG_HuiDiao_CG1Blink_4(eng::Node* panel) { Blink_Caption(panel, "CG/CG3_Str_3.png", {65, 180}); }

// Called by the final step of a sequence on one of the panels removed here, so no later step is
// lost with it.
void HelloWorld::CG_HuiDiao_NextCG() {
    if (!CG_Node) return;
    CG_Node->removeAllChildren();
    CG_Page += 1;
    CG_Init(CG_Page);
}

// Reached from slide 4's last panel or the skip button. The pointers are cleared because the
// containers are gone; CG_Init and CG_HuiDiao_NextCG return at once on a null CG_Node.
void HelloWorld::CG_HuiDiao_End() {
    if (Begin_Node) Begin_Node->setVisible(true);
    if (CG_Node) CG_Node->removeFromParent();
    if (CG_BTN_Node) CG_BTN_Node->removeFromParent();
    CG_Node = CG_BTN_Node = nullptr;
}

// The panels are stopped before the containers go, so no waiting step can still start a caption or
// ask for the next slide.
void HelloWorld::CG_BTN_JumpOut(eng::MenuItem* /*sender*/) {
    // No press feedback or click: the intro simply gives way to the title.
    if (CG_Node)
        for (eng::Node* panel : CG_Node->getChildren()) panel->stopAllActions();
    CG_HuiDiao_End();
}
