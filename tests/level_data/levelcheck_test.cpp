// The levelcheck tool over small level files: what it reports and its exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include "ResourceDir.h"

namespace {

// The status stays -1 when the tool could not be started or did not exit normally, which no
// expected status (0, 1 or 2) can be mistaken for.
struct Tool_Run {
    int status = -1;
    std::string out;
};

// Goes through the shell with stderr joined to stdout, so `out` holds reports from both. The path
// is put in single quotes and must not contain one itself.
Tool_Run Levelcheck(const std::string& file) {
    Tool_Run r;
    std::string cmd = std::string(LM_BIN_DIR) + "/levelcheck '" + file + "' 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // The pipe is read to its end first, so the tool is never stuck on a full pipe. pclose returns
    // a wait status, which has to be decoded to get the exit code.
    int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace

using LevelcheckTool = ResourceDir;

TEST_F(LevelcheckTool, GoodLevelsPass) {
    Write("Scene.xml", levelFile(levelElement(1, {}, fullBoard()) + levelElement(2, {{"IsTime", "1"}, {"TimeNum", "60"}}, fullBoard())));
    Tool_Run r = Levelcheck(dir.file("XML/Scene.xml"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("2 levels checked: 0 unusable"), std::string::npos) << r.out;
}

TEST_F(LevelcheckTool, ReportsEachBrokenRuleWithLevelAndLattice) {
    // Lists (3, 2) a second time, now fed from (3, 1), which by default takes its monsters from
    // (3, 2) above it. The two feed each other and no entry lattice is reached.
    std::string withLoop =
        fullBoard() +
        "<Lattice Map_X=\"3\" Map_Y=\"2\" IsNull=\"0\" IsTop=\"0\"><FatherLattices IsMore=\"0\" "
        "LatticeLife=\"0\" IsStone=\"0\" IsStoneFatherInit=\"0\" FatherIsInit=\"0\" FatherMap_X=\"3\" "
        "FatherMap_Y=\"1\"/></Lattice>";
    Write("Scene.xml",
          levelFile(levelElement(1, {}, fullBoard()) +
                     levelElement(2, {{"StepNum", "-"}, {"MapName_TMX", "TMX/A_Very_Long_Map_Name.tmx"}}, fullBoard()) +
                     levelElement(3, {}, withLoop) + levelElement(3, {}, fullBoard())));
    Tool_Run r = Levelcheck(dir.file("XML/Scene.xml"));
    EXPECT_EQ(r.status, 1) << r.out;
    const char* expected[] = {
        "chapter 1 level 2: unusable: StepNum is missing",
        "chapter 1 level 2: warning: MapName_TMX is longer than 19 characters",
        "chapter 1 level 3 lattice (3, 2): unusable: refill can never reach an entry lattice",
        "chapter 1 level 3: a second level with this number is never read",
        "4 levels checked: 3 unusable, 2 warnings",
    };
    for (const char* line : expected) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    // Level 1 keeps the rules, so no report may name it even though others in the file fail.
    EXPECT_EQ(r.out.find("level 1:"), std::string::npos) << r.out;
}

TEST_F(LevelcheckTool, AFileThatCannotBeReadIsAnError) {
    Write("Scene.xml", "<Scene><ZhangJie ID=\"1\">");
    // Status 2 means the file was not readable at all, as opposed to 1 for a file that was read
    // and holds unusable levels.
    EXPECT_EQ(Levelcheck(dir.file("XML/Scene.xml")).status, 2);
    EXPECT_EQ(Levelcheck(dir.file("XML/None.xml")).status, 2);
}
