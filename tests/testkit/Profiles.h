// Profiles that tests, storms and tools play levels on, written into the key-value store
// before the level's scene is built (its build loads the profile from the store).
#pragma once

namespace testkit {

// A player who owns 99 of each of the seven props and has every level open; `guides_seen` is
// ALL_NewUser_ZhiYing (60: none of the guides of levels 1 to 9 runs again).
void Write_Props_Profile(int guides_seen = 60);

}  // namespace testkit
