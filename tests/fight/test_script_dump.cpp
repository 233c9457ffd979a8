// The level script runner and the level dump used by the host's automation options.
#include <fstream>
#include <sstream>

#include "FightKit.h"
#include "fight/Fight_Services.h"
#include "fight/LevelDump.h"
#include "fight/LevelScript.h"

using namespace fightkit;

// A script text that Parse must refuse, with the message it must give. The test compares the whole
// message, so the line number and the punctuation count as much as the wording.
struct BadScript {
    const char* text;
    const char* error;
};
const BadScript kBad[] = {
    {"at 1 jump 3 4", "line 1: unknown verb \"jump\""},
    {"# fine\nat 2 swap 4 3 sideways", "line 2: direction must be up, down, left or right"},
    {"at 2 swap 9 3 up", "line 1: lattice outside the board"},
    {"at 2 touch 10", "line 1: expected X Y"},
    {"at 3 touch 1 1\nat 2 touch 1 1", "line 2: times must not go backwards"},
    {"touch 1 1", "line 1: expected \"at SECONDS VERB ...\""},
    {"at -1 touch 1 1", "line 1: bad time"},
    {"at 1 touch 1 1 1", "line 1: unexpected \"1\""},
    {"at 1 press 1 1 -2", "line 1: the touch number must be from 0 to 1000"},
    {"at 1 key f11", "line 1: unknown key \"f11\""},
    {"at 1 key", "line 1: expected a key"},
    {"at 1 pad 0 press z", "line 1: unknown button \"z\""},
    {"at 1 pad 0 wave", "line 1: a pad is added, removed, pressed, released or its stick moved"},
    {"at 1 pad 0 stick z 1", "line 1: expected the stick's x or y"},
    {"at 1 pad 0 stick x 1.5", "line 1: the stick goes from -1 to 1"},
    {"at 1 pad added", "line 1: expected PAD and what it does"},
    {"level 61", "line 1: the level must be a number from 1 to 60"},
    {"level 3\nlevel 3", "line 2: the level is named twice"},
    {"seed -1", "line 1: the seed must be a whole number from 0 to 4294967295"},
    {"seed 2.5", "line 1: the seed must be a whole number from 0 to 4294967295"},
    {"seed 1\nseed48 5", "line 2: the seed is named twice"},
    {"seed48 281474976710656", "line 1: the 48-bit seed must be a whole number from 0 to 281474976710655"},
    {"profile ALL_Gold_Num", "line 1: expected \"profile KEY VALUE\""},
    {"profile A 1 2", "line 1: unexpected \"2\""},
    {"at 1 end\nat 2 key tab", "line 2: nothing may follow the end"},
    {"at 1e8 key tab", "line 1: bad time"},
    {"at 1 press 1e300 5", "line 1: positions lie within 1000000 of the design frame"},
    {"at 1 drag 0 0 0 -2e6", "line 1: positions lie within 1000000 of the design frame"},
};

class ScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptErrors, AreRefusedWholeWithTheirLine) {
    LevelScript s;
    std::string error;
    // Gives the script something to lose: one touch, which becomes two events. The refused text
    // that follows must leave that count alone and must overwrite error with its own message.
    ASSERT_TRUE(s.Parse("at 0 touch 5 5", error));
    EXPECT_FALSE(s.Parse(GetParam().text, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(s.Events().size(), 2u) << "the earlier good script is kept";
}

// With no name generator GoogleTest names these cases by index, so a row inserted in the middle of
// kBad renumbers every case after it.
INSTANTIATE_TEST_SUITE_P(Lines, ScriptErrors, ::testing::ValuesIn(kBad));

TEST(Script, GesturesBecomeTimedTouchesInDesignUnits) {
    LevelScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("# a comment\n\nat 1.5 swap 2 1 down\nat 4 drag 10 20 30 40  # trailing\n", error)) << error;
    const auto& e = s.Events();
    // The swap and the drag each become a press, a move and a release, 3 + 3 = 6. The comment and
    // the blank line add no events.
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].phase, LevelScript::Event::Press);
    EXPECT_EQ(e[0].design, eng::Vec2(340, 120));
    EXPECT_EQ(e[1].phase, LevelScript::Event::Move);
    // One lattice down is 60 design units less in y, 120 to 60, while x stays at 340.
    EXPECT_EQ(e[1].design, eng::Vec2(340, 60));
    EXPECT_EQ(e[2].phase, LevelScript::Event::Release);
    EXPECT_DOUBLE_EQ(e[0].time, 1.5);
    EXPECT_GT(e[1].time, e[0].time);
    EXPECT_EQ(e[3].design, eng::Vec2(10, 20));
    EXPECT_EQ(e[5].design, eng::Vec2(30, 40));
    EXPECT_EQ(e[5].line, 4);
}

