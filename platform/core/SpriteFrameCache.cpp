// The frame cache: our XML sprite sheets (docs/formats.md) and the frames they name.

#include "engine/Services.h"
#include "engine/Texture.h"
#include "engine/Xml.h"

namespace eng {

SpriteFrameCache& SpriteFrameCache::get() {
    static SpriteFrameCache* c = new SpriteFrameCache;  // never destroyed, like the director
    return *c;
}

namespace {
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
}  // namespace

bool SpriteFrameCache::addSheet(const std::string& plistPath, bool pixels) {
    auto known = sheets_.find(plistPath);
    if (known != sheets_.end()) return !pixels || TextureCache::get().loadPixels(known->second.get());
    std::string text;
    if (!files::read(plistPath, text)) {
        assets::reportMissing(plistPath);
        return false;
    }
    TiXmlDocument doc;
    const bool parsed = xml::parse(doc, text);
    const TiXmlElement* root = doc.RootElement();
    const char* texName = parsed ? root->Attribute("texture") : nullptr;
    if (!parsed || std::string(root->Value()) != "sheet" || !texName) {
        assets::reportMissing(plistPath + " (not a sprite sheet)");
        return false;
    }
    std::string texPath = folderOf(plistPath) + texName;
    Texture* tex = pixels ? TextureCache::get().add(texPath) : TextureCache::get().addUnloaded(texPath);
    if (!tex) return false;  // reported by the texture cache
    std::map<std::string, SpriteFrame> found;
    for (const TiXmlElement* f = root->FirstChildElement("frame"); f; f = f->NextSiblingElement("frame")) {
        const char* name = f->Attribute("name");
        float x, y, w, h;
        if (!name || !readFloat(f, "x", x) || !readFloat(f, "y", y) || !readFloat(f, "w", w) ||
            !readFloat(f, "h", h) || w <= 0 || h <= 0 || x < 0 || y < 0 ||
            x + w > tex->size().width || y + h > tex->size().height) {
            // A frame outside its texture would sample garbage: skip it and say so.
            assets::reportMissing(plistPath + " frame " + (name ? name : "?") + " (bad rectangle)");
            continue;
        }
        found[name] = SpriteFrame{name, RefPtr<Texture>(tex), Rect(x, y, w, h)};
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
    sheets_.clear();
}

std::vector<std::string> SpriteFrameCache::frameNames() const {
    std::vector<std::string> names;
    names.reserve(frames_.size());
    for (const auto& kv : frames_) names.push_back(kv.first);
    return names;
}

}  // namespace eng
