// Keys and game controllers through SDL: the keys the game knows become the director's keys,
// F11 and Alt+Enter switch full screen; controllers are opened through SDL's game-controller
// interface as they are plugged in (and at start) and closed when pulled out, their buttons
// and left stick reported as the director's pads (engine/Input.h).
#include "engine/Director.h"
#include "sdl/SdlInternal.h"

namespace eng {

namespace {

bool keyOf(SDL_Keycode k, Key& out) {
    switch (k) {
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = Key::Enter; return true;
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_ESCAPE: out = Key::Escape; return true;
    case SDLK_TAB: out = Key::Tab; return true;
    default: return false;
    }
}

bool buttonOf(Uint8 b, PadButton& out) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = PadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DpadRight; return true;
    default: return false;
    }
}

}  // namespace

void SdlBackend::Impl::keyEvent(const SDL_KeyboardEvent& k) {
    if (k.type != SDL_KEYDOWN || background) return;
    const SDL_Keycode code = k.keysym.sym;
    const bool alt = (k.keysym.mod & KMOD_ALT) != 0;
    if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
        if (!k.repeat) owner->setFullscreen(!owner->isFullscreen());
        return;  // the window's business: the game never sees this Enter
    }
    Key key;
    if (!keyOf(code, key)) {
        if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9))
            Director::get().letterPressed(static_cast<char>(code), (k.keysym.mod & KMOD_CTRL) != 0);
        return;
    }
    Director::get().keyPressed(key, (k.keysym.mod & KMOD_SHIFT) != 0, k.repeat != 0);
}

void SdlBackend::Impl::controllerEvent(const SDL_Event& e) {
    Director& d = Director::get();
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // `which` is the device index here; the pad is known by its instance id from now on.
        SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
        if (!c) break;
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (controllers.count(id)) {
            SDL_GameControllerClose(c);  // already open (SDL reports the pads present at start too)
            break;
        }
        controllers[id] = c;
        d.padAdded(id);
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = controllers.find(e.cdevice.which);
        if (it == controllers.end()) break;
        SDL_GameControllerClose(it->second);
        controllers.erase(it);
        d.padRemoved(e.cdevice.which);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        PadButton b;
        if (background || !controllers.count(e.cbutton.which) || !buttonOf(e.cbutton.button, b)) break;
        d.padButton(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        if (background || !controllers.count(e.caxis.which)) break;
        const float v = e.caxis.value / 32767.0f;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) d.padAxis(e.caxis.which, PadAxis::LeftX, v);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) d.padAxis(e.caxis.which, PadAxis::LeftY, -v);  // SDL's y is down
        break;
    }
    default:
        break;
    }
}

void SdlBackend::Impl::letGoOfControllers() {
    // What was held while the window went away is let go, as a press of the mouse is.
    Director& d = Director::get();
    for (auto& c : controllers) {
        d.padRemoved(c.first);
        d.padAdded(c.first);
    }
}

void SdlBackend::Impl::closeControllers() {
    for (auto& c : controllers) SDL_GameControllerClose(c.second);
    controllers.clear();
    if (controllersUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    controllersUp = false;
}

int SdlBackend::openControllers() const { return static_cast<int>(impl_->controllers.size()); }

}  // namespace eng
