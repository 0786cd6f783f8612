#pragma once
// Plain singletons: one object per type, made on the first read of Instance() (thread-safe
// static) and kept for the process. Derive as `class X : public SingletonGeneric<X>`; a class
// with a private constructor befriends SingletonGeneric<X>. Scene-component singletons are
// a different thing (SingletonMono, with the object model).

template <class T>
class SingletonGeneric {
  public:
    /// The one instance, made on first use; owned by the process.
    static T& Instance() {
        static T instance;
        return instance;
    }

  protected:
    SingletonGeneric() = default;
    ~SingletonGeneric() = default;
    SingletonGeneric(const SingletonGeneric&) = delete;
    SingletonGeneric& operator=(const SingletonGeneric&) = delete;
};

/// The same plain singleton under the names the game's classes use.
template <class T>
using JSingleton = SingletonGeneric<T>;
template <class T>
using J_Singleton = SingletonGeneric<T>;
