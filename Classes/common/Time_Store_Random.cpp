// The local clock, the saved-state wrappers and the random source: thin layers over the
// engine's wall clock, its key-value store and the C library's 48-bit generator.
#include "common/My_Common.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

void GetTime(int& year, int& month, int& day, int& hour, int& minute, int& second) {
    time_t now = static_cast<time_t>(std::floor(eng::clock::now()));
    struct tm local {};
    localtime_r(&now, &local);
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    hour = local.tm_hour;
    minute = local.tm_min;
    second = local.tm_sec;
}

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

void My_SaveInt(const std::string& key, int value) { eng::KeyValueStore::get().setInt(key, value); }

void My_SaveBool(const std::string& key, bool value) {
    eng::KeyValueStore::get().setBool(key, value);
}

int My_GetInt(const std::string& key) { return eng::KeyValueStore::get().getInt(key, 0); }

bool My_GetBool(const std::string& key) { return eng::KeyValueStore::get().getBool(key, false); }

long My_Random() { return lrand48(); }

void My_Random_Seed(long seed) { srand48(seed); }

void My_Random_Seed_Now() { srand48(static_cast<long>(std::floor(eng::clock::now()))); }

My_Random_State My_Random_Get_State() {
    // seed48 installs a new state and hands back the old one: read it, then put it back.
    unsigned short probe[3] = {0, 0, 0};
    const unsigned short* old = seed48(probe);
    My_Random_State s{{old[0], old[1], old[2]}};
    My_Random_Set_State(s);
    return s;
}

void My_Random_Set_State(const My_Random_State& state) {
    unsigned short xi[3] = {state.Xi[0], state.Xi[1], state.Xi[2]};
    seed48(xi);
}
