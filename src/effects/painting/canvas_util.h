#pragma once

#include "effects/painting/paint_board.h"
#include "platform/base/event.h"

/// The surface of colouring and cleaning games. Its canvas material combines a picture, a target picture and the board;
/// a grid of tiles counts where the centres of stamps have been. Shaders and pictures come from the current game.
class CanvasUtil final : public PaintBoard
{
public:
    static void Describe(Registry& types);

    /// Which textures of the canvas material the save shader gets.
    enum class SaveMaterialUseTexture
    {
        Traget,
        Draw,
        TragetAndDraw,
        MainAndDraw,
        ALL,
    };

    using EventOnDrawRendererBefore = Event<bool(Ref<CanvasUtil>)>;

    CanvasUtil() : PaintBoard(Color::Clear) {}

    /// Nothing shows the board until one is set.
    const Ref<Material>& CanvasMaterial() const { return mCanvasMaterial; }
    void SetCanvasMaterial(const Ref<Material>& material);
    void SetDefaultCanvasMaterial();

    /// By a path in the game's folder. Nothing changes without a canvas material, or when there is no such picture.
    void SetMainTexture(const std::string& path) { LoadInto(Material::MainTextureName, path); }
    void SetTargetTexture(const std::string& path) { LoadInto(PaintShaders::TargetPicture, path); }

    /// Has the canvas material show the target picture all over.
    void BlendToTarget();

    const Ref<Material>& PaintMaterial() const { return mPaintMat; }

    /// Both answer whether a stamp was made. The ray to a point starts at the main camera.
    bool DrawPoint(Vector3 worldPos, Color color, Vector2 scale)
    {
        return DrawPoint(RayToward(worldPos), color, scale);
    }
    bool DrawPoint(const Ray& ray, Color color, Vector2 scale);

    int FillCount() const { return tiles.FillCount(); }
    float GetDrawPercentage() const { return tiles.Fraction(); }
    bool IsFinishDraw() const { return IsFinishDraw(FillRate); }
    bool IsFinishDraw(float passingRate) const;

    /// A copy of the board as it is now, stamps that wait included, for a later visit to go on from with `LoadBoard`.
    Ref<Texture2D> ReadBoard();

    /// Replaces the board by `picture`, stretched to its size, alpha and all. The tiles are left as they are. Scripts
    /// go through `RendererUtil.ResumeBoard`, which also counts what the board holds as painted.
    void LoadBoard(Texture& picture);

    /// Makes `mSaveTexture` as large as the picture or the target picture, if there is one.
    void CreateSaveTexture(bool IsMain);

    /// Both draw the picture through the save shader, over the cover colour, into the bottom-left part of
    /// `savedTexture`. They throw `ArgumentError` when that is missing or smaller than the picture.
    void Save2Texture(const Ref<Texture2D>& savedTexture, SaveMaterialUseTexture useTexture);
    void SaveResultToTexture(const Ref<Texture2D>& savedTexture);

    Ref<Texture2D> mSaveTexture;
    std::string SaveTextureShader = PaintShaders::CleanEffectSave;
    Color SaveTextureCoverDestColor = Color::Clear;

    int FillTileSpace = 50; ///< About how many pixels a tile is wide and high; read at creation.
    float FillRate = 1;     ///< The share of tiles that counts as finished.

    EventOnDrawRendererBefore OnDrawRendererBefore; ///< True skips the stamp.

private:
    void OnCreate() override;
    Ref<Material> MaterialFor(std::string_view shaderName) const override;

    void CreateNoneTexture();
    void CreateFilledSign();
    void LoadInto(std::string_view property, const std::string& path);
    void Composite(const Ref<Texture2D>& savedTexture, SaveMaterialUseTexture useTexture, bool beginDraw);

    Ref<Material> mCanvasMaterial;
};
