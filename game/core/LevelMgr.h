// Places the environment object of the scene and keeps the two level counters (nothing reads them).
#pragma once

#include "game/core/SaveKeys.h"
#include "game/core/Singleton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

#include <map>
#include <memory>
#include <string_view>

// A level piece placed under a parent. Kept for the level framework; the game places none.
class LevelInfo {
public:
  LevelInfo(eng::GameObject* itemGO, eng::Transform* parentTF);
  void SetSucceed(bool b) { IsSucceed = b; }

  eng::GameObject* ItemGO = nullptr;
  bool IsSucceed = false;
};

class LevelMgr : public Singleton<LevelMgr> {
public:
  static constexpr std::string_view LEVEL = SaveKeys::Level;
  static constexpr std::string_view LOG_LEVEL = SaveKeys::LogLevel;
  static constexpr int MAX_LEVEL = 3;

  void Init();
  void m_Start();
  void InitMsg() {}
  void ClearMsg() {}

  int Level() const { return m_level; }
  void SetLevel(int value);  // above MAX_LEVEL wraps to 1; stored
  int LogLevel() const { return m_log_level; }
  void SetLogLevel(int value);
  const LevelInfo* CurLevelInfo() const { return curLevelInfo.get(); }

  eng::Transform* EnvTF = nullptr;

private:
  friend class Singleton<LevelMgr>;
  LevelMgr() = default;
  std::unique_ptr<LevelInfo> curLevelInfo;
  std::map<int, std::shared_ptr<const eng::Template>> levelPrefabDic;
  int m_level = 0;
  int m_log_level = 0;
};
