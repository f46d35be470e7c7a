/*
 * Registers the core types and functions with a `Registry` by calling the describe function of one
 * area after another. No script names or members are listed here, since each area's own function
 * holds them. A new area therefore needs its include above and one call in `DescribeCoreTypes`.
 */
#include "core/core_types.h"

#include "core/better_list.h"
#include "core/crypt/crypt_jobs.h"
#include "core/files/file_paths.h"
#include "core/files/text_files.h"
#include "core/first_run.h"
#include "core/hierarchy_paths.h"
#include "core/java_calls.h"
#include "core/maths/colors.h"
#include "core/maths/geometry.h"
#include "core/maths/numbers.h"
#include "core/maths/random_values.h"
#include "core/maths/vector_arithmetic.h"
#include "core/mono_singleton.h"
#include "core/objects/game_object_adapter.h"
#include "core/objects/object_building.h"
#include "core/objects/object_search.h"
#include "core/objects/particle_switches.h"
#include "core/objects/skeleton_shortcuts.h"
#include "core/objects/tag_map.h"
#include "core/objects/transform_spaces.h"
#include "core/objects/transform_util.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/screen_capture.h"
#include "core/pictures/watermark.h"
#include "core/screen/hit_tests.h"
#include "core/screen/picking.h"
#include "core/screen/screen_placement.h"
#include "core/screen/screen_units.h"
#include "core/settings.h"
#include "core/text/dates.h"
#include "core/text/text_bytes.h"
#include "core/text/text_parsing.h"
#include "core/timing/click_throttle.h"
#include "core/timing/scheduler.h"
#include "core/timing/step_timers.h"
#include "core/widgets/blinks.h"
#include "core/widgets/widget_shortcuts.h"
#include "core/widgets/widget_trees.h"

void DescribeCoreTypes(Registry& types)
{
    // These six calls stand before the others, which run in alphabetical order from
    // `DescribeBlinks` to `TransformUtil`. Capitals sort before small letters there, so
    // `TQFramework` precedes `TagMap`.
    Extensions::Describe(types);
    QZUtils::DescribeJavaCalls(types);
    SettingAsset::Describe(types);
    SettingReader::Describe(types);
    SingletonComponent::Describe(types);
    // Registers only the hidden component that watches background jobs. `Md5Asyn` and the other
    // functions that start jobs are not added by this call.
    TOLVO::CryptUtils::DescribeJobs(types);

    DescribeBlinks(types);
    DescribeClickThrottle(types);
    DescribeColors(types);
    DescribeDates(types);
    DescribeFilePaths(types);
    DescribeFirstRun(types);
    DescribeGeometry(types);
    DescribeHitTests(types);
    DescribeNumbers(types);
    DescribeObjectBuilding(types);
    DescribeObjectSearch(types);
    DescribeParticleSwitches(types);
    DescribePicking(types);
    DescribePictureFiles(types);
    DescribeRandomValues(types);
    DescribeScreenCapture(types);
    DescribeScreenPlacement(types);
    DescribeScreenUnits(types);
    DescribeSkeletonShortcuts(types);
    DescribeTextBytes(types);
    DescribeTextFiles(types);
    DescribeTextParsing(types);
    DescribeTransformSpaces(types);
    DescribeVectorArithmetic(types);
    DescribeWatermark(types);
    DescribeWidgetShortcuts(types);
    DescribeWidgetTrees(types);
    GameObjectAdapter::Describe(types);
    QZAction::Describe(types);
    Schedule::Describe(types);
    Scheduler::Describe(types);
    StepTimer::Describe(types);
    // Describes the list of `std::string` alone. A `BetterList` of another element type is a
    // separate class to the registry and would need a description of its own.
    TQFramework::DescribeBetterList(types);
    TagMap::Describe(types);
    TransformUtil::Describe(types);
}
