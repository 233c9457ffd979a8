/*
 * Checks a settled board and returns one text line for each broken rule; an empty result means no
 * rule was found broken. A first pass walks the grid, compares the playable lattices with their
 * monsters and sprites, and notes the monsters it met in a map. A second pass goes through the
 * layer's monster list and uses that map to find live records that the grid does not point to.
 */
#include "Board_Check.h"

#include <cmath>
#include <map>
#include <sstream>

#include "C_Fight_Layer.h"

namespace autoplay {

std::vector<std::string> Check_Quiet_Board(C_Fight_Layer& board) {
    std::vector<std::string> problems;
    auto at = [](int x, int y) {
        std::ostringstream s;
        s << "lattice (" << x << ", " << y << "): ";
        return s.str();
    };
    std::map<const C_Monster*, std::pair<int, int>> seen;
    for (int x = 0; x < C_Fight_Layer::Map_W; ++x) {
        for (int y = 0; y < C_Fight_Layer::Map_H; ++y) {
            const C_Lattice& c = board.Lattice[x][y];
            const C_Monster* m = c.Monster;
            // Stones and squares outside the playfield are allowed to be empty, so they skip the
            // remaining rules.
            if (!c.IsLattice || c.IsStone) {
                if (m && c.IsStone) problems.push_back(at(x, y) + "a monster stands on a stone");
                continue;
            }
            if (!m) {
                problems.push_back(at(x, y) + "empty on a settled board");
                continue;
            }
            // Has to come before the first read through m, since a deleted record must not be
            // dereferenced.
            if (!board.Monster_IsLive(m)) {
                problems.push_back(at(x, y) + "holds a deleted monster record");
                continue;
            }
            auto dup = seen.find(m);
            if (dup != seen.end()) {
                std::ostringstream s;
                s << "the same monster also stands on (" << dup->second.first << ", " << dup->second.second << ")";
                problems.push_back(at(x, y) + s.str());
            }
            // Overwrites on a duplicate, so a third appearance names the second lattice, not the
            // first.
            seen[m] = {x, y};
            if (m->Map_X != x || m->Map_Y != y) {
                std::ostringstream s;
                s << "its monster thinks it is on (" << m->Map_X << ", " << m->Map_Y << ")";
                problems.push_back(at(x, y) + s.str());
            }
            if (m->IsNull() || m->Life <= 0 || m->IsDead) {
                std::ostringstream s;
                s << "holds a removed or invalid monster (kind " << m->Monster_ID << ", skill " << m->Skill_ID
                  << ", life " << m->Life << (m->IsDead ? ", dying" : "") << ")";
                problems.push_back(at(x, y) + s.str());
                // The sprite of a removed monster is not examined, so no follow-up reports about
                // its position appear.
                continue;
            }
            const eng::Vec2 p = m->Monster_Sprite->getPosition();
            // Up to one unit off on each axis still counts as arrived.
            if (std::fabs(p.x - c.Lattice_Point.x) > 1 || std::fabs(p.y - c.Lattice_Point.y) > 1) {
                std::ostringstream s;
                s << "its monster's sprite stands at (" << p.x << ", " << p.y << "), not at the centre ("
                  << c.Lattice_Point.x << ", " << c.Lattice_Point.y << ")";
                problems.push_back(at(x, y) + s.str());
            }
            if (!m->Monster_Sprite->isVisible() || !m->Monster_Sprite->getParent())
                problems.push_back(at(x, y) + "its monster's sprite is not on the board");
        }
    }
    // A live record with life left must stand on its own lattice.
    for (const C_Monster* m : board.V_Monster) {
        // Dead or dying records may remain in the list without a lattice; only those with life
        // left are reported.
        if (!m || m->Life <= 0 || m->IsDead || seen.count(m)) continue;
        std::ostringstream s;
        s << "a live monster record (kind " << m->Monster_ID << ", skill " << m->Skill_ID << ", at (" << m->Map_X
          << ", " << m->Map_Y << ")) stands on no lattice";
        problems.push_back(s.str());
    }
    return problems;
}

}  // namespace autoplay
