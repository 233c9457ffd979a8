// A small scene made from the engine alone: a lattice of monsters (or coloured tiles before
// the art is generated) that breathe and spin, a title, and a button that plays the button sound. The host shows it until the game's
// own title screen takes its place.
#include <string>

#include "Host.h"

namespace host {
namespace {

using namespace eng;

const Color4 kKinds[7] = {{230, 70, 70, 255},  {250, 170, 40, 255}, {250, 230, 70, 255}, {90, 200, 90, 255},
                          {70, 160, 240, 255}, {160, 90, 230, 255}, {240, 120, 200, 255}};

// A rectangle that plays a sound when pressed and released inside it.
class DemoButton : public Layer {
public:
    static DemoButton* create() {
        DemoButton* b = new DemoButton;
        b->autorelease();
        b->build();
        return b;
    }

    void onTouchesBegan(const std::vector<Touch>& touches) override {
        for (const Touch& t : touches)
            if (inside(t.location)) face_->setOpacity(160);
    }
    void onTouchesEnded(const std::vector<Touch>& touches) override {
        face_->setOpacity(255);
        for (const Touch& t : touches) {
            if (!inside(t.location) || !inside(t.startLocation)) continue;
            audio::playEffect("Music/Sound/button.ogg");
            ++presses_;
            count_->setString("sounds played: " + std::to_string(presses_));
            face_->runAction(Sequence::create(ScaleTo::create(0.08f, 1.1f), ScaleTo::create(0.12f, 1.0f)));
        }
    }

private:
    void build() {
        setTouchEnabled(true);
        face_ = LayerColor::create(Color4{40, 120, 200, 255}, 220, 56);
        face_->setPosition(290, 36);
        addChild(face_);
        Label* caption = Label::create("Play a sound", "Arial", 26);
        caption->setPosition(110, 28);
        face_->addChild(caption);
        count_ = Label::create("sounds played: 0", "Arial", 16);
        count_->setPosition(400, 18);
        count_->setColor(Color3{200, 200, 220});
        addChild(count_);
    }
    bool inside(Vec2 window) const {
        Vec2 p = face_->convertToNodeSpace(window);
        Size s = face_->getContentSize();
        return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
    }

    LayerColor* face_ = nullptr;
    Label* count_ = nullptr;
    int presses_ = 0;
};

}  // namespace

Scene* createDemoScene() {
    Scene* scene = Scene::create();
    const Size win = Director::get().windowSize();
    scene->addChild(LayerColor::create(Color4{18, 22, 48, 255}, win.width, win.height));

    // Everything else in 800 x 480 design units, scaled uniformly and centred.
    Node* stage = Node::create();
    const Vec2 origin = designToWindow(Vec2(0, 0), win);
    stage->setPosition(origin);
    stage->setScale((designToWindow(Vec2(800, 0), win).x - origin.x) / 800);
    scene->addChild(stage);

    // The game's art when it has been generated; plain colours otherwise.
    if (files::exists("Picture/BackGround_1.png")) {
        Sprite* back = Sprite::create("Picture/BackGround_1.png");
        back->setPosition(400, 240);
        back->setOpacity(150);
        stage->addChild(back);
    } else {
        stage->addChild(LayerColor::create(Color4{32, 40, 84, 255}, 800, 480));
    }
    const bool monsters = SpriteFrameCache::get().addSheet("Plist/Monster.plist");
    Label* title = Label::create("Lattice Monsters", "Arial", 44);
    title->setPosition(400, 430);
    title->setColor(Color3{255, 220, 90});
    stage->addChild(title);
    Label* note = Label::create("The engine's demo: the game's own screens come next.", "Arial", 18,
                                Size(520, 0), HAlign::Center);
    note->setPosition(400, 380);
    stage->addChild(note);

    // A 9 x 5 lattice; every piece breathes, every fifth one spins.
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 9; ++col) {
            const int i = row * 9 + col, kind = (col * 3 + row * 5) % 7;
            Node* piece = nullptr;
            if (monsters) {
                piece = Sprite::createWithFrameName("Monster_" + std::to_string(kind + 1) + "_1_1.png");
                piece->setScale(0.85f);
            } else {
                piece = LayerColor::create(kKinds[kind], 40, 40);
                piece->setAnchorPoint(Vec2(0.5f, 0.5f));
            }
            piece->setPosition(400 + (col - 4) * 52.0f, 235 + (row - 2) * 52.0f);
            stage->addChild(piece);
            const float beat = 0.6f + 0.05f * (i % 7), size = piece->getScale();
            piece->runAction(RepeatForever::create(Sequence::create(
                DelayTime::create(0.07f * i), ScaleTo::create(beat, size * 0.8f), ScaleTo::create(beat, size))));
            if (i % 5 == 0) piece->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
        }

    stage->addChild(DemoButton::create());
    audio::playMusic("Music/Music/title.ogg", true);
    return scene;
}

}  // namespace host
