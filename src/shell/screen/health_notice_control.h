#pragma once

#include "platform/ui/label.h"

/// Sits on the health notice, which only the Chinese build shows, and fills in its three publication lines.
class HealthNoticeControl final : public Component
{
public:
    static void Describe(Registry& types);

    bool showHealthNotice = false;
    bool showTolvoGameCode = false; ///< Whether the publication lines are shown.

    /// Two to a line: approval number, ISBN, rights holder, publishing service, network culture licence, filing number.
    std::string code1, code2, code3, code4, code5, code6;
    Ref<Label> copyright1Lbl, copyright2Lbl, copyright3Lbl;

private:
    void OnCreate() override;
    void SetUpLine(Label& line, const std::string& first, const std::string& second) const;
};
