/*
 * Fills one registry by handing it to the describing function of each module in turn, the
 * platform's first and then those of the app built on it. The run, pack and reference commands all
 * go through here, so a module without a call in this list has its types missing from all three.
 */
#include "player/all_types.h"

#include "components/components_types.h"
#include "core/core_types.h"
#include "debug/debug_types.h"
#include "effects/effects_types.h"
#include "packer/recipes.h"
#include "packs/packs_types.h"
#include "platform/animation/animation_types.h"
#include "platform/assets/asset_types.h"
#include "platform/audio/audio_types.h"
#include "platform/gui/gui_types.h"
#include "platform/lua/lua_types.h"
#include "platform/net/net_types.h"
#include "platform/physics/physics_types.h"
#include "platform/reflect/maths_types.h"
#include "platform/render/render_types.h"
#include "platform/scene/scene_types.h"
#include "platform/skeleton/skeleton_types.h"
#include "platform/tween/tween_types.h"
#include "platform/ui/ui_types.h"
#include "platform/window/window_types.h"
#include "shell/shell_types.h"

// EditorCommands is not in the list: RunPlayer describes it separately, and only for the editor,
// so the printed reference does not show it.
void DescribeAllTypes(Registry& types)
{
    DescribeMathsTypes(types);
    DescribeSceneTypes(types);
    DescribeAssetTypes(types);
    DescribeNetTypes(types);
    DescribePhysicsTypes(types);
    DescribeTweenTypes(types);
    DescribeWindowTypes(types);
    DescribeRenderTypes(types);
    DescribeSkeletonTypes(types);
    DescribeAudioTypes(types);
    DescribeAnimationTypes(types);
    DescribeUiTypes(types);
    DescribeGuiTypes(types);
    DescribeLuaTypes(types);

    DescribeCoreTypes(types);
    DescribePacksTypes(types);
    DescribeShellTypes(types);
    DescribeComponentsTypes(types);
    DescribeEffectsTypes(types);
    DescribeDebugTypes(types);
    DescribePackerTypes(types);
}
