/*
 * Keeps keyed records for one scene object: objects to follow, transform values, widget depth and
 * size, and colours, next to a dictionary of free tags. Each kind of record has its own map behind
 * an accessor that puts in the default entry on first use, so saves and lookups go through the
 * accessor and not the bare map. A save makes or overwrites a record, while a restore looks one up
 * and changes nothing when it is absent. Following works by key: the methods only move the current
 * key about, and the frame update looks it up and copies that object's world position.
 */
#include "core/objects/game_object_adapter.h"

#include "core/required.h"
#include "platform/reflect/registry.h"
#include "platform/ui/widget.h"

#include <cmath>

namespace
{
/// Made when missing.
template <class Record>
Record& EntryOf(OrderedMap<Ref<Record>>& records, std::string_view key)
{
    // This is a reference to the slot in the map, so the assignment below stores the new record
    // there and later calls with the same key get the same one.
    Ref<Record>& record = records[key];
    if (!record)
        record = New<Record>();
    return *record;
}

// The values are relative to the parent, so restoring them after a change of parent gives the same
// local pose but possibly another place in the world.
void TakeSnapshot(GameObjectAdapter::TF& snapshot, const Transform& transform)
{
    snapshot.m_localPostion = transform.LocalPosition();
    snapshot.m_localScale = transform.LocalScale();
    snapshot.m_localEulerAngles = transform.LocalEulerAngles();
}

void DescribeRecords(Registry& types)
{
    using T = GameObjectAdapter;
    types.Class<T::UserObject>("GameObjectAdapter.UserObject")
        .Constructor<>()
        .Field("m_object", &T::UserObject::m_object)
        .Field("m_scale", &T::UserObject::m_scale)
        .Field("m_rotation", &T::UserObject::m_rotation)
        .Field("m_info", &T::UserObject::m_info);
    types.Class<T::TF>("GameObjectAdapter.TF")
        .Constructor<>()
        .Field("m_localPostion", &T::TF::m_localPostion)
        .Field("m_localScale", &T::TF::m_localScale)
        .Field("m_localEulerAngles", &T::TF::m_localEulerAngles);
    types.Class<T::UW>("GameObjectAdapter.UW")
        .Constructor<>()
        .Field("m_depth", &T::UW::m_depth)
        .Field("m_size", &T::UW::m_size);
    types.Class<T::ColorGroup>("GameObjectAdapter.ColorGroup")
        .Constructor<>()
        .Field("m_color1", &T::ColorGroup::m_color1);
}
} // namespace

