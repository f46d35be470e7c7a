#pragma once

#include "platform/base/variant.h"

#include <vector>

class Registry;

/// A small map from any value to any value, in the order of insertion. Scripts index it like a table.
class TagMap final : public Object
{
public:
    static void Describe(Registry& types);

    /// Null for a key that is absent.
    Variant Get(const Variant& key) const;

    /// A null value removes the entry. Throws `ArgumentError` for a key that is null or NaN.
    void Set(const Variant& key, const Variant& value);

    std::vector<Variant> Keys() const;

private:
    struct Entry
    {
        Variant key, value;
    };

    std::vector<Entry> entries;
};
