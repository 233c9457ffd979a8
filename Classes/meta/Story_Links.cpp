#include "meta/Story_Links.h"

#include "common/Asset_Helpers.h"
#include "common/Ui_Helpers.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Links.h"
#include "level_data/XML_Speak_Load.h"
#include "meta/C_Help_Layer.h"
#include "meta/HelloWorld.h"
#include "meta/Meta_Links.h"

namespace {
// The help layer of the scene `root`, or null: a layer left over from another scene is never
// shown in this one.
C_Help_Layer* Help_In(eng::Node* root) {
    C_Help_Layer* help = C_Help_Layer::Get_Help_This();
    return help && root && help->getParent() == root ? help : nullptr;
}
}  // namespace

void Story_Install_Links() {
    Meta_Links::Intro_Start = [] {
        HelloWorld* title = HelloWorld::Get_HelloWorld_This();
        if (!title || !title->CG_BTN_Node) return;
        common::Button(title->CG_BTN_Node, common::File_Sprite("CG/CG_BTN.png"), {730, 30}, 0,
                       [](eng::MenuItem* s) {
                          if (HelloWorld* t = HelloWorld::Get_HelloWorld_This()) t->CG_BTN_JumpOut(s);
                      })
            ->setCancel(true);  // Escape skips the story
        title->CG_Init(1);
    };
    Meta_Links::Help_Show = [] {
        HelloWorld* title = HelloWorld::Get_HelloWorld_This();
        C_Help_Layer* help = Help_In(title ? title->getParent() : nullptr);
        if (!help) return false;
        help->Help_Show();
        return true;
    };
    Fight_Links::Help_Layer = []() -> eng::Layer* { return C_Help_Layer::create(); };
    Fight_Links::Help_Show = [](bool fromPause) {
        C_Help_Layer* help = Help_In(C_Fight_Scene::Get_FightScene_Scene());
        if (!help) return false;
        help->IsFrom_Pause = fromPause;
        help->Help_Show();
        return true;
    };
    Fight_Links::Story_Show = [](int dialogue) {
        C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
        if (!overlay) return false;
        ALL_XML_Speak.XML_Speaker_Load(dialogue);
        // A dialogue missing from the file is skipped rather than shown as empty bubbles.
        if (ALL_XML_Speak.Get_V_Size() == 0) return false;
        overlay->Speak_Line = 0;
        overlay->Speak_Show();
        return true;
    };
}
