#include "effects/painting/renderer_util.h"

#include "components/touch/drag_object.h"
#include "core/objects/object_search.h"
#include "core/pictures/picture_files.h"
#include "platform/assets/resources.h"
#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_camera.h"

#include <algorithm>
#include <limits>

namespace
{
using Moment = RendererUtil::DrawMomentType;
using Settlement = RendererUtil::SettlementType;
using Style = RendererUtil::DrawType;

constexpr char CleanFile[] = "UI/SceneTexture/Clean";

/// How far a pixel of a board may be from the clear colour in any channel and still count as unpainted: a brush's soft
/// rim leaves faint colour beyond what its strokes counted.
constexpr float PaintedDifference = 0.1f;

/// `Shader::Find` knows a game's painting shader only while something else has it loaded.
Ref<Shader> RequireShader(const std::string& name)
{
    if (const Ref<Shader> loaded = Shader::Find(name))
        return loaded;
    if (const Ref<Material> material = PaintShaders::GetMaterial(name))
        return material->shader;
    throw ArgumentError(fmt::format("There is no shader \"{}\"", name));
}

void DescribeEnumerations(Registry& types)
{
    types.Enum<Style>(
        "RendererUtil.DrawType",
        {{"CleanEffect1", Style::CleanEffect1}, {"DrawColor1", Style::DrawColor1}, {"DrawColor2", Style::DrawColor2}});
    types.Enum<Moment>("RendererUtil.DrawMomentType", {{"Begin", Moment::Begin},
                                                       {"Moving", Moment::Moving},
                                                       {"End", Moment::End},
                                                       {"BeginAndMoving", Moment::BeginAndMoving},
                                                       {"BeginAndEnd", Moment::BeginAndEnd},
                                                       {"MovingAndEnd", Moment::MovingAndEnd},
                                                       {"All", Moment::All}});
    types.Enum<Settlement>("RendererUtil.SettlementType", {{"MainTextureColor", Settlement::MainTextureColor},
                                                           {"TargetTextureColor", Settlement::TargetTextureColor},
                                                           {"DrawTextureColor", Settlement::DrawTextureColor},
                                                           {"Canvas", Settlement::Canvas}});
}
} // namespace

void RendererUtil::Describe(Registry& types)
{
    DescribeEnumerations(types);

    using Self = RendererUtil;
    types.Class<Self, Component>("RendererUtil")
        .Event("OnAwakeFinish", &Self::OnAwakeFinish)
        .Event("OnStartFinish", &Self::OnStartFinish)
        .Field("m_drawType", &Self::m_drawType)
        .Field("m_drawMoment", &Self::m_drawMoment)
        .Field("m_settlement", &Self::m_settlement)
        .Field("m_pixelDrawFix", &Self::m_pixelDrawFix)
        .Field("m_whenDrawFinishCanContinueDraw", &Self::m_whenDrawFinishCanContinueDraw)
        .Field("DrawColor", &Self::m_drawColor)
        .Field("DrawScale", &Self::m_drawScale)
        .Property(
            "Type", [](Self& self) { return self.m_drawType; }, &Self::SetType)
        .Field("DrawMoment", &Self::m_drawMoment)
        .NotSaved()
        .Field("Canvas", &Self::m_canvas)
        .NotSaved()
        .Field("SavedTexture", &Self::m_savedTexture)
        .NotSaved()
        .Field("Saved", &Self::m_saved)
        .NotSaved()
        .Field("DrawFinish", &Self::m_drawFinish)
        .NotSaved()
        .Field("FristUse", &Self::m_firstUse)
        .NotSaved()
        .Field("CanvasMaterial", &Self::m_canvasMaterial, Scripts::ReadOnly)
        .NotSaved()
        .Field("PaintMaterial", &Self::m_paintMaterial, Scripts::ReadOnly)
        .NotSaved()
        .Property("MainTextureFile", [](Self& self) { return self.m_mainFile; })
        .Property("TargetTextureFile", [](Self& self) { return self.m_targetFile; })
        .Property("CanvasMaterialInitRenderQueue", [](Self& self) { return self.m_canvasMaterialInitRenderQueue; })
        .Method("OnBegin", &Self::OnBegin)
        .Method("OnMoving", &Self::OnMoving)
        .Method("OnEnd", &Self::OnEnd)
        .Method("OnGoBack", &Self::OnGoBack)
        .Method("IsNeedDraw", &Self::IsNeedDraw)
        .Method("SetMainTextureFile", &Self::SetMainTextureFile)
        .Method("SetTargetTextureFile", &Self::SetTargetTextureFile)
        .Method("SetTragetTexture2Clean", &Self::SetTragetTexture2Clean)
        .Method("GetTargetTextureFile", &Self::GetTargetTextureFile)
        .Method("SetPainBrush", &Self::SetPainBrush)
        .Method("LoadPaintBrushSize", &Self::LoadPaintBrushSize)
        .Method("SetClearColor", &Self::SetClearColor)
        .Method("SetDrawScale", &Self::SetDrawScale)
        .Method("ClearRender", &Self::ClearRender)
        .Method("SetCanvasMaterialShader", &Self::SetCanvasMaterialShader)
        .Method("SetCanvasMaterialRenderQueue", &Self::SetCanvasMaterialRenderQueue)
        .Method("SetCanvasMaterialRenderQueue2Init", &Self::SetCanvasMaterialRenderQueue2Init)
        .Method("GetMaterialAlpha", &Self::GetMaterialAlpha)
        .Method("SetMaterialAlpha", &Self::SetMaterialAlpha)
        .Method("DoMaterialAlpha", &Self::DoMaterialAlpha)
        .Method("GetDrawPercentage", &Self::GetDrawPercentage)
        .Method("LoadTexturePixelColor", &Self::LoadTexturePixelColor)
        .Method("LoadTexture2DPixelArray", &Self::LoadTexture2DPixelArray)
        .Method("GetFillPercentage", &Self::GetFillPercentage)
        .Method("PixelSettle", &Self::PixelSettle)
        .Method("ResumeBoard", &Self::ResumeBoard)
        .Method("SaveTexture2File", &Self::SaveTexture2File)
        .Message("OnCanvasCreated", &Self::OnCanvasCreated);
}

