#pragma once

#include "platform/render/camera.h"
#include "support/engine_test.h"
#include "support/pixels.h"

/// A black screen of 64 x 64 pixels, on which a camera sees one unit to the pixel around the origin.
class PixelScreenTest : public EngineTest
{
protected:
    PixelScreenTest() { options.screenWidth = options.screenHeight = 64; }

    static Ref<Camera> AddCamera(Color background = Color::Black)
    {
        Ref<Camera> camera = SceneObject::Create()->AddComponent<Camera>();
        camera->GetTransform().SetPosition({0, 0, -10});
        camera->orthographic = true;
        camera->orthographicSize = 32;
        camera->backgroundColor = background;
        return camera;
    }
};
