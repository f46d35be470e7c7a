#pragma once

#include "platform/base/log.h"
#include "platform/scene/world.h"

// The lighter relatives of `MonoSingleton`.

/// A component of which the app has one, which a scene must hold.
template <class T>
class PrefabSingleton : public Component
{
public:
    /// Null, with an error line, when no scene holds one.
    static Ref<T> Instance()
    {
        Ref<T>& instance = State<Statics>().sInstance;
        if (!instance)
            instance = FindObjectOfType<T>();
        if (!instance)
            Log::Error("No Instance");
        return instance;
    }

private:
    struct Statics
    {
        Ref<T> sInstance;
    };
};

/// A component that is made on demand and belongs to no scene object, so none of its hooks is ever called.
template <class T>
class ActivatorSingleton : public Component
{
public:
    static Ref<T> Instance()
    {
        Ref<T>& instance = State<Statics>().sInstance;
        if (!instance)
            instance = New<T>();
        return instance;
    }

private:
    struct Statics
    {
        Ref<T> sInstance;
    };
};

/// A plain object that is made on demand.
template <class T>
class Singleton : public Object
{
public:
    static Ref<T> instance()
    {
        Ref<T>& held = State<Statics>().m_instance;
        if (!held)
        {
            held = New<T>();
            held->Init();
        }
        return held;
    }

    /// The next request makes a new one.
    static void Release() { State<Statics>().m_instance = nullptr; }

    virtual void Init() {}
    virtual void Dispose() = 0;

private:
    struct Statics
    {
        Ref<T> m_instance;
    };
};
