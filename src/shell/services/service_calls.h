#pragma once

#include "core/java_calls.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"
#include "shell/bridge/actions.h"

// The shapes that most services have.

/// A flag as the Java side reads it.
inline char Digit(bool flag)
{
    return flag ? '1' : '0';
}

/// Scripts give a character as a text of one, or as its ASCII code. Throws `ArgumentError` for anything else.
char CharacterOf(const Variant& character);

template <int Number>
void Send()
{
    QZUtils::CallAction_Void(Number, "");
}

template <int Number>
void SendText(const std::string& text)
{
    QZUtils::CallAction_Void(Number, text);
}

template <int Number>
void SendFlag(bool flag)
{
    QZUtils::CallAction_Void(Number, std::string(1, Digit(flag)));
}

template <int Number, char Separator>
void SendPair(const std::string& first, const std::string& second)
{
    QZUtils::CallAction_Void(Number, first + Separator + second);
}

template <int Number>
std::optional<std::string> Ask()
{
    return QZUtils::CallAction_Retstr(Number, "");
}

/// Whether the answer is exactly that one character.
template <int Number, char Expected>
bool Answers()
{
    return Ask<Number>() == std::string(1, Expected);
}
