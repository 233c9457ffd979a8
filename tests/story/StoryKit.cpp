/*
 * Runs each story test on the fight fixture with strict assets and the story hooks added, and
 * reads back what a dialogue bubble shows. SetUp points the level map link at a scene it records
 * in map_scene, so a test can tell whether and where the story led. TearDown reports missing
 * assets before it clears their list. Typed and Typed_At share one filter, so their texts and
 * positions match piece by piece.
 */
#include "StoryKit.h"

#include "fight/Fight_Links.h"
#include "meta/Story_Links.h"

namespace storykit {

void Story::SetUp() {
    Fight::SetUp();
    eng::assets::clearMissing();
    eng::assets::setStrict(true);
    Story_Install_Links();
    Fight_Links::Level_Map = [this] {
        map_scene = eng::Scene::create();
        return map_scene;
    };
}

void Story::TearDown() {
    std::string names;
    // The shared level fixture names a backdrop of its own that the game does not ship.
    for (const auto& kv : eng::assets::missing())
        if (kv.first != "TMX/Map_1.tmx") names += "\n  " + kv.first;
    EXPECT_TRUE(names.empty()) << "missing assets:" << names;
    eng::assets::setStrict(false);
    eng::assets::clearMissing();
    Fight::TearDown();
}

void Story::Write_Speak(const std::string& xml) { root->write("XML/Speak.xml", xml); }

void Story::Replay() {
    C_Fight_Scene* old = Hud();
    eng::Director::get().replaceScene(C_Fight_Scene::scene());
    // The outgoing HUD may already be fully loaded, so the wait also asks for a different one. The
    // old pointer is only compared, never read.
    ASSERT_TRUE(Step_Until([&] { return Hud() && Hud() != old && Hud()->Load_Count == Hud()->Load_Max; }, 10));
}

namespace {
// Keeps labels at z order 2, in child order. A null bubble gives an empty list, so Typed returns
// "" for it.
std::vector<eng::Label*> Pieces(eng::Node* bubble) {
    std::vector<eng::Label*> out;
    if (!bubble) return out;
    for (eng::Node* c : bubble->getChildren())
        if (std::string(c->typeName()) == "Label" && c->getZOrder() == 2)
            out.push_back(static_cast<eng::Label*>(c));
    return out;
}
}  // namespace

std::string Story::Typed(eng::Node* bubble) {
    std::string s;
    for (eng::Label* l : Pieces(bubble)) s += l->getString();
    return s;
}

std::vector<eng::Vec2> Story::Typed_At(eng::Node* bubble) {
    std::vector<eng::Vec2> at;
    for (eng::Label* l : Pieces(bubble)) at.push_back(l->getPosition());
    return at;
}

bool Story::Banner() const {
    return Overlay() && Find_Look(Overlay()->Up_Node, "MSTS_BackGround.png") != nullptr;
}

eng::Node* Find_Look(eng::Node* root, const std::string& look) {
    if (!root) return nullptr;
    const std::string type = root->typeName();
    if (type == "Sprite") {
        auto* s = static_cast<eng::Sprite*>(root);
        if (s->frameName() == look || s->imagePath() == look) return root;
    }
    for (eng::Node* c : root->getChildren())
        if (eng::Node* found = Find_Look(c, look)) return found;
    return nullptr;
}

}  // namespace storykit
