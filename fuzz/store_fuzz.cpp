// The profile store: any bytes as "profile.kv" (and as its backup behind a damaged main file),
// opened as the game opens it; whatever it loaded must write out and read back the same. Then
// the bytes as keys and values set in the store, written and read back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "engine/Services.h"

namespace {
void Put(const std::string& path, const char* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(data, size);
}

// Writes what `s` holds (with one change, so that a write happens) and reads the file back:
// the same values must come back from the main file.
void Round_Trip(eng::KeyValueStore& s) {
    s.setBool("Fuzz_Round_Trip", !s.getBool("Fuzz_Round_Trip"));
    if (!s.flush()) std::abort();
    eng::KeyValueStore back;
    back.open(s.path());
    if (back.checksum() != s.checksum() || back.recoveredFromBackup() || back.foundDamaged()) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const testkit::TempDir dir;  // under TMPDIR: best a memory file system (fsync)
    const std::string folder = dir.file("profile"), main = folder + "/profile.kv";
    const char* bytes = reinterpret_cast<const char*>(data);
    // The bytes as the profile, then as the backup behind a damaged profile.
    for (int as_backup = 0; as_backup < 2; ++as_backup) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Put(as_backup ? main + ".bak" : main, bytes, size);
        if (as_backup) Put(main, "torn", 4);
        eng::KeyValueStore s;
        s.open(main);
        Round_Trip(s);
    }
    // The bytes as keys and values.
    FuzzedDataProvider in(data, size);
    eng::KeyValueStore s;
    s.open(main);
    while (in.remaining_bytes() > 0) {
        const std::string key = in.ConsumeRandomLengthString(40);
        switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0: s.setInt(key, in.ConsumeIntegral<int>()); break;
        case 1: s.setBool(key, in.ConsumeBool()); break;
        default: s.setFloat(key, in.ConsumeFloatingPoint<float>()); break;
        }
    }
    Round_Trip(s);
    return 0;
}
