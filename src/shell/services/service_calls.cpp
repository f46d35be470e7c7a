/*
 * Reads one character from a script value, trying text first and a numeric code second.
 */
#include "shell/services/service_calls.h"

char CharacterOf(const Variant& character)
{
    if (const std::string* text = character.Get<std::string>(); text && text->size() == 1)
        return text->front();
    // 65 gives 'A', but 10 lies below the space and throws.
    if (const std::int64_t* code = character.Get<std::int64_t>(); code && *code >= ' ' && *code <= '~')
        return static_cast<char>(*code);
    throw ArgumentError("one character, or its code, expected");
}
