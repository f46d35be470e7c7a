#include "platform/reflect/json_records.h"

#include "platform/base/errors.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <numeric>

namespace
{
/// Deeper than any record goes, unless it leads back to itself.
constexpr int MaxDepth = 64;

Json Write(const ValueType& type, void* value, int depth);

Json WriteMembers(const TypeInfo& type, void* self, int depth)
{
    if (depth == MaxDepth)
        throw FormatError(fmt::format("A {} holds itself", type.name));

    Json::Map map;
    type.ForEachMember([&](const MemberInfo& member) {
        ValueFrame frame;
        if (member.saved)
            map[member.name] = Write(*member.type, member.Read(self, frame), depth + 1);
    });
    return map;
}

Json Write(const ValueType& type, void* value, int depth)
{
    const std::size_t count = type.container ? type.container->size(value) : 0;
    const auto item = [&](std::size_t i) { return Write(*type.item, type.container->item(value, i), depth); };

    switch (type.kind)
    {
    case ValueKind::Bool: return *static_cast<bool*>(value);
    case ValueKind::Integer:
    case ValueKind::Enum: return type.Load(value);
    case ValueKind::Float: return *static_cast<float*>(value);
    case ValueKind::Double: return *static_cast<double*>(value);
    case ValueKind::String: return *static_cast<std::string*>(value);
    case ValueKind::Struct: return WriteMembers(TypeOf(*type.described), value, depth);
    case ValueKind::Optional: return count ? item(0) : Json();
    case ValueKind::Object:
    {
        Object* object = static_cast<RefBase*>(value)->Untyped();
        return object ? WriteMembers(TypeOf(*object), object, depth) : Json();
    }
    case ValueKind::List:
    {
        Json::List list;
        for (std::size_t i = 0; i < count; ++i)
            list.push_back(item(i));
        return list;
    }
    case ValueKind::Map:
    {
        Json::Map map;
        for (std::size_t i = 0; i < count; ++i)
            map[type.container->key(value, i)] = item(i);
        return map;
    }
    default: throw TypeError(fmt::format("A {} cannot be written as JSON", NameOf(type)));
    }
}

/// The value of a property, kept until its object closes, so that the setters run in the order described.
class HeldValue
{
public:
    explicit HeldValue(const MemberInfo& member)
        : member(&member),
          storage(new std::max_align_t[(member.type->size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)])
    {
        member.type->construct(storage.get());
    }

    HeldValue(HeldValue&&) noexcept = default;
    HeldValue& operator=(HeldValue&&) = delete;

    ~HeldValue()
    {
        if (storage && member->type->destroy)
            member->type->destroy(storage.get());
    }

    const MemberInfo* member;
    std::unique_ptr<std::max_align_t[]> storage;
};

/// What a person calls the JSON that a value of this type is read from, for "integer expected, got string".
std::string_view Expected(const ValueType& type)
{
    switch (type.kind)
    {
    case ValueKind::Bool: return "boolean";
    case ValueKind::Integer:
    case ValueKind::Enum: return "integer";
    case ValueKind::Float:
    case ValueKind::Double: return "number";
    case ValueKind::String: return "string";
    case ValueKind::List: return "list";
    case ValueKind::Struct:
    case ValueKind::Map: return "object";
    case ValueKind::Object:
        if (TypeOf(*type.described).create)
            return "object";
        throw FormatError(fmt::format("a reference to a {} expected", TypeOf(*type.described).name));
    default: throw FormatError(fmt::format("a {} cannot be read from JSON", NameOf(type)));
    }
}

[[noreturn]] void Mismatch(const ValueType& type, std::string_view got)
{
    throw FormatError(fmt::format("{} expected, got {}", Expected(type), got));
}

void StoreNumber(const ValueType& type, void* value, double number)
{
    if (type.kind == ValueKind::Double)
        *static_cast<double*>(value) = number;
    else if (type.kind != ValueKind::Float)
        Mismatch(type, "number");
    else if (const auto narrowed = static_cast<float>(number); std::isfinite(narrowed))
        *static_cast<float*>(value) = narrowed;
    else
        throw FormatError(fmt::format("{} is too large", number));
}
} // namespace

/// Fills values from the parser's events as they come, keeping a frame for each list or object it is inside.
class JsonReader::Filler final : public JsonEvents
{
public:
    Filler(const JsonReader& reader, const ValueType& type, void* value) : reader(reader), root{&type, value} {}

    Filler(const JsonReader& reader, Object& object, std::initializer_list<std::string_view> reserved)
        : reader(reader), rootObject(&object), reserved(reserved)
    {}

