// The story screens on the headless back end: the level fixture of the fight tests with the
// real dialogue, help and intro hooks installed, strict assets, and a few readers of what the
// player sees (typed text, the banner, the help page).
#pragma once
#include <string>
#include <vector>

#include "FightKit.h"

namespace storykit {

class Story : public fightkit::Fight {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the game's dialogue file with `xml` for this test.
    void Write_Speak(const std::string& xml);
    // Builds the level's scene again (a replay) and waits for its HUD.
    void Replay();

    // The text typed so far into a bubble, in typing order, and the positions of its pieces.
    static std::string Typed(eng::Node* bubble);
    static std::vector<eng::Vec2> Typed_At(eng::Node* bubble);
    // The mode banner is on screen (its backdrop is in the overlay).
    bool Banner() const;

    eng::Scene* map_scene = nullptr;  // what "back to the level map" leads to
};

// The first node under `root` (itself included) drawn with this frame or picture.
eng::Node* Find_Look(eng::Node* root, const std::string& look);

}  // namespace storykit
