/*
 * Answers by action number what a desktop can answer. Anything else gets empty text, not an empty
 * optional, which would mean that Java answered null.
 */
#include "platform/java/desktop_java_side.h"

#include "platform/base/files.h"
#include "platform/scene/engine.h"

namespace
{
enum Question
{
    AlbumFolder = 5,
    VersionName = 18,
    TemporaryFolder = 40,
};

std::string FolderInData(const std::string& name)
{
    const std::string folder = Engine::Current().DataFolder() + "/" + name;
    CreateFolder(folder);
    return folder;
}
} // namespace

std::optional<std::string> DesktopJavaSide::CallForText(const JavaCall& call)
{
    // Other classes number their actions in their own way.
    if (call.className != BridgeClass)
        return "";

    // A call to the bridge class must carry an action number; `at` throws when there is none.
    switch (call.numbers.at(0))
    {
    case AlbumFolder: return FolderInData("album");
    case VersionName: return APP_VERSION;
    case TemporaryFolder: return FolderInData("temporary") + "/"; // as a device gives it
    default: return "";
    }
}
