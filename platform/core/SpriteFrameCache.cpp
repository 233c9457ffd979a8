// The frame cache: our XML sprite sheets (docs/formats.md) and the frames they name.

#include <algorithm>

#include "engine/Services.h"
#include "engine/Texture.h"
#include "engine/Xml.h"

namespace eng {

// Loads sprite sheets and serves their frames by name from one shared table. A sheet is read, its
// texture is loaded and each frame is checked against the texture's size before anything enters
// the table, so a sheet that fails as a whole leaves it untouched. Sheets already loaded are
// remembered by path and not read again.
SpriteFrameCache& SpriteFrameCache::get() {
    static SpriteFrameCache* c = new SpriteFrameCache;  // never destroyed, like the director
    return *c;
}

namespace {
// The slash is kept so that a file name can be appended: "ui/main.xml" gives "ui/", and "main.xml"
// gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool readFloat(const TiXmlElement* e, const char* name, float& out) {
    double v = 0;
    if (e->QueryDoubleAttribute(name, &v) != TIXML_SUCCESS) return false;
    out = static_cast<float>(v);
    return true;
}

// A sheet file as read: its texture's name and each frame element's attributes. The frame
// cache is emptied at every director reset, and a tool that starts thousands of levels in a
// process would parse the same sheets at every start: the parse is kept with the text it came
// from, and the text is still read (and compared) each time.
struct Sheet_Rows {
    struct Row {
        std::string name;
        bool named = false, complete = false;  // a name; all four of x, y, w and h
        float x = 0, y = 0, w = 0, h = 0;
    };
    std::string text;
    bool ok = false;  // a <sheet> naming its texture
    std::string texName;
    std::vector<Row> rows;
};

const Sheet_Rows& parsedSheet(const std::string& path, const std::string& text) {
    static std::map<std::string, Sheet_Rows> parsed;
    Sheet_Rows& s = parsed[path];
    if (s.text == text && !s.text.empty()) return s;
    s = Sheet_Rows{};
    s.text = text;
    TiXmlDocument doc;
    const TiXmlElement* root = xml::parse(doc, text) ? doc.RootElement() : nullptr;
    const char* texName = root ? root->Attribute("texture") : nullptr;
    if (!root || std::string(root->Value()) != "sheet" || !texName) return s;
    s.ok = true;
    s.texName = texName;
    for (const TiXmlElement* f = root->FirstChildElement("frame"); f; f = f->NextSiblingElement("frame")) {
        Sheet_Rows::Row r;
        const char* name = f->Attribute("name");
        r.named = name != nullptr;
        if (name) r.name = name;
        r.complete = readFloat(f, "x", r.x) && readFloat(f, "y", r.y) && readFloat(f, "w", r.w) && readFloat(f, "h", r.h);
        s.rows.push_back(std::move(r));
    }
    return s;
}
}  // namespace

bool SpriteFrameCache::addSheet(const std::string& plistPath, bool pixels) {
    auto known = sheets_.find(plistPath);
    if (known != sheets_.end()) return !pixels || TextureCache::get().loadPixels(known->second.get());
    std::string text;
    if (!files::read(plistPath, text)) {
        assets::reportMissing(plistPath);
        return false;
    }
    const Sheet_Rows& sheet = parsedSheet(plistPath, text);
    if (!sheet.ok) {
        assets::reportMissing(plistPath + " (not a sprite sheet)");
        return false;
    }
    std::string texPath = folderOf(plistPath) + sheet.texName;
    Texture* tex = pixels ? TextureCache::get().add(texPath) : TextureCache::get().addUnloaded(texPath);
    if (!tex) return false;  // reported by the texture cache
    std::map<std::string, SpriteFrame> found;
    for (const Sheet_Rows::Row& r : sheet.rows) {
        if (!r.named || !r.complete || r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > tex->size().width ||
            r.y + r.h > tex->size().height) {
            // A frame outside its texture would sample garbage: skip it and say so.
            assets::reportMissing(plistPath + " frame " + (r.named ? r.name : "?") + " (bad rectangle)");
            continue;
        }
        found[r.name] = SpriteFrame{r.name, RefPtr<Texture>(tex), Rect(r.x, r.y, r.w, r.h)};
    }
    for (auto& kv : found) frames_[kv.first] = kv.second;
    sheets_[plistPath] = RefPtr<Texture>(tex);
    return true;
}

Texture* SpriteFrameCache::sheetTexture(const std::string& plistPath) const {
    auto it = sheets_.find(plistPath);
    return it == sheets_.end() ? nullptr : it->second.get();
}

const SpriteFrame* SpriteFrameCache::frame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : &it->second;
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    // The sheet list must go too, or addSheet would report success for a sheet whose frames are
    // gone.
    sheets_.clear();
}

std::vector<std::string> SpriteFrameCache::frameNames() const {
    std::vector<std::string> names;
    names.reserve(frames_.size());
    for (const auto& kv : frames_) names.push_back(kv.first);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace eng
