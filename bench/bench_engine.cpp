// One frame step of a scene of 500, 2,000 and 8,000 sprites, each running actions, on the
// headless back end: timers, action stepping, the drawing walk and the pool drain. The three
// sizes show how the step grows with the sprite count (it should grow in proportion).
#include <benchmark/benchmark.h>

#include "Harness.h"
#include "TempDir.h"

using namespace eng;

namespace {

void BM_FrameStepSprites(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    testkit::TempDir res;
    res.writePng("Plist/Fight.png", 512, 512);
    res.write("Plist/Fight.plist",
              "<sheet texture=\"Fight.png\"><frame name=\"Monster_1.png\" x=\"0\" y=\"0\" w=\"60\" h=\"60\"/></sheet>");
    testkit::BootOptions o;
    o.resources = res.path();
    testkit::Harness h(o);
    SpriteFrameCache::get().addSheet("Plist/Fight.plist");
    Scene* scene = Scene::create();
    Director::get().runWithScene(scene);
    Node* board = Node::create();
    scene->addChild(board);
    for (int i = 0; i < sprites; ++i) {
        Sprite* s = Sprite::createWithFrameName("Monster_1.png");
        s->setPosition(static_cast<float>(i % 50) * 16, static_cast<float>(i / 50) * 12);
        board->addChild(s, i % 3);
        // The board's kind of work: an idle pulse for ever, and a move with an end callback.
        s->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.4f, 1.1f), ScaleTo::create(0.4f, 1.0f))));
        s->runAction(Sequence::create(MoveBy::create(1000.0f, {30, 0}), CallFunc::create([](Node*) {})));
    }
    h.step();  // every action starts stepping
    for (auto _ : state) Director::get().mainLoop(1.0f / 60);
    state.counters["quads"] = h.backend().quadsLastFrame;
}

}  // namespace

BENCHMARK(BM_FrameStepSprites)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
