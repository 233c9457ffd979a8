// Orthogonal tile maps from ".tmx" files with CSV layers (docs/formats.md).

#include <algorithm>
#include <cstdlib>

#include "engine/Director.h"
#include "engine/Services.h"
#include "engine/Widgets.h"
#include "engine/Xml.h"

namespace eng {

namespace {
// Larger maps than this are refused: the game's backdrops are a few screens at most.
constexpr int kMaxCells = 1 << 20;

// Keeps the trailing slash so that an image name can be appended directly: "maps/a.tmx" gives
// "maps/", and a path without a slash gives an empty prefix.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A missing attribute and one that is not a number both give `def`.
int intAttr(const TiXmlElement* e, const char* name, int def) {
    int v;
    return e->QueryIntAttribute(name, &v) == TIXML_SUCCESS ? v : def;
}

// Reads exactly `count` comma-separated ids; false when the text holds anything else.
bool parseCsv(const char* text, size_t count, std::vector<int>& out) {
    out.clear();
    out.reserve(count);
    const char* p = text;
    while (*p) {
        while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t' || *p == ',') ++p;
        if (!*p) break;
        char* end = nullptr;
        unsigned long v = std::strtoul(p, &end, 10);
        if (end == p) return false;
        // The top bits of a TMX id are flip flags; we draw tiles unflipped.
        out.push_back(static_cast<int>(v & 0x1FFFFFFFu));
        p = end;
    }
    // Draw and tileAt index a layer without checking its length, so a short or long one must fail
    // here.
    return out.size() == count;
}
}  // namespace

// Never returns null: a file that cannot be read or is refused gives a map without layers, which
// draws nothing.
TileMap* TileMap::create(const std::string& path) {
    TileMap* m = new TileMap;
    m->autorelease();
    std::string text;
    if (!files::read(path, text)) {
        assets::reportMissing(path);
        return m;
    }
    TiXmlDocument doc;
    const bool parsed = xml::parse(doc, text);
    const TiXmlElement* root = doc.RootElement();
    // Drops whatever was read before the fault, so that no half-built map is left, and returns the
    // map so that each check can leave in one statement.
    auto refuse = [&](const char* why) {
        assets::reportMissing(path + " (" + why + ")");
        m->layers_.clear();
        m->tilesets_.clear();
        m->cols_ = m->rows_ = 0;
        m->setContentSize({});
        return m;
    };
    // The root may be null when parsing failed, so `parsed` has to be tested first.
    if (!parsed || std::string(root->Value()) != "map") return refuse("not a tile map");
    const char* orient = root->Attribute("orientation");
    if (orient && std::string(orient) != "orthogonal") return refuse("not orthogonal");
    m->cols_ = intAttr(root, "width", 0);
    m->rows_ = intAttr(root, "height", 0);
    int tw = intAttr(root, "tilewidth", 0), th = intAttr(root, "tileheight", 0);
    // Dividing the limit avoids overflow in cols * rows: with 1024 rows, at most 1024 columns
    // pass. The row check before it also rules out a division by zero.
    if (m->cols_ <= 0 || m->rows_ <= 0 || tw <= 0 || th <= 0 || m->cols_ > kMaxCells / m->rows_)
        return refuse("bad size");
    m->tile_ = Size(static_cast<float>(tw), static_cast<float>(th));

    std::string folder = folderOf(path);
    for (const TiXmlElement* t = root->FirstChildElement("tileset"); t; t = t->NextSiblingElement("tileset")) {
        Tileset ts;
        ts.firstGid = intAttr(t, "firstgid", 1);
        ts.tile = Size(static_cast<float>(intAttr(t, "tilewidth", tw)), static_cast<float>(intAttr(t, "tileheight", th)));
        if (ts.tile.width <= 0 || ts.tile.height <= 0) return refuse("tileset tiles without a size");
        const TiXmlElement* img = t->FirstChildElement("image");
        const char* src = img ? img->Attribute("source") : nullptr;
        if (!src) return refuse("tileset without image");
        // A missing image does not refuse the map. The tileset stays without a texture and still
        // claims its ids, so they are skipped in draw and not taken from an earlier tileset.
        Texture* tex = TextureCache::get().add(folder + src);
        if (tex) ts.texture = RefPtr<Texture>(tex);
        int cols = intAttr(t, "columns", 0);
        // Without a column count it comes from the image: 260 wide with tiles of 32 gives 8, the
        // partial tile dropped.
        if (cols <= 0 && tex) cols = static_cast<int>(std::min(tex->size().width / ts.tile.width, float(kMaxCells)));
        // At least 1, because draw divides by it.
        ts.columns = cols > 0 ? cols : 1;
        m->tilesets_.push_back(ts);
    }
    for (const TiXmlElement* l = root->FirstChildElement("layer"); l; l = l->NextSiblingElement("layer")) {
        const TiXmlElement* data = l->FirstChildElement("data");
        const char* enc = data ? data->Attribute("encoding") : nullptr;
        if (!data || !enc || std::string(enc) != "csv") return refuse("layer not in CSV");
        if (intAttr(l, "width", m->cols_) != m->cols_ || intAttr(l, "height", m->rows_) != m->rows_)
            return refuse("layer size differs from the map");
        std::vector<int> ids;
        if (!parseCsv(data->GetText() ? data->GetText() : "", static_cast<size_t>(m->cols_) * m->rows_, ids))
            return refuse("bad layer data");
        m->layers_.push_back(std::move(ids));
    }
    m->setContentSize({m->cols_ * m->tile_.width, m->rows_ * m->tile_.height});
    return m;
}

int TileMap::tileAt(int layer, int col, int row) const {
    if (layer < 0 || layer >= layerCount() || col < 0 || col >= cols_ || row < 0 || row >= rows_) return 0;
    return layers_[layer][static_cast<size_t>(row) * cols_ + col];
}

void TileMap::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (opacity == 0 || tilesets_.empty()) return;
    QuadCommand q;
    Color3 c = getColor();
    q.tint = Color4{c.r, c.g, c.b, opacity};
    for (const std::vector<int>& layer : layers_) {
        for (int row = 0; row < rows_; ++row) {
            for (int col = 0; col < cols_; ++col) {
                int gid = layer[static_cast<size_t>(row) * cols_ + col];
                if (gid <= 0) continue;
                const Tileset* ts = nullptr;  // the last tileset whose first id is not above gid
                // Relies on the file listing tilesets by rising first id: with first ids 1 and 65,
                // gid 70 takes the second and becomes local tile 5.
                for (const Tileset& t : tilesets_)
                    if (t.firstGid <= gid) ts = &t;
                if (!ts || !ts->texture) continue;
                int local = gid - ts->firstGid;
                // Pixels released since the map was made are loaded again here, in the middle of a
                // draw.
                q.texture = ts->texture->drawId();
                // Local tile 10 in 8 columns is column 2, row 1: with tiles of 32 its source
                // starts at (64, 32). Margins or spacing in the image are not counted.
                q.source = Rect((local % ts->columns) * ts->tile.width, (local / ts->columns) * ts->tile.height,
                                ts->tile.width, ts->tile.height);
                q.size = ts->tile;
                Affine at;
                at.tx = col * tile_.width;
                // The file's first row gets the largest y: of 10 rows with 32 high tiles, row 0
                // sits at 288 and row 9 at 0.
                at.ty = (rows_ - 1 - row) * tile_.height;
                // The cell's offset applies first, then the node's transform, so the tiles move,
                // scale and turn with the map.
                q.world = at.then(world);
                r.backend().drawQuad(q);
            }
        }
    }
}

}  // namespace eng
