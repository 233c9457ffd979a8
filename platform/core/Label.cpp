// Text labels: the back end measures and renders; the label keeps the text and its style.
#include "engine/Director.h"
#include "engine/Widgets.h"

namespace eng {

namespace {
// Keeps a label's content size in step with its text and turns each draw into a text command.
// Creation and every text change go through the same measuring, where a positive box side replaces
// the measured one: box {200, 0} gives width 200 and the measured height. Without a back end,
// sides the box leaves open come from an empty Size.
Size measure(const std::string& text, const std::string& font, float size, Size box) {
    Backend* b = Director::get().backend();
    Size m = b ? b->measureText(text, font, size, box) : Size{};
    if (box.width > 0) m.width = box.width;
    if (box.height > 0) m.height = box.height;
    return m;
}
}  // namespace

Label* Label::create(const std::string& text, const std::string& font, float size, Size box, HAlign align) {
    Label* l = new Label;
    l->autorelease();
    l->setAnchorPoint({0.5f, 0.5f});
    l->text_ = text;
    l->font_ = font;
    l->fontSize_ = size;
    l->box_ = box;
    l->align_ = align;
    l->setContentSize(measure(text, font, size, box));
    return l;
}

Label::~Label() {
    // Draw commands use this address as their key, and a later label may be allocated at the same
    // one.
    if (Backend* b = Director::get().backend()) b->forgetText(this);
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    // Together with the unchanged key, the new number marks the text as different.
    ++version_;
    setContentSize(measure(text_, font_, fontSize_, box_));
}

void Label::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (text_.empty() || opacity == 0) return;
    TextCommand t;
    t.key = this;
    t.version = version_;
    t.text = text_;
    t.font = font_;
    t.fontSize = fontSize_;
    t.box = box_;
    t.align = align_;
    t.world = world;
    t.anchor = getAnchorPoint();
    Color3 c = getColor();
    t.tint = Color4{c.r, c.g, c.b, opacity};
    r.backend().drawText(t);
}

}  // namespace eng