void RendererUtil::OnCanvasCreated()
{
    const Ref<CanvasUtil> canvas = GetComponent<CanvasUtil>();
    if (!IsCreated() || !canvas || !canvas->IsCreated() || canvas == m_canvas)
        return;

    m_canvas = canvas;
    canvas->SetDefaultCanvasMaterial();
    m_canvasMaterial = canvas->CanvasMaterial();
    m_paintMaterial = canvas->PaintMaterial();
    if (m_canvasMaterial)
        m_canvasMaterialInitRenderQueue = m_canvasMaterial->RenderQueue();
    RenewSavedTexture();
    OnAwakeFinish(this);
}

void RendererUtil::OnFirstFrame()
{
    LoadPaintBrushSize();
    LoadTexturePixelColor();
    OnStartFinish(this);
}

void RendererUtil::OnDestroy()
{
    Destroy(m_savedTexture);
    SuperDestroy();
}

void RendererUtil::OnBegin(const Ref<DragObject>& sender, bool useSaved, TouchNormalCall call)
{
    if (IsClosed())
        return;

    m_contact = false;
    if (m_drawType == Style::DrawColor2 && IsNeedDraw(-1))
        OnMovingDrawColor2(sender, call);
    else if (m_drawType == Style::CleanEffect1 && m_saved && useSaved && m_canvasMaterial)
    {
        m_canvasMaterial->SetMainTexture(m_savedTexture);
        ClearRender(false);
    }
    call();
}

void RendererUtil::OnMoving(const Ref<DragObject>& sender, TouchNormalCall call, const Ref<SceneObject>& collisionPos)
{
    if (IsClosed() || !sender)
        return;
    if (m_drawType == Style::DrawColor2)
        return OnMovingDrawColor2(sender, call);

    using GameUtils::FindGameObjectStartWith, GameUtils::StringSearchType;
    const Ref<SceneObject> contact =
        collisionPos ? collisionPos
                     : FindGameObjectStartWith(sender->Owner(), "collision", StringSearchType::StartWith);
    if (!contact)
        return;

    const Vector3 world = contact->GetTransform().Position();
    if (!StampAt(UiCamera::GetCamera()->WorldToScreenPoint(world)))
        return;
    PixelSettle(world);
    call();
    m_firstUse = false;
}

void RendererUtil::OnMovingDrawColor2(const Ref<DragObject>& sender, const TouchNormalCall& call)
{
    const Ref<TouchRecord> touch = UiCamera::CurrentTouch();
    if (sender && touch && sender->TouchID() == UiCamera::CurrentTouchId() && StampAt(touch->position))
        call();
}

