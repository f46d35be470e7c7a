#pragma once

#include "platform/base/variant_collections.h"

/// Reads an XML or binary property list. A dictionary becomes a `VariantMap`, an array a `VariantList`, data its bytes,
/// and a date the seconds since 1970. Throws `FormatError`, also for nesting beyond all reason.
Variant ParsePropertyList(std::string_view bytes);
