#pragma once

#include "effects/painting/renderer_util.h"

/// Decides whether a canvas is painted enough. The bar is lower when the child lets go than during a stroke.
struct PaintFinishSettle final : Object
{
    static void Describe(Registry& types);

    enum class SettleType
    {
        Type1st,
    };

    // The grades. The first is for a canvas that was finished already, or is not graded.
    static constexpr int s_beforeFinish = -1, s_notFinish = 0, s_finish = 1;

    int GetFinishUtil(const Ref<RendererUtil>& renderer, bool isMoving) const;
    int GetFinish1nd(const Ref<RendererUtil>& renderer, bool isMoving) const;

    // The shares that are enough at any time, during a stroke, and at its end.
    float m_max = 1, m_mid = 0.85f, m_min = 0.7f;

    SettleType Type = SettleType::Type1st;
    bool AllPixel = false;   ///< See `RendererUtil::GetDrawPercentage`.
    Vector2 PixelDrawFix{1}; ///< Only kept for scripts.
};

namespace GameShared
{
using OnRendererDrawFinishCall = Callback<void(Ref<RendererUtil> renderer, int FinsihType)>;

/// Grades the canvases of a picture and marks those that are done. Once all are, the tool is switched off: at once at
/// the end of a stroke, and three seconds later during one. `allFinishCall` gets the canvas that was finished last,
/// from the grading that finishes it.
void UtilPaintFinish(std::vector<Ref<RendererUtil>> list, Ref<PaintFinishSettle> settle, Ref<SceneObject> tool,
                     bool isMoving, OnRendererDrawFinishCall oneFinishCall, OnRendererDrawFinishCall allFinishCall);
} // namespace GameShared
