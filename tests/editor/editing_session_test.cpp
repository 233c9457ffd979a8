// An editing session through the harness: a level built in the editor with the tools a
// designer uses, saved, checked by levelcheck, and played by a script exactly as the same
// level written by hand.
#include <cstdlib>
#include <unistd.h>
#include <fstream>
#include <sstream>

#include "FightKit.h"
#include "fight/Fight_Links.h"
#include "level_data/XML_Scene_Load.h"
#include "level_data/XML_Scene_Save.h"
#include "meta/C_Level_Editor.h"
#include "meta/LevelRun.h"

using namespace fightkit;

namespace {

class EditorSession : public Fight {
protected:
    void Open(const testkit::TestLevel& level) {
        Write_Level(level);
        Open_Window({800, 480});
        std::string error;
        ASSERT_TRUE(C_Level_Editor::Start(level.id, error)) << error;
        eng::Director::get().runWithScene(C_Level_Editor::scene());
        Frame();
        ASSERT_NE(Editor(), nullptr);
    }
    C_Level_Editor* Editor() const { return C_Level_Editor::Get_This(); }
    Level_Editor& Model() const { return C_Level_Editor::Model(); }
    void Touch(eng::Vec2 window) {
        eng::Director::get().touchBegan(0, window);
        Frame();
        eng::Director::get().touchEnded(0, window);
        Frame();
    }
    void Touch_Lattice(int x, int y) { Touch(Editor()->Lattice_Point(x, y)); }
    void Press(const std::string& button) {
        ASSERT_TRUE(Editor()->Has_Button(button)) << button;
        Touch(Editor()->Button_Point(button));
    }
    void Key(char c, bool ctrl = false) {
        eng::Director::get().letterPressed(c, ctrl);
        Frame();
    }
    std::string Scene_File() const { return root->file("XML/Scene.xml"); }
    std::string Level_Text(int id) const {
        std::string file;
        eng::files::readWholeFile(Scene_File(), file);
        XML_Scene_Load loader;
        loader.Scene_XML_Load_Text(file, 1, id);
        EXPECT_TRUE(loader.Get_IsFound());
        return Scene_Level_Xml(loader.Scene.GuanQia);
    }
    // The level of the data's file played with a seed and a script; the dump at its end.
    std::string Scripted_Game(int id) {
        const std::string script = root->file("moves.txt"), dump = root->file("end.json");
        std::ofstream(script) << "at 4 swap 2 1 down\nat 6 swap 3 3 right\n";
        LevelRun run;
        LevelRun::Options o;
        o.level = id;
        o.seeded = true;
        o.seed = 11;
        o.script_file = script;
        o.dump_file = dump;
        std::string error;
        EXPECT_TRUE(run.Prepare(o, error)) << error;
        eng::Director::get().runWithScene(run.Build_Scene());
        bool over = false;
        for (double t = 0; t < 30 && !over; t += kFrame) {
            over = run.Tick(kFrame);
            if (!over) Frame();
        }
        EXPECT_TRUE(over);
        std::ifstream f(dump);
        std::stringstream text;
        text << f.rdbuf();
        return text.str();
    }
};

// The plain level the session starts from, and the level it should end as, written by hand.
testkit::TestLevel Plain() { return testkit::TestLevel(); }
testkit::TestLevel By_Hand() {
    testkit::TestLevel l;
    l.at(8, 0).hole = true;
    l.at(0, 0).feeder = testkit::Point{1, 1};  // a bent feeder
    l.at(4, 3).layers = 2;
    l.at(6, 2).stone = true;
    return l;
}

}  // namespace

