#pragma once

#include "core/objects/tag_map.h"
#include "platform/base/errors.h"
#include "platform/base/maps.h"
#include "platform/scene/scene_object.h"

#include <optional>

/// Keeps tags and named snapshots of its object's state, and can make the object follow another.
///
/// Each kind of snapshot has a default entry, which is taken when that kind is first used rather than at creation.
/// Nothing is saved or restored under an empty key.
class GameObjectAdapter : public Component
{
public:
    static void Describe(Registry& types);

    static constexpr char s_defaultUserObjectKey[] = "DefaultUserObject";
    static constexpr char s_defaultTransformKey[] = "DefaultTransform";
    static constexpr char s_defaultUIWidgetKey[] = "DefaultUIWidget";
    static constexpr char s_defaultColorGroupKey[] = "DefaultColorGroup";

    struct UserObject final : Object
    {
        Ref<SceneObject> m_object;
        bool m_scale = false, m_rotation = false; ///< Only kept for others to read: following just moves.
        std::string m_info;
    };

    struct TF final : Object
    {
        Vector3 m_localPostion;
        Vector3 m_localScale{1};
        Vector3 m_localEulerAngles;
    };

    struct UW final : Object
    {
        int m_depth = 0;
        Vector2 m_size;
    };

    struct ColorGroup final : Object
    {
        Color m_color1 = Color::White;
    };

    // Tags.

    TagMap& GetObjectDictionary();
    void AddNewObject(const Variant& key, const Variant& go) { GetObjectDictionary().Set(key, go); }

    /// `T` is one of the types that a `Variant` holds. Nothing for an absent key; `TypeError` for another type.
    template <class T>
    std::optional<T> GetObject(const Variant& key)
    {
        const Variant value = GetObjectDictionary().Get(key);
        if (value.IsNull())
            return std::nullopt;
        if (!value.Get<T>())
            throw TypeError("The tag holds a value of another type");
        return *value.Get<T>();
    }

    int GetIntObject(const Variant& key);
    float GetFloatObject(const Variant& key);
    std::optional<std::string> GetStringTag(const Variant& key) { return GetObject<std::string>(key); }
    bool GetBoolTag(const Variant& key) { return GetObject<bool>(key).value_or(false); }

    // User objects.

    virtual Ref<UserObject> GetUserObjectStruct(std::string_view key);
    virtual void FollowDefaultUserObject(const Ref<SceneObject>& go, const std::string& info = {}, bool scale = false,
                                         bool rotation = false);
    virtual void FollowUserObject(const Ref<SceneObject>& go, const std::optional<std::string>& dicKey,
                                  const std::string& info = {}, bool scale = false, bool rotation = false);
    virtual void PauseUserObject();
    virtual void ContinueUserObject();

    /// Nothing is left to continue with. `clear` also forgets every user object.
    virtual void StopUserObject(bool clear);

    /// False for a missing object.
    virtual bool AddUserObject(const Ref<SceneObject>& go, std::string_view key);
    virtual void RemoveOneUserObject(std::string_view key);
    void SetFollowDefaultKey();

    const std::string& UserObjectGameObjectDicKey() const { return m_userObjectDicKey; }
    void SetUserObjectGameObjectDicKey(std::string key) { m_userObjectDicKey = std::move(key); }

    /// Once the default entry has been removed, the getters give empty values and the setters do nothing.
    Ref<SceneObject> DefaultUserObject() { return DefaultUser()->m_object; }
    bool DefaultUserObjectScale() { return DefaultUser()->m_scale; }
    bool DefaultUserObjectRotation() { return DefaultUser()->m_rotation; }
    std::string DefaultUserObjectInfo() { return DefaultUser()->m_info; }
    void SetDefaultUserObject(const Ref<SceneObject>& value) { DefaultUser()->m_object = value; }
    void SetDefaultUserObjectScale(bool value) { DefaultUser()->m_scale = value; }
    void SetDefaultUserObjectRotation(bool value) { DefaultUser()->m_rotation = value; }
    void SetDefaultUserObjectInfo(std::string value) { DefaultUser()->m_info = std::move(value); }

    // Transform snapshots, of local values.

