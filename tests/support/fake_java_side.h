#pragma once

#include "platform/java/desktop_java_side.h"

#include <map>

/// The desktop stand-in, which also notes every call and gives the answers that a test has set.
class FakeJavaSide final : public DesktopJavaSide
{
public:
    /// The running engine owns it.
    static FakeJavaSide& Install()
    {
        JavaSide::Install(std::make_unique<FakeJavaSide>());
        return static_cast<FakeJavaSide&>(Current());
    }

    void CallVoid(const JavaCall& call) override { Note(call); }

    std::optional<std::string> CallForText(const JavaCall& call) override
    {
        Note(call);
        const auto answer = answers.find(call.numbers.front());
        return answer != answers.end() ? answer->second : DesktopJavaSide::CallForText(call);
    }

    std::vector<std::string> calls;                    ///< Each as "class.method(12, 3, text)".
    std::map<int, std::optional<std::string>> answers; ///< By action number.

private:
    void Note(const JavaCall& call)
    {
        std::string line = call.className + "." + call.method + "(";
        for (int number : call.numbers)
            line += std::to_string(number) + ", ";
        calls.push_back(line + call.text.value_or("null") + ")");
    }
};
