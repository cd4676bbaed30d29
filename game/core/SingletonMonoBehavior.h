// Singleton bases for managers that are components on a scene object: they find or make their object on
// first use.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <string>

// A manager that is a component on a scene object. A second component of the same type removes itself.
template <class T>
class SingletonMonoBehavior : public eng::Component {
public:
  static T& Instance() {
    if (!_Instance.alive()) {
      _Instance = eng::WeakRef<T>(eng::Scene::main().template findFirstOfType<T>(true));
      if (!_Instance.alive()) {
        eng::GameObject& go = eng::Scene::main().create(std::string(eng::shortTypeName<T>()));
        _Instance = eng::WeakRef<T>(&go.template addComponent<T>());
      }
    }
    return *_Instance.get();
  }

  static bool HasInstance() { return _Instance.alive(); }

protected:
  void onCreate() override {
    if (!_Instance.alive()) _Instance = eng::WeakRef<T>(eng::Scene::main().template findFirstOfType<T>(true));
    if (_Instance.get() != static_cast<T*>(this)) {
      eng::log::warning("has instance destory " + std::string(eng::shortTypeName<T>()));
      eng::GameObject::destroy(gameObject());
    }
  }

private:
  static inline eng::WeakRef<T> _Instance;
};

// Kept for completeness of the framework: nothing in the game derives from it.
template <class T>
class MonoSingleton : public eng::Component {
public:
  static T& instance() {
    if (!m_Instance.alive()) {
      m_Instance = eng::WeakRef<T>(eng::Scene::main().template findFirstOfType<T>(true));
      if (!m_Instance.alive()) {
        eng::GameObject& go = eng::Scene::main().create("Singleton of " + std::string(eng::fullTypeName<T>()));
        T& component = go.template addComponent<T>();
        m_Instance = eng::WeakRef<T>(&component);
        component.Init();
      }
    }
    return *m_Instance.get();
  }

  virtual void Init() {}

protected:
  void onCreate() override {
    if (!m_Instance.alive()) m_Instance = eng::WeakRef<T>(static_cast<T*>(this));
  }
  void onQuit() override { m_Instance = {}; }

private:
  static inline eng::WeakRef<T> m_Instance;
};
