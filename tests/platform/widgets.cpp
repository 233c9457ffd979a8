// Labels, progress bars, colour layers, particles and tile maps.
#include <gtest/gtest.h>

#include "Harness.h"
#include "TempDir.h"

using namespace eng;

namespace {

// Tests the widgets that are drawn from text, numbers or small files: labels, progress bars,
// colour layers, particle emitters and tile maps. The fixture writes the pictures they need to a
// temporary folder and runs an empty scene in steps of 0.1 s, which the particle counts below rely
// on. A test builds its widget, mostly from a file it writes first, then checks the widget's own
// state and, after a step, what the back end drew.
struct WidgetTest : ::testing::Test {
    WidgetTest() {
        res.writePng("Back/Bar.png", 200, 20);
        res.writePng("Editor/Spark.png", 8, 8);
        res.writePng("TMX/tiles.png", 64, 32);
        testkit::BootOptions o;
        o.resources = res.path();
        o.strictAssets = true;
        o.frame = 0.1f;
        h = std::make_unique<testkit::Harness>(o);
        Director::get().runWithScene(Scene::create());
    }
    testkit::TempDir res;
    std::unique_ptr<testkit::Harness> h;
};

TEST_F(WidgetTest, LabelSizeComesFromTheBoxOrTheBackEndsMeasure) {
    Label* line = Label::create("Score", "Arial", 20);
    // Asks the back end itself instead of expecting fixed numbers, since the size of a text
    // depends on who measures it. The empty last argument means no box.
    Size measured = Director::get().backend()->measureText("Score", "Arial", 20, {});
    EXPECT_EQ(line->getContentSize(), measured);
    EXPECT_GT(measured.width, 0);
    Label* boxed = Label::create("a long text that wraps", "Arial", 20, {120, 90}, HAlign::Center);
    EXPECT_EQ(boxed->getContentSize(), Size(120, 90));
    // Only a difference matters: the version has to change with the text, by whatever amount.
    unsigned v = line->version();
    line->setString("Score 100");
    EXPECT_NE(line->version(), v);
    EXPECT_GT(line->getContentSize().width, measured.width);
    h->scene()->addChild(line);
    h->step();
    EXPECT_EQ(h->backend().textsLastFrame, 1);
}

// The midpoint is the share of the bar's size that the visible part grows from; the rate says how
// much each axis follows the percentage, 0 leaving that side full. For a 200 x 20 bar at 25
// percent with midpoint x = 1 and rate x = 1, the width is 50 and the left edge (200 - 50) x 1 =
// 150.
struct BarCase {
    Vec2 midpoint, rate;
    float percent;
    Rect visible;
};

TEST_F(WidgetTest, ProgressBarShowsThePercentageFromItsMidpoint) {
    const BarCase cases[] = {
        {{0, 0.5f}, {1, 0}, 25, Rect(0, 0, 50, 20)},     // grows rightwards
        {{1, 0.5f}, {1, 0}, 25, Rect(150, 0, 50, 20)},   // grows leftwards
        {{0.5f, 0}, {1, 0}, 50, Rect(50, 0, 100, 20)},   // from the middle
        {{0, 0}, {0, 1}, 50, Rect(0, 0, 200, 10)},       // upwards
        {{0, 0.5f}, {1, 0}, 150, Rect(0, 0, 200, 20)},   // clamped to 100
        {{0, 0.5f}, {1, 0}, 0, Rect(0, 0, 0, 20)},
    };
    for (const BarCase& c : cases) {
        // A new bar for each case, so no setting carries over from the one before.
        ProgressBar* bar = ProgressBar::create(Sprite::create("Back/Bar.png"));
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        Rect r = bar->visibleRect();
        EXPECT_FLOAT_EQ(r.origin.x, c.visible.origin.x) << c.percent;
        EXPECT_FLOAT_EQ(r.origin.y, c.visible.origin.y) << c.percent;
        EXPECT_FLOAT_EQ(r.size.width, c.visible.size.width) << c.percent;
        EXPECT_FLOAT_EQ(r.size.height, c.visible.size.height) << c.percent;
    }
    ProgressBar* bar = ProgressBar::create(Sprite::create("Back/Bar.png"));
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
}

TEST_F(WidgetTest, ColourLayerTakesItsColourAndOpacity) {
    LayerColor* dim = LayerColor::create({125, 125, 125, 125}, 2000, 2000);
    EXPECT_EQ(dim->getOpacity(), 125);
    EXPECT_EQ(dim->getColor(), (Color3{125, 125, 125}));
    EXPECT_EQ(dim->getContentSize(), Size(2000, 2000));
    EXPECT_FALSE(dim->isTouchEnabled());
}

TEST_F(WidgetTest, ParticlesEmitAtTheirRateAndLeaveWhenFinished) {
    // With lifeVar 0 every particle lives exactly 1 s, and 20 a second for 0.5 s makes 10, far
    // below the cap of 100. The counts below are therefore exact in spite of the random
    // directions.
    res.write("Editor/Burst.plist",
              "<particles texture=\"Editor/Spark.png\" max=\"100\" rate=\"20\" duration=\"0.5\" life=\"1\""
              " lifeVar=\"0\" speed=\"10\" angle=\"90\" angleVar=\"180\" startSize=\"8\" endSize=\"2\""
              " startColor=\"255,255,255,255\" endColor=\"255,0,0,0\" blend=\"additive\"/>");
    ParticleSystem* p = ParticleSystem::create("Editor/Burst.plist");
    p->setAutoRemoveOnFinish(true);
    h->scene()->addChild(p);
    h->step();  // 0.1 s at 20 a second
    EXPECT_EQ(p->particleCount(), 2);
    // Now at 0.6 s: emission ended at 0.5 s, but no particle has reached its 1 s, so all ten are
    // still there.
    h->step(5);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->particleCount(), 10);
    EXPECT_GT(h->backend().quadsLastFrame, 0);
    // Now at 1.8 s. The last particle was born by 0.5 s and died by 1.5 s, so the emitter has
    // removed itself.
    h->step(12);
    EXPECT_TRUE(h->byType("ParticleSystem").empty()) << "gone once the last particle died";
}

