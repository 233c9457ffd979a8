// assetgen: draws every picture asset of the game into a resource folder.
//   assetgen --out DIR --fonts FONTDIR [--buttons GuanQiaChouse_Btn.xml] [--levels Scene.xml] [--only FAMILY]
//   assetgen --icons DIR      the application icon, DIR/SIZExSIZE/lattice-monsters.png (hicolor layout)
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "../raster/Png.h"
#include "../raster/Text.h"
#include "Icon.h"
#include "Output.h"

using namespace art;

namespace {

// Appends everything in o to into and leaves o with moved-from frames. Frames of a sheet name
// present in both end up in one list, those of into first, and that order decides later which of
// two frames with the same name is kept.
void Output_merge(Output& into, Output&& o) {
    for (auto& [k, v] : o.sheets)
        for (auto& f : v) into.sheets[k].push_back(std::move(f));
    for (auto& p : o.pictures) into.pictures.push_back(std::move(p));
    for (auto& t : o.texts) into.texts.push_back(std::move(t));
}

// Reads "Point_%d" PointX/PointY pairs; a missing or broken file gives no points.
std::vector<std::pair<float, float>> readButtons(const std::string& path) {
    std::vector<std::pair<float, float>> pts;
    std::ifstream in(path);
    if (!in) return pts;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string t = ss.str();
    // All or nothing: the result holds 60 points or none. If Point_37 is absent or lacks a
    // coordinate, the 36 points already read are dropped too.
    for (int i = 1; i <= 60; ++i) {
        std::string key = "<Point_" + std::to_string(i);
        // The space or tab after the number ends the name, so that the search for Point_1 does not
        // stop at Point_10.
        size_t p = t.find(key + " ");
        if (p == std::string::npos) p = t.find(key + "\t");
        if (p == std::string::npos) return {};
        size_t e = t.find('>', p);
        std::string tag = t.substr(p, e - p);
        // Gives -1 for an absent attribute, which the check below treats as broken, so a negative
        // coordinate is refused in the same way. atof stops by itself at the closing quote.
        auto num = [&](const char* a) -> float {
            std::string k = std::string(a) + "=\"";
            size_t q = tag.find(k);
            return q == std::string::npos ? -1.0f : (float)std::atof(tag.c_str() + q + k.size());
        };
        float x = num("PointX"), y = num("PointY");
        if (x < 0 || y < 0) return {};
        pts.emplace_back(x, y);
    }
    return pts;
}

// Reads the holes ("IsNull" lattices) of every level of the level file; a missing
// file gives none, and a level without a "GuanQia" element is simply not listed.
std::map<int, std::vector<std::pair<int, int>>> readHoles(const std::string& path) {
    std::map<int, std::vector<std::pair<int, int>>> holes;
    std::ifstream in(path);
    if (!in) return holes;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string t = ss.str();
    // The leading space in the key makes the whole attribute name match: looking for ID does not
    // hit the tail of a name such as GridID. An absent attribute gives -1.
    auto attr = [](const std::string& tag, const char* name) -> int {
        std::string k = std::string(" ") + name + "=\"";
        size_t q = tag.find(k);
        return q == std::string::npos ? -1 : std::atoi(tag.c_str() + q + k.size());
    };
    size_t p = 0;
    while ((p = t.find("<GuanQia ", p)) != std::string::npos) {
        size_t end = t.find("</GuanQia>", p);
        // An element that is never closed ends the reading; the levels found before it are kept.
        if (end == std::string::npos) break;
        int id = attr(t.substr(p, t.find('>', p) - p), "ID");
        // Indexing creates the entry, so a level without holes is listed with an empty list.
        // Elements that repeat an ID add to the same list.
        std::vector<std::pair<int, int>>& list = holes[id];
        // The bound on q keeps the search inside this level, since find itself would run on into
        // the next one. The increment steps off the current match so that the next find moves
        // forward.
        for (size_t q = p; (q = t.find("<Lattice ", q)) != std::string::npos && q < end; ++q) {
            std::string tag = t.substr(q, t.find('>', q) - q);
            if (attr(tag, "IsNull") == 1) list.emplace_back(attr(tag, "Map_X"), attr(tag, "Map_Y"));
        }
        p = end;
    }
    return holes;
}

// The icon in the hicolor theme's sizes, one folder per size as the theme lays them out.
int writeIcons(const std::string& dir) {
    // Stops at the first size that fails, leaving the smaller ones written. writePng creates the
    // folders, so size 48 needs no existing 48x48 folder.
    for (int size : {48, 64, 128, 256}) {
        const std::string s = std::to_string(size);
        if (!writePng(dir + "/" + s + "x" + s + "/lattice-monsters.png", appIcon(size))) {
            std::fprintf(stderr, "assetgen: cannot write the icons under %s\n", dir.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

namespace art {
void Output::merge(Output&& o) { Output_merge(*this, std::move(o)); }
}  // namespace art

int main(int argc, char** argv) {
    std::string out, fonts = "/usr/share/fonts/truetype/dejavu", buttons, levels, only, icons;
    // Options come in name and value pairs. An unknown name is skipped together with its value, a
    // last name without a value is ignored, and a repeated option takes its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--icons")) icons = argv[i + 1];
        else if (!std::strcmp(argv[i], "--fonts")) fonts = argv[i + 1];
        else if (!std::strcmp(argv[i], "--buttons")) buttons = argv[i + 1];
        else if (!std::strcmp(argv[i], "--levels")) levels = argv[i + 1];
        else if (!std::strcmp(argv[i], "--only")) only = argv[i + 1];
    }
    // Comes before the checks for --out and the fonts, so the icon mode needs neither and ignores
    // the other options.
    if (!icons.empty()) return writeIcons(icons);
    if (out.empty()) {
        std::fprintf(stderr, "usage: assetgen --out DIR [--fonts DIR] [--buttons FILE] [--levels FILE] [--only FAMILY]\n"
                             "       assetgen --icons DIR\n");
        return 2;
    }
    if (!initFonts(fonts + "/DejaVuSans.ttf", fonts + "/DejaVuSans-Bold.ttf")) {
        std::fprintf(stderr, "assetgen: cannot open the DejaVu fonts in %s\n", fonts.c_str());
        return 1;
    }
    auto t0 = std::chrono::steady_clock::now();
    // Filled completely before any thread starts: two families hold a reference to it and may read
    // it at the same time, so it must not change while they draw.
    Inputs in;
    if (!buttons.empty()) in.buttonPoints = readButtons(buttons);
    if (!levels.empty()) in.levelHoles = readHoles(levels);

    // The names are what --only is compared with, and the order of the rows is the merge order.
    std::vector<std::pair<std::string, std::function<void(Output&)>>> families = {
        {"pieces", addPieces},
        {"specials", addSpecials},
        {"effects", addEffects},
        {"digits", addDigits},
        {"fight", addFightUi},
        {"meta", [&](Output& o) { addMetaUi(o, in); }},
        {"prompts", addPrompts},
        {"backdrops", [&](Output& o) { addBackdrops(o, in); }},
        {"story", addStory},
    };
    // Families draw in parallel; each is deterministic on its own, and the merge
    // keeps the family order, so the output does not depend on thread timing.
    std::vector<Output> parts(families.size());
    // Each thread fills only its own element of parts, which already has its full size, so no
    // element moves and no lock is needed. Whatever the draw functions share beyond that must
    // stand parallel use.
    std::vector<std::thread> threads;
    for (size_t i = 0; i < families.size(); ++i) {
        if (!only.empty() && families[i].first != only) continue;
        // The index is captured by value because the loop goes on changing i while the thread
        // runs.
        threads.emplace_back([&, i] { families[i].second(parts[i]); });
    }
    // Every part must be finished before the merge moves its contents away.
    for (auto& t : threads) t.join();
    Output all;
    for (auto& p : parts) all.merge(std::move(p));

    // Write everything, again in parallel but each file by exactly one thread.
    std::vector<std::function<bool()>> jobs;
    for (auto& [stem, frames] : all.sheets) {
        // Keeps the first frame of each name: a, b, a becomes a, b. With the merge order above,
        // the family listed earlier wins.
        std::set<std::string> seen;
        std::vector<Frame> unique;
        for (auto& f : frames)
            if (seen.insert(f.name).second) unique.push_back(f);
        std::string s = stem;
        // The job owns copies of the name and the frames, because both locals are gone when the
        // writers run.
        jobs.push_back([&out, s, unique] { return writeSheet(out + "/Plist", s, unique); });
    }
    for (auto& [path, pic] : all.pictures) {
        // Pictures and texts are passed by pointer to avoid copying them. This holds because all
        // outlives the writers and is not changed until they are joined.
        const std::string* p = &path;
        const Canvas* c = &pic;
        jobs.push_back([&out, p, c] { return writePng(out + "/" + *p, *c); });
    }
    for (auto& [path, content] : all.texts) {
        const std::string* p = &path;
        const std::string* c = &content;
        jobs.push_back([&out, p, c] {
            // ofstream does not create folders, so they are made first; writePng does this for
            // itself.
            makeParentDirs(out + "/" + *p);
            std::ofstream f(out + "/" + *p);
            f << *c;
            return bool(f);
        });
    }
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::vector<std::thread> writers;
    // hardware_concurrency may return 0 when the count is unknown, so the result is held between 1
    // and 8: 0 gives 1 writer, 16 gives 8.
    unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned k = 0; k < n; ++k)
        writers.emplace_back([&] {
            // The atomic increment hands each index to a single writer. A writer ends when its
            // index is past the last job, and a failed job only clears ok, so the remaining files
            // are still written.
            for (size_t j; (j = next++) < jobs.size();)
                if (!jobs[j]()) ok = false;
        });
    for (auto& t : writers) t.join();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Counts the frames as merged, before repeated names are dropped, so it can exceed the number
    // written.
    size_t frames = 0;
    for (auto& [s, f] : all.sheets) frames += f.size();
    std::printf("assetgen: %zu sheets (%zu frames), %zu pictures, %zu text files in %.2f s\n", all.sheets.size(), frames,
                all.pictures.size(), all.texts.size(), secs);
    if (!ok) {
        std::fprintf(stderr, "assetgen: some files could not be written under %s\n", out.c_str());
        return 1;
    }
    return 0;
}
