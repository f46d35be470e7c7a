#pragma once

class Registry;

/// Vectors, quaternions, colours, rectangles, bounds and rays, with their operators.
void DescribeMathsTypes(Registry& types);