TEST(Script, ARecordingNamesItsLevelSeedAndProfile) {
    LevelScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("level 12\nseed 4000000000\nprofile ALL_Gold_Num 35\nprofile GuanQia_1_Level 3\n", error))
        << error;
    EXPECT_EQ(s.Level(), 12);
    EXPECT_TRUE(s.Seeded());
    // 4000000000 is above 2147483647, the largest signed 32-bit value, so a seed squeezed through
    // such a type would come back different.
    EXPECT_EQ(s.Seed(), 4000000000L);
    EXPECT_FALSE(s.Has_State());
    // Profile values stay text, in the order they were written; Parse does not turn "35" into a
    // number.
    EXPECT_EQ(s.Profile(), (std::vector<std::pair<std::string, std::string>>{{"ALL_Gold_Num", "35"},
                                                                             {"GuanQia_1_Level", "3"}}));
    // The same object is parsed again on purpose. Level, seed and profile must all fall back to
    // their empty values, and seed48 must set Has_State without setting Seeded.
    ASSERT_TRUE(s.Parse("seed48 281474976710655\nat 1 touch 5 5", error)) << error;
    EXPECT_EQ(s.Level(), 0) << "a new script forgets the old one's";
    EXPECT_FALSE(s.Seeded());
    EXPECT_TRUE(s.Has_State());
    EXPECT_EQ(s.State(), 281474976710655ULL);
    EXPECT_TRUE(s.Profile().empty());
    // A negative time stands for "no end line". It cannot clash with a real one, because a script
    // with a negative time is refused.
    EXPECT_LT(s.End_At(), 0);
    ASSERT_TRUE(s.Parse("at 1 touch 5 5\nat 7.25 end\n", error)) << error;
    EXPECT_DOUBLE_EQ(s.End_At(), 7.25);
    EXPECT_EQ(s.Events().size(), 2u) << "the end is no input";
}

// Every kind of input a recording writes reads back as the same input, due in the same step.
TEST(Script, AWrittenLineReadsBackAsTheSameInputInTheSameStep) {
    using E = LevelScript::Event;
    auto make = [](E::Phase phase) {
        E e;
        e.phase = phase;
        return e;
    };
    std::vector<E> events;
    for (E::Phase ph : {E::Press, E::Move, E::Release}) {
        E e = make(ph);
        // Both coordinates are exact binary fractions (212.375 is 212 + 3/8), which lets the check
        // below compare them with plain equality after the trip through text.
        e.design = {212.375f, 60.5f};
        e.touch = ph == E::Move ? 3 : 0;
        events.push_back(e);
    }
    for (auto [key, shift] : {std::pair{eng::Key::Tab, true}, {eng::Key::Tab, false}, {eng::Key::Escape, false},
                              {eng::Key::Space, false}, {eng::Key::Left, false}}) {
        E e = make(E::Key);
        e.key = key;
        e.shift = shift;
        events.push_back(e);
    }
    for (E::Phase ph : {E::Pad_Added, E::Pad_Removed, E::Background}) events.push_back(make(ph));
    // Even button values are pressed and odd ones released, so each is tried in one direction. A
    // button numbered 12 or more would need a higher bound here.
    for (int b = 0; b < 12; ++b) {
        E e = make(b % 2 ? E::Pad_Release : E::Pad_Press);
        e.button = static_cast<eng::PadButton>(b);
        events.push_back(e);
    }
    E stick = make(E::Pad_Stick);
    stick.axis = eng::PadAxis::LeftY;
    // Six decimals, later compared within a few units of float precision: a line written with
    // fewer digits, such as -0.12346, would fail.
    stick.value = -0.123457f;
    events.push_back(stick);
    long step = 1;
    for (E& e : events) {
        e.pad = 2;
        // Steps far into a long game, where the time's decimals run out; kept below the bound at
        // each turn, so the product never overflows.
        step = (step * 7 + 1) % 500000;
        // Sixty steps make a second. The first event falls on step 8 (0.1333 s) and the seventh on
        // step 460800 (7680 s).
        e.time = step / 60.0;
        const std::string line = LevelScript::Line(e);
        // Each line gets a script of its own. The steps wrap at 500000, so a later event can have
        // an earlier time, and a single script would refuse times that go backwards.
        LevelScript s;
        std::string error;
        ASSERT_TRUE(s.Parse(line, error)) << line << ": " << error;
        ASSERT_EQ(s.Events().size(), 1u) << line;
        const E& back = s.Events()[0];
        EXPECT_EQ(back.phase, e.phase) << line;
        const double due = step / 60.0, before = (step - 1) / 60.0;
        // The time read back may differ from the exact one but must stay within the same step. For
        // step 8 it has to lie above 0.116677 and at most at 0.133343, so 0.1333 passes and 0.1334
        // does not.
        EXPECT_TRUE(back.time <= due + 1e-5 && back.time > before + 1e-5) << line;
        // Relies on Press, Move and Release coming before the other phases in the enum. A phase
        // inserted among them would be checked as a touch.
        if (e.phase <= E::Release) {
            EXPECT_EQ(back.design, e.design) << line;
            EXPECT_EQ(back.touch, e.touch) << line;
        } else if (e.phase == E::Key) {
            EXPECT_EQ(back.key, e.key) << line;
            EXPECT_EQ(back.shift, e.shift) << line;
        } else if (e.phase != E::Background) {
            EXPECT_EQ(back.pad, 2) << line;
            if (e.phase == E::Pad_Press || e.phase == E::Pad_Release) {
                EXPECT_EQ(back.button, e.button) << line;
            }
            if (e.phase == E::Pad_Stick) {
                EXPECT_EQ(back.axis, e.axis) << line;
                EXPECT_FLOAT_EQ(back.value, e.value) << line;
            }
        }
    }
}

