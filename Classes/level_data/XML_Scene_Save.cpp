// The level file writer. Its layout is tools/levelgen's (xmlout.py), attribute for attribute:
// the committed file is levelgen's output, and the round-trip test holds both writers to it.
#include "level_data/XML_Scene_Save.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/Services.h"
#include "level_data/Xml_Attribute.h"

namespace {

// An attribute value quoted as Python's quoteattr quotes it (levelgen writes through it).
std::string Quote(const std::string& v) {
    // Escaping is one pass over the original characters, so the '&' of a fresh "&lt;" is not
    // escaped again. Newline, return and tab become character references because an XML reader
    // turns the bare characters in an attribute into spaces.
    std::string s;
    for (char c : v) {
        switch (c) {
        case '&': s += "&amp;"; break;
        case '<': s += "&lt;"; break;
        case '>': s += "&gt;"; break;
        case '\n': s += "&#10;"; break;
        case '\r': s += "&#13;"; break;
        case '\t': s += "&#9;"; break;
        default: s += c;
        }
    }
    // Double quotes are the rule; a value holding one, such as a"b, goes into single quotes as
    // 'a"b', and only a value with both kinds needs &quot;.
    if (s.find('"') == std::string::npos) return '"' + s + '"';
    if (s.find('\'') == std::string::npos) return '\'' + s + '\'';
    std::string q;
    for (char c : s) q += c == '"' ? std::string("&quot;") : std::string(1, c);
    return '"' + q + '"';
}

struct Attrs {
    std::string out;
    Attrs& add(const char* name, const std::string& v) {
        if (!out.empty()) out += ' ';
        out += name;
        out += '=';
        out += Quote(v);
        return *this;
    }
    Attrs& add(const char* name, int v) { return add(name, std::to_string(v)); }
    Attrs& add(const std::string& name, int v) { return add(name.c_str(), std::to_string(v)); }
};

// A real with at most three decimals and no trailing zeros, as levelgen's fmt_real.
std::string Real(float v) {
    char buf[64];
    // Three decimals always bring a point, so the stripping below cannot eat the zeros of a whole
    // number: 10.000 becomes "10." and then "10", and 12.500 becomes "12.5".
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s.empty() || s == "-") s = "0";
    return s;
}

// The reverse of Scene_SetMonsterID_JieXi: 1, 2, 13 becomes "1|2|13", with no bar at the end,
// since a closing bar would be read back as an extra 0.
std::string List(const std::vector<int>& kinds) {
    std::string s;
    for (size_t i = 0; i < kinds.size(); ++i) s += (i ? "|" : "") + std::to_string(kinds[i]);
    return s;
}

// Writes the attributes that Read_Lattices reads for the same flags and leaves out the others.
// `fixed` is true when the level is not a random board, so that its cells name their monsters.
std::string Lattice_Xml(const _Lattice_Xml& l, bool fixed) {
    Attrs head;
    head.add("Map_X", l.Map_X).add("Map_Y", l.Map_Y).add("IsNull", l.IsNull ? 1 : 0);
    if (l.IsNull) return "<Lattice " + head.out + "/>";
    head.add("IsTop", l.IsTop ? 1 : 0);
    Attrs fa;
    fa.add("IsMore", l.IsMore ? 1 : 0).add("LatticeLife", l.LatticeLife).add("IsStone", l.IsStone ? 1 : 0);
    fa.add("IsStoneFatherInit", l.IsStoneFatherInit ? 1 : 0);
    if (l.IsStoneFatherInit) fa.add("StoneFather_X", l.StoneFather_X).add("StoneFather_Y", l.StoneFather_Y);
    std::string inner;
    if (l.IsMore) {
        fa.add("FatherIsInit", 0);
        std::string kids;
        for (const auto& kv : l.FatherLattices) {
            Attrs f;
            f.add("Father_X", kv.second.Father_X).add("Father_Y", kv.second.Father_Y);
            kids += "<FatherLattice " + f.out + "/>";
        }
        inner = "<FatherLattices " + fa.out + ">" + kids + "</FatherLattices>";
    } else {
        if (l.FatherIsInit)
            fa.add("FatherIsInit", 1);
        else
            fa.add("FatherIsInit", 0).add("FatherMap_X", l.FatherMap_X).add("FatherMap_Y", l.FatherMap_Y);
        inner = "<FatherLattices " + fa.out + "/>";
    }
    if (fixed) {
        Attrs m;
        m.add("MonsterID", l.MonsterID).add("MonsterSkillID", l.MonsterSkillID);
        inner += "<Monster " + m.out + "/>";
    }
    return "<Lattice " + head.out + ">" + inner + "</Lattice>";
}

// Where one element lies in the text: from its '<' to just after its end tag.
struct Span {
    std::string name;
    size_t start = 0, end = 0;
    // Equal to `end` for an element closed in its own start tag, which tells it from an element
    // with a separate end tag.
    size_t open_end = 0;  // just after the start tag
    int depth = 0;
    int parent = -1;
};

