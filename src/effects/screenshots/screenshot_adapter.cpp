#include "effects/screenshots/screenshot_adapter.h"

#include "core/files/file_paths.h"
#include "core/widgets/widget_shortcuts.h"
#include "platform/base/files.h"
#include "platform/reflect/registry.h"

void ScreenshotAdapter::Describe(Registry& types)
{
    using Self = ScreenshotAdapter;
    using Numbering = SearchFileNumberType;
    types.Enum<Numbering>("ScreenshotAdapter.SearchFileNumberType", {{"ReadFile", Numbering::ReadFile},
                                                                     {"FromEvent", Numbering::FromEvent},
                                                                     {"PlayerPrefsRead", Numbering::PlayerPrefsRead}});
    types.Class<Self, Component>("ScreenshotAdapter")
        .Event("OnBeforeShot", &Self::OnBeforeShot)
        .Event("OnAfterShot", &Self::OnAfterShot)
        .Event("OnGetSavePhotoIndex", &Self::OnGetSavePhotoIndex)
        .Field("m_folderPath", &Self::m_folderPath)
        .Field("m_fileName", &Self::m_fileName)
        .Field("m_searchFileNumberType", &Self::m_searchFileNumberType)
        .Field("m_makeNameByFileIndex", &Self::m_makeNameByFileIndex)
        .Field("m_recorder", &Self::m_recorder)
        .Field("m_shotWidget", &Self::m_shotWidget)
        .Method("ScreenShot", &Self::ScreenShot)
        .Method("GetFileSavePath", &Self::GetFileSavePath)
        .Method("IEScreenShotClose", &Self::IEScreenShotClose)
        .Message("OnRecorderCreating", [](Self& self) { self.Aim(); });
}

void ScreenshotAdapter::ScreenShot()
{
    if (!m_recorder)
        return;

    OnBeforeShot(this, m_recorder);
    const std::string path = GetFileSavePath();
    m_recorder->fileName = path;
    m_recorder->CaptureScreen();
    StartRoutine(IEScreenShotClose());
}

std::string ScreenshotAdapter::GetFileSavePath()
{
    const std::string folder = QZUtils::GetWritableFolderPath(m_folderPath);
    const auto pathWith = [&](const std::string& number) {
        const std::string name = m_fileName + number;
        return folder + "/" + name + (Contains(name, ".png") ? "" : ".png");
    };

    if (m_makeNameByFileIndex && m_searchFileNumberType == SearchFileNumberType::ReadFile)
    {
        // A NUL would cut the number off, and the search would never end.
        RequireSafeName(FileNameOf(pathWith("1")));
        for (int number = 1;; ++number)
            if (const std::string path = pathWith(std::to_string(number)); !FileExists(path))
                return path;
    }
    if (m_makeNameByFileIndex && m_searchFileNumberType == SearchFileNumberType::FromEvent && OnGetSavePhotoIndex)
        return pathWith(std::to_string(OnGetSavePhotoIndex(this, m_recorder)));
    return pathWith("");
}

Routine ScreenshotAdapter::IEScreenShotClose()
{
    co_await EndOfFrame();
    OnAfterShot(this, m_recorder);
}

void ScreenshotAdapter::OnCreate()
{
    if (Aim() && m_recorder->IsCreated())
        m_recorder->SetUp();
}

void ScreenshotAdapter::OnDestroy()
{
    if (m_recorder)
        m_recorder->realeaseShot();
}

bool ScreenshotAdapter::Aim()
{
    if (!m_recorder)
        m_recorder = GetComponent<ScreenshotRecorder>();
    if (!m_shotWidget)
        return false;

    GetTransform().SetPosition(m_shotWidget->GetTransform().Position());
    if (!m_recorder)
        return false;

    const Vector3 size = GameUtils::GetWidgetSize2D(m_shotWidget->Owner(), true);
    const std::pair wanted(ToInt(size.x), ToInt(size.y)), before(m_recorder->CaptureWidth, m_recorder->CaptureHeight);
    std::tie(m_recorder->CaptureWidth, m_recorder->CaptureHeight) = wanted;
    return wanted != before;
}
