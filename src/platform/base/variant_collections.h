#pragma once

#include "platform/base/maps.h"
#include "platform/base/variant.h"

// What a `Variant` holds to stand for nested data. Scripts get copies, as plain tables, so these must form a tree.

struct VariantList final : Object
{
    std::vector<Variant> items;
};

struct VariantMap final : Object
{
    OrderedMap<Variant> entries;
};
