#pragma once

#include "platform/reflect/type_info.h"
#include "platform/scene/world.h"

/// What every `MonoSingleton` has, whatever its type.
class SingletonComponent : public Component
{
public:
    static void Describe(Registry& types);

    /// Does nothing: `T::Instance()->Startup()` is how a caller says that it only wants `T` to exist.
    void Startup() {}

    /// Run by `DestroySelf`.
    virtual void Dispose() {}

protected:
    SingletonComponent() = default;

    /// Run at creation.
    virtual void Init() {}

    /// Makes the owner a child of "Boot", the object that carries the singletons from scene to scene.
    void MoveUnderBoot();
};

/// A component of which the app has one, made on demand. Twin singletons keep what they share in `Base`.
template <class T, std::derived_from<SingletonComponent> Base = SingletonComponent>
class MonoSingleton : public Base
{
public:
    /// Adopts a `T` that was placed in a scene, or else makes one on an object of its own under "Boot".
    /// Null once it has been destroyed.
    static Ref<T> Instance()
    {
        Statics& statics = State<Statics>();
        if (!statics.mInstance && !statics.applicationIsQuitting)
        {
            statics.mInstance = FindObjectOfType<T>();
            if (!statics.mInstance)
                statics.mInstance = Create();
        }
        return Existing();
    }

    /// The instance if there is one already.
    static Ref<T> Existing()
    {
        const Ref<T>& instance = State<Statics>().mInstance;
        return instance ? instance : nullptr;
    }

    void DestroySelf()
    {
        this->Dispose();
        State<Statics>().mInstance = nullptr;
        Destroy(this->Owner());
    }

protected:
    template <class... Arguments>
    explicit MonoSingleton(Arguments&&... arguments) : Base(std::forward<Arguments>(arguments)...)
    {}

    /// Adds the singleton's own members to the description of `T`.
    template <class Builder>
    static Builder DescribeSingleton(Builder type)
    {
        return type.StaticProperty("Instance", &Instance).Method("DestroySelf", &MonoSingleton::DestroySelf);
    }

    void OnCreate() override
    {
        if (Ref<T>& instance = State<Statics>().mInstance; !instance)
            instance = static_cast<T*>(this);
        this->Owner().SurviveSceneLoads();
        this->Init();
    }

    /// An override that does not call this lets the next request make a new instance.
    void OnDestroy() override { State<Statics>().applicationIsQuitting = true; }

private:
    struct Statics
    {
        Ref<T> mInstance;
        bool applicationIsQuitting = false;
    };

    static Ref<T> Create()
    {
        const Ref<T> instance = SceneObject::Create(std::string(TypeOf<T>().ShortName()))->template AddComponent<T>();
        if (instance) // Its `Init` may have run a script that destroyed it.
            instance->MoveUnderBoot();
        return instance;
    }
};