// Numbers too large for the emitter (found by the particle file's fuzz harness: a cap of 3e61
// became an infinite float, then an int it cannot be) are capped or read as the default.
TEST_F(WidgetTest, OutsizedNumbersInAParticleFileAreCapped) {
    // In 0.1 s the rate yields 20000 x 0.1 = 2000 particles unless the cap is lower. The first
    // number exceeds a float's range of about 3.4e38 and gives the default cap of 50; 1e30 fits a
    // float and is only capped; a negative cap allows none.
    const struct {
        const char* max;
        int emitted;  // after 0.1 s at a rate of 20 000 a second
    } cases[] = {{"3333333333333333333333333333333333333333333333333333333333336", 50},
                 {"1e30", 2000},
                 {"-1e30", 0},
                 {"2000000000000", 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max);
        // The same file name is rewritten for each case, so create() has to read the file afresh
        // each time. The variance, life and speed are beyond a float's range too and must not
        // disturb the count.
        res.write("Editor/Huge.plist", std::string("<particles texture=\"Editor/Spark.png\" max=\"") + c.max +
                                           "\" rate=\"20000\" rateVar=\"1e300\" life=\"1e39\" speed=\"-1e39\"/>");
        ParticleSystem* p = ParticleSystem::create("Editor/Huge.plist");
        h->scene()->addChild(p);
        h->step();
        EXPECT_EQ(p->particleCount(), c.emitted);
        p->removeFromParent();
    }
}

TEST_F(WidgetTest, AMissingParticleFileGivesAnEmptyFinishedEmitter) {
    ParticleSystem* p = ParticleSystem::create("Editor/None.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->isActive());
    h->scene()->addChild(p);
    h->step(3);
    EXPECT_EQ(p->particleCount(), 0);
    // Reported once, not again in each of the three steps.
    EXPECT_EQ(h->missingAssets(), std::vector<std::string>{"Editor/None.plist"});
}

TEST_F(WidgetTest, TileMapReadsCsvLayersTopRowFirst) {
    // The map is 3 x 2 tiles of 32 x 16, so 96 x 32 in all. The 64 x 32 picture holds four tiles,
    // numbered from firstgid 1 to 4; 0 marks an empty cell.
    res.write("TMX/map.tmx",
              "<map orientation=\"orthogonal\" width=\"3\" height=\"2\" tilewidth=\"32\" tileheight=\"16\">\n"
              " <tileset firstgid=\"1\" tilewidth=\"32\" tileheight=\"16\" columns=\"2\"><image source=\"tiles.png\"/></tileset>\n"
              " <layer width=\"3\" height=\"2\"><data encoding=\"csv\">\n1,2,0,\n3,4,1\n</data></layer>\n"
              "</map>\n");
    TileMap* m = TileMap::create("TMX/map.tmx");
    EXPECT_EQ(m->columns(), 3);
    EXPECT_EQ(m->rows(), 2);
    EXPECT_EQ(m->layerCount(), 1);
    EXPECT_EQ(m->getContentSize(), Size(96, 32));
    // The arguments are layer, column and row, with row 0 at the top: column 1 of "1,2,0" is 2,
    // and column 0 of "3,4,1" is 3. A cell outside the map reads as empty.
    EXPECT_EQ(m->tileAt(0, 1, 0), 2);
    EXPECT_EQ(m->tileAt(0, 0, 1), 3);
    EXPECT_EQ(m->tileAt(0, 9, 9), 0);
    h->scene()->addChild(m);
    h->step();
    // Six cells, one of them empty, give five quads.
    EXPECT_EQ(h->backend().quadsLastFrame, 5);
}

TEST_F(WidgetTest, MalformedTileMapsAreRefusedWhole) {
    // In turn: an orientation other than orthogonal, one value for two cells, an encoding other
    // than csv, a negative width, tiles of zero width, and text that breaks off.
    const char* bad[] = {
        "<map orientation=\"isometric\" width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"/>",
        "<map width=\"2\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"><tileset firstgid=\"1\"><image source=\"tiles.png\"/></tileset>"
        "<layer width=\"2\" height=\"1\"><data encoding=\"csv\">1</data></layer></map>",
        "<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"><tileset firstgid=\"1\"><image source=\"tiles.png\"/></tileset>"
        "<layer width=\"1\" height=\"1\"><data encoding=\"base64\">AAAA</data></layer></map>",
        "<map width=\"-4\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"/>",
        "<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"><tileset firstgid=\"1\" tilewidth=\"0\">"
        "<image source=\"tiles.png\"/></tileset><layer width=\"1\" height=\"1\"><data encoding=\"csv\">1</data></layer></map>",
        "<map width=\"1\" height=",
    };
    for (const char* text : bad) {
        res.write("TMX/bad.tmx", text);
        TileMap* m = TileMap::create("TMX/bad.tmx");
        ASSERT_NE(m, nullptr);
        // Nothing of a bad map is kept, not even the size that some of these files state
        // correctly.
        EXPECT_EQ(m->layerCount(), 0) << text;
        EXPECT_EQ(m->getContentSize(), Size(0, 0)) << text;
    }
    EXPECT_FALSE(h->missingAssets().empty());
}

}  // namespace