void GameObjectAdapter::Describe(Registry& types)
{
    DescribeRecords(types);

    using T = GameObjectAdapter;
    types.Class<T, Component>("GameObjectAdapter")
        .Constant("s_defaultUserObjectKey", s_defaultUserObjectKey)
        .Constant("s_defaultTransformKey", s_defaultTransformKey)
        .Constant("s_defaultUIWidgetKey", s_defaultUIWidgetKey)
        .Constant("s_defaultColorGroupKey", s_defaultColorGroupKey)
        .Field("m_followUserObject", &T::m_followUserObject)
        .Internal("m_objectDictionary", &T::m_objectDictionary)
        .Internal("m_userObjectDic", &T::m_userObjectDic)

        .Method("GetObjectDictionary", &T::GetObjectDictionary)
        .Method("AddNewObject", &T::AddNewObject)
        .Method("GetIntObject", &T::GetIntObject)
        .Method("GetFloatObject", &T::GetFloatObject)
        .Method("GetStringTag", &T::GetStringTag)
        .Method("GetBoolTag", &T::GetBoolTag)

        .Method("GetUserObjectStruct", &T::GetUserObjectStruct)
        .Method("FollowDefaultUserObject", &T::FollowDefaultUserObject)
        .Method("FollowUserObject", &T::FollowUserObject)
        .Method("SetFollowDefaultKey", &T::SetFollowDefaultKey)
        .Method("PauseUserObject", &T::PauseUserObject)
        .Method("ContinueUserObject", &T::ContinueUserObject)
        .Method("StopUserObject", &T::StopUserObject)
        .Method("AddUserObject",
                [](T& self, const Ref<SceneObject>& go, const std::optional<std::string>& key) {
                    // The object is tested first, so the key is only required when there is
                    // something to add. Without an object the answer is false whatever the key is.
                    return go && self.AddUserObject(go, Required(key, "The key"));
                })
        .Method("RemoveOneUserObject", &T::RemoveOneUserObject)
        .Property("UserObjectGameObjectDicKey", &T::UserObjectGameObjectDicKey, &T::SetUserObjectGameObjectDicKey)
        .Property("DefaultUserObject", &T::DefaultUserObject, &T::SetDefaultUserObject)
        .Property("DefaultUserObjectScale", &T::DefaultUserObjectScale, &T::SetDefaultUserObjectScale)
        .Property("DefaultUserObjectRotation", &T::DefaultUserObjectRotation, &T::SetDefaultUserObjectRotation)
        .Property("DefaultUserObjectInfo", &T::DefaultUserObjectInfo, &T::SetDefaultUserObjectInfo)

        .Method("GetTFStruct", &T::GetTFStruct)
        .Method("SaveLocalPostion", &T::SaveLocalPostion)
        .Method("SaveScale", &T::SaveScale)
        .Method("SaveEulerAngles", &T::SaveEulerAngles)
        .Method("SaveCurrentLocalPostion", &T::SaveCurrentLocalPostion)
        .Method("SaveCurrentLocalScale", &T::SaveCurrentLocalScale)
        .Method("SaveCurrentLocalEulerAngles", &T::SaveCurrentLocalEulerAngles)
        .Method("SaveTransform", &T::SaveTransform)
        .Method("SaveCurrentTransform", &T::SaveCurrentTransform)
        .Method("RestoreSaveTransform", &T::RestoreSaveTransform)
        .Property("DefaultLocalPostion", &T::DefaultLocalPostion, &T::SetDefaultLocalPostion)
        .Property("DefaultLocalScale", &T::DefaultLocalScale, &T::SetDefaultLocalScale)
        .Property("DefaultLocalRotation", &T::DefaultLocalRotation, &T::SetDefaultLocalRotation)

        .Method("GetUWidgetStruct", &T::GetUWidgetStruct)
        .Method("SaveDepth", &T::SaveDepth)
        .Method("SaveCurrentDepth", &T::SaveCurrentDepth)
        .Method("RestoreSaveDepth", &T::RestoreSaveDepth)
        .Property("DefaultUWDepth", &T::DefaultUWDepth, &T::SetDefaultUWDepth)
        .Property("DefaultUWSize", &T::DefaultUWSize, &T::SetDefaultUWSize)

        .Method("GetColorGroupStruct", &T::GetColorGroupStruct)
        .Method("SaveColorGroup", Overload<Color, std::string_view>(&T::SaveColorGroup))
        .Method("SaveColorGroup", Overload<std::string_view>(&T::SaveColorGroup))
        .Method("RestoreColorGroup", &T::RestoreColorGroup)
        .Property("DefaultColorGroup", &T::DefaultColorGroup, &T::SetDefaultColorGroup);
}

TagMap& GameObjectAdapter::GetObjectDictionary()
{
    // The field is null until the first call, so tags are read and written through this getter.
    if (!m_objectDictionary)
        m_objectDictionary = New<TagMap>();
    return *m_objectDictionary;
}

// To a script 3 and 3.0 are the same number, whichever subtype it kept; only a fraction is no integer.
int GameObjectAdapter::GetIntObject(const Variant& key)
{
    const Variant value = GetObjectDictionary().Get(key);
    if (const double* number = value.Get<double>())
    {
        // 3.0 and -3.0 pass, 2.5 throws. NaN differs even from itself, so it throws as well.
        if (*number != std::trunc(*number))
            throw TypeError(fmt::format("The tag holds {}, which is not an integer", *number));
        return ToInt(*number);
    }
    // Reached for an integer, for an absent key, which gives 0, and for another type, on which
    // `GetObject` throws. The detour through double lets one conversion serve both subtypes, and a
    // double holds every 32-bit integer exactly.
    return ToInt(static_cast<double>(GetObject<std::int64_t>(key).value_or(0)));
}

float GameObjectAdapter::GetFloatObject(const Variant& key)
{
    // `GetObject<double>` would refuse a stored integer with a `TypeError`, so integers are
    // converted here first: a tag of 3 reads as 3.0. An absent key gives 0.
    const Variant value = GetObjectDictionary().Get(key);
    if (const std::int64_t* number = value.Get<std::int64_t>())
        return static_cast<float>(*number);
    return static_cast<float>(GetObject<double>(key).value_or(0));
}

