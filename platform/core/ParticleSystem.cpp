// Particle emitters from our XML description (docs/formats.md). Particles live in the
// emitter's own space. Their randomness comes from the emitter's own generator, never from the
// game's random source, so effects cannot change the game's sequence of draws.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "engine/Director.h"
#include "engine/Services.h"
#include "engine/Widgets.h"
#include "engine/Xml.h"

namespace eng {

// Simulates and draws a cloud of small quads from a parsed description. Creation fills the
// settings with clamped values and loads the texture, and entering the scene schedules the
// per-frame update. Each update ages and moves the live particles, then emits new ones while the
// emitter is active; drawing derives size and colour from a particle's age alone. Once emission
// has ended and the last particle has died, the emitter can remove itself from its parent.
struct ParticleSystem::Config {
    std::string texture;
    int max = 50;
    float rate = 10, duration = -1, life = 1, lifeVar = 0, speed = 50, speedVar = 0;
    float angle = 90, angleVar = 0, gravityX = 0, gravityY = 0, startSize = 16, endSize = 16;
    float posVarX = 0, posVarY = 0;
    Color4 startColor{255, 255, 255, 255}, endColor{255, 255, 255, 0};
    BlendMode blend = BlendMode::Normal;
};

struct ParticleSystem::State {
    struct Particle {
        Vec2 pos, vel;
        float age = 0, life = 1;
    };
    Config cfg;
    RefPtr<Texture> texture;
    std::vector<Particle> live;
    double elapsed = 0, toEmit = 0;
    uint32_t rng = 0x9E3779B9u;

