// levelcheck FILE
//
// Reads a level file the way the game does and prints, for every level of every chapter, each
// rule the level breaks, with the level number and the lattice concerned. What the loader
// mends or merely notes (a cut map name, dropped lattices or feeders, a cell described twice)
// is marked "warning"; the rest makes the level unplayable and is marked "unusable".
// Exit status: 0 every level usable, 1 some level unusable, 2 the file cannot be read or parsed.
#include <cstdio>
#include <map>
#include <string>

#include "level_data/XML_Scene_Load.h"
#include "level_data/Xml_Attribute.h"

namespace {

bool Read_File(const char* path, std::string& out) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

std::string Where(int chapter, int level, const Level_Problem& p) {
    std::string s = "chapter " + std::to_string(chapter) + " level " + std::to_string(level);
    if (p.X != -1 || p.Y != -1)
        s += " lattice (" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: levelcheck FILE\n");
        return 2;
    }
    std::string text;
    if (!Read_File(argv[1], text)) {
        std::fprintf(stderr, "levelcheck: cannot read %s\n", argv[1]);
        return 2;
    }
    TiXmlDocument doc;
    if (!Xml_Parse(doc, text)) {
        std::fprintf(stderr, "levelcheck: %s is not well-formed XML (%s, line %d)\n", argv[1],
                     doc.ErrorDesc(), doc.ErrorRow());
        return 2;
    }

    int levels = 0, unusable = 0, warnings = 0;
    std::map<int, bool> chapters;
    for (const TiXmlElement* z = doc.RootElement()->FirstChildElement("ZhangJie"); z;
         z = z->NextSiblingElement("ZhangJie")) {
        const int chapter = My_IntAttribute(z, "ID");
        if (chapters.count(chapter)) {
            std::printf("chapter %d: a second chapter with this number is never read\n", chapter);
            ++unusable;
            continue;
        }
        chapters[chapter] = true;
        std::map<int, bool> seen;
        for (const TiXmlElement* g = z->FirstChildElement("GuanQia"); g;
             g = g->NextSiblingElement("GuanQia")) {
            const int level = My_IntAttribute(g, "ID");
            ++levels;
            if (level == Xml_Absent_Int) {
                std::printf("chapter %d: a level without an ID is never read\n", chapter);
                ++unusable;
                continue;
            }
            if (seen.count(level)) {
                std::printf("chapter %d level %d: a second level with this number is never read\n",
                            chapter, level);
                ++unusable;
                continue;
            }
            seen[level] = true;
            XML_Scene_Load loader;
            loader.Scene_XML_Load_Text(text, chapter, level);
            bool bad = false;
            for (const Level_Problem& p : loader.Get_Problems()) {
                std::printf("%s: %s: %s\n", Where(chapter, level, p).c_str(),
                            p.Unusable ? "unusable" : "warning", p.Text.c_str());
                if (p.Unusable)
                    bad = true;
                else
                    ++warnings;
            }
            if (bad || !loader.Get_IsUsable()) ++unusable;
        }
    }
    std::printf("%d levels checked: %d unusable, %d warnings\n", levels, unusable, warnings);
    return unusable ? 1 : 0;
}
