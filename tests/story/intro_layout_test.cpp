// The intro's slides as comic pages: each panel shows a frame (the opaque part of its
// picture) where the slide stops it, and within a slide no later frame covers an earlier one,
// so no caption is hidden; every burst caption lies on its own panel's frame; every frame
// slides in from wholly off the screen. A panel that fills the screen turns the page.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "Harness.h"
#include "common/AllState.h"
#include "meta/HelloWorld.h"
#include "meta/Meta_Links.h"
#include "meta/Story_Links.h"
#include "raster/Png.h"

namespace {

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Within(const Box& o, float slack) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
    bool Fills_Screen() const { return x0 <= 0 && y0 <= 0 && x1 >= 800 && y1 >= 480; }
};

std::ostream& operator<<(std::ostream& o, const Box& b) {
    return o << "(" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1 << ")";
}

// The opaque part of a picture, in its corner coordinates (origin lower left, y up).
Box Opaque_Part(const std::string& image) {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    EXPECT_TRUE(art::readPngRgba8(std::string(LM_RESOURCES_DIR) + "/" + image, w, h, px)) << image;
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[(size_t(y) * w + x) * 4 + 3] > 128) {
                b.x0 = std::min(b.x0, float(x));
                b.x1 = std::max(b.x1, float(x + 1));
                b.y0 = std::min(b.y0, float(h - y - 1));
                b.y1 = std::max(b.y1, float(h - y));
            }
    return b;
}

// Where the opaque part of a sprite's picture is on the screen (window 800 x 480: design units).
Box On_Screen(const eng::Sprite* s, const std::map<std::string, Box>& parts) {
    const Box& b = parts.at(s->imagePath());
    const eng::Vec2 a = s->convertToWorldSpace({b.x0, b.y0}), c = s->convertToWorldSpace({b.x1, b.y1});
    return {a.x, a.y, c.x, c.y};
}

struct Seen {
    std::string image;
    Box start, end;                      // the frame where the panel was made and where it rests
    std::vector<std::pair<std::string, Box>> bursts;
};

}  // namespace

TEST(IntroLayout, NoPanelCoversAnotherPanelsCaptionAndEveryPanelSlidesInFromOffTheScreen) {
    ALL_State_Reset();
    Story_Install_Links();
    testkit::BootOptions o;
    o.resources = LM_RESOURCES_DIR;
    o.strictAssets = true;
    o.firstScene = [] { return HelloWorld::scene(); };
    std::unique_ptr<testkit::Harness> h(new testkit::Harness(o));  // the first panels wait at their start
    HelloWorld* title = HelloWorld::Get_HelloWorld_This();
    ASSERT_TRUE(title && title->CG_Node);

    std::map<std::string, Box> parts;
    auto part = [&](const std::string& image) -> const Box& {
        if (!parts.count(image)) parts[image] = Opaque_Part(image);
        return parts[image];
    };
    std::map<int, std::vector<Seen>> slides;  // slide -> panels in drawing order
    for (int frame = 0; frame < 60 * 40 && title->CG_Node; ++frame) {
        std::vector<Seen>& slide = slides[title->CG_Page];
        const std::vector<eng::Node*>& panels = title->CG_Node->getChildren();
        for (size_t i = 0; i < panels.size(); ++i) {
            auto* s = static_cast<eng::Sprite*>(panels[i]);
            part(s->imagePath());
            if (slide.size() <= i) slide.push_back({s->imagePath(), On_Screen(s, parts), {}, {}});
            slide[i].end = On_Screen(s, parts);
            slide[i].bursts.clear();
            for (eng::Node* c : s->getChildren()) {
                auto* b = static_cast<eng::Sprite*>(c);
                part(b->imagePath());
                slide[i].bursts.push_back({b->imagePath(), On_Screen(b, parts)});
            }
        }
        h->step();
    }
    ASSERT_EQ(title->CG_Node, nullptr) << "the intro ended";
    ASSERT_EQ(slides.size(), 4u);

    const Box screen{0, 0, 800, 480};
    int bursts = 0;
    for (const auto& [page, panels] : slides) {
        for (size_t j = 0; j < panels.size(); ++j) {
            const Seen& p = panels[j];
            SCOPED_TRACE("slide " + std::to_string(page) + ", " + p.image);
            EXPECT_FALSE(p.start.Overlaps(screen)) << "starts at " << p.start;
            for (const auto& [image, at] : p.bursts) {
                ++bursts;
                EXPECT_TRUE(at.Within(p.end, 6)) << image << " at " << at << " off its frame " << p.end;
            }
            if (p.end.Fills_Screen()) break;  // a new page: nothing of the slide is read after it
            for (size_t i = 0; i < j; ++i) {
                EXPECT_FALSE(p.end.Overlaps(panels[i].end)) << "covers " << panels[i].image << " " << panels[i].end;
                for (const auto& [image, at] : panels[i].bursts) EXPECT_FALSE(p.end.Overlaps(at)) << "covers " << image;
            }
        }
    }
    EXPECT_EQ(bursts, 4) << "the four burst captions were seen";
}