TEST_F(EditorSession, ALevelBuiltWithTheToolsSavesChecksAndPlaysAsTheSameLevelWrittenByHand) {
    Open(Plain());
    Key('l');
    Touch_Lattice(8, 0);
    Key('f');
    Touch_Lattice(0, 0);
    Touch_Lattice(1, 1);
    Key('i');
    Touch_Lattice(4, 3);
    Touch_Lattice(4, 3);
    Press("tool_s");
    Touch_Lattice(6, 2);
    EXPECT_TRUE(Model().Lattice_At(8, 0)->IsNull);
    EXPECT_EQ(Model().Lattice_At(0, 0)->FatherMap_X, 1);
    EXPECT_EQ(Model().Lattice_At(4, 3)->LatticeLife, 2);
    EXPECT_TRUE(Model().Lattice_At(6, 2)->IsStone);
    EXPECT_TRUE(Model().Usable());
    EXPECT_TRUE(Model().Modified());

    // Undo takes the stone away, redo puts it back.
    Key('z', true);
    EXPECT_FALSE(Model().Lattice_At(6, 2)->IsStone);
    Key('y', true);
    EXPECT_TRUE(Model().Lattice_At(6, 2)->IsStone);

    Press("save");
    EXPECT_FALSE(Model().Modified());
    EXPECT_EQ(std::system((std::string(LM_BIN_DIR) + "/levelcheck " + Scene_File() + " > /dev/null").c_str()), 0);

    const std::string edited = Level_Text(20);
    const std::string edited_game = Scripted_Game(20);
    Write_Level(By_Hand());
    EXPECT_EQ(Level_Text(20), edited) << "the editor's level is not the one written by hand";
    const std::string hand_game = Scripted_Game(20);
    // The game played is the edited one: the hole, the stone and the ice are on its board.
    for (const char* part : {"\"level\": 20", "{\"x\": 8, \"y\": 0, \"exists\": false, \"stone\": false",
                             "{\"x\": 6, \"y\": 2, \"exists\": false, \"stone\": true",
                             "{\"x\": 4, \"y\": 3, \"exists\": true, \"stone\": false, \"obstacle\": 2",
                             "\"moves_left\": 19"})
        EXPECT_NE(hand_game.find(part), std::string::npos) << part << " not in\n" << hand_game;
    EXPECT_EQ(edited_game, hand_game);
}

TEST_F(EditorSession, AttributesStayInsideWhatTheFileAllows) {
    Open(Plain());
    struct Case { Level_Editor::Attr attr; int ask, lo, hi; } cases[] = {
        {Level_Editor::Attr::Mode, 99, 1, 7},
        {Level_Editor::Attr::Budget, -5, 1, 999},
        {Level_Editor::Attr::Prop2, 12, 0, 7},
        {Level_Editor::Attr::Score1, 0, 1, 9999999},
    };
    for (const auto& c : cases) {
        Model().Set_Attr(c.attr, c.ask);
        const int v = Model().Attr_Value(c.attr);
        EXPECT_TRUE(v >= c.lo && v <= c.hi) << Level_Editor::Attr_Name(c.attr) << " took " << v;
    }
    // Pressing + on the mode at its last value leaves it there.
    Model().Set_Attr(Level_Editor::Attr::Mode, 7);
    Press("attr_0_plus");
    EXPECT_EQ(Model().Attr_Value(Level_Editor::Attr::Mode), 7);
    Press("attr_0_minus");
    EXPECT_EQ(Model().Attr_Value(Level_Editor::Attr::Mode), 6);
    // A list keeps at least one kind.
    for (int k = 1; k <= 7; ++k) Model().Toggle_List(0, k);
    EXPECT_FALSE(Model().Level().SetMonsterLists[0].empty());
}

TEST_F(EditorSession, ALevelWithProblemsIsShownUnusableSavedAndRefusedToPlay) {
    Open(Plain());
    Key('e');
    for (int x = 0; x < 9; ++x) Touch_Lattice(x, 6);  // no entry lattice is left
    EXPECT_FALSE(Model().Usable());
    bool on_lattice = false;
    for (const Level_Problem& p : Model().Problems()) on_lattice |= p.Unusable && p.X >= 0 && p.Y >= 0;
    EXPECT_TRUE(on_lattice);
    Press("play");
    EXPECT_NE(Editor()->Status().find("cannot play"), std::string::npos);
    Press("save");
    EXPECT_NE(Editor()->Status().find("marked unusable"), std::string::npos);
    EXPECT_NE(std::system((std::string(LM_BIN_DIR) + "/levelcheck " + Scene_File() + " > /dev/null").c_str()), 0);
}

TEST_F(EditorSession, PlayStartsTheLevelScreenAndLeavingItComesBack) {
    Open(Plain());
    Key('n');
    EXPECT_EQ(Model().Level_Number(), 21);
    EXPECT_EQ(Model().Level_Numbers(), std::vector<int>{20}) << "not in the file before it is saved";
    Press("play");
    ASSERT_TRUE(Step_Until([this] { return Board() && Board()->IsBegin_Btn; }, 15));
    EXPECT_EQ(ALL_XML_Scene.Get_GuanQiaNum(), 21);
    ASSERT_TRUE(Fight_Links::Level_Map);
    eng::Director::get().replaceScene(Fight_Links::Level_Map());
    ASSERT_TRUE(Step_Until([this] { return Editor() != nullptr; }, 2));
    EXPECT_EQ(Model().Level_Number(), 21);
    EXPECT_TRUE(Model().Modified());
    Press("save");
    EXPECT_EQ(Model().Level_Numbers(), (std::vector<int>{20, 21}));
    EXPECT_EQ(Level_Text(21).substr(0, 17), "<GuanQia ID=\"21\" ");
}

