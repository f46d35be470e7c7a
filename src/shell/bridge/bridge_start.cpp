/*
 * Marks in the key-value store that the app has started, and settles with the Java side which
 * version of the bridge is in use. `Start` does both; a yes from the Java side stays in the store
 * as a flag, which `IsUseNewAndroidAdRule` reads. `DescribeBridgeStart` offers this to scripts,
 * with the action numbers as constants.
 */
#include "shell/bridge/bridge_start.h"

#include "core/first_run.h"
#include "core/java_calls.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"
#include "shell/bridge/actions.h"

namespace QZUtils
{
namespace
{
constexpr char NeverStartedKey[] = "isFirstRunAfterInstall2";
constexpr char NewVersionKey[] = "IsNewTolvoAndroidNativeVersion";
constexpr int BridgeVersion = 2;

/// The bridge as an object, for scripts that want one to hold. It has no members.
struct Bridge final : Object
{};

struct Statics
{
    Ref<Bridge> s_instance = New<Bridge>();
};

Ref<Bridge> SharedInstance()
{
    return State<Statics>().s_instance;
}
} // namespace

void Start()
{
    KeyValueStore& store = Engine::Current().Store();
    // The first process finds no value, takes 1 and sets `NeverStartedKey` to 0. The second reads
    // that 0 and sets `FirstRunKey` to 0 instead, so one call never writes both keys.
    store.SetInt(store.GetInt(NeverStartedKey, 1) == 1 ? NeverStartedKey : FirstRunKey, 0);
    store.Save();
    SetTolvoNativeAndroidVersion(BridgeVersion);
}

void SetTolvoNativeAndroidVersion(int version)
{
    constexpr int Question = Action("_ACTION_RETSTR_TOLVO_ANDROID_NATIVE_VERSION");
    // Any other answer writes nothing, so a 1 from an earlier run stays.
    if (CallAction_Retstr(Question, std::to_string(version)) == ACTION_RESULT_YES)
        Engine::Current().Store().SetInt(NewVersionKey, 1);
}

bool IsUseNewAndroidAdRule()
{
    return Engine::Current().Store().GetInt(NewVersionKey) == 1;
}
} // namespace QZUtils

void DescribeBridgeStart(Registry& types)
{
    using namespace QZUtils;
    types.Class<Bridge>("QZUtils.Bridge", Scripts::Hidden);

    TypeBuilder<void> bridge = types.Statics("QZUtils");
    for (const NamedAction& action : Actions)
        bridge.Constant(action.name, action.number);

    // The two strings that scripts pass to `Start` are dropped.
    bridge.Constant("ACTION_RESULT_YES", ACTION_RESULT_YES)
        .Constant("ACTION_RESULT_NO", ACTION_RESULT_NO)
        .Constant("ACTION_RESULT_OK", ACTION_RESULT_OK)
        .StaticProperty("s_instance", &SharedInstance)
        .StaticProperty("SharedInstance", &SharedInstance)
        .Static("Start", [](std::string_view, std::string_view) { Start(); })
        .Static("SetTolvoNativeAndroidVersion", &SetTolvoNativeAndroidVersion)
        .Static("IsUseNewAndroidAdRule", &IsUseNewAndroidAdRule);
}
