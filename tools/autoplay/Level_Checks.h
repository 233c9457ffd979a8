// The checks of a level file that need the board's rules, run on the game's own board (the
// level generator calls them through `autoplay --check-boards`):
//   the opening of a fixed board: it reaches the player as written, with no line ready (no
//     cascade at the start), with a move the board's own search finds (no reshuffle);
//   the lessons of levels 1 to 9: each swap, card or hammer the guide teaches does what it
//     teaches (the special it promises, the lines it makes), whatever drops in afterwards.
#pragma once
#include <string>
#include <vector>

namespace autoplay {

// Problems of the opening of `level` ("" when it is not a fixed board or reaches the player
// as written). `moves` is set to the number of different swaps the board takes then.
std::vector<std::string> Check_Opening(int level, const std::string& resources, int& moves);

// Problems of the lesson of `level` (1 to 9) played with the game's random source seeded
// `seed` (what falls in differs from seed to seed).
std::vector<std::string> Check_Lesson(int level, long seed, const std::string& resources);

// Every check over levels [first, last]: openings once, lessons with `games` seeds, over the
// worker pool; one line per problem on stdout; true when there is none.
bool Check_Boards(int first, int last, int games, const std::string& resources, int jobs);

}  // namespace autoplay
