// Launches of the game on the headless back end over one profile folder: the title as the
// first scene, the real level map behind it, virtual wall-clock time in UTC, strict assets.
// What the player sees is read back from the screen (digit sprites, locks, panels).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../services/TempDir.h"
#include "C_GuanQia_Chouse.h"
#include "Harness.h"
#include "HelloWorld.h"

namespace metakit {

constexpr double kEpoch = 1767225600;  // 2026-01-01 00:00:00 UTC

class Meta : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new process over the profile folder at wall-clock time `wallClock`: the variables at
    // their start values, the store read from its file, the title built as at launch.
    void Launch(double wallClock = kEpoch, float frame = 1.0f / 60);
    // A first launch that writes the first-run profile and quits at once.
    void First_Run(double wallClock = kEpoch);
    // Changes to the profile between launches (the store file is rewritten).
    void Store_Int(const std::string& key, int value);
    void Store_Stamp(double wallClock, int countdown);  // the stamina clock's saved pair

    HelloWorld* Title() const { return HelloWorld::Get_HelloWorld_This(); }
    C_GuanQia_Chouse* Map() const { return C_GuanQia_Chouse::Get_GuanQiaChouseScene_This(); }
    // Press start on the title and wait for the map to finish loading.
    void To_Map();
    // Press back on the map and step into the title.
    void Back_To_Title();
    // Open level n's start panel by tapping its button (it must be on screen).
    void Tap_Level(int n);
    void Tap(const eng::Node* n) { h->tapOn(n); }

    // What the heads-up bar shows: the stamina number, and the countdown as "mm:ss" or "max".
    int Shown_Stamina() const;
    std::string Shown_Countdown() const;
    int Shown_Gold() const;

    std::unique_ptr<testkit::Harness> h;
    TempDir save;

private:
    std::string old_tz_;
    bool had_tz_ = false;
};

// The decimal number spelt by digit sprites: `first` and its children, in drawing order.
int Digits_Of(const eng::Node* first, const std::string& pattern);

}  // namespace metakit
