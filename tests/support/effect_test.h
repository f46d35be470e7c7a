#pragma once

#include "platform/reflect/json_records.h"
#include "platform/tween/tween_player.h"
#include "support/ui_test.h"

/// For components that act on their settings when they are created.
class EffectTest : public UiTest
{
protected:
    Ref<SceneObject> AddObject(Vector2 position = {}, std::string name = "Object") const
    {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name), root->GetTransform());
        object->GetTransform().SetLocalPosition({position, 0});
        return object;
    }

    /// Adds a component with its fields set as a scene would set them.
    template <class T>
    static Ref<T> Add(SceneObject& object, std::string_view fields = "{}")
    {
        object.SetActive(false);
        const Ref<T> component = object.AddComponent<T>();
        JsonReader(JsonReader::UnknownKeys::Refuse).ReadInto(Json::Parse(fields), *component);
        object.SetActive(true);
        return component;
    }

    static Vector2 PlaceOf(const Ref<Component>& component) { return component->GetTransform().LocalPosition(); }

    /// A handler for an event that wants an answer.
    static auto Counting(int& calls, bool answer = false)
    {
        return [&calls, answer](const auto&) { return ++calls, answer; };
    }

    /// Destroys the effect's object, and expects no tween of the object, its transform or `others` to be left.
    void ExpectNothingOutlives(const Ref<Component>& effect, std::vector<Ref<Object>> others = {})
    {
        others.insert(others.end(), {Ref<Object>(effect->Owner()), Ref<Object>(effect->GetTransform())});
        const auto tweens = [&] {
            std::size_t count = 0;
            for (const Ref<Object>& key : others)
                count += State<TweenPlayer>().Index().Find(key).size();
            return count;
        };
        EXPECT_TRUE(tweens() > 0 || effect->HasPendingCall()) << "It is not in the middle of anything.";

        Destroy(effect->Owner());
        Step(2);
        EXPECT_EQ(tweens(), 0);
        EXPECT_FALSE(effect->HasPendingCall());
        StepSeconds(10);
    }
};
