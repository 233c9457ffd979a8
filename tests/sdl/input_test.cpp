// The SDL2 back end's keys and game controllers: the keys the game knows reach the director
// as moves (the others do not), F11 and Alt+Enter switch full screen without a move, and a
// game controller (SDL's virtual joystick: no machine here has a real one) is opened when it
// is plugged in, makes the same moves with its buttons and stick, and is closed when pulled out.
#include <SDL.h>

#include <vector>

#include "SdlFixture.h"

using namespace eng;

namespace {

struct Moves : Layer {
    static Moves* create() {
        auto* l = new Moves;
        l->autorelease();
        l->setKeyEnabled(true);
        return l;
    }
    bool onNav(Nav n) override {
        seen.push_back(n);
        return true;
    }
    std::vector<Nav> seen;
};

class InputTest : public SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        if (!started) return;
        Scene* s = Scene::create();
        moves = Moves::create();
        s->addChild(moves);
        Director::get().runWithScene(s);
        Pump();
    }
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (virtualIndex >= 0) SDL_JoystickDetachVirtual(virtualIndex);
        SdlFixture::TearDown();
    }
    void Key_Down(SDL_Keycode k, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Pump() {
        backend.pumpEvents();
        Director::get().mainLoop(1.0f / 60);
    }
    // A virtual joystick laid out as a game controller, plugged in; false where SDL cannot.
    bool Plug_In_Pad() {
        // SDL hands a pad's buttons only to a window that has the keyboard's focus; a hidden
        // test window never gets it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        virtualIndex = SDL_JoystickAttachVirtualEx(&desc);
        if (virtualIndex < 0) return false;
        joystick = SDL_JoystickOpen(virtualIndex);
        return joystick != nullptr;
    }
    void Pad_Button(SDL_GameControllerButton b, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0), 0) << SDL_GetError();
        Pump();
    }
    void Pad_Axis(SDL_GameControllerAxis a, Sint16 v) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, a, v), 0) << SDL_GetError();
        Pump();
    }
    Moves* moves = nullptr;
    SDL_Joystick* joystick = nullptr;
    int virtualIndex = -1;
};

}  // namespace

TEST_F(InputTest, TheGamesKeysBecomeMovesAndOthersDoNot) {
    if (!started) GTEST_SKIP();
    Key_Down(SDLK_UP);
    Key_Down(SDLK_DOWN);
    Key_Down(SDLK_LEFT);
    Key_Down(SDLK_RIGHT);
    Key_Down(SDLK_RETURN);
    Key_Down(SDLK_KP_ENTER);
    Key_Down(SDLK_SPACE);
    Key_Down(SDLK_ESCAPE);
    Key_Down(SDLK_a);
    Key_Down(SDLK_F5);
    Key_Down(SDLK_RETURN, KMOD_NONE, 1);  // a held Enter does not press again
    Key_Down(SDLK_RIGHT, KMOD_NONE, 1);   // a held arrow goes on
    Pump();
    EXPECT_EQ(moves->seen, (std::vector<Nav>{Nav::Up, Nav::Down, Nav::Left, Nav::Right, Nav::Pick, Nav::Pick, Nav::Pick,
                                             Nav::Back, Nav::Right}));
}

TEST_F(InputTest, F11AndAltEnterSwitchFullScreenAndAreNoMoves) {
    if (!started) GTEST_SKIP();
    const Size frame = backend.windowSize();
    Key_Down(SDLK_F11);
    Pump();
    const bool full = backend.isFullscreen();
    if (!full) GTEST_SKIP() << "this video driver has no full screen";
    Key_Down(SDLK_RETURN, KMOD_LALT);
    Pump();
    EXPECT_FALSE(backend.isFullscreen());
    Key_Down(SDLK_KP_ENTER, KMOD_RALT);
    Pump();
    EXPECT_TRUE(backend.isFullscreen());
    Key_Down(SDLK_F11);
    Pump();
    EXPECT_FALSE(backend.isFullscreen());
    EXPECT_TRUE(moves->seen.empty()) << "the game never saw those keys";
    EXPECT_EQ(backend.windowSize(), frame) << "the game's frame stays as it was laid out";
    EXPECT_EQ(backend.windowedSize(), Size(kW, kH));
}

TEST_F(InputTest, AGameControllerPluggedInMakesMovesAndGoesWhenPulledOut) {
    if (!started) GTEST_SKIP();
    if (!Plug_In_Pad()) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    Pump();
    Pump();
    ASSERT_EQ(backend.openControllers(), 1) << "opened as a game controller when plugged in";
    EXPECT_EQ(Director::get().padCount(), 1);

    for (SDL_GameControllerButton b : {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                       SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_X}) {
        Pad_Button(b, true);
        Pad_Button(b, false);
    }
    EXPECT_EQ(moves->seen, (std::vector<Nav>{Nav::Up, Nav::Pick, Nav::Back, Nav::Back}));
    moves->seen.clear();
    // The stick: right past half way, then down (SDL counts its y downwards).
    Pad_Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    Pad_Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Pad_Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    Pad_Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(moves->seen, (std::vector<Nav>{Nav::Right, Nav::Down}));

    SDL_JoystickClose(joystick);
    joystick = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(virtualIndex), 0);
    virtualIndex = -1;
    Pump();
    Pump();
    EXPECT_EQ(backend.openControllers(), 0);
    EXPECT_EQ(Director::get().padCount(), 0);
}
