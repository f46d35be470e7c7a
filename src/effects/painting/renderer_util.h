#pragma once

#include "effects/painting/canvas_util.h"
#include "platform/tween/ease.h"

#include <optional>

class DragObject;

/// Turns the drags of a tool into strokes on the `CanvasUtil` of its object, and measures how much is painted. Scripts
/// pass the tool's events on to `OnBegin`, `OnMoving`, `OnEnd` and `OnGoBack`. The canvas is a unit quad.
class RendererUtil : public Component
{
public:
    static void Describe(Registry& types);

    enum class DrawType
    {
        CleanEffect1, ///< Stamps at the tool's contact point; each stroke is added to the saved picture.
        DrawColor1,   ///< Stamps at the tool's contact point.
        DrawColor2,   ///< Stamps under the finger.
    };

    enum class DrawMomentType
    {
        Begin,
        Moving,
        End,
        BeginAndMoving,
        BeginAndEnd,
        MovingAndEnd,
        All,
    };

    /// Progress is measured in the opaque pixels of the picture or the target picture, or else in the canvas' tiles.
    enum class SettlementType
    {
        MainTextureColor,
        TargetTextureColor,
        DrawTextureColor,
        Canvas,
    };

    using TouchNormalCall = Callback<void()>;
    using EventInitFinish = Event<bool(Ref<RendererUtil>)>;
    using SaveUse = CanvasUtil::SaveMaterialUseTexture;

    // Strokes. `call` runs after a step that took place.

    /// With `useSaved`, cleaning goes on from the saved picture with an empty board.
    void OnBegin(const Ref<DragObject>& sender, bool useSaved, TouchNormalCall call);

    /// The contact point is `collisionPos`, or else the tool's child whose name starts with "collision".
    void OnMoving(const Ref<DragObject>& sender, TouchNormalCall call, const Ref<SceneObject>& collisionPos = {});

    /// Brings the saved picture up to date.
    void OnEnd(const Ref<DragObject>& sender, SaveUse saveTexture, TouchNormalCall call);
    void OnGoBack(const Ref<DragObject>& sender, TouchNormalCall call);

    /// Whether the draw moment includes the begin (-1), a drag step (0) or the end (1).
    bool IsNeedDraw(int i) const;

    // Set-up.

    /// The colouring styles start over on a white board, and save with the colouring shader.
    void SetType(DrawType type);

    /// `loadPixel` measures progress anew, if it is measured in that picture.
    void SetMainTextureFile(const std::string& file, bool loadPixel);
    void SetTargetTextureFile(const std::string& file, bool loadPixel);
    void SetTragetTexture2Clean();

    /// The name of the target picture; empty without one.
    std::string GetTargetTextureFile() const;

    /// `texture` is a built-in resource.
    void SetPainBrush(const std::string& texture, const std::string& shader);
    Vector2 LoadPaintBrushSize();
    void SetClearColor(Color color) { m_canvas->ClearColor = color; }

    /// `considerScale` keeps stamps round on a stretched object, by changing their height (`baseOnX`) or their width.
    void SetDrawScale(Vector2 scale, bool considerScale, bool baseOnX);

    /// Clears the board; with `sign` also the canvas' tiles.
    virtual void ClearRender(bool sign);

    // The canvas material. Without one these do nothing, and answer 0 or false.

    /// Throws `ArgumentError` for an unknown shader.
    void SetCanvasMaterialShader(const std::string& shader, int rq);

    /// Answers the queue that it had.
    int SetCanvasMaterialRenderQueue(int rq);
    void SetCanvasMaterialRenderQueue2Init() { SetCanvasMaterialRenderQueue(m_canvasMaterialInitRenderQueue); }
    float GetMaterialAlpha() const { return m_canvasMaterial ? m_canvasMaterial->MainColor().a : 0; }
    bool SetMaterialAlpha(float a);

    /// Takes the place of a fade that is running, unless `onlyNotDo`.
    void DoMaterialAlpha(float t, float end, Ease ease, bool onlyNotDo);

    // Progress.

    /// From 0 to 1. In pixels it is the share of all of them that is done (`isAll`), or of those that were opaque; not
    /// a number when there is nothing to measure.
    float GetDrawPercentage(bool isAll) const;

    void LoadTexturePixelColor();
    void LoadTexture2DPixelArray(Texture2D& t2d) { m_fillArray.emplace(t2d.Pixels()); }

    /// The share of all pixels that is still to be painted.
    float GetFillPercentage() const { return m_fillArray ? m_fillArray->Remaining() : 0; }

    /// Counts the brush's rectangle around that point as done, and answers `GetFillPercentage`.
    float PixelSettle(Vector3 world);

    /// Goes on from a board that an earlier visit kept (`CanvasUtil.ReadBoard`): the canvas shows it, and in the
    /// measured picture the pixels under its paint, wherever it is not the clear colour, count as done.
    void ResumeBoard(const Ref<Texture2D>& board);

    /// Writes the saved picture as PNG; `saveResultOnce` brings it up to date first.
    void SaveTexture2File(const std::string& path, SaveUse saveTexture, bool saveResultOnce, bool endOfFrame);

    EventInitFinish OnAwakeFinish; ///< Once both it and its canvas are created.
    EventInitFinish OnStartFinish;

    DrawType m_drawType = DrawType::CleanEffect1;
    DrawMomentType m_drawMoment = DrawMomentType::Moving;
    SettlementType m_settlement = SettlementType::Canvas;

    Ref<CanvasUtil> m_canvas;
    Ref<Texture2D> m_savedTexture; ///< The picture with the strokes so far.
    Color m_drawColor{1, 0, 0, 1};
    Vector2 m_drawScale{2};
    Vector2 m_pixelDrawFix{1}; ///< Pixels of the measured picture to a pixel of the board.

    bool m_saved = false; ///< A stroke has touched the canvas and ended.
    bool m_drawFinish = false;
    bool m_whenDrawFinishCanContinueDraw = true;
    bool m_firstUse = true; ///< The contact point has not touched the canvas yet.

protected:
    virtual void SuperDestroy() {}

private:
    void OnCreate() override { OnCanvasCreated(); }
    void OnFirstFrame() override;
    void OnDestroy() override;

    /// Takes up the canvas as soon as both components are created, whichever is first.
    void OnCanvasCreated();

    bool IsClosed() const { return m_drawFinish && !m_whenDrawFinishCanContinueDraw; }
    void OnMovingDrawColor2(const Ref<DragObject>& sender, const TouchNormalCall& call);
    bool StampAt(Vector2 screenPoint);

    Ref<Texture> CanvasTexture(std::string_view property) const;
    void RenewSavedTexture();
    Routine SaveAtEndOfFrame(std::string path, SaveUse saveTexture, bool saveResultOnce);

    std::string m_mainFile, m_targetFile;
    Ref<Material> m_canvasMaterial, m_paintMaterial; ///< As the canvas had them at first.
    int m_canvasMaterialInitRenderQueue = 0;
    bool m_isDoMaterialAlpha = false;

    std::optional<PixelCoverage> m_fillArray;
    Vector2 m_paintBrushSize;
    bool m_contact = false; ///< This stroke has stamped.
};
