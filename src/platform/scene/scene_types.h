#pragma once

class Registry;

/// Objects, components, scenes, time, layers, the application and the key-value store.
void DescribeSceneTypes(Registry& types);