// The estimate runs the bots in a process of its own; the editor keeps running meanwhile.
TEST_F(EditorSession, EstimatePlaysTheEditedLevelInTheBackgroundAndCanBeCancelled) {
    testkit::TestLevel level = Plain();
    level.random_monsters = true;  // the bots need moves: a random start has them
    Open(level);
    Model().Set_Attr(Level_Editor::Attr::Budget, 5);
    Level_Estimate& e = C_Level_Editor::Estimator();
    const std::string autoplay = std::string(LM_BIN_DIR) + "/autoplay";
    std::string error;
    ASSERT_TRUE(e.Start(autoplay, root->path(), Model().Level_File_Text(), 20, 6, {"casual"}, error)) << error;
    EXPECT_TRUE(e.Running());
    bool over = false;
    for (int i = 0; i < 6000 && !over; ++i) {  // at most a minute of real time
        over = e.Poll();
        if (!over) usleep(10000);
    }
    ASSERT_TRUE(over);
    EXPECT_EQ(e.Error(), "");
    ASSERT_EQ(e.Figures().size(), 1u);
    const Level_Estimate::Player_Figures& f = e.Figures()[0];
    EXPECT_EQ(f.player, "casual");
    EXPECT_EQ(f.games, 6);
    EXPECT_EQ(f.stars[1] + f.stars[2] + f.stars[3], f.won);
    EXPECT_GT(f.used, 0);
    EXPECT_LE(f.used, 5) << "five moves at most";
    EXPECT_DOUBLE_EQ(e.Progress(), 1.0);

    // A long run, cancelled: its process group is gone at once.
    ASSERT_TRUE(e.Start(autoplay, root->path(), Model().Level_File_Text(), 20, 1000, {"casual"}, error)) << error;
    e.Poll();
    e.Cancel();
    EXPECT_FALSE(e.Running());
    EXPECT_EQ(e.Error(), "cancelled");
    EXPECT_TRUE(e.Figures().empty());

    // Without the program there is nothing to run, in words.
    EXPECT_FALSE(e.Start("", root->path(), Model().Level_File_Text(), 20, 6, {"casual"}, error));
    EXPECT_NE(error.find("autoplay"), std::string::npos);
}

TEST_F(EditorSession, TheEstimateButtonRefusesALevelWithProblems) {
    Open(Plain());
    Key('e');
    for (int x = 0; x < 9; ++x) Touch_Lattice(x, 6);
    Key('x');
    EXPECT_FALSE(C_Level_Editor::Estimator().Running());
    EXPECT_NE(Editor()->Status().find("cannot estimate"), std::string::npos);
}

// A problem of the whole level is shown on the field it concerns.
TEST_F(EditorSession, AProblemOfTheLevelMarksTheFieldItConcerns) {
    Open(Plain());
    const struct { int mode; Level_Editor::Attr field; } cases[] = {
        {Mode::Unlock, Level_Editor::Attr::Obstacles},  // no obstacles to clear
        {Mode::Merge, Level_Editor::Attr::Merge_Num},   // no merges asked for
        {Mode::Count, Level_Editor::Attr::Goal1_Num},   // no count of any colour
    };
    for (const auto& c : cases) {
        Model().Set_Attr(Level_Editor::Attr::Mode, c.mode);
        EXPECT_FALSE(Model().Usable()) << c.mode;
        EXPECT_TRUE(Model().Attr_Has_Problem(c.field)) << c.mode;
        EXPECT_FALSE(Model().Attr_Has_Problem(Level_Editor::Attr::Score1)) << c.mode;
        Model().Step_Attr(c.field, 1);
        EXPECT_FALSE(Model().Attr_Has_Problem(c.field)) << c.mode;
    }
    EXPECT_EQ(Level_Editor::Problem_List(Level_Problem{true, -1, -1, "SetMonsterID_2 is missing"}), 1);
    EXPECT_EQ(Level_Editor::Problem_Attr(Level_Problem{true, -1, -1, "TimeNum must be at least 1 (is 0)"}),
              Level_Editor::Attr::Budget);
}