    void Null() override
    {
        Guarded([&] {
            const Slot slot = Take("null");
            if (!slot.type)
                return;
            if (!slot.type->IsNullable())
                Mismatch(*slot.type, "null");
            slot.type->Reset(slot.value);
            Done();
        });
    }

    void Bool(bool flag) override
    {
        Scalar("boolean", [&](const ValueType& type, void* value) {
            if (type.kind != ValueKind::Bool)
                Mismatch(type, "boolean");
            *static_cast<bool*>(value) = flag;
        });
    }

    void Integer(std::int64_t number) override
    {
        Scalar("integer", [&](const ValueType& type, void* value) {
            if (type.kind == ValueKind::Integer || type.kind == ValueKind::Enum)
                type.Store(value, number);
            else if (type.kind == ValueKind::Float || type.kind == ValueKind::Double)
                StoreNumber(type, value, static_cast<double>(number));
            else
                Mismatch(type, "integer");
        });
    }

    void Number(double number) override
    {
        Scalar("number", [&](const ValueType& type, void* value) { StoreNumber(type, value, number); });
    }

    void String(std::string& text) override
    {
        Scalar("string", [&](const ValueType& type, void* value) {
            if (type.kind == ValueKind::String)
                *static_cast<std::string*>(value) = text; // A copy, so that the parser keeps its buffer.
            else if (type.kind == ValueKind::Enum)
                type.Store(value, Enumerator(TypeOf(*type.described), text));
            else if (type.kind == ValueKind::Object && reader.resolver)
                *static_cast<RefBase*>(value) = reader.resolver(text, TypeOf(*type.described));
            else
                Mismatch(type, "string");
        });
    }

    void Key(std::string& key) override
    {
        Guarded([&] {
            Frame& frame = frames[depth - 1];
            if (frame.mode == Mode::Map)
                std::swap(frame.key, key);
            else if (frame.mode == Mode::Members)
                frame.member = MemberOf(frame, key);
        });
    }

    void OpenList() override
    {
        Guarded([&] {
            if (Skipping())
                return;
            const Slot slot = Next("list");
            if (!slot.type)
                Push(Mode::Skip, nullptr, nullptr);
            else if (slot.type->kind == ValueKind::List)
            {
                slot.type->Reset(slot.value);
                Push(Mode::List, slot.type, slot.value);
            }
            else if (slot.type->kind == ValueKind::Struct)
            {
                Frame& frame = Push(Mode::InOrder, slot.type, slot.value);
                frame.info = &TypeOf(*slot.type->described);
                frame.saved = &KnownTypeOf(*frame.info).saved;
            }
            else
                Mismatch(*slot.type, "list");
        });
    }

    void OpenMap() override
    {
        Guarded([&] {
            if (Skipping())
                return;
            if (depth == 0 && rootObject)
                return OpenMembers(rootObject, TypeOf(*rootObject));

            const Slot slot = Next("object");
            if (!slot.type)
                Push(Mode::Skip, nullptr, nullptr);
            else if (slot.type->kind == ValueKind::Map)
            {
                slot.type->Reset(slot.value);
                Push(Mode::Map, slot.type, slot.value);
            }
            else if (slot.type->kind == ValueKind::Struct)
                OpenMembers(slot.value, TypeOf(*slot.type->described));
            else if (slot.type->kind == ValueKind::Object && TypeOf(*slot.type->described).create)
            {
                const TypeInfo& type = TypeOf(*slot.type->described);
                Ref<Object> record = type.create();
                Object* self = record.Get();
                *static_cast<RefBase*>(slot.value) = std::move(record);
                OpenMembers(self, type);
            }
            else
                Mismatch(*slot.type, "object");
        });
    }

    void Close() override
    {
        Guarded([&] {
            Frame& frame = frames[depth - 1];
            if (frame.mode == Mode::Skip && frame.position > 0)
            {
                --frame.position;
                return;
            }
            if (frame.mode == Mode::Members)
                SetProperties(frame);
            --depth;
            Done();
        });
    }

    /// Where the reading is: "below.toys.prices[1]".
    std::string Place() const
    {
        std::string place;
        for (std::size_t i = 0; i < depth; ++i)
        {
            const Frame& frame = frames[i];
            if (!frame.inItem || frame.mode == Mode::Skip)
                continue;
            if (frame.mode == Mode::List)
                place += fmt::format("[{}]", frame.position - 1);
            else
                place.append(place.empty() ? "" : ".").append(frame.mode == Mode::Map ? frame.key : frame.member->name);
        }
        return place;
    }

private:
    enum class Mode : std::uint8_t
    {
        Members, ///< Of a struct or an object, by key.
        InOrder, ///< Of a struct, given as a list.
        List,
        Map,
        Skip, ///< A value under a key that is passed over; `position` counts the lists and objects inside it.
    };

