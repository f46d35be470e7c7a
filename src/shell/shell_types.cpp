/*
 * Registers the shell's types by handing one `Registry` to the describe function of each type or
 * service group. Nothing is kept here, and the calls are grouped by area: scripting, glue, launch,
 * catalogue, screen and sound, bridge, and services.
 */
#include "shell/shell_types.h"

#include "shell/bridge/bridge_start.h"
#include "shell/bridge/channel.h"
#include "shell/bridge/native_callbacks.h"
#include "shell/bridge/qz_application.h"
#include "shell/bridge/reward_video.h"
#include "shell/catalogue/image_downloader.h"
#include "shell/catalogue/picture_cache.h"
#include "shell/glue/cs2lua_message.h"
#include "shell/glue/lua2cs_agreement.h"
#include "shell/glue/tween_configs.h"
#include "shell/glue/update_helper.h"
#include "shell/launch/debug_console_server.h"
#include "shell/launch/game_launch.h"
#include "shell/launch/game_manager.h"
#include "shell/screen/android_adapter.h"
#include "shell/screen/health_notice_control.h"
#include "shell/screen/static_splash.h"
#include "shell/scripting/contact_forwarders.h"
#include "shell/scripting/coroutine_runner.h"
#include "shell/scripting/lua_behaviour.h"
#include "shell/scripting/lua_behaviour_main.h"
#include "shell/scripting/lunet_manager.h"
#include "shell/scripting/lunet_manager_main.h"
#include "shell/services/services.h"
#include "shell/sound/qz_sound_2d.h"

// A new shell type needs both its header above and a call in here, since nothing in this function
// finds types by itself.
void DescribeShellTypes(Registry& types)
{
    // Some of these, such as `LuaHost` and `LuaUpdater`, have no header of their own name in the
    // list above; they come in with the other headers.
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

    GamePath::Describe(types);
    ImageDownloader::Describe(types);
    LocalGameStateInfo::Describe(types);
    SummaryModel::Describe(types);

    AndroidAdapter::Describe(types);
    HealthNoticeControl::Describe(types);
    StaticSplash::Describe(types);
    QZSound2D::Describe(types);

    // The bridge is mostly described by free functions, not by a static member of one class.
    QZApplication::Describe(types);
    DescribeBridgeStart(types);
    DescribeChannel(types);
    DescribeNativeCallbacks(types);
    DescribeRewardVideo(types);

    // These four all add members to the same `QZUtils` statics, so a name used in one shares its
    // script type with the others.
    DescribeAdServices(types);
    DescribeDeviceServices(types);
    DescribeDialogServices(types);
    DescribeSharingServices(types);
}