size_t Past(const std::string& t, size_t from, const char* what) {
    size_t p = t.find(what, from);
    return p == std::string::npos ? t.size() : p + std::strlen(what);
}

// Every element of a well-formed text with where it lies, in document order. Comments,
// declarations and character data are passed over; only tags are looked at.
std::vector<Span> Scan(const std::string& t) {
    std::vector<Span> out;
    std::vector<int> open;
    size_t p = 0;
    while ((p = t.find('<', p)) != std::string::npos) {
        // The longer openings must be tested before the plain "<!", which they also begin with. A
        // comment is skipped whole, so a level commented out in the file gets no Span and the
        // count stays in step with the parser's elements.
        if (t.compare(p, 4, "<!--") == 0) {
            p = Past(t, p + 4, "-->");
        } else if (t.compare(p, 9, "<![CDATA[") == 0) {
            p = Past(t, p + 9, "]]>");
        } else if (t.compare(p, 2, "<?") == 0) {
            p = Past(t, p + 2, "?>");
        } else if (t.compare(p, 2, "<!") == 0) {
            p = Past(t, p + 2, ">");
        } else if (t.compare(p, 2, "</") == 0) {
            p = Past(t, p + 2, ">");
            // An end tag closes the innermost open element without a look at its name;
            // Scene_Put_Level scans only text that has parsed, where the two match.
            if (!open.empty()) {
                out[open.back()].end = p;
                open.pop_back();
            }
        } else {
            Span s;
            s.start = p;
            size_t q = p + 1;
            while (q < t.size() && !std::strchr(" \t\r\n/>", t[q])) ++q;
            s.name = t.substr(p + 1, q - p - 1);
            // Remembers which quote opened the value, so a '>' or the other quote inside it does
            // not end the tag early.
            char quote = 0;
            for (; q < t.size(); ++q) {
                if (quote) {
                    if (t[q] == quote) quote = 0;
                } else if (t[q] == '"' || t[q] == '\'') {
                    quote = t[q];
                } else if (t[q] == '>') {
                    break;
                }
            }
            p = q < t.size() ? q + 1 : t.size();
            s.open_end = p;
            s.depth = static_cast<int>(open.size());
            s.parent = open.empty() ? -1 : open.back();
            const bool empty = q > 0 && q < t.size() && t[q - 1] == '/';
            out.push_back(s);
            if (empty)
                out.back().end = p;
            else
                open.push_back(static_cast<int>(out.size()) - 1);
        }
    }
    return out;
}

// Direct children only, in document order, so position n here is the same element as the n-th one
// met by FirstChildElement and NextSiblingElement with that name.
std::vector<int> Children(const std::vector<Span>& spans, int parent, const char* name) {
    std::vector<int> out;
    for (size_t i = 0; i < spans.size(); ++i)
        if (spans[i].parent == parent && spans[i].name == name) out.push_back(static_cast<int>(i));
    return out;
}

}  // namespace

// The result starts at the '<' without indentation and ends at the '>' without a newline, so it
// can take the place of an element's Span as it is.
std::string Scene_Level_Xml(const _Scene_GuanQia_Xml& g) {
    Attrs a;
    a.add("ID", g.ID).add("MoShi", g.MoShi).add("MapName_TMX", std::string(g.MapName_TMX));
    a.add("IsRandMonster", g.IsRandMonster ? 1 : 0).add("IsTime", g.IsTime ? 1 : 0);
    a.add("IsRongHe", g.IsRongHe ? 1 : 0);
    a.add("Prop1_ID", g.Prop1_ID).add("Prop2_ID", g.Prop2_ID).add("Prop3_ID", g.Prop3_ID);
    a.add("Prop4_ID", g.Prop4_ID);
    if (g.IsTime)
        a.add("TimeNum", g.TimeNum);
    else
        a.add("StepNum", g.StepNum);
    if (g.MoShi == Mode::Merge) a.add("HeChengPercent", Real(g.HeChengPercent));
    a.add("LevelScore1", g.LevelScore1).add("LevelScore2", g.LevelScore2).add("LevelScore3", g.LevelScore3);
    static const char* const kSuffix[3] = {"", "2", "3"};
    if (g.MoShi == Mode::Count || g.MoShi == Mode::Collect) {
        const bool count = g.MoShi == Mode::Count;
        const int* nums = count ? g.JiShuTagNum : g.ShouJiTagNum;
        const int* ids = count ? g.JiShuTagID : g.ShouJiTagID;
        int k = 0;
        // The suffix goes by k and the values by i, so the written names have no gap: counts of
        // -1, 5 and 3 come out as JiShuTagNum 5 and JiShuTagNum2 3.
        for (int i = 0; i < 3; ++i) {
            if (nums[i] < 1) continue;
            a.add(std::string(count ? "JiShuTagNum" : "ShouJiTagNum") + kSuffix[k], nums[i]);
            a.add(std::string(count ? "JiShuTagID" : "ShouJiTagID") + kSuffix[k], ids[i]);
            ++k;
        }
    } else if (g.MoShi == Mode::Merge) {
        a.add("HeChengTagNum", g.HeChengTagNum);
    } else if (g.MoShi == Mode::Unlock) {
        a.add("ObstaclesNum", g.ObstaclesNum);
    } else if (g.MoShi == Mode::Boss) {
        a.add("BossLife", g.BossLife).add("BossX", g.BossX).add("BossY", g.BossY);
    }
    // The three source lists are written, not SetMonsterID, which holds just the one drawn at the
    // load.
    for (int i = 0; i < 3; ++i)
        a.add(("SetMonsterID_" + std::to_string(i + 1)).c_str(), List(g.SetMonsterLists[i]));
    std::string s = "<GuanQia " + a.out + ">\n      <Lattices>\n";
    for (const auto& kv : g.Lattices) s += "        " + Lattice_Xml(kv.second, !g.IsRandMonster) + "\n";
    s += "      </Lattices>\n    </GuanQia>";
    return s;
}

