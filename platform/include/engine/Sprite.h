// Sprites: a textured quad from an image file or from a named sheet frame.
#pragma once
#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace eng {

class Sprite : public Node {
public:
    // A missing file or unknown frame is reported (eng::assets) and gives an empty sprite that
    // keeps the name and draws nothing, so a missing picture never takes the game down.
    static Sprite* create(const std::string& imagePath);
    // The same for a picture shown later: the sprite has its size now, its pixels are decoded
    // on the loader thread (or when it is first drawn, should that come first).
    static Sprite* createLater(const std::string& imagePath);
    static Sprite* createWithFrameName(const std::string& name);
    static Sprite* createWithFrame(const SpriteFrame& frame);
    static Sprite* createEmpty();

    void setFrame(const SpriteFrame& frame);
    bool setFrameName(const std::string& name);  // false when unknown
    void setTexture(Texture* tex);               // the whole image
    void setTextureRect(const Rect& rect);       // a part of the current texture
    Texture* getTexture() const { return tex_.get(); }
    Rect getTextureRect() const { return rect_; }
    const std::string& frameName() const { return frameName_; }  // empty for image sprites
    const std::string& imagePath() const { return imagePath_; }  // empty for frame sprites
    void setBlendMode(BlendMode m) { blend_ = m; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;
    const char* typeName() const override { return "Sprite"; }

protected:
    Sprite();

private:
    RefPtr<Texture> tex_;
    Rect rect_;
    std::string frameName_, imagePath_;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace eng
