// soundgen: synthesises every sound effect and tune of the game and writes them as Ogg Vorbis
// files under a resource root, or checks files written earlier.
//   soundgen --out DIR [--stamp FILE]   generate (the build runs this), then touch FILE
//   soundgen --check DIR                reopen every expected file and validate it
//   soundgen --list                     print what would be generated
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Catalogue.h"
#include "OggCheck.h"
#include "OggWriter.h"

namespace {

using namespace snd;

constexpr double kMaxPeak = 0.98;       // keeps a margin under full scale after lossy coding
constexpr double kMaxEffectSeconds = 2.0;
constexpr double kMinTuneSeconds = 20.0, kMaxTuneSeconds = 40.0;

// FNV-1a of the path: a fixed, distinct Ogg serial number per file.
uint32_t serialFor(const std::string& path) {
    // The hash takes each byte as unsigned char, so bytes above 127 are not sign-extended, and the
    // unsigned product wraps modulo 2^32 by definition. Changing the constants or the order of XOR
    // and multiply changes the serial of every file.
    uint32_t h = 2166136261u;
    for (unsigned char c : path) h = (h ^ c) * 16777619u;
    return h;
}

// Converts an amplitude, hence the factor 20: 0.5 gives about -6.0 dB. Zero returns -120 instead
// of minus infinity, so silent or failed entries still print as ordinary numbers.
double dbfs(double x) { return x > 0 ? 20.0 * std::log10(x) : -120.0; }

// Outcome of one recipe. An empty problem means success, and bytes stays 0 unless the file was
// written.
struct Made {
    Level level;
    double seconds = 0;
    uintmax_t bytes = 0;
    std::string problem;
};

// Runs on a worker thread, where an escaping exception would end the whole program. Standard
// exceptions are therefore caught here and become the entry's problem text, so the other entries
// still finish.
Made make(const SoundEntry& e, const std::string& root) {
    Made m;
    try {
        const Buffer b = e.make(kSampleRate);
        m.level = b.level();
        m.seconds = b.seconds();
        if (m.level.peak >= kMaxPeak) m.problem = "clips";
        // The later test overwrites the earlier one, so an effect that both clips and runs too
        // long is reported as too long.
        if (!e.loop && b.seconds() >= kMaxEffectSeconds) m.problem = "too long for an effect";
        // Returning before writeOgg means a rejected sound never touches the file at its path.
        if (!m.problem.empty()) return m;
        OggOptions o;
        o.quality = e.loop ? 0.3f : 0.4f;
        o.serial = serialFor(e.path);
        o.comments = {{"TITLE", std::filesystem::path(e.path).stem().string()}, {"ENCODER", "soundgen"}};
        if (e.loop) {
            o.comments.push_back({"LOOPSTART", "0"});
            // The loop covers the whole buffer, counted in samples: it starts at 0 and has the
            // length b.size().
            o.comments.push_back({"LOOPLENGTH", std::to_string(b.size())});
        }
        const std::string path = root + "/" + e.path;
        if (writeOgg(path, b, o, &m.problem)) m.bytes = std::filesystem::file_size(path);
    } catch (const std::exception& ex) {
        m.problem = ex.what();
    }
    return m;
}

int generate(const std::string& root, const std::string& stamp) {
    const auto started = std::chrono::steady_clock::now();
    const std::vector<SoundEntry> entries = catalogue();
    // Every file is independent of the others, so a few threads share the work; each result
    // depends only on its own recipe, never on the order the threads run in.
    std::vector<Made> made(entries.size());
    // Hands out the work: next++ atomically returns the old value, so no two workers get the same
    // index. Because made already has its full size, each thread fills its own elements without a
    // lock or a reallocation.
    std::atomic<size_t> next{0};
    // hardware_concurrency may return 0 when the count is unknown, and the outer max turns that
    // into one worker. A machine with 16 threads gets 4.
    const unsigned workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            for (size_t i = next++; i < entries.size(); i = next++) made[i] = make(entries[i], root);
        });
    // The joins must come before the table below, since made is only complete once every worker
    // has ended.
    for (std::thread& t : pool) t.join();

    uintmax_t totalBytes = 0;
    int failures = 0;
    std::printf("%-34s %7s %8s %8s %8s\n", "file", "seconds", "peak dB", "rms dB", "bytes");
    for (size_t i = 0; i < entries.size(); ++i) {
        const Made& m = made[i];
        totalBytes += m.bytes;
        std::printf("%-34s %7.2f %8.1f %8.1f %8ju%s%s\n", entries[i].path.c_str(), m.seconds, dbfs(m.level.peak),
                    dbfs(m.level.rms), m.bytes, m.problem.empty() ? "" : "  FAILED: ", m.problem.c_str());
        if (!m.problem.empty()) ++failures;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soundgen: %zu files, %.1f KiB, %.2f s on %u threads\n", entries.size(), totalBytes / 1024.0, seconds, workers);
    if (failures) {
        std::fprintf(stderr, "soundgen: %d file(s) failed\n", failures);
        return 1;
    }
    // Reached only when no entry failed, so a failed run leaves the stamp untouched.
    if (!stamp.empty()) std::ofstream(stamp) << "sounds generated\n";
    return 0;
}

