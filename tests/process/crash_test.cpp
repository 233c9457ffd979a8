// Crash injection: the game program plays real progress on a profile on disk (level wins,
// a setting switched, a prop bought in the shop) and is killed with SIGKILL at random moments,
// again and again on the same profile. After every kill the profile must load and hold
// exactly what the program last reported as written.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../shop/ShopKit.h"
#include "ChildProcess.h"
#include "Harness.h"
#include "TempDir.h"
#include "common/AllState.h"
#include "engine/Services.h"
#include "meta/C_GuanQia_Chouse.h"
#include "meta/Game_Entry.h"
#include "meta/HelloWorld.h"

using namespace std::chrono_literals;
using process::ChildProcess;

namespace {

constexpr int kKillsWanted = 50;
constexpr int kRunsAtMost = 400;

// The profile the program starts from: every level open and its guide seen, the shop's
// lesson done, diamonds enough for every purchase.
const std::map<std::string, int> kStart = {
    {"ALL_First", 1},           {"ALL_GuanQia_TongGuo", 60}, {"ALL_NewUser_ZhiYing", 60}, {"ALL_Shop_ZhiYing", 1},
    {"ALL_Shop_ZhiYing_Gift", 1}, {"ALL_Gold_Num", 100000},    {"ALL_TiLi_Num", 6},         {"ALL_Music", 1},
    {"ALL_Sound", 1},           {"ALL_Time_GetTiLi", 1800},  {"ALL_Time_Year", 2026},     {"ALL_Time_Month", 1},
    {"ALL_Time_Day", 1},        {"ALL_Time_Hour", 0},        {"ALL_Time_Min", 0},         {"ALL_Time_Sec", 0},
};

std::vector<std::string> Game_Env() {
    return {"TZ=UTC", "SDL_AUDIODRIVER=dummy"};
}

// One run of the program: its arguments, and how long it took and how many writes it made
// when it ran to its end.
struct Run_Kind {
    std::string name;
    std::vector<std::string> args;
    double wall_seconds = 0;
    int writes = 0;
};

// What the program reported, line by line: "profile writing SUM: k=v ..." just before the new
// file replaces the old one, "profile saved SUM: k=v ..." once it has.
struct Report {
    std::string sum;
    std::map<std::string, std::string> changes;
    bool saved;
};

std::vector<Report> Reports(const std::string& output) {
    std::vector<Report> out;
    std::istringstream in(output);
    std::string line;
    for (; std::getline(in, line);) {
        const std::string writing = "lattice-monsters: profile writing ", saved = "lattice-monsters: profile saved ";
        Report r;
        if (line.rfind(writing, 0) == 0) {
            r.saved = false;
            line = line.substr(writing.size());
        } else if (line.rfind(saved, 0) == 0) {
            r.saved = true;
            line = line.substr(saved.size());
        } else {
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;  // cut off by the kill
        r.sum = line.substr(0, colon);
        std::istringstream kv(line.substr(colon + 1));
        for (std::string pair; kv >> pair;) {
            const size_t eq = pair.find('=');
            if (eq != std::string::npos) r.changes[pair.substr(0, eq)] = pair.substr(eq + 1);
        }
        out.push_back(r);
    }
    return out;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class CrashInjection : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override { ALL_State_Reset(); }

    // Level wins: the bot plays each candidate level (the chapters' easy ones) a few ways, with
    // its own choices seeded differently, and writes what it played as a script; the first won
    // game of each level becomes a run that replays the script and stays on the victory panel.
    void Record_Wins() {
        const int candidates[] = {10, 12, 14, 16, 18, 20};
        const int ways = 3;
        auto script = [this](int level, int way) {
            return scripts.file("level_" + std::to_string(level) + "_" + std::to_string(way) + ".txt");
        };
        std::vector<std::unique_ptr<ChildProcess>> bots;
        for (int level : candidates)
            for (int way = 1; way <= ways; ++way)
                bots.push_back(std::make_unique<ChildProcess>(
                    process::Autoplay_Program(),
                    std::vector<std::string>{"--level", std::to_string(level), "--seed", "1", "--props", "0", "--bot-seed",
                                             std::to_string(way), "--script", script(level, way)}));
        for (size_t i = 0; i < bots.size(); ++i) ASSERT_TRUE(bots[i]->wait(120s)) << bots[i]->output();
        for (size_t l = 0; l < std::size(candidates); ++l)
            for (int way = 1; way <= ways; ++way) {
                const std::string& said = bots[l * ways + way - 1]->output();
                if (said.find(" won ") == std::string::npos) continue;
                // The bot says how long the level took to its result; then time to show the panel.
                const size_t at = said.find(" game ");
                ASSERT_NE(at, std::string::npos) << said;
                const double end = std::atof(said.c_str() + at + 6) + 5;
                const std::string level = std::to_string(candidates[l]);
                kinds.push_back({"win " + level,
                                 {"--headless", "--save", save.path(), "--log-saves", "--level", level, "--seed", "1",
                                  "--script", script(candidates[l], way), "--run", std::to_string(end)}});
                break;
            }
        ASSERT_GE(kinds.size(), 3u) << "the bot won too few levels to play";
    }

    // The title, the map, the music switch, the shop, a prop bought: rehearsed here on the same
    // engine and game code with the same profile, which gives the taps' places and times.
    void Rehearse_Meta_Run() {
        testkit::TempDir profile;
        Write_Start(profile.path());
        ALL_State_Reset();
        Game_Entry game;
        std::string error;
        ASSERT_TRUE(game.Prepare({}, error)) << error;
        testkit::BootOptions o;
        o.resources = LM_RESOURCES_DIR;
        o.saveDir = profile.path();
        o.firstScene = [&game] { return game.First_Scene(); };
        testkit::Harness h(o);
        std::vector<std::string> args = {"--headless", "--save", save.path(), "--log-saves"};
        auto tap = [&](const eng::Node* n) {
            ASSERT_NE(n, nullptr);
            const eng::Vec2 p = testkit::Harness::centreOf(n);
            char t[96];
            std::snprintf(t, sizeof t, "%.1f,%.1f@%.4f", p.x, p.y, h.time());
            args.push_back("--tap");
            args.push_back(t);
            h.tapOn(n);
        };
        auto map = [] { return C_GuanQia_Chouse::Get_GuanQiaChouseScene_This(); };
        // The intro slides take a touch each; the start button then opens the map.
        for (int i = 0; i < 20 && !(map() && map()->Is_Ready); ++i) {
            h.advance(1.0);
            HelloWorld* title = HelloWorld::Get_HelloWorld_This();
            if (title && title->Begin_Item) tap(title->Begin_Item);
            h.runUntil([&] { return map() && map()->Is_Ready; }, 1.0);
        }
        ASSERT_TRUE(map() && map()->Is_Ready) << "the rehearsal never reached the map";
        h.advance(1.0);
        // The settings panel: the music switch, and back.
        tap(map()->Set_Menu->getChildren()[0]);
        h.advance(0.5);
        ASSERT_TRUE(map()->Music_Menu);
        const bool music = ALL_Music;
        tap(map()->Music_Menu->getChildren()[0]);
        h.advance(0.5);
        ASSERT_NE(ALL_Music, music) << "the rehearsed music switch did not switch";
        tap(shopkit::Button(map()->Set_DiTu, "Back.png"));
        h.advance(0.5);
        tap(map()->Shop_Menu->getChildren()[0]);
        h.advance(1.0);
        C_Shop_Layer* shop = C_Shop_Layer::Get_Shop_This();
        ASSERT_TRUE(shop && testkit::Harness::onScreen(shop));
        tap(shopkit::Button(shop->Shop_DiTu, "BTN_Prop.png"));
        h.advance(0.5);
        const int props = ALL_Prop_Num_PaiPaiDan + ALL_Prop_Num_MiNiDan + ALL_Prop_Num_CaiSeDan +
                          ALL_Prop_Num_ChongZuKa + ALL_Prop_Num_ZhiHuanKa + ALL_Prop_Num_ShiShaLou +
                          ALL_Prop_Num_XiaoTieChui;
        tap(shopkit::Buy_Button(shop, 2, 1));
        h.advance(0.5);
        ASSERT_EQ(ALL_Prop_Num_PaiPaiDan + ALL_Prop_Num_MiNiDan + ALL_Prop_Num_CaiSeDan + ALL_Prop_Num_ChongZuKa +
                      ALL_Prop_Num_ZhiHuanKa + ALL_Prop_Num_ShiShaLou + ALL_Prop_Num_XiaoTieChui,
                  props + 1)
            << "the rehearsed purchase bought nothing";
        tap(shopkit::Button(shop->Shop_DiTu, "Back.png"));
        h.advance(1.0);
        args.push_back("--run");
        args.push_back(std::to_string(h.time()));
        kinds.push_back({"map and shop", args});
    }

    void Write_Start(const std::string& folder) {
        eng::KeyValueStore s;
        s.open(folder + "/profile.kv");
        for (const auto& kv : kStart) s.setInt(kv.first, kv.second);
        ASSERT_TRUE(s.flush());
    }

    testkit::TempDir save, scripts;
    std::vector<Run_Kind> kinds;
};

}  // namespace

TEST_F(CrashInjection, KilledAtRandomMomentsTheProfileHoldsEveryReportedWrite) {
    Record_Wins();
    if (HasFatalFailure()) return;
    Rehearse_Meta_Run();
    if (HasFatalFailure()) return;
    Write_Start(save.path());

    // What the file must hold: the start profile, then every reported change.
    std::map<std::string, std::string> expected;
    for (const auto& kv : kStart) expected[kv.first] = std::to_string(kv.second);
    std::string last_saved;
    int killed_in_a_write = 0;
    {
        eng::KeyValueStore s;
        s.open(save.file("profile.kv"));
        last_saved = s.checksum();
    }
    auto check = [&](const ChildProcess& game, const std::string& what) {
        const std::vector<Report> reports = Reports(game.output());
        const Report* pending = nullptr;
        for (const Report& r : reports) {
            if (r.saved) {
                for (const auto& kv : r.changes) expected[kv.first] = kv.second;
                last_saved = r.sum;
                pending = nullptr;
            } else {
                pending = &r;
            }
        }
        eng::KeyValueStore profile;
        profile.open(save.file("profile.kv"));
        EXPECT_FALSE(profile.foundDamaged()) << what;
        if (pending && profile.checksum() == pending->sum) {
            // Killed after the rename, before the report: the file holds the write begun.
            for (const auto& kv : pending->changes) expected[kv.first] = kv.second;
            last_saved = pending->sum;
            ++killed_in_a_write;
        }
        EXPECT_EQ(profile.checksum(), last_saved) << what << "\n" << game.output();
        for (const auto& kv : expected)
            EXPECT_EQ(std::to_string(profile.getInt(kv.first)), kv.second) << what << ": " << kv.first;
        return !::testing::Test::HasFailure();
    };

    // Calibration: each kind of run once to its end, for its length and its writes.
    for (Run_Kind& k : kinds) {
        const auto start = std::chrono::steady_clock::now();
        ChildProcess game(process::Game_Program(), k.args, Game_Env());
        ASSERT_TRUE(game.wait(300s)) << k.name;
        ASSERT_EQ(game.exitCode(), 0) << k.name << "\n" << game.output();
        k.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        k.writes = Count(game.output(), "profile saved ");
        ASSERT_GE(k.writes, 1) << k.name << " wrote nothing\n" << game.output();
        if (k.name.rfind("win ", 0) == 0) {
            // The script replays the bot's game: the level is won and its stars are saved.
            ASSERT_NE(game.output().find("GuanQia_" + k.name.substr(4) + "_Level="), std::string::npos)
                << k.name << " was not won\n" << game.output();
        }
        ASSERT_TRUE(check(game, k.name + " (to its end)"));
    }

    std::mt19937 rng(20260101);
    int kills = 0, runs = 0, before_any_write = 0;
    for (; kills < kKillsWanted && runs < kRunsAtMost; ++runs) {
        Run_Kind& k = kinds[runs % kinds.size()];
        ChildProcess game(process::Game_Program(), k.args, Game_Env());
        ASSERT_TRUE(game.started());
        if (rng() % 5 < 2) {
            // Anywhere in the run.
            std::this_thread::sleep_for(std::chrono::microseconds(
                std::uniform_int_distribution<long>(0, static_cast<long>(k.wall_seconds * 1e6))(rng)));
        } else {
            // Right after the k-th write began: some of these land between its rename and its report.
            const int nth = std::uniform_int_distribution<int>(1, k.writes)(rng);
            game.readUntil([&](const std::string& out) { return Count(out, "profile writing ") >= nth; }, 60s);
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(rng)));
        }
        game.signal(SIGKILL);
        ASSERT_TRUE(game.wait(60s));
        if (game.killedBy(SIGKILL)) {
            ++kills;
            if (Count(game.output(), "profile writing ") == 0) ++before_any_write;
        }
        ASSERT_TRUE(check(game, k.name + " run " + std::to_string(runs)));
    }
    EXPECT_GE(kills, kKillsWanted);

    // The progress was real: wins, a setting and purchases all reached the file.
    int stars = 0, props = 0;
    for (int n = 1; n <= 60; ++n) stars += std::atoi(expected["GuanQia_" + std::to_string(n) + "_Level"].c_str());
    for (const char* p : {"ALL_Prop_Num_PaiPaiDan", "ALL_Prop_Num_MiNiDan", "ALL_Prop_Num_CaiSeDan", "ALL_Prop_Num_ChongZuKa",
                          "ALL_Prop_Num_ZhiHuanKa", "ALL_Prop_Num_ShiShaLou", "ALL_Prop_Num_XiaoTieChui"})
        props += std::atoi(expected[p].c_str());
    EXPECT_GT(stars, 0);
    EXPECT_GT(props, 0);
    EXPECT_GT(std::atoi(expected["ALL_TiLi_Num"].c_str()), kStart.at("ALL_TiLi_Num"));
    std::printf("crash injection: %d runs, %d killed (%d before any write, %d between a write's rename and its "
                "report), %d stars, %d props bought, music %s, %d stamina\n",
                runs, kills, before_any_write, killed_in_a_write, stars, props, expected["ALL_Music"].c_str(),
                std::atoi(expected["ALL_TiLi_Num"].c_str()));
}
