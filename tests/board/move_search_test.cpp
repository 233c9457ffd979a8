// The possible-move search against a plain cell-by-cell search written out here, over many
// random boards: the move it reports (the hint, the reshuffle's decision, the bot's choice)
// must be the first in the plain search's order, whatever shortcuts the board takes.
#include <array>
#include <random>

#include "Board_Fixture.h"
#include "Names.h"

namespace {

using Found = std::array<std::pair<int, int>, 3>;  // the moving cell, then the two it lines up with
constexpr std::pair<int, int> Untouched{-7, -7};

// The rules of a move as the hint and the reshuffle need them, tried in their order: every
// cell column by column, bottom to top; its monster (no colour bomb, no collectable) moved up,
// down, left and right along its links onto a playable cell without a stone that holds a
// monster; there, two playable cells of the moved kind: two above, two below, two to the
// left, two to the right, one below and one above, one to the left and one to the right,
// leaving out the lines that would need the moving monster's own cell.
bool Reference_Search(C_Fight_Layer& board, Found& found) {
    struct Way {
        int direction;
        std::vector<std::array<int, 4>> lines;  // the two cells, relative to the target
    };
    const Way ways[4] = {
        {1, {{0, 1, 0, 2}, {-1, 0, -2, 0}, {1, 0, 2, 0}, {-1, 0, 1, 0}}},
        {4, {{0, -1, 0, -2}, {-1, 0, -2, 0}, {1, 0, 2, 0}, {-1, 0, 1, 0}}},
        {2, {{0, 1, 0, 2}, {0, -1, 0, -2}, {-1, 0, -2, 0}, {0, -1, 0, 1}}},
        {3, {{0, 1, 0, 2}, {0, -1, 0, -2}, {1, 0, 2, 0}, {0, -1, 0, 1}}},
    };
    auto holds = [&board](int x, int y, int kind) {
        const C_Lattice* c = board.Lattice_At(x, y);
        return c && c->IsLattice && c->Monster && c->Monster->Monster_ID == kind;
    };
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) {
            const C_Lattice& from = board.Lattice[x][y];
            if (!from.Monster) continue;
            const int kind = from.Monster->Monster_ID;
            if (kind == 0 || (kind >= 8 && kind <= 10)) continue;
            for (const Way& way : ways) {
                const C_Lattice* t = from.Neighbour(way.direction);
                if (!t || !t->IsLattice || t->IsStone || !t->Monster) continue;
                for (const auto& l : way.lines) {
                    const int x1 = t->Map_X + l[0], y1 = t->Map_Y + l[1];
                    const int x2 = t->Map_X + l[2], y2 = t->Map_Y + l[3];
                    if (holds(x1, y1, kind) && holds(x2, y2, kind)) {
                        found = {{{x, y}, {x1, y1}, {x2, y2}}};
                        return true;
                    }
                }
            }
        }
    return false;
}

struct Board_Style {
    const char* Name;
    double Dead;        // share of cells keeping the kind of a board without a move
    int Colours;        // the other cells: plain colours 1 .. Colours
    double Others;      // share of colour bombs, collectables and merge pieces
    double Odd_Kinds;   // share of kinds no level uses (a record not set up yet, say)
    double Holes, Stones, Empty, Cut_Links;
};

