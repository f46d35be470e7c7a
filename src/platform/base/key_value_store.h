#pragma once

#include "platform/base/maps.h"

#include <variant>

/// Small values that outlast the process. Changes reach the file at `Save`, which the engine also calls at quit.
/// A long text, such as a stored catalogue, is kept in a file of its own beside the store's and read only when asked
/// for, so that it costs a start nothing.
class KeyValueStore
{
public:
    /// A file that does not parse is reported and set aside as "<path>.broken", and the store starts empty.
    explicit KeyValueStore(std::string path);

    /// A key that is missing, or holds another type, gives `fallback`.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);

    bool HasKey(std::string_view key) const { return values.Contains(key); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes nothing when nothing has changed. Throws `IoError`.
    void Save();

    /// In bytes: a text of at least this length has a file of its own.
    static constexpr std::size_t LongText = 64 << 10;

private:
    /// A long text as saved: the name of its file, in the store's folder.
    struct SavedText
    {
        std::string file;
        bool operator==(const SavedText&) const = default;
    };
    using Value = std::variant<int, float, std::string, SavedText>;

    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);
    bool Holds(std::string_view key, const Value& value) const;
    void Load();
    std::string PathOf(const SavedText& text) const;

    std::string path;
    OrderedMap<Value> values;
    bool changed = false;
};
