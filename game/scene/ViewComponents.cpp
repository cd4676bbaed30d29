/*
 * Registers component types under the strings by which templates can name them, so it has to run
 * before such a template is built.
 */
#include "game/scene/ViewComponents.h"

#include "game/scene/FxCoinProxy.h"
#include "game/scene/FxEarnProxy.h"
#include "game/scene/IceMachineAnimCallback.h"

#include "engine/scene/Template.h"

void RegisterViewComponents() {
  eng::ComponentRegistry& registry = eng::ComponentRegistry::instance();
  registry.add<IceMachineAnimCallback>("IceMachineAnimCallback");
  registry.add<FxEarnProxy>("FxEarnProxy");
  registry.add<FxCoinProxy>("FxCoinProxy");
}
