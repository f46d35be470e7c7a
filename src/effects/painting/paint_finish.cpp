/*
 * Grades the canvases of one picture by their painted share, then reports the finished ones and
 * retires the tool. `UtilPaintFinish` asks the settle object for each grade, and that picks the
 * rule by its type. The memory between calls is `m_drawFinish` on the canvas: once set, the canvas
 * is graded `s_beforeFinish`, so it is not reported again and no longer holds the others back.
 */
#include "effects/painting/paint_finish.h"

#include "components/touch/press_switches.h"
#include "core/objects/object_search.h"
#include "core/timing/step_timers.h"
#include "platform/base/log.h"
#include "platform/physics/colliders.h"
#include "platform/reflect/registry.h"

namespace
{
/// How long the tool stays in a finger that is still painting a finished picture.
constexpr float GraceSeconds = 3;

// Runs again at every grading while all canvases are done, so it has to bear repeating. During a
// stroke, a `Schedule` already on the tool keeps a second countdown from starting.
void RetireTool(const Ref<SceneObject>& tool, bool isMoving)
{
    if (!isMoving)
    {
        GameUtils::EnableBehaviour<BoxCollider>(tool, false);
        // This also ends a countdown begun during the stroke.
        Schedule::stopAllSchedule(*tool);
    }
    else if (!tool->GetComponent<Schedule>())
        Schedule::scheduleOnce(
            *tool, [tool](float) { GameUtils::SetPressFalse(tool, false, true); }, GraceSeconds);
}
} // namespace

void PaintFinishSettle::Describe(Registry& types)
{
    using Self = PaintFinishSettle;
    types.Enum<SettleType>("PaintFinishSettle.SettleType", {{"Type1st", SettleType::Type1st}});
    types.Class<Self>("PaintFinishSettle")
        .Constructor<>()
        .Constant("s_beforeFinish", s_beforeFinish)
        .Constant("s_notFinish", s_notFinish)
        .Constant("s_finish", s_finish)
        .Field("m_max", &Self::m_max)
        .Field("m_mid", &Self::m_mid)
        .Field("m_min", &Self::m_min)
        .Field("Type", &Self::Type)
        .Field("AllPixel", &Self::AllPixel)
        .Field("PixelDrawFix", &Self::PixelDrawFix)
        .Method("GetFinishUtil", &Self::GetFinishUtil)
        .Method("GetFinish1nd", &Self::GetFinish1nd);
    types.Statics("GameShared").Static("UtilPaintFinish", &GameShared::UtilPaintFinish);
}

int PaintFinishSettle::GetFinishUtil(const Ref<RendererUtil>& renderer, bool isMoving) const
{
    return Type == SettleType::Type1st ? GetFinish1nd(renderer, isMoving) : s_beforeFinish;
}

int PaintFinishSettle::GetFinish1nd(const Ref<RendererUtil>& renderer, bool isMoving) const
{
    // A direct call with null gets `s_notFinish`, while `UtilPaintFinish` grades a null entry
    // `s_beforeFinish`, which does not hold the picture back.
    if (!renderer)
        return s_notFinish;
    if (renderer->m_drawFinish)
        return s_beforeFinish;

    const float share = renderer->GetDrawPercentage(AllPixel);
    Log::Message(fmt::format("{}", share));
    // By default a share of 0.75 is enough when the stroke ends, where the bar is 0.7, but not
    // during it, where it is 0.85. `m_max` matters only when set below the bar in use.
    return share >= m_max || share >= (isMoving ? m_mid : m_min) ? s_finish : s_notFinish;
}

void GameShared::UtilPaintFinish(std::vector<Ref<RendererUtil>> list, Ref<PaintFinishSettle> settle,
                                 Ref<SceneObject> tool, bool isMoving, OnRendererDrawFinishCall oneFinishCall,
                                 OnRendererDrawFinishCall allFinishCall)
{
    // An empty list would otherwise count as all done and retire the tool.
    if (!settle || list.empty())
        return;

    bool allDone = true;
    // Stays empty unless this very call finishes a canvas, which keeps `allFinishCall` from
    // repeating at later gradings.
    std::optional<Ref<RendererUtil>> finishedLast;
    for (const Ref<RendererUtil>& renderer : list)
    {
        const int grade = renderer ? settle->GetFinishUtil(renderer, isMoving) : PaintFinishSettle::s_beforeFinish;
        allDone &= grade != PaintFinishSettle::s_notFinish;
        if (grade == PaintFinishSettle::s_finish)
        {
            // Set before the callback, so that grading again from inside it does not finish the
            // canvas twice.
            renderer->m_drawFinish = true;
            finishedLast = renderer;
            oneFinishCall(renderer, grade);
        }
    }

    if (allDone && tool)
        RetireTool(tool, isMoving);
    if (allDone && finishedLast)
        allFinishCall(*finishedLast, PaintFinishSettle::s_finish);
}
