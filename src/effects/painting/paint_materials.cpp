/*
 * Turns a shader name into a material. A fixed table decides which names are loaded from the
 * current game's files, and other names go to `Shader::Find`. A listed name does not fall back to
 * that search, even when its files are missing.
 */
#include "effects/painting/paint_materials.h"

#include "packs/loading/resources_manager.h"

#include <algorithm>

namespace PaintShaders
{
namespace
{
struct ShaderFiles
{
    std::string_view name;
    const char* shader;
    // Null where the game has no ready material; a missing shader file then makes `GetMaterial`
    // answer null.
    const char* material = nullptr;
};

// Names are compared exactly. A painting shader without a row here is looked up through
// `Shader::Find` instead.
constexpr ShaderFiles GameShaders[] = {
    {CoverDest, "Shader/TQCoverDest.shader", "Material/CoverDest.mat"},
    {"TQShader/Draw Color", "Shader/DrawColor.shader"},
    {DrawTexture, "Shader/QZDrawTexture.shader", "Material/DrawTexture.mat"},
    {CleanEffectSave, "Shader/CanvasCleanEffectSave.shader", "Material/CanvasCleanEffectSave.mat"},
    {"Custom/CanvasCleanEffect", "Shader/CanvasCleanEffect.shader", "Material/CanvasCleanEffect.mat"},
    {DrawColorEffect, "Shader/CanvasDrawColorEffect.shader", "Material/CanvasDrawColorEffect.mat"},
    {"Custom/CanvasDrawColorEffectInBlack", "Shader/CanvasDrawColorEffectInBlack.shader",
     "Material/CanvasDrawColorEffectInBlack.mat"},
    {"Custom/CanvasDrawColorEffectInEyelash", "Shader/CanvasDrawColorEffectInEyelash.shader",
     "Material/CanvasDrawColorEffectInEyelash.mat"},
    {"Custom/CanvasDrawColorWithAlphaAddEffect", "Shader/CanvasDrawColorWithAlphaAddEffect.shader"},
    {"Custom/CanvasDrawColorWithAlphaAddEffectSave", "Shader/CanvasDrawColorWithAlphaAddEffectSave.shader"},
    {"Custom/CanvasDrawColorWithAlphaAddEffectSave1", "Shader/CanvasDrawColorWithAlphaAddEffectSave1.shader"},
};
} // namespace

Ref<Material> GetMaterial(std::string_view shaderName)
{
    const auto files = std::ranges::find(GameShaders, shaderName, &ShaderFiles::name);
    if (files == std::end(GameShaders))
        return FindMaterial(shaderName);

    if (const auto shader = ResourcesManager::LoadByRelativePath(files->shader).As<Shader>())
        return New<Material>(shader);
    // Handed out as it is, so a change to it reaches whoever else holds it.
    // `CanvasUtil::Composite` makes a copy for that reason.
    return files->material ? ResourcesManager::LoadByRelativePath(files->material).As<Material>() : nullptr;
}

Ref<Material> FindMaterial(std::string_view shaderName)
{
    const Ref<Shader> shader = Shader::Find(shaderName);
    return shader ? New<Material>(shader) : nullptr;
}
} // namespace PaintShaders
