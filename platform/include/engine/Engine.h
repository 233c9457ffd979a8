// Everything the game uses from the engine.
#pragma once
#include "engine/Actions.h"
#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Types.h"
#include "engine/Widgets.h"