// A text that does not parse, a missing chapter and a chapter without levels all give an empty
// result. If two chapters share the number, the first is listed, as the loader reads it.
std::vector<int> Scene_Level_Numbers(const std::string& file, int chapter) {
    std::vector<int> out;
    TiXmlDocument doc;
    if (!Xml_Parse(doc, file)) return out;
    for (const TiXmlElement* z = doc.RootElement()->FirstChildElement("ZhangJie"); z;
         z = z->NextSiblingElement("ZhangJie")) {
        if (My_IntAttribute(z, "ID") != chapter) continue;
        for (const TiXmlElement* e = z->FirstChildElement("GuanQia"); e; e = e->NextSiblingElement("GuanQia"))
            out.push_back(My_IntAttribute(e, "ID"));
        break;
    }
    return out;
}

// Replaces or adds one level by editing the text in place, so the rest of the file keeps its
// bytes, comments included. The parser tells which element it is, as a position among siblings of
// its name, and Scan tells where that element lies. On a false return `file` is unchanged and
// `error` is set.
bool Scene_Put_Level(std::string& file, int chapter, const _Scene_GuanQia_Xml& g, std::string& error) {
    TiXmlDocument doc;
    if (!Xml_Parse(doc, file)) {
        error = "the level file is not well-formed XML";
        return false;
    }
    // The chapter and level the loader would read: the first of each with the number.
    int zi = 0, found_z = -1, found_g = -1;
    for (const TiXmlElement* z = doc.RootElement()->FirstChildElement("ZhangJie"); z;
         z = z->NextSiblingElement("ZhangJie"), ++zi) {
        if (My_IntAttribute(z, "ID") != chapter) continue;
        found_z = zi;
        int gi = 0;
        for (const TiXmlElement* e = z->FirstChildElement("GuanQia"); e; e = e->NextSiblingElement("GuanQia"), ++gi)
            if (My_IntAttribute(e, "ID") == g.ID) {
                found_g = gi;
                break;
            }
        break;
    }
    if (found_z < 0) {
        error = "the level file has no chapter " + std::to_string(chapter);
        return false;
    }
    // These offsets fit only the unedited text, hence a single replace or insert, made as the last
    // step.
    const std::vector<Span> spans = Scan(file);
    int root = -1;
    for (size_t i = 0; i < spans.size(); ++i)
        if (spans[i].depth == 0) {
            root = static_cast<int>(i);
            break;
        }
    const std::vector<int> chapters = Children(spans, root, "ZhangJie");
    // The parser and Scan count the chapters separately; a position that Scan did not reach is
    // refused rather than used as an index.
    if (found_z >= static_cast<int>(chapters.size())) {
        error = "the level file's chapters could not be found in its text";
        return false;
    }
    const Span& z = spans[chapters[found_z]];
    const std::vector<int> levels = Children(spans, chapters[found_z], "GuanQia");
    const std::string text = Scene_Level_Xml(g);
    if (found_g >= 0) {
        if (found_g >= static_cast<int>(levels.size())) {
            error = "the level file's levels could not be found in its text";
            return false;
        }
        const Span& s = spans[levels[found_g]];
        file.replace(s.start, s.end - s.start, text);
        return true;
    }
    // A chapter closed in its own start tag has no inside to insert into. One with a separate end
    // tag passes, even with nothing in it, because its end lies beyond open_end.
    if (z.end == z.open_end) {
        error = "chapter " + std::to_string(chapter) + " is an empty element and takes no level";
        return false;
    }
    // A new level goes after the chapter's last one whatever its number, or right behind the start
    // tag if it is the first.
    const size_t at = levels.empty() ? z.open_end : spans[levels.back()].end;
    file.insert(at, "\n    " + text);
    return true;
}

bool Scene_Write_File(const std::string& path, const std::string& text, std::string& error) {
    // The engine's safe write names only the file; the editor shows the whole path.
    std::string why;
    if (eng::files::writeAtomically(path, text, why)) return true;
    // With the path XML/Scene.xml this puts "XML/" in front of the message; a path without a slash
    // adds nothing.
    const size_t slash = path.rfind('/');
    error = (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + why;
    return false;
}
