#pragma once

#include "platform/render/material.h"

/// The names of the painting shaders and of their properties.
namespace PaintShaders
{
inline constexpr char CoverDest[] = "TQShader/CoverDest";
inline constexpr char DrawTexture[] = "TQShader/Draw Texture";
inline constexpr char CleanEffectSave[] = "Custom/CanvasCleanEffectSave";
inline constexpr char DrawColorEffect[] = "Custom/CanvasDrawColorEffect";

inline constexpr char Board[] = "_DrawTex";
inline constexpr char TargetPicture[] = "_TargetTex";
inline constexpr char BeginDraw[] = "_BeginDraw";
inline constexpr char BlendToTarget[] = "_IsBlendToTarget";

/// A new material of the shader with that name. The shaders of the painting games are only ever taken from the current
/// game's files; where one is missing, the game's ready material for it stands in, which is shared. Otherwise null.
Ref<Material> GetMaterial(std::string_view shaderName);

/// A new material of whichever shader `Shader::Find` knows by that name; null when there is none.
Ref<Material> FindMaterial(std::string_view shaderName);
} // namespace PaintShaders
