/*
 * Registers what rendering adds to the engine: its types for reflection, then the loaders that
 * turn files into textures, sprites, shaders, materials and meshes. A loader is registered for an
 * extension and an asset type together, so one picture file can give a `Texture2D` or a `Sprite`.
 */
#include "platform/render/render_types.h"

#include "platform/assets/asset_loaders.h"
#include "platform/assets/start_up_files.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/image_files.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace
{
Ref<EngineObject> LoadTexture(const AssetFile& file)
{
    return New<Texture2D>(State<StartUpFiles>().Decode(file, DecodeImage));
}

Ref<EngineObject> LoadSprite(const AssetFile& file)
{
    // Asks the file's own source for the texture of the same path instead of decoding the picture
    // here.
    return New<Sprite>(*file.source.Load<Texture2D>(file.path));
}

Ref<EngineObject> LoadShader(const AssetFile& file)
{
    return New<Shader>(file.Read());
}
} // namespace

void DescribeRenderTypes(Registry& types)
{
    // A base comes before the classes that name it, such as `Texture` before `RenderTexture`.
    Texture::Describe(types);
    Texture2D::Describe(types);
    RenderTexture::Describe(types);
    Sprite::Describe(types);
    Mesh::Describe(types);
    Shader::Describe(types);
    Material::Describe(types);
    Camera::Describe(types);
    Renderer::Describe(types);
    MeshFilter::Describe(types);
    MeshRenderer::Describe(types);
    SkinnedMeshRenderer::Describe(types);
    SpriteRenderer::Describe(types);
    Graphics::Describe(types);

    for (std::string_view extension : {".png", ".jpg", ".jpeg"})
    {
        AddAssetLoader(extension, TypeOf<Texture2D>(), LoadTexture, LargestImageFile);
        AddAssetLoader(extension, TypeOf<Sprite>(), LoadSprite, LargestImageFile);
        State<StartUpFiles>().AddDecoder(extension, DecodeImage, LargestImageFile);
    }
    AddAssetLoader(".shader", TypeOf<Shader>(), LoadShader);
    AddAssetLoader(".mat", TypeOf<Material>(), LoadJsonAsset<Material>);
    AddAssetLoader(".mesh", TypeOf<Mesh>(), LoadJsonAsset<Mesh>);
}
