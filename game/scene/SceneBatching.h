// The scene's templates have their still meshes merged as they load (static batching): everything but
// what the scene's code looks up, moves or switches on its own.
#pragma once

#include "engine/scene/Template.h"

#include <string_view>

// location as the pool loads it: "<folder>/<name>" under Prefab/ ("Floor/Floor_IceCreamMachine").
void BatchSceneTemplate(const eng::Template& loaded, std::string_view location);
