#include "shell/screen/health_notice_control.h"

#include "core/settings.h"
#include "platform/reflect/registry.h"
#include "platform/scene/scene_object.h"

void HealthNoticeControl::Describe(Registry& types)
{
    types.Class<HealthNoticeControl, Component>("HealthNoticeControl")
        .Field("showHealthNotice", &HealthNoticeControl::showHealthNotice)
        .Field("showTolvoGameCode", &HealthNoticeControl::showTolvoGameCode)
        .Field("code1", &HealthNoticeControl::code1)
        .Field("code2", &HealthNoticeControl::code2)
        .Field("code3", &HealthNoticeControl::code3)
        .Field("code4", &HealthNoticeControl::code4)
        .Field("code5", &HealthNoticeControl::code5)
        .Field("code6", &HealthNoticeControl::code6)
        .Field("copyright1Lbl", &HealthNoticeControl::copyright1Lbl)
        .Field("copyright2Lbl", &HealthNoticeControl::copyright2Lbl)
        .Field("copyright3Lbl", &HealthNoticeControl::copyright3Lbl);
}

void HealthNoticeControl::OnCreate()
{
    // The simplified and traditional variants do not count.
    if (!showHealthNotice || SettingReader::ScriptableObject()->Language != SystemLanguage::Chinese)
        Owner().SetActive(false);

    SetUpLine(*copyright1Lbl, code1, code2);
    SetUpLine(*copyright2Lbl, code3, code4);
    SetUpLine(*copyright3Lbl, code5, code6);
}

void HealthNoticeControl::SetUpLine(Label& line, const std::string& first, const std::string& second) const
{
    if (showTolvoGameCode)
        line.SetText(first + " " + second);
    else
        line.Owner().SetActive(false);
}
