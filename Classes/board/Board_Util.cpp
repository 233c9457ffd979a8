#include "Board_Util.h"

#include <cstdio>
#include <cstdlib>

#include "Board_Services.h"
#include "C_Fight_Layer_2.h"
#include "C_Fight_Scene.h"

namespace board {

int Rand() { return static_cast<int>(My_Random()); }

eng::Animate* Frames(const std::vector<std::string>& names, float delay, int loops) {
    std::vector<eng::SpriteFrame> frames;
    frames.reserve(names.size());
    for (const std::string& n : names) {
        if (const eng::SpriteFrame* f = eng::SpriteFrameCache::get().frame(n)) {
            frames.push_back(*f);
        } else {
            eng::assets::reportMissing(n);
            eng::SpriteFrame blank;
            blank.name = n;
            frames.push_back(blank);
        }
    }
    return eng::Animate::create(eng::Animation::create(frames, delay, loops));
}

void Error_Box(const char* text, const char* title) { eng::messageBox(text, title); }

C_Fight_Scene* Scene() { return C_Fight_Scene::Get_FightScene_This(); }
C_Fight_Layer_2* Overlay() { return C_Fight_Layer_2::Get_FightLayer_2_This(); }

}  // namespace board
