#include "shell/shell_types.h"

#include "shell/glue/cs2lua_message.h"
#include "shell/glue/lua2cs_agreement.h"
#include "shell/glue/tween_configs.h"
#include "shell/glue/update_helper.h"
#include "shell/launch/debug_console_server.h"
#include "shell/launch/game_launch.h"
#include "shell/launch/game_manager.h"
#include "shell/scripting/contact_forwarders.h"
#include "shell/scripting/coroutine_runner.h"
#include "shell/scripting/lua_behaviour.h"
#include "shell/scripting/lua_behaviour_main.h"
#include "shell/scripting/lunet_manager.h"
#include "shell/scripting/lunet_manager_main.h"

void DescribeShellTypes(Registry& types)
{
    Coroutine_Runner::Describe(types);
    LuaBehaviour::Describe(types);
    LuaBehaviourMain::Describe(types);
    LuaBehaviourMessageBase::Describe(types);
    LuaHost::Describe(types);
    LuaUpdater::Describe(types);
    LunetManager::Describe(types);
    LunetManagerMain::Describe(types);
    ScriptedObject::Describe(types);

    Cs2LuaMessage::Describe(types);
    Lua2CsAgreement::Describe(types);
    LuaSingleTweenConfigBase::Describe(types);
    ToLuaGameConfigList::Describe(types);
    UpdateHelper::Describe(types);

    DebugConsoleServer::Describe(types);
    GameLaunch::Describe(types);
    GameManager::Describe(types);

    LocalGameStateInfo::Describe(types);
    SummaryModel::Describe(types);
}
