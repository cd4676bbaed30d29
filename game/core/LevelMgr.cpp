/*
 * Init places the pooled environment object, then passes both stored counters through their
 * setters. These write to the store as well, so a first run saves the default of 1.
 */
#include "game/core/LevelMgr.h"

#include "game/core/ObjectPool.h"

#include "engine/scene/Transform.h"
#include "engine/store/KeyValueStore.h"

LevelInfo::LevelInfo(eng::GameObject* itemGO, eng::Transform* parentTF) : ItemGO(itemGO), IsSucceed(true) {
  if (ItemGO) ItemGO->transform().setParent(parentTF, true);
}

void LevelMgr::Init() {
  m_Start();
  SetLevel(eng::store().getInt(LEVEL, 1));
  SetLogLevel(eng::store().getInt(LOG_LEVEL, 1));
}

void LevelMgr::m_Start() {
  eng::GameObject* env = ObjectPool::Instance().Get("Env", false);
  // Without the object EnvTF stays as it was, null at first, so its users must test it.
  if (!env) return;
  env->transform().setPosition({0.0f, 0.0f, 0.0f});
  env->transform().setRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  EnvTF = &env->transform();
}

void LevelMgr::SetLevel(int value) {
  // Only the upper end wraps: 4 becomes 1, while 0 and negative values are kept.
  m_level = value > MAX_LEVEL ? 1 : value;
  eng::store().setInt(LEVEL, m_level);
}

void LevelMgr::SetLogLevel(int value) {
  m_log_level = value;
  eng::store().setInt(LOG_LEVEL, m_log_level);
}
