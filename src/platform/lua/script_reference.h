#pragma once

#include "platform/base/maps.h"

#include <filesystem>
#include <string>

class Registry;

/// The first sentence of the comment above each class, struct and enumeration of the headers below a folder, by the
/// type's C++ name within its enclosing classes ("Outer::Inner"). A name that two headers declare with different
/// comments, or one with and one without, has none.
StringMap<std::string> ReadTypeComments(const std::filesystem::path& sources);

/// What scripts see of the described types, as Markdown: each type with its constructors, fields, properties, methods
/// with every overload, events with their handlers, and enumerators with their numbers. The same registry and comments
/// give the same text.
std::string ScriptReference(const Registry& types, const StringMap<std::string>& comments);
