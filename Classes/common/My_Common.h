// The small free functions every screen uses: plane geometry, the timed move that tells the
// board how long its pieces will be moving, the press feedback of buttons, the local date,
// the saved-state wrappers, z-order, sprite sheets and the game's one random source.
#pragma once
#include <string>

#include "engine/Engine.h"

// --- geometry (both points in one space) -------------------------------------------------
float Apoint_Bpoint_Count(eng::Vec2 a, eng::Vec2 b);         // distance from a to b
float Apoint_Bpoint_AnlgeCount_2(eng::Vec2 a, eng::Vec2 b);  // degrees, ccw from +x, -180..180
float My_abs_Float(float v);

// --- timed moves -------------------------------------------------------------------------
// The board owns its longest-move time. It registers the address of its `MoveTime_Max` here
// when it is built and clears it (passing null) when it goes away; My_MoveTo raises the
// registered value and does nothing to it while none is registered. This keeps the helpers
// free of any dependency on the board's class.
void My_Set_MoveTime_Max(float* moveTimeMax);
float* My_Get_MoveTime_Max();

// A move-to action (not yet run) to `target` at `speed` design units per second from `start`;
// tagged when `tag` is non-zero. Raises the board's MoveTime_Max to its duration.
eng::MoveTo* My_MoveTo(eng::Vec2 target, float speed, eng::Vec2 start, int tag);

// --- buttons, nodes, sheets --------------------------------------------------------------
void My_BTN_TD(eng::Node* item);  // the press-and-rebound zoom; null does nothing
void My_SetZorder(eng::Node* node, int z);
void My_Plist_Load(const std::string& plistPath);  // the sheet's frames and its pixels
// A panel built hidden knows its sheet's frames without its pixels; they load when it opens
// (My_Plist_Load) and go back when it closes (My_Plist_Release). A released sheet that is
// drawn anyway loads again on its own.
void My_Plist_Frames(const std::string& plistPath);
void My_Plist_Release(const std::string& plistPath);

// --- local date and time from the engine's wall clock ------------------------------------
void GetTime(int& year, int& month, int& day, int& hour, int& minute, int& second);
bool isLeap(int year);

// --- the player's saved state (a change reaches the file at the end of its frame) ---------
void My_SaveInt(const std::string& key, int value);
void My_SaveBool(const std::string& key, bool value);
int My_GetInt(const std::string& key);    // 0 when never written
bool My_GetBool(const std::string& key);  // false when never written

// --- the one random source (the C library's 48-bit generator) ---------------------------
long My_Random();             // uniform in 0 .. 2^31 - 1; take the remainder by the choices
void My_Random_Seed(long seed);
void My_Random_Seed_Now();    // seed from the wall clock in whole seconds (the title does this)
// The generator's whole state, to put back after draws that must not count (a check made
// before a run starts).
struct My_Random_State {
    unsigned short Xi[3];
};
My_Random_State My_Random_Get_State();
void My_Random_Set_State(const My_Random_State& state);