    Ref<TF> GetTFStruct(std::string_view key) { return Transforms().ValueOf(key); }
    void SaveLocalPostion(Vector3 pos, std::string_view key);
    void SaveScale(Vector3 scale, std::string_view key);
    void SaveEulerAngles(Vector3 eulerAngles, std::string_view key);
    void SaveCurrentLocalPostion(std::string_view key) { SaveLocalPostion(GetTransform().LocalPosition(), key); }
    void SaveCurrentLocalScale(std::string_view key) { SaveScale(GetTransform().LocalScale(), key); }
    void SaveCurrentLocalEulerAngles(std::string_view key) { SaveEulerAngles(GetTransform().LocalEulerAngles(), key); }
    void SaveTransform(Transform& tf, std::string_view key);
    void SaveCurrentTransform(std::string_view key) { SaveTransform(GetTransform(), key); }

    /// Without `tf`, onto its own transform.
    void RestoreSaveTransform(const Ref<Transform>& tf, std::string_view key);

    Vector3 DefaultLocalPostion() { return GetTFStruct(s_defaultTransformKey)->m_localPostion; }
    Vector3 DefaultLocalScale() { return GetTFStruct(s_defaultTransformKey)->m_localScale; }
    Vector3 DefaultLocalRotation() { return GetTFStruct(s_defaultTransformKey)->m_localEulerAngles; }
    void SetDefaultLocalPostion(Vector3 value) { SaveLocalPostion(value, s_defaultTransformKey); }
    void SetDefaultLocalScale(Vector3 value) { SaveScale(value, s_defaultTransformKey); }
    void SetDefaultLocalRotation(Vector3 value) { SaveEulerAngles(value, s_defaultTransformKey); }

    // Widget snapshots.

    Ref<UW> GetUWidgetStruct(std::string_view key) { return Widgets().ValueOf(key); }
    void SaveDepth(int depth, std::string_view key);
    void SaveCurrentDepth(std::string_view key);
    void RestoreSaveDepth(std::string_view key);

    int DefaultUWDepth() { return GetUWidgetStruct(s_defaultUIWidgetKey)->m_depth; }
    Vector2 DefaultUWSize() { return GetUWidgetStruct(s_defaultUIWidgetKey)->m_size; }
    void SetDefaultUWDepth(int value) { SaveDepth(value, s_defaultUIWidgetKey); }
    void SetDefaultUWSize(Vector2 value) { GetUWidgetStruct(s_defaultUIWidgetKey)->m_size = value; }

    // Colour snapshots.

    Ref<ColorGroup> GetColorGroupStruct(std::string_view key) { return Colors().ValueOf(key); }
    void SaveColorGroup(Color color, std::string_view key);
    void SaveColorGroup(std::string_view key);
    void RestoreColorGroup(std::string_view key);

    Color DefaultColorGroup() { return GetColorGroupStruct(s_defaultColorGroupKey)->m_color1; }
    void SetDefaultColorGroup(Color value) { SaveColorGroup(value, s_defaultColorGroupKey); }

    /// Each frame, the object takes the world position of the current user object.
    bool m_followUserObject = false;

protected:
    template <class Record>
    using Records = OrderedMap<Ref<Record>>;

    virtual void SuperAwake() {}
    virtual void SuperStart() {}
    virtual void SuperUpdate() { SuperUserObjectUpdate(); }
    virtual Records<UserObject>& GetUserObjectDic();
    virtual void SuperUserObjectUpdate();

private:
    void OnCreate() override { SuperAwake(); }
    void OnFirstFrame() override { SuperStart(); }
    void OnFrame() override { SuperUpdate(); }

    /// A stand-in that nobody keeps when the entry has been removed.
    Ref<UserObject> DefaultUser();

    Records<TF>& Transforms();
    Records<UW>& Widgets();
    Records<ColorGroup>& Colors();

    Ref<TagMap> m_objectDictionary;
    std::optional<Records<UserObject>> m_userObjectDic;
    std::string m_userObjectDicKey = s_defaultUserObjectKey; ///< Empty while paused or stopped.
    std::string m_userObjectDicLastKey;                      ///< To continue with.

    // Empty until first used; their entries are never removed.
    Records<TF> m_transformDic;
    Records<UW> m_UIWidgetDic;
    Records<ColorGroup> m_colorGroupDic;
};
