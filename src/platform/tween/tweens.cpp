/*
 * Starts tweens on callbacks or on described members, and ends them by key. Each value tween here
 * goes through `StartValue`, which hands a getter and a setter to the one `TweenPlayer`; tweens of
 * a member first wrap it in a `Member`, which reads and writes through reflection, and then get
 * the object as their target. That target is what `Kill` and `Complete` can find them by in the
 * player's index.
 */
#include "platform/tween/tweens.h"

#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween_player.h"
#include "platform/tween/value_tween.h"

#include <fmt/core.h>

namespace
{
/// A described field or property of one object.
template <class T>
class Member
{
public:
    static bool Exists(const Object& object, std::string_view name)
    {
        // Types are compared by address, so the member must be exactly a `T`: an integer `alpha`
        // does not count as a float. It must also be writable, by a setter or directly in memory.
        const MemberInfo* info = TypeOf(object).Find(name);
        return info && info->type == &ValueTypeOf<T> && (info->set || (info->address && !info->readOnly));
    }

    // `info` may be null at first, but then `Exists` fails too and the constructor throws, so the
    // operators need no check.
    Member(Object& object, std::string_view name) : object(object), info(TypeOf(object).Find(name))
    {
        object.RequireAlive();
        if (!Exists(object, name))
            throw ArgumentError(fmt::format("{} has no {} that a tween can change.", TypeOf(object).name, name));
    }

    T operator()() const
    {
        // The value is copied out while `frame` lives, as the pointer from `Read` may lead into
        // it.
        ValueFrame frame;
        return *static_cast<const T*>(info->Read(object.Get(), frame));
    }

    void operator()(T value) const { info->Write(object.Get(), &value); }

private:
    Ref<Object> object;
    const MemberInfo* info;
};

template <class T>
Tween& StartValue(Callback<T()> get, Callback<void(T)> set, T to, float seconds)
{
    if (!get || !set)
        throw ArgumentError("A value tween needs a getter and a setter.");
    return State<TweenPlayer>().Start<ValueTween<T>>(CallbackAccess<T>{std::move(get), std::move(set)}, to, seconds);
}

template <class T>
Tween& StartMember(Object& target, std::string_view name, T to, float seconds)
{
    // One accessor serves as both callbacks: called with nothing it reads, called with a value it
    // writes.
    const Member<T> member(target, name);
    return StartValue<T>(member, member, to, seconds).SetTarget(target);
}

int ForEachMatch(const Variant& key, void (Tween::*action)())
{
    // Handles that are empty by their turn are skipped and not counted: three found with one empty
    // answer 2.
    int count = 0;
    for (const Ref<Tween>& tween : State<TweenPlayer>().Index().Find(key))
        if (tween)
        {
            ++count;
            (*tween.*action)();
        }
    return count;
}
} // namespace

Tween& Tweens::Value(Callback<float()> get, Callback<void(float)> set, float to, float seconds)
{
    return StartValue(std::move(get), std::move(set), to, seconds);
}

Tween& Tweens::Value(Callback<Vector3()> get, Callback<void(Vector3)> set, Vector3 to, float seconds)
{
    return StartValue(std::move(get), std::move(set), to, seconds);
}

Tween& Tweens::Value(Callback<Color()> get, Callback<void(Color)> set, Color to, float seconds)
{
    return StartValue(std::move(get), std::move(set), to, seconds);
}

Tween& Tweens::Tint(Object& target, Color to, float seconds)
{
    return StartMember(target, "color", to, seconds);
}

Tween& Tweens::Fade(Object& target, float to, float seconds)
{
    // An `alpha` that is read-only or no float also leads to `FadeColor`.
    return Member<float>::Exists(target, "alpha") ? StartMember(target, "alpha", to, seconds)
                                                  : FadeColor(target, to, seconds);
}

Tween& Tweens::FadeColor(Object& target, float to, float seconds)
{
    const Member<Color> color(target, "color");
    // The colour is read afresh at each write, so a `Tint` that runs meanwhile keeps its red,
    // green and blue, and only the alpha is replaced.
    const auto set = [color](float alpha) {
        Color faded = color();
        faded.a = alpha;
        color(faded);
    };
    // `T` is spelled out because it cannot be deduced from lambdas.
    return StartValue<float>([color] { return color().a; }, set, to, seconds).SetTarget(target);
}

TweenSequence& Tweens::Sequence()
{
    return State<TweenPlayer>().Start<TweenSequence>();
}

int Tweens::Kill(const Variant& key)
{
    return ForEachMatch(key, &Tween::Kill);
}

int Tweens::Complete(const Variant& key)
{
    return ForEachMatch(key, &Tween::Complete);
}

void Tweens::Describe(Registry& types)
{
    // A function pointer carries no default arguments, so each `Defaults` repeats the one in the
    // header for the function just before it; change both together. `Overload` picks one function
    // of a name by its parameters.
    types.Statics("Tweens")
        .Static("Value", StartValue<float>)
        .Static("Value", StartValue<Vector3>)
        .Static("Value", StartValue<Color>)
        .Static("Tint", Tint)
        .Static("Fade", Fade)
        .Static("FadeColor", FadeColor)
        .Static("Move", Move)
        .Static("LocalMove", LocalMove)
        .Static("LocalMoveX", LocalMoveX)
        .Static("LocalMoveY", LocalMoveY)
        .Static("Scale", Overload<Transform&, Vector3, float>(Scale))
        .Static("Scale", Overload<Transform&, float, float>(Scale))
        .Static("Rotate", Rotate)
        .Defaults(RotateMode::Fast)
        .Static("LocalRotate", LocalRotate)
        .Defaults(RotateMode::Fast)
        .Static("BlendableLocalRotateBy", BlendableLocalRotateBy)
        .Defaults(RotateMode::Fast)
        .Static("Jump", Jump)
        .Defaults(false)
        .Static("LocalJump", LocalJump)
        .Defaults(false)
        .Static("Path", Path)
        .Static("LocalPath", LocalPath)
        .Static("Sequence", Sequence)
        .Static("Kill", Overload<const Variant&>(Kill))
        .Static("Complete", Overload<const Variant&>(Complete));
}