    // The state must never become 0, since xorshift would stay there; a non-zero seed guarantees
    // that. Dividing maps 0 to -1 and 4294967295 to 1. Every emitter starts from the same seed.
    float unit() {  // xorshift32 in [-1, 1]
        rng ^= rng << 13;
        rng ^= rng >> 17;
        rng ^= rng << 5;
        return static_cast<float>(rng) / 2147483647.5f - 1.0f;
    }
};

namespace {
float attr(const TiXmlElement* e, const char* name, float def) {
    double v;
    // A value beyond what a float holds would become infinite: the default instead.
    return e->QueryDoubleAttribute(name, &v) == TIXML_SUCCESS && std::isfinite(v) && std::fabs(v) <= FLT_MAX
               ? static_cast<float>(v)
               : def;
}

// All four numbers are required, so "255,0,0" gives the default. Out-of-range parts are clamped:
// "300,-5,0,255" becomes 255,0,0,255.
Color4 colour(const TiXmlElement* e, const char* name, Color4 def) {
    const char* s = e->Attribute(name);
    int r, g, b, a;
    if (!s || std::sscanf(s, "%d,%d,%d,%d", &r, &g, &b, &a) != 4) return def;
    auto c = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    return Color4{c(r), c(g), c(b), c(a)};
}

// The subtraction is done in int, so fading down works: mix(255, 0, 0.25) is 191.25, rounded to
// 191. Callers keep t from 0 to below 1, which keeps the result within a byte.
uint8_t mix(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

// Caps that keep a hostile or mistyped description from eating the frame.
constexpr int kMaxParticles = 2000;
}  // namespace

ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& path) {
    ParticleSystem* p = new ParticleSystem;
    p->autorelease();
    p->setAnchorPoint({0.5f, 0.5f});
    p->state_ = std::make_unique<State>();
    std::string text;
    TiXmlDocument doc;
    const TiXmlElement* e = nullptr;
    if (files::read(path, text) && xml::parse(doc, text)) {
        e = doc.RootElement();
        if (std::string(e->Value()) != "particles") e = nullptr;
    }
    if (!e) {
        assets::reportMissing(path);
        // The state already exists, so update and draw still work on it. With autoRemove_ set, the
        // first update takes the emitter out of its parent.
        p->active_ = false;  // an empty, finished emitter: nothing to show, nothing breaks
        return p;
    }
    Config& c = p->state_->cfg;
    if (const char* t = e->Attribute("texture")) c.texture = t;
    // Clamped while still a float, so a huge value cannot overflow the conversion to int: 5000
    // becomes 2000.
    c.max = static_cast<int>(std::clamp(attr(e, "max", 50), 0.0f, static_cast<float>(kMaxParticles)));
    c.rate = std::max(0.0f, attr(e, "rate", c.rate));
    c.duration = attr(e, "duration", c.duration);
    // Drawing divides by a particle's life, so it must stay above zero. The variation can pull it
    // down again, which is why update applies the same floor.
    c.life = std::max(0.01f, attr(e, "life", c.life));
    c.lifeVar = attr(e, "lifeVar", c.lifeVar);
    c.speed = attr(e, "speed", c.speed);
    c.speedVar = attr(e, "speedVar", c.speedVar);
    c.angle = attr(e, "angle", c.angle);
    c.angleVar = attr(e, "angleVar", c.angleVar);
    c.gravityX = attr(e, "gravityX", 0);
    c.gravityY = attr(e, "gravityY", 0);
    c.startSize = attr(e, "startSize", c.startSize);
    c.endSize = attr(e, "endSize", c.endSize);
    c.posVarX = attr(e, "posVarX", 0);
    c.posVarY = attr(e, "posVarY", 0);
    c.startColor = colour(e, "startColor", c.startColor);
    c.endColor = colour(e, "endColor", c.endColor);
    const char* blend = e->Attribute("blend");
    c.blend = blend && std::string(blend) == "additive" ? BlendMode::Additive : BlendMode::Normal;
    if (!c.texture.empty()) {
        if (Texture* t = TextureCache::get().add(c.texture)) p->state_->texture = RefPtr<Texture>(t);
    }
    // Emission stops at max, so this one allocation lasts for the emitter's whole life.
    p->state_->live.reserve(c.max);
    return p;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Ends emission only. Particles already in the air live out their time, and update removes the
// emitter after the last one if autoRemove_ is set.
void ParticleSystem::stopSystem() { active_ = false; }

int ParticleSystem::particleCount() const { return static_cast<int>(state_->live.size()); }

void ParticleSystem::update(float dt) {
    State& s = *state_;
    const Config& c = s.cfg;
    // Age and move the live ones; the dead are dropped in place (no allocation).
    size_t w = 0;
    for (size_t i = 0; i < s.live.size(); ++i) {
        State::Particle q = s.live[i];
        q.age += dt;
        if (q.age >= q.life) continue;
        // Velocity changes before position, so this frame's gravity already counts in this frame's
        // move.
        q.vel = q.vel + Vec2(c.gravityX, c.gravityY) * dt;
        q.pos = q.pos + q.vel * dt;
        // w never runs ahead of i, so no unread particle is overwritten, and the survivors keep
        // their order.
        s.live[w++] = q;
    }
    s.live.resize(w);

    // Emission comes after the ageing pass, so a new particle is first drawn at age 0 in its
    // starting place.
    if (active_) {
        s.elapsed += dt;
        // The flag is read again only at the end, so the frame that reaches the duration still
        // emits its share. A negative duration never ends.
        if (c.duration >= 0 && s.elapsed >= c.duration) active_ = false;
        // Fractions carry over between frames: at rate 10 and dt 0.25 the sum is 2.5, so two
        // particles appear and 0.5 waits for the next frame.
        s.toEmit += c.rate * dt;
        Size size = getContentSize();
        while (s.toEmit >= 1 && static_cast<int>(s.live.size()) < c.max) {
            s.toEmit -= 1;
            State::Particle q;
            float a = (c.angle + c.angleVar * s.unit()) * 3.14159265f / 180.0f;
            float v = c.speed + c.speedVar * s.unit();
            q.pos = Vec2(size.width / 2 + c.posVarX * s.unit(), size.height / 2 + c.posVarY * s.unit());
            q.vel = Vec2(std::cos(a) * v, std::sin(a) * v);
            q.life = std::max(0.01f, c.life + c.lifeVar * s.unit());
            s.live.push_back(q);
        }
        if (s.toEmit > 1) s.toEmit = 1;  // a full emitter does not bank particles
    }
    // Kept as the last step because removal may drop the parent's hold on this node. The scheduler
    // retains it until the callback returns.
    if (!active_ && s.live.empty() && autoRemove_) removeFromParent();
}

// An emitter moves only its own particles, with its own random source; the frame it may leave
// its parent in (finished and empty, two frames of room) is a full one.
bool ParticleSystem::updateIsQuiet(float dt) const {
    if (!autoRemove_) return true;
    const State& s = *state_;
    if (active_ && (s.cfg.duration < 0 || s.elapsed + 2.0 * dt < s.cfg.duration)) return true;
    for (const State::Particle& q : s.live)
        if (q.age + 2 * dt < q.life) return true;
    return false;
}

void ParticleSystem::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    const State& s = *state_;
    if (!s.texture || s.live.empty() || opacity == 0) return;
    const Config& c = s.cfg;
    Size ts = s.texture->size();
    QuadCommand q;
    q.texture = s.texture->drawId();
    q.source = Rect(0, 0, ts.width, ts.height);
    q.blend = c.blend;
    for (const State::Particle& p : s.live) {
        float t = p.age / p.life;
        float size = c.startSize + (c.endSize - c.startSize) * t;
        if (size <= 0) continue;
        q.size = Size(size, size);
        Affine local;  // the quad is centred on the particle
        local.tx = p.pos.x - size / 2;
        local.ty = p.pos.y - size / 2;
        q.world = local.then(world);
        uint8_t alpha = mix(c.startColor.a, c.endColor.a, t);
        q.tint = Color4{mix(c.startColor.r, c.endColor.r, t), mix(c.startColor.g, c.endColor.g, t),
                        mix(c.startColor.b, c.endColor.b, t), static_cast<uint8_t>(alpha * opacity / 255)};
        r.backend().drawQuad(q);
    }
}

}  // namespace eng
