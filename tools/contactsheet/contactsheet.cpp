// contactsheet: lays every frame of every sprite sheet under RES/Plist out on one
// picture, each with its name, so the art can be reviewed at a glance.
//   contactsheet RES OUT.png [--scale N] [--sheet STEM] [--pictures 1] [--fonts DIR]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "raster/Png.h"
#include "raster/Sheet.h"
#include "raster/Text.h"

using namespace art;
namespace fs = std::filesystem;

// Collects pictures into named groups of cells, first from the texture of each plist and then, if
// asked, from loose PNG files, and draws them all on one page. Layout and drawing are separate
// passes: the first measures labels and records a position for each cell, which gives the page
// height, and the second paints on a canvas of that size. Bad usage returns 2; a font, sheet or
// output file that fails returns 1.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: contactsheet RESOURCES OUT.png [--scale N] [--sheet STEM] [--fonts DIR]\n");
        return 2;
    }
    std::string res = argv[1], outPath = argv[2], only, fonts = "/usr/share/fonts/truetype/dejavu";
    float scale = 1;
    bool pictures = false;  // also show the standalone pictures, one group per folder
    // Options come in name and value pairs. A last option without a value ends the loop unread,
    // and an unknown name is skipped along with its value.
    for (int i = 3; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--scale")) scale = (float)std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--sheet")) only = argv[i + 1];
        else if (!std::strcmp(argv[i], "--fonts")) fonts = argv[i + 1];
        else if (!std::strcmp(argv[i], "--pictures")) pictures = std::strcmp(argv[i + 1], "0") != 0;
    }
    // The fonts are needed before the layout, which measures each label with textWidth.
    if (!initFonts(fonts + "/DejaVuSans.ttf", fonts + "/DejaVuSans-Bold.ttf")) {
        std::fprintf(stderr, "contactsheet: cannot open the DejaVu fonts in %s\n", fonts.c_str());
        return 1;
    }
    std::vector<fs::path> plists;
    std::error_code ec;
    // With ec, a missing Plist folder gives false instead of throwing, and the run goes on without
    // sheets.
    if (fs::is_directory(res + "/Plist", ec))
        for (const auto& e : fs::directory_iterator(res + "/Plist"))
            if (e.path().extension() == ".plist" && (only.empty() || e.path().stem() == only)) plists.push_back(e.path());
    // Directory iteration has no fixed order, so sorting keeps the page the same from run to run.
    std::sort(plists.begin(), plists.end());

    struct Cell {
        std::string sheet, name;
        Canvas image;
    };
    std::vector<std::pair<std::string, std::vector<Cell>>> groups;
    for (const fs::path& p : plists) {
        std::string texture;
        std::vector<Placed> frames;
        Canvas tex;
        // The texture name is taken relative to the plist's own folder. One unreadable sheet ends
        // the run, whereas an unreadable loose picture is only left out.
        if (!readSheet(p.string(), texture, frames) || !readPng((p.parent_path() / texture).string(), tex)) {
            std::fprintf(stderr, "contactsheet: cannot read %s\n", p.c_str());
            return 1;
        }
        std::vector<Cell> cells;
        for (const Placed& f : frames) {
            // Cut the frame out of the texture. Pixels past the texture's right or bottom edge are
            // not copied.
            Canvas c(f.w, f.h);
            for (int y = 0; y < f.h; ++y)
                for (int x = 0; x < f.w; ++x)
                    if (f.x + x < tex.width() && f.y + y < tex.height())
                        std::copy_n(tex.pixel(f.x + x, f.y + y), 4, c.pixel(x, y));
            cells.push_back({p.stem().string(), f.name, std::move(c)});
        }
        groups.emplace_back(p.stem().string(), std::move(cells));
    }

    if (pictures) {
        std::vector<fs::path> dirs;
        for (const auto& e : fs::directory_iterator(res))
            if (e.is_directory() && e.path().filename() != "Plist") dirs.push_back(e.path());
        std::sort(dirs.begin(), dirs.end());
        for (const fs::path& d : dirs) {
            std::vector<fs::path> files;
            for (const auto& e : fs::recursive_directory_iterator(d))
                if (e.path().extension() == ".png") files.push_back(e.path());
            std::sort(files.begin(), files.end());
            std::vector<Cell> cells;
            for (const fs::path& f : files) {
                Canvas c;
                if (!readPng(f.string(), c)) continue;
                // The path relative to RES tells apart pictures of the same name in different
                // subfolders, which all share the group of their top folder.
                cells.push_back({d.filename().string(), fs::relative(f, res).string(), std::move(c)});
            }
            if (!cells.empty()) groups.emplace_back(d.filename().string(), std::move(cells));
        }
    }

    // Lay out: fixed page width, rows of cells; a cell is the frame plus its name.
    const float pageW = 2000, gap = 10, labelH = 16, headH = 34;
    TextStyle label;
    label.face = FontFace::Regular;
    label.size = 11;
    label.fill = solid({0.1f, 0.1f, 0.15f, 1});
    TextStyle head = label;
    head.face = FontFace::Bold;
    head.size = 20;
    struct Spot {
        const Cell* cell;
        float x, y, w, h;
    };
    // Spots point at cells inside groups, so groups must not change from here on.
    std::vector<Spot> spots;
    std::vector<std::pair<std::string, float>> heads;
    float y = gap;
    for (auto& [name, cells] : groups) {
        heads.emplace_back(name + "  (" + std::to_string(cells.size()) + " frames)", y + headH / 2);
        y += headH;
        float x = gap, rowH = 0;
        for (const Cell& c : cells) {
            // A cell is as wide as its picture or its label, but a label claims 180 at most: a 40
            // wide frame with a 120 wide name gets 124.
            float w = std::max(c.image.width() * scale, std::min(180.0f, textWidth(c.name, label) + 4)), h = c.image.height() * scale + labelH;
            // Wrap when the cell would pass 1990. The test on x keeps a cell wider than the page
            // on the current row if it is the first there, instead of leaving an empty row above
            // it.
            if (x + w > pageW - gap && x > gap) {
                x = gap;
                y += rowH + gap;
                rowH = 0;
            }
            spots.push_back({&c, x, y, w, h});
            x += w + gap;
            rowH = std::max(rowH, h);
        }
        y += rowH + 2 * gap;
    }
    Canvas page((int)pageW, (int)std::ceil(y));
    page.fillAll(solid({0.93f, 0.92f, 0.9f, 1}));
    for (const Spot& s : spots) {
        float iw = s.cell->image.width() * scale, ih = s.cell->image.height() * scale;
        // A checkerboard under each frame shows its size and transparency.
        for (float cy = 0; cy < ih; cy += 8)
            for (float cx = 0; cx < iw; cx += 8) {
                bool dark = ((int)(cx / 8) + (int)(cy / 8)) % 2;
                // Squares at the right and bottom edges are trimmed to the picture: a width of 20
                // gives 8, 8 and 4.
                page.fill(rect(s.x + cx, s.y + cy, std::min(8.0f, iw - cx), std::min(8.0f, ih - cy)),
                          dark ? Color{0.78f, 0.78f, 0.8f, 1} : Color{0.88f, 0.88f, 0.9f, 1}, 0.01f);
            }
        page.draw(s.cell->image, s.x, s.y, scale);
        drawText(page, s.cell->name, s.x, s.y + ih + labelH / 2 + 1, label, Align::Left);
    }
    for (auto& [text, hy] : heads) drawText(page, text, gap, hy, head, Align::Left);
    if (!writePng(outPath, page)) {
        std::fprintf(stderr, "contactsheet: cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::printf("contactsheet: %zu groups, %zu frames -> %s\n", groups.size(), spots.size(), outPath.c_str());
    return 0;
}