auto GameObjectAdapter::GetUserObjectDic() -> Records<UserObject>&
{
    // Tests whether the map was ever made, not whether it is empty. Entries of this kind can be
    // removed, and a test for emptiness would bring the default one back after its removal.
    if (!m_userObjectDic)
        EntryOf(m_userObjectDic.emplace(), s_defaultUserObjectKey);
    return *m_userObjectDic;
}

auto GameObjectAdapter::GetUserObjectStruct(std::string_view key) -> Ref<UserObject>
{
    return GetUserObjectDic().ValueOf(key);
}

auto GameObjectAdapter::DefaultUser() -> Ref<UserObject>
{
    const Ref<UserObject> entry = GetUserObjectStruct(s_defaultUserObjectKey);
    // The default getters and setters dereference this result without a check, so it must never be
    // null.
    return entry ? entry : New<UserObject>();
}

void GameObjectAdapter::FollowDefaultUserObject(const Ref<SceneObject>& go, const std::string& info, bool scale,
                                                bool rotation)
{
    // Goes through the virtual method, so an override of `FollowUserObject` receives these calls
    // too.
    FollowUserObject(go, s_defaultUserObjectKey, info, scale, rotation);
}

void GameObjectAdapter::FollowUserObject(const Ref<SceneObject>& go, const std::optional<std::string>& dicKey,
                                         const std::string& info, bool scale, bool rotation)
{
    // Without a key the present target stays as it was.
    if (!dicKey)
        return;

    // Both keys change together, so that a later `ContinueUserObject` cannot switch back to an
    // earlier target. `m_followUserObject` is not touched: the object moves only if that flag is
    // set separately.
    m_userObjectDicKey = m_userObjectDicLastKey = *dicKey;
    UserObject& entry = EntryOf(GetUserObjectDic(), *dicKey);
    entry.m_object = go;
    entry.m_scale = scale;
    entry.m_rotation = rotation;
    entry.m_info = info;
}

void GameObjectAdapter::SetFollowDefaultKey()
{
    // Selects the default entry without changing what it holds, unlike `FollowDefaultUserObject`,
    // which overwrites it.
    m_userObjectDicKey = m_userObjectDicLastKey = s_defaultUserObjectKey;
}

void GameObjectAdapter::PauseUserObject()
{
    // `std::exchange` empties the current key and hands back the old one. With "A" current, the
    // key to continue with becomes "A" and the frame update looks up the empty key.
    m_userObjectDicLastKey = std::exchange(m_userObjectDicKey, "");
}

void GameObjectAdapter::ContinueUserObject()
{
    m_userObjectDicKey = m_userObjectDicLastKey;
}

void GameObjectAdapter::StopUserObject(bool clear)
{
    // Both keys must go, or `ContinueUserObject` would resume the old target. Clearing drops the
    // map itself, so the next access builds a new one with a fresh default entry that has no
    // object.
    m_userObjectDicKey = m_userObjectDicLastKey = "";
    if (clear)
        m_userObjectDic.reset();
}

bool GameObjectAdapter::AddUserObject(const Ref<SceneObject>& go, std::string_view key)
{
    if (!go)
        return false;
    // Only the object is replaced: an existing entry keeps its flags and info. The current key
    // stays too, so adding an object does not start following it.
    EntryOf(GetUserObjectDic(), key).m_object = go;
    return true;
}

void GameObjectAdapter::RemoveOneUserObject(std::string_view key)
{
    // The current key is left alone even if it names this entry. The frame update then finds
    // nothing and the object stays where it is.
    GetUserObjectDic().Erase(key);
}

void GameObjectAdapter::SuperUserObjectUpdate()
{
    if (!m_followUserObject)
        return;
    // The entry is looked up anew each frame, so a replaced object takes effect on the next one.
    // The position is copied without an offset, and a missing entry or object means no move.
    if (const Ref<UserObject> entry = GetUserObjectStruct(m_userObjectDicKey); entry && entry->m_object)
        GetTransform().SetPosition(entry->m_object->GetTransform().Position());
}

auto GameObjectAdapter::Transforms() -> Records<TF>&
{
    // Any first use, even a lookup or a save under another key, records the default pose as it is
    // at that moment. Code that needs the starting pose must therefore call in here before it
    // moves the object.
    if (m_transformDic.empty())
    {
        const Transform& own = GetTransform();
        // Fills the map directly, since going through `Transforms` while it is still empty would
        // recurse without end.
        TakeSnapshot(EntryOf(m_transformDic, s_defaultTransformKey), own);
    }
    return m_transformDic;
}