const Board_Style Styles[] = {
    {"a_few_changes_to_a_dead_board", 0.9, 3, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {"full_boards_of_all_colours", 0.0, 7, 0.1, 0.0, 0.0, 0.0, 0.0, 0.0},
    {"specials_collectables_and_merge_pieces", 0.5, 5, 0.35, 0.0, 0.0, 0.0, 0.0, 0.0},
    {"holes_and_stones", 0.5, 5, 0.1, 0.0, 0.2, 0.15, 0.0, 0.0},
    {"cells_emptied_mid_cascade", 0.5, 4, 0.1, 0.0, 0.1, 0.05, 0.3, 0.0},
    {"links_cut", 0.5, 5, 0.1, 0.0, 0.1, 0.1, 0.1, 0.1},
    {"kinds_no_level_uses", 0.3, 5, 0.1, 0.5, 0.0, 0.0, 0.0, 0.0},
};

void PrintTo(const Board_Style& s, std::ostream* out) { *out << s.Name; }

class MoveSearchTest : public BoardTest, public ::testing::WithParamInterface<Board_Style> {
protected:
    void TearDown() override {
        // The board's own records go back where they were before it is cleared.
        if (Board)
            for (int x = 0; x < 9; ++x)
                for (int y = 0; y < 7; ++y) Board->Lattice[x][y] = Saved[x][y];
        BoardTest::TearDown();
    }

    // A random board of the style on the built board's lattices, with the test's own records.
    void Deal(const Board_Style& s, std::mt19937& rng) {
        std::uniform_real_distribution<double> share(0, 1);
        std::uniform_int_distribution<int> colour(1, s.Colours), other(0, 6), odd(0, 3), skill(1, 5);
        const int others[7] = {0, 8, 9, 10, 11, 12, 13};
        const int odd_kinds[4] = {-1, 15, 16, 99};
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 7; ++y) {
                C_Lattice& c = Board->Lattice[x][y];
                c = Saved[x][y];
                const double place = share(rng);
                c.IsLattice = place >= s.Holes + s.Stones;
                c.IsStone = place >= s.Holes && place < s.Holes + s.Stones;
                C_Monster& m = Records[x][y];
                const double kind = share(rng);
                m.Monster_ID = share(rng) < s.Dead                ? 1 + (x + 2 * y) % 5
                               : kind < s.Odd_Kinds ? odd_kinds[odd(rng)]
                               : kind < s.Odd_Kinds + s.Others ? others[other(rng)]
                                                               : colour(rng);
                m.Skill_ID = skill(rng);
                m.Map_X = x;
                m.Map_Y = y;
                // A hole holds no monster; a stone may stand on one.
                c.Monster = place < s.Holes || share(rng) < s.Empty ? nullptr : &m;
            }
        // The links a hole cuts when the board is built, and a few more.
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 7; ++y) {
                C_Lattice& c = Board->Lattice[x][y];
                if (!c.IsLattice && !c.IsStone) {
                    if (x > 0) Board->Lattice[x - 1][y].IsRight = false;
                    if (x < 8) Board->Lattice[x + 1][y].IsLeft = false;
                    if (y > 0) Board->Lattice[x][y - 1].IsUp = false;
                    if (y < 6) Board->Lattice[x][y + 1].IsDown = false;
                }
                if (share(rng) < s.Cut_Links) c.IsUp = false;
                if (share(rng) < s.Cut_Links) c.IsDown = false;
                if (share(rng) < s.Cut_Links) c.IsLeft = false;
                if (share(rng) < s.Cut_Links) c.IsRight = false;
            }
    }

    C_Lattice Saved[9][7];
    C_Monster Records[9][7];
};

}  // namespace

TEST_P(MoveSearchTest, ReportsTheFirstMoveOfACellByCellSearch) {
    const Board_Style& s = GetParam();
    BoardLevel lv;
    Build(lv);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) Saved[x][y] = Board->Lattice[x][y];
    std::mt19937 rng(20270104);
    int with_move = 0, without = 0, late = 0;
    for (int round = 0; round < 4000; ++round) {
        Deal(s, rng);
        Found expected{{Untouched, Untouched, Untouched}};
        const bool has_move = Reference_Search(*Board, expected);
        for (_Map_Lattice_XY& t : Board->TiShi_Lattice) t = {Untouched.first, Untouched.second};
        ASSERT_EQ(Board->ALL_PD_Remove_Lattice(), has_move) << "board " << round;
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(Board->TiShi_Lattice[i].X, expected[i].first) << "board " << round << ", cell " << i;
            ASSERT_EQ(Board->TiShi_Lattice[i].Y, expected[i].second) << "board " << round << ", cell " << i;
        }
        with_move += has_move;
        without += !has_move;
        late += has_move && expected[0].first >= 4;
    }
    // Boards of both outcomes were searched, not only ones with a move in the first columns.
    EXPECT_GT(with_move, 100);
    EXPECT_GT(without + late, 100);
}

INSTANTIATE_TEST_SUITE_P(Boards, MoveSearchTest, ::testing::ValuesIn(Styles),
                         [](const ::testing::TestParamInfo<Board_Style>& i) {
                             return testkit::camelCase(i.param.Name);
                         });
