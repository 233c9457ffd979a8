// The record of the level in play: its number, the seed its random draws start from and every
// input that reached it from outside (touches, keys, game controllers), each at the level's
// game time of the step it arrived in. Written out it is a level script (docs/automation.md)
// that replays the game exactly: --record writes it, the pause panel's "Save replay" too.
#pragma once
#include <string>

class LevelRecording {
public:
    // A level's scene is being built for `level` (in the step before its first one, or before
    // the first step of all), before its first random draw: the record starts anew, with where
    // the random source stands.
    static void Start(int level);
    // The game goes to the background (the host pauses a level in play); its next step is the
    // one that sees it.
    static void Note_Background();
    // A level has been started since the program began (its record is kept after it is left,
    // until the next one starts).
    static bool Has_Level();
    static int Level();
    // Where the level's random draws start: "seed S" when the source stood where srand48(S)
    // puts it (a --seed run, nothing drawn since), else "seed48 X" with its 48-bit state.
    static std::string Seed_Line();
    // The record as a script; empty when no level has been started.
    static std::string Text();
    // Writes Text() to `path`; false when no level has been started or the file cannot be written.
    static bool Write(const std::string& path);
    // "Save replay": writes the record into the folder "replays" beside the profile, named by
    // the level and the wall clock (UTC): replays/level-12-20260101-093000.txt. Returns the
    // file's path; empty when it could not be written (no level, or a profile that lives in
    // memory only and so has no folder).
    static std::string Save_Replay();
    // Forgets everything and stops watching (tests).
    static void Reset();
};
