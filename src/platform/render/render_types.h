#pragma once

class Registry;

/// Cameras, renderers and what they draw, with the loaders of pictures, meshes, shaders and materials.
void DescribeRenderTypes(Registry& types);
