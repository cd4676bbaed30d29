// The child objects each template of the factory scene must hold. A view checks the copy it is built on
// (each missing path is logged once per template for the run); the data check checks every template the
// scene loads by name.
#pragma once

#include "game/core/Singleton.h"
#include "game/data/DataCheck.h"

#include "engine/scene/GameObject.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

// What a template at Prefab/<folder>/<name> lacks, one text each ("no child \"IceRoot\"", "\"Floors\" has
// 3 children, 10 are needed"). A template the scene does not know of lacks nothing.
std::vector<std::string> MissingChildPaths(const eng::GameObject& root, std::string_view folder,
                                           std::string_view name);

// The child paths the scene's code looks up in the template at Prefab/<folder>/<name>.
std::vector<std::string_view> RequiredChildPaths(std::string_view folder, std::string_view name);

// Every template the scene loads that exists under the asset root, checked; tables must be loaded first
// (the factory templates are named by the map table).
std::vector<DataProblem> CheckSceneTemplates();

class SceneTemplateCheck : public Singleton<SceneTemplateCheck> {
public:
  // Logs what the copy's template lacks, the first time a copy of that template is built on.
  void CheckBuilt(const eng::GameObject& copy, std::string_view folder, std::string_view name);

private:
  friend class Singleton<SceneTemplateCheck>;
  SceneTemplateCheck() = default;
  std::set<std::string, std::less<>> checked;
};
