#pragma once

#include "platform/java/java_side.h"

/// Answers where there is no Java: with the app's version name, with a temporary and an album folder inside the data
/// folder, and with empty text to every other question. It ignores commands.
class DesktopJavaSide : public JavaSide
{
public:
    void CallVoid(const JavaCall&) override {}
    std::optional<std::string> CallForText(const JavaCall& call) override;
};
