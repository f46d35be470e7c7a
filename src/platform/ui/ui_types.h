#pragma once

class Registry;

/// The root, panels, widgets, buttons, scroll views and the UI camera.
void DescribeUiTypes(Registry& types);