    /// Where the next value goes. A null type passes the value over.
    struct Slot
    {
        const ValueType* type = nullptr;
        void* value = nullptr;
    };

    struct Frame
    {
        Mode mode{};
        bool inItem = false; ///< One of its values is being read.
        bool isRoot = false;
        const ValueType* type = nullptr; ///< List, Map: of the container.
        void* value = nullptr;           ///< The container, or the struct or object whose members these are.
        const TypeInfo* info = nullptr;  ///< Members, InOrder.
        const std::vector<const MemberInfo*>* saved = nullptr; ///< Members, InOrder: those of `info`.
        std::vector<std::size_t>* follows = nullptr;           ///< Members: `KnownType::follows` of `info`.
        std::size_t position = 0; ///< List: items so far. Members, InOrder: where the next saved member is looked for.
        const MemberInfo* member = nullptr; ///< Members: that of the last key, or null to pass it over.
        std::string key;                    ///< Map: the last key.
        std::vector<HeldValue> properties;  ///< Members: those without a field, read but not yet set.
    };

    template <class Action>
    void Guarded(Action action)
    {
        try
        {
            action();
        }
        catch (const Error& failure)
        {
            const std::string place = Place();
            throw FormatError(place + (place.empty() ? "" : ": ") + failure.what(), failure.StackTrace());
        }
    }

    template <class Store>
    void Scalar(std::string_view got, Store store)
    {
        Guarded([&] {
            if (const Slot slot = Next(got); slot.type)
            {
                store(*slot.type, slot.value);
                Done();
            }
        });
    }

    bool Skipping()
    {
        if (depth == 0 || frames[depth - 1].mode != Mode::Skip)
            return false;
        ++frames[depth - 1].position;
        return true;
    }

    /// An optional that is given a value holds one.
    Slot Next(std::string_view got)
    {
        Slot slot = Take(got);
        while (slot.type && slot.type->kind == ValueKind::Optional)
        {
            slot.type->container->resize(slot.value, 1);
            slot = {slot.type->item, slot.type->container->item(slot.value, 0)};
        }
        return slot;
    }

    Slot Take(std::string_view got)
    {
        if (depth == 0)
        {
            if (rootObject)
                throw FormatError(fmt::format("object expected, got {}", got));
            return root;
        }

        Frame& frame = frames[depth - 1];
        frame.inItem = true;
        switch (frame.mode)
        {
        case Mode::List:
        {
            const ContainerAccess& access = *frame.type->container;
            access.resize(frame.value, frame.position + 1);
            return {frame.type->item, access.item(frame.value, frame.position++)};
        }
        case Mode::Map: return {frame.type->item, frame.type->container->insert(frame.value, frame.key)};
        case Mode::InOrder:
            if (frame.position == frame.saved->size())
            {
                frame.inItem = false;
                throw FormatError(fmt::format("too many values for a {}", frame.info->name));
            }
            frame.member = (*frame.saved)[frame.position++];
            return MemberSlot(frame);
        case Mode::Members:
            if (frame.member)
                return MemberSlot(frame);
            frame.inItem = false;
            return {};
        case Mode::Skip: return {};
        }
        return {};
    }

    Slot MemberSlot(Frame& frame)
    {
        const MemberInfo& member = *frame.member;
        if (member.address)
            return {member.type, member.address(frame.value)};
        for (HeldValue& property : frame.properties)
            if (property.member == &member) // The later of two equal keys counts, as for a field.
            {
                member.type->Reset(property.storage.get());
                return {member.type, property.storage.get()};
            }
        return {member.type, frame.properties.emplace_back(member).storage.get()};
    }

    /// The value that was being read is complete.
    void Done()
    {
        if (depth > 0)
            frames[depth - 1].inItem = false;
    }

    Frame& Push(Mode mode, const ValueType* type, void* value)
    {
        if (depth == frames.size())
            frames.emplace_back();
        Frame& frame = frames[depth++];
        frame.mode = mode;
        frame.inItem = false;
        frame.isRoot = false;
        frame.type = type;
        frame.value = value;
        frame.info = nullptr;
        frame.saved = nullptr;
        frame.follows = nullptr;
        frame.position = 0;
        frame.member = nullptr;
        frame.properties.clear();
        return frame;
    }

