#pragma once

/// The surface that the app draws on, in pixels from its bottom-left corner: `State<Screen>()`.
/// The window keeps it up to date.
struct Screen
{
    int width = 0, height = 0;
    float dpi = 0; ///< 0 when unknown.
};