// Applies the limits to what is read back from disk, so they cover the encoded result and not just
// the buffer that went in. The tests form a chain and the first that fails names the problem;
// readable comes first because the later ones rely on the decoded figures.
int check(const std::string& root) {
    int failures = 0;
    for (const SoundEntry& e : catalogue()) {
        const std::string path = root + "/" + e.path;
        const OggReport r = inspectOgg(path);
        std::string problem;
        if (!r.readable) problem = r.error;
        else if (r.channels != 1 || r.rate != kSampleRate) problem = "unexpected format";
        else if (r.seconds <= 0) problem = "empty";
        else if (r.peak >= kMaxPeak) problem = "clips";
        else if (!e.loop && r.seconds >= kMaxEffectSeconds) problem = "too long for an effect";
        else if (e.loop && (r.seconds < kMinTuneSeconds || r.seconds > kMaxTuneSeconds)) problem = "tune length out of range";
        else if (e.loop && !loopIsSeamless(r)) problem = "loop point clicks";
        std::printf("%-34s %6.2f s  peak %6.1f dB  rms %6.1f dB  loudest 0.4 s %6.1f dB", e.path.c_str(), r.seconds,
                    dbfs(r.peak), dbfs(r.rms), dbfs(r.loudest));
        if (e.loop) std::printf("  loop jump %.4f (steps there %.4f)", r.loopJump, r.edgeStep);
        std::printf("  %s%s\n", problem.empty() ? "ok" : "FAILED: ", problem.c_str());
        if (!problem.empty()) ++failures;
    }
    if (failures) {
        std::fprintf(stderr, "soundgen --check: %d of %zu files failed\n", failures, catalogue().size());
        return 1;
    }
    std::printf("soundgen --check: all %zu files ok\n", catalogue().size());
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: soundgen --out DIR [--stamp FILE] | --check DIR | --list\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Without arguments the mode is empty, matches no branch and ends in usage. The exact argc
        // tests also send surplus arguments there, with exit code 2, while failed work exits with
        // 1.
        const std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "--list" && argc == 2) {
            for (const SoundEntry& e : catalogue()) std::printf("%-34s %s\n", e.path.c_str(), e.what.c_str());
            return 0;
        }
        if (mode == "--check" && argc == 3) return check(argv[2]);
        if (mode == "--out" && (argc == 3 || (argc == 5 && std::string(argv[3]) == "--stamp")))
            return generate(argv[2], argc == 5 ? argv[4] : "");
        return usage();
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "soundgen: %s\n", ex.what());
        return 1;
    }
}