void GameObjectAdapter::SaveLocalPostion(Vector3 pos, std::string_view key)
{
    // Under a new key only the position is set, and the rest keeps what a new `TF` starts with,
    // such as a scale of 1. A later restore applies those values too.
    if (!key.empty())
        EntryOf(Transforms(), key).m_localPostion = pos;
}

void GameObjectAdapter::SaveScale(Vector3 scale, std::string_view key)
{
    if (!key.empty())
        EntryOf(Transforms(), key).m_localScale = scale;
}

void GameObjectAdapter::SaveEulerAngles(Vector3 eulerAngles, std::string_view key)
{
    if (!key.empty())
        EntryOf(Transforms(), key).m_localEulerAngles = eulerAngles;
}

void GameObjectAdapter::SaveTransform(Transform& tf, std::string_view key)
{
    // `tf` may belong to another object, yet the default entry made on first use still describes
    // this one.
    if (!key.empty())
        TakeSnapshot(EntryOf(Transforms(), key), tf);
}

void GameObjectAdapter::RestoreSaveTransform(const Ref<Transform>& tf, std::string_view key)
{
    // No save accepts an empty key, so looking one up finds nothing and the target is left alone.
    const Ref<TF> snapshot = GetTFStruct(key);
    if (!snapshot)
        return;

    Transform& target = tf ? *tf : GetTransform();
    target.SetLocalPosition(snapshot->m_localPostion);
    target.SetLocalScale(snapshot->m_localScale);
    target.SetLocalEulerAngles(snapshot->m_localEulerAngles);
}

auto GameObjectAdapter::Widgets() -> Records<UW>&
{
    if (m_UIWidgetDic.empty())
    {
        const Ref<Widget> widget = GetComponent<Widget>();
        UW& snapshot = EntryOf(m_UIWidgetDic, s_defaultUIWidgetKey);
        // The entry is made even without a widget, because `DefaultUWDepth` and `DefaultUWSize`
        // dereference it without a check.
        snapshot.m_depth = widget ? widget->Depth() : 0;
        snapshot.m_size = widget ? widget->Size() : Vector2();
    }
    return m_UIWidgetDic;
}

void GameObjectAdapter::SaveDepth(int depth, std::string_view key)
{
    // The size of the record is not updated here, so under a new key it stays at its initial
    // value.
    if (!key.empty())
        EntryOf(Widgets(), key).m_depth = depth;
}

void GameObjectAdapter::SaveCurrentDepth(std::string_view key)
{
    if (const Ref<Widget> widget = GetComponent<Widget>())
        SaveDepth(widget->Depth(), key);
}

void GameObjectAdapter::RestoreSaveDepth(std::string_view key)
{
    // Only the depth is put back; the recorded size is not applied. If this is the first use of
    // widget snapshots, the lookup records the present depth as the default, so restoring the
    // default then changes nothing.
    if (const Ref<Widget> widget = GetComponent<Widget>())
        if (const Ref<UW> snapshot = GetUWidgetStruct(key))
            widget->SetDepth(snapshot->m_depth);
}

auto GameObjectAdapter::Colors() -> Records<ColorGroup>&
{
    if (m_colorGroupDic.empty())
    {
        const Ref<Widget> widget = GetComponent<Widget>();
        // White stands in when there is no widget, so that `DefaultColorGroup` has an entry to
        // read.
        EntryOf(m_colorGroupDic, s_defaultColorGroupKey).m_color1 = widget ? widget->GetColor() : Color::White;
    }
    return m_colorGroupDic;
}

void GameObjectAdapter::SaveColorGroup(Color color, std::string_view key)
{
    // `Colors` runs before the colour is written. On a red widget, a first save of blue under "b"
    // leaves red in the default entry and blue in "b".
    if (!key.empty())
        EntryOf(Colors(), key).m_color1 = color;
}

void GameObjectAdapter::SaveColorGroup(std::string_view key)
{
    // Without a widget there is no colour to read, so nothing is saved and an earlier record under
    // the key remains.
    if (const Ref<Widget> widget = GetComponent<Widget>())
        SaveColorGroup(widget->GetColor(), key);
}

void GameObjectAdapter::RestoreColorGroup(std::string_view key)
{
    if (const Ref<Widget> widget = GetComponent<Widget>())
        if (const Ref<ColorGroup> snapshot = GetColorGroupStruct(key))
            widget->SetColor(snapshot->m_color1);
}
