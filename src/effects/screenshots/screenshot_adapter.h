#pragma once

#include "effects/screenshots/screenshot_recorder.h"
#include "platform/base/event.h"
#include "platform/ui/widget.h"

/// Aims a recorder at a widget, names its files, and tells scripts before and after each shot.
class ScreenshotAdapter final : public Component
{
public:
    static void Describe(Registry& types);

    enum class SearchFileNumberType
    {
        ReadFile = 1,    ///< The first number that no file has.
        FromEvent,       ///< What `OnGetSavePhotoIndex` answers; no number without a handler.
        PlayerPrefsRead, ///< No number.
    };

    using EventNotifyScreenShot = Event<void(Ref<ScreenshotAdapter>, Ref<ScreenshotRecorder>)>;
    using EventGetSavePhotoIndex = Event<int(Ref<ScreenshotAdapter>, Ref<ScreenshotRecorder>)>;

    /// The file is written at the end of the frame, before `OnAfterShot`. Nothing without a recorder.
    void ScreenShot();

    /// Of the next file. Makes its folder.
    std::string GetFileSavePath();

    Routine IEScreenShotClose();

    EventNotifyScreenShot OnBeforeShot, OnAfterShot;
    EventGetSavePhotoIndex OnGetSavePhotoIndex;

    std::string m_folderPath; ///< In the writable data folder.
    std::string m_fileName;   ///< With or without ".png".
    SearchFileNumberType m_searchFileNumberType = SearchFileNumberType::ReadFile;
    bool m_makeNameByFileIndex = false;
    Ref<ScreenshotRecorder> m_recorder; ///< By default that of the same object.
    Ref<Widget> m_shotWidget;

private:
    void OnCreate() override;
    void OnDestroy() override;

    /// Moves over the widget, and gives the recorder its size. Answers whether that is a new size.
    bool Aim();
};