    void OpenMembers(void* self, const TypeInfo& info)
    {
        const bool isRoot = depth == 0 && rootObject;
        Frame& frame = Push(Mode::Members, nullptr, self);
        frame.info = &info;
        KnownType& known = KnownTypeOf(info);
        frame.saved = &known.saved;
        frame.follows = &known.follows;
        frame.isRoot = isRoot;
    }

    /// Null for a key that is passed over.
    const MemberInfo* MemberOf(Frame& frame, std::string_view key)
    {
        if (frame.isRoot && std::ranges::find(reserved, key) != reserved.end())
            return nullptr;

        // A text mostly gives the members of a type in one order, the described one or its own, so the member that
        // came next the last time is tried before any search.
        const std::vector<const MemberInfo*>& saved = *frame.saved;
        std::size_t& next = (*frame.follows)[frame.position];
        if (next < saved.size() && saved[next]->name == key)
        {
            frame.position = next + 1;
            return saved[next];
        }

        const MemberInfo* member = frame.info->Find(key);
        if (member && member->saved)
        {
            next = std::ranges::find(saved, member) - saved.begin();
            frame.position = next + 1;
            return member;
        }
        if (reader.unknownKeys == UnknownKeys::Refuse)
            throw FormatError(fmt::format("{} has no key \"{}\"", frame.info->name, key));
        return nullptr;
    }

    void SetProperties(Frame& frame)
    {
        if (frame.properties.empty())
            return;
        for (const MemberInfo* member : *frame.saved)
            for (HeldValue& property : frame.properties)
                if (property.member == member)
                {
                    frame.member = member; // For the place of a setter's failure.
                    frame.inItem = true;
                    member->Write(frame.value, property.storage.get());
                    frame.inItem = false;
                }
        frame.properties.clear();
    }

    static std::int64_t Enumerator(const TypeInfo& enumeration, const std::string& name)
    {
        if (const MemberInfo* enumerator = enumeration.Find(name, true))
            return *enumerator->constant.Get<std::int64_t>();
        throw FormatError(fmt::format("{} has no value \"{}\"", enumeration.name, name));
    }

    /// The saved members of a type met in this text, and the order in which the text gives them.
    struct KnownType
    {
        const TypeInfo* type = nullptr;
        std::vector<const MemberInfo*> saved; ///< Inherited members first, as `ForEachMember` visits them.
        /// At i, the place in `saved` of the member that last came after the one at i - 1 (at 0: first); at the start,
        /// the next one described.
        std::vector<std::size_t> follows;
    };

    KnownType& KnownTypeOf(const TypeInfo& type)
    {
        for (KnownType& known : knownTypes)
            if (known.type == &type)
                return known;
        KnownType& known = knownTypes.emplace_back(KnownType{.type = &type});
        type.ForEachMember([&](const MemberInfo& member) {
            if (member.saved)
                known.saved.push_back(&member);
        });
        known.follows.resize(known.saved.size() + 1);
        std::iota(known.follows.begin(), known.follows.end(), std::size_t(0));
        return known;
    }

    const JsonReader& reader;
    Slot root;
    Object* rootObject = nullptr;
    std::initializer_list<std::string_view> reserved;
    std::vector<Frame> frames; ///< Kept when they close, for the capacity of their keys.
    std::size_t depth = 0;
    std::deque<KnownType> knownTypes; ///< A deque, so that the frames' pointers into it stay valid.
};

Json ToJson(const ValueType& type, const void* value)
{
    return Write(type, const_cast<void*>(value), 0);
}

JsonReader::JsonReader(UnknownKeys unknownKeys, Resolver resolver)
    : unknownKeys(unknownKeys), resolver(std::move(resolver))
{}

void JsonReader::Read(const Json& json, const ValueType& type, void* value)
{
    Filler filler(*this, type, value);
    json.Emit(filler);
}

void JsonReader::ReadInto(const Json& json, Object& object, std::initializer_list<std::string_view> reserved)
{
    Filler filler(*this, object, reserved);
    json.Emit(filler);
}

void JsonReader::Parse(std::string_view text, const ValueType& type, void* value)
{
    Filler filler(*this, type, value);
    Json::Parse(text, filler);
}

void JsonReader::ParseInto(std::string_view text, Object& object, std::initializer_list<std::string_view> reserved)
{
    Filler filler(*this, object, reserved);
    Json::Parse(text, filler);
}
