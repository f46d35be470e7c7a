#include "support/game_files.h"

#include "packs/loading/resources_manager.h"
#include "platform/base/files.h"
#include "support/engine_test.h"

void UseFilesOfSampleGame(const std::string& game)
{
    const std::string from = EngineTest::ContentFolder() + "/Assets/Game/" + game + "/";
    for (const std::string& file : ListFilesRecursively(from))
        if (file.ends_with(".shader") || file.ends_with(".png"))
            CopyFile(from + file, Engine::Current().BuiltInFolder() + "/" + file);

    auto& facade = State<ResourcesManager::Statics>();
    facade.LoadPattern = New<OriginalResourcesLoadPattern>();
    facade.SUBGAME_RESOURCES_DIRECTORY = facade.RESOURCES_LOCAL_DIRECTORY;
}
