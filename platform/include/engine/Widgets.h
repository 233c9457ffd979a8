// Text labels, progress bars, particle systems and tile maps.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace eng {

// A string in a named font ("Arial") and point size, wrapped in a fixed box (zero box size:
// one line as wide as it needs) with horizontal alignment. The back end rasterises it, and
// re-renders only when the text, font, size, box or alignment change.
class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& font, float size,
                         Size box = {}, HAlign align = HAlign::Left);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& fontName() const { return font_; }
    float fontSize() const { return fontSize_; }
    Size box() const { return box_; }
    HAlign alignment() const { return align_; }
    unsigned version() const { return version_; }  // bumps on every change (back-end cache key)
    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;
    const char* typeName() const override { return "Label"; }
    ~Label() override;

protected:
    Label() = default;

private:
    std::string text_, font_;
    float fontSize_ = 12;
    Size box_;
    HAlign align_ = HAlign::Left;
    unsigned version_ = 0;
};

// Shows a part of a sprite as a bar. `midpoint` is where the bar grows from (0..1 in each
// axis), `barChangeRate` which axes change (1,0 horizontal), `percentage` 0..100.
class ProgressBar : public Node {
public:
    static ProgressBar* create(Sprite* sprite);
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    void setPercentage(float p);
    float getPercentage() const { return percent_; }
    Vec2 getMidpoint() const { return midpoint_; }
    Vec2 getBarChangeRate() const { return rate_; }
    Sprite* sprite() const { return sprite_.get(); }
    Rect visibleRect() const;  // the part of the sprite's frame shown, in frame pixels (origin lower left)
    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;
    const char* typeName() const override { return "ProgressBar"; }

protected:
    ProgressBar() = default;

private:
    RefPtr<Sprite> sprite_;
    Vec2 midpoint_{0, 0.5f}, rate_{1, 0};
    float percent_ = 0;
};

// A particle emitter read from our own description file (docs/formats.md). It emits from the
// centre of its content size (zero by default: its position).
class ParticleSystem : public Node {
public:
    // A missing or malformed file is reported and gives an empty, finished emitter.
    static ParticleSystem* create(const std::string& descriptionPath);
    void stopSystem();         // no new particles; live ones finish
    bool isActive() const { return active_; }
    int particleCount() const;
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }  // leave the parent once finished and empty
    void update(float dt) override;
    bool updateIsQuiet(float dt) const override;  // its own particles only, unless it may leave
    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;
    void onEnter() override;
    const char* typeName() const override { return "ParticleSystem"; }
    ~ParticleSystem() override;

    struct Config;
    struct State;

protected:
    ParticleSystem() = default;

private:
    std::unique_ptr<State> state_;
    bool active_ = true, autoRemove_ = false;
};

// An orthogonal tile map from a ".tmx" file with CSV-encoded layers. Row 0 is the top row.
class TileMap : public Node {
public:
    // A missing or malformed file is reported and gives an empty map (no layers, zero size).
    static TileMap* create(const std::string& tmxPath);
    int columns() const { return cols_; }
    int rows() const { return rows_; }
    Size tileSize() const { return tile_; }
    int layerCount() const { return static_cast<int>(layers_.size()); }
    int tileAt(int layer, int col, int row) const;  // global tile id, 0 for empty
    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;
    const char* typeName() const override { return "TileMap"; }

protected:
    TileMap() = default;

private:
    struct Tileset { int firstGid = 1; RefPtr<Texture> texture; int columns = 1; Size tile; };
    int cols_ = 0, rows_ = 0;
    Size tile_;
    std::vector<std::vector<int>> layers_;
    std::vector<Tileset> tilesets_;
};

}  // namespace eng
