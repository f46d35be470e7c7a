#pragma once

#include "platform/reflect/type_info.h"

#include <functional>

/// Visits every handle in the object's described fields, also those inside lists, maps and structs.
void ForEachReference(Object& object, const std::function<void(const RefBase&)>& visit);

/// Empties every described field that holds objects, callbacks or events. Plain values stay.
void DropReferences(Object& object);

/// Says what a handle of the original becomes in the copy.
using Redirect = std::function<Ref<Object>(Object& referred)>;

/// Copies the saved members of `from` to `to`, which is of the same class.
void CopySavedMembers(Object& from, Object& to, const Redirect& redirect);