bool RendererUtil::StampAt(Vector2 screenPoint)
{
    const Ref<CanvasUtil> canvas = m_canvas; // Its handlers may assign another.
    const bool stamped =
        canvas->DrawPoint(UiCamera::GetCamera()->ScreenPointToRay(screenPoint), m_drawColor, m_drawScale);
    m_contact |= stamped;
    return stamped;
}

void RendererUtil::OnEnd(const Ref<DragObject>&, SaveUse saveTexture, TouchNormalCall call)
{
    if (IsClosed())
        return;

    m_canvas->Save2Texture(m_savedTexture, saveTexture);
    m_saved |= m_contact;
    call();
    m_contact = false;
}

void RendererUtil::OnGoBack(const Ref<DragObject>&, TouchNormalCall call)
{
    if (!m_drawFinish)
        call();
}

bool RendererUtil::IsNeedDraw(int i) const
{
    switch (m_drawMoment)
    {
    case Moment::Begin: return i == -1;
    case Moment::Moving: return i == 0;
    case Moment::End: return i == 1;
    case Moment::BeginAndMoving: return i == -1 || i == 0;
    case Moment::BeginAndEnd: return i == -1 || i == 1;
    case Moment::MovingAndEnd: return i == 0 || i == 1;
    case Moment::All: return true;
    }
    return false;
}

void RendererUtil::SetType(DrawType type)
{
    m_drawType = type;
    if (type != Style::DrawColor1 && type != Style::DrawColor2)
        return;

    SetClearColor(Color::White);
    ClearRender(false);
    m_canvas->SaveTextureShader = PaintShaders::DrawColorEffect;
}

void RendererUtil::SetMainTextureFile(const std::string& file, bool loadPixel)
{
    m_mainFile = file;
    m_canvas->SetMainTexture(file);
    RenewSavedTexture();
    if (loadPixel && m_settlement == Settlement::MainTextureColor)
        LoadTexturePixelColor();
}

void RendererUtil::SetTargetTextureFile(const std::string& file, bool loadPixel)
{
    m_targetFile = file;
    m_canvas->SetTargetTexture(file);
    if (loadPixel && m_settlement == Settlement::TargetTextureColor)
        LoadTexturePixelColor();
}

void RendererUtil::SetTragetTexture2Clean()
{
    // A name without an extension is that of a built-in resource, which a path in the game's folder does not reach.
    const Ref<Texture> builtIn = Resources::Load<Texture>(CleanFile);
    if (!builtIn || !m_canvasMaterial)
        return SetTargetTextureFile(CleanFile, false);

    m_targetFile = CleanFile;
    m_canvasMaterial->SetTexture(PaintShaders::TargetPicture, builtIn);
}

std::string RendererUtil::GetTargetTextureFile() const
{
    const Ref<Texture> target = CanvasTexture(PaintShaders::TargetPicture);
    return target ? target->Name() : "";
}

void RendererUtil::SetPainBrush(const std::string& texture, const std::string& shader)
{
    m_canvas->PaintBrush = Resources::Load<Texture>(texture);
    LoadPaintBrushSize();
    if (!m_paintMaterial)
        return;
    m_canvas->PaintShader = shader;
    m_canvas->SetPaintBrushShader(shader);
}

Vector2 RendererUtil::LoadPaintBrushSize()
{
    if (const Ref<Texture2D> brush = m_canvas->PaintBrush.As<Texture2D>())
        m_paintBrushSize = brush->Size();
    return m_paintBrushSize;
}

void RendererUtil::SetDrawScale(Vector2 scale, bool considerScale, bool baseOnX)
{
    m_drawScale = scale;
    if (!considerScale)
        return;

    const Vector3 stretch = GetTransform().LocalScale();
    const float aspect = std::abs(stretch.x / stretch.y);
    m_drawScale = baseOnX ? Vector2(scale.x, scale.y * aspect) : Vector2(scale.x / aspect, scale.y);
}

void RendererUtil::ClearRender(bool sign)
{
    sign ? m_canvas->Clear() : m_canvas->ClearDrawRender();
}

void RendererUtil::SetCanvasMaterialShader(const std::string& shader, int rq)
{
    if (m_canvasMaterial)
        m_canvasMaterial->shader = RequireShader(shader);
    SetCanvasMaterialRenderQueue(rq);
}

int RendererUtil::SetCanvasMaterialRenderQueue(int rq)
{
    if (!m_canvasMaterial)
        return 0;

    const int before = m_canvasMaterial->RenderQueue();
    m_canvasMaterial->SetRenderQueue(rq);
    return before;
}

