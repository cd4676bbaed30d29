// The plain singleton base: a manager created on first use that lives for the whole run. Managers that live
// on a scene object derive from the bases in SingletonMonoBehavior.h.
#pragma once

#include <memory>

class ISingleton {
public:
  // Forgets every plain singleton, newest first, so that what runs next starts from nothing: the next test,
  // or the game starting again on an imported save.
  static void ResetAll();

protected:
  static void RegisterReset(void (*reset)());
};

template <class T>
class Singleton : public ISingleton {
public:
  static T& Instance() {
    if (!_instance) {
      _instance = std::unique_ptr<T>(new T());
      RegisterReset(&Reset);
    }
    return *_instance;
  }
  // False before the first Instance() and again once the instance is being destroyed.
  static bool HasInstance() { return _instance != nullptr; }

protected:
  Singleton() = default;

private:
  static void Reset() { _instance.reset(); }
  static inline std::unique_ptr<T> _instance;
};