TEST_F(Fight, ScriptedSwapPlaysAMoveAndTheDumpShowsTheBoard) {
    Level level;
    Start_Playing(level);
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    LevelScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("at 0 swap 2 1 down", error));
    // The script's clock starts here, once the board takes input, so its time 0 does not count the
    // opening.
    const double t0 = Now();
    ASSERT_TRUE(Step_Until([&] {
        // The condition also drives the script: each time it is evaluated, Step is handed the time
        // since t0. Done alone is not enough to stop on, since the move must also be charged and
        // the board must take input again before the dump is read.
        s.Step(Now() - t0);
        return s.Done() && Board()->IsCanTouch && Board()->Step_Num == level.steps - 1;
    }, 10));
    EXPECT_GE(Board()->Score_Num, 1);
    const std::string j = LevelDump::Json();
    EXPECT_NE(j.find("\"scene\": \"level\""), std::string::npos);
    EXPECT_NE(j.find("\"level\": 20"), std::string::npos);
    EXPECT_NE(j.find("\"moves_left\": " + std::to_string(level.steps - 1)), std::string::npos);
    EXPECT_NE(j.find("\"End_State\": 0"), std::string::npos);
    EXPECT_NE(j.find("\"panel\": \"none\""), std::string::npos);
    // Matches just the start of the record, which leaves the stone, obstacle and monster of (0, 6)
    // open.
    EXPECT_NE(j.find("{\"x\": 0, \"y\": 6, \"exists\": true"), std::string::npos);
    EXPECT_NE(j.find("\"ALL_TiLi_Num\": 6"), std::string::npos);
}

TEST_F(Fight, DumpMarksHolesAndWritesToAFile) {
    Level level;
    // Kinds for columns 0 to 8 of row 0. No three equal kinds stand side by side, so nothing lines
    // up at the start, yet exchanging columns 2 and 3 would give three 1s.
    const int row[9] = {1, 1, 2, 1, 3, 4, 3, 5, 4};
    level.onlyBottomRow(row);
    Start_Playing(level);
    const std::string path = root->file("dump.json");
    ASSERT_TRUE(LevelDump::Write(path));
    std::ifstream f(path);
    std::stringstream text;
    text << f.rdbuf();
    // The whole record is matched, so field order and spacing matter. Row 3 is not the bottom row,
    // so (4, 3) is a hole: exists is false and monster is null. Below, (7, 0) shows kind 5, which
    // is row[7].
    EXPECT_NE(text.str().find("{\"x\": 4, \"y\": 3, \"exists\": false, \"stone\": false, \"obstacle\": 0, \"monster\": null}"),
              std::string::npos);
    EXPECT_NE(text.str().find("{\"x\": 7, \"y\": 0, \"exists\": true, \"stone\": false, \"obstacle\": 0, \"monster\": 5, \"skill\": 1, \"life\": 1}"),
              std::string::npos);
    // Write reports a path it cannot open by returning false, and it does not create the missing
    // folders.
    EXPECT_FALSE(LevelDump::Write(root->file("no/such/dir/dump.json")));
}