bool RendererUtil::SetMaterialAlpha(float a)
{
    if (!m_canvasMaterial)
        return false;

    Color color = m_canvasMaterial->MainColor();
    color.a = a;
    m_canvasMaterial->SetMainColor(color);
    return true;
}

void RendererUtil::DoMaterialAlpha(float t, float end, Ease ease, bool onlyNotDo)
{
    if (!m_canvasMaterial || (onlyNotDo && m_isDoMaterialAlpha))
        return;

    Tweens::Kill(*m_canvasMaterial);
    Tweens::FadeColor(*m_canvasMaterial, end, t).SetEase(ease).EndWith(this).OnComplete([this] {
        m_isDoMaterialAlpha = false;
    });
    m_isDoMaterialAlpha = true;
}

float RendererUtil::GetDrawPercentage(bool isAll) const
{
    if (m_drawFinish)
        return 1;
    if (m_settlement == Settlement::DrawTextureColor || m_settlement == Settlement::Canvas)
        return m_canvas->GetDrawPercentage();
    if (m_fillArray && isAll)
        return 1 - m_fillArray->Remaining();

    const float start = m_fillArray ? m_fillArray->RemainingAtStart() : 0;
    return start > 0 ? Clamp01((start - m_fillArray->Remaining()) / start) : std::numeric_limits<float>::quiet_NaN();
}

void RendererUtil::LoadTexturePixelColor()
{
    Ref<Texture> measured;
    if (m_settlement == Settlement::MainTextureColor)
        measured = CanvasTexture(Material::MainTextureName);
    else if (m_settlement == Settlement::TargetTextureColor)
        measured = CanvasTexture(PaintShaders::TargetPicture);

    if (const Ref<Texture2D> picture = measured.As<Texture2D>(); picture && picture->IsReadable())
        LoadTexture2DPixelArray(*picture);
}

float RendererUtil::PixelSettle(Vector3 world)
{
    if (m_fillArray)
    {
        const Vector2 centre = (Vector2(GetTransform().InverseTransformPoint(world)) + 0.5f) * m_fillArray->Size();
        const Vector2 half = m_paintBrushSize * m_drawScale * m_pixelDrawFix * 0.5f;
        m_fillArray->Paint(centre - half, centre + half);
    }
    return GetFillPercentage();
}

void RendererUtil::ResumeBoard(const Ref<Texture2D>& board)
{
    m_canvas->LoadBoard(*board);
    if (!m_fillArray)
        return;

    const Image& paint = board->Pixels();
    const Vector2 size(paint.Width(), paint.Height());
    const Color blank = m_canvas->ClearColor;
    m_fillArray->PaintWhere([&](Vector2 uv) {
        const Vector2 pixel = glm::min(uv * size, size - 1.0f);
        const Color d = paint.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)) - blank;
        return std::max({std::abs(d.r), std::abs(d.g), std::abs(d.b), std::abs(d.a)}) > PaintedDifference;
    });
}

void RendererUtil::SaveTexture2File(const std::string& path, SaveUse saveTexture, bool saveResultOnce, bool endOfFrame)
{
    if (endOfFrame)
        StartRoutine(SaveAtEndOfFrame(path, saveTexture, saveResultOnce));
    else if (m_savedTexture)
    {
        if (saveResultOnce)
            m_canvas->Save2Texture(m_savedTexture, saveTexture);
        QZUtils::SaveTextureToDisk(*m_savedTexture, path);
    }
}

Routine RendererUtil::SaveAtEndOfFrame(std::string path, SaveUse saveTexture, bool saveResultOnce)
{
    co_await EndOfFrame();
    SaveTexture2File(path, saveTexture, saveResultOnce, false);
}

Ref<Texture> RendererUtil::CanvasTexture(std::string_view property) const
{
    return m_canvasMaterial ? m_canvasMaterial->GetTexture(property) : nullptr;
}

void RendererUtil::RenewSavedTexture()
{
    // While cleaning, the saved texture is the picture; it still is when a new one could not be loaded.
    const Ref<Texture> picture = CanvasTexture(Material::MainTextureName);
    if (!picture || picture == m_savedTexture.Get())
        return;

    Destroy(m_savedTexture);
    m_savedTexture = New<Texture2D>(picture->Width(), picture->Height());
    m_saved = false; // Or the next stroke would go on from the blank texture.
}
