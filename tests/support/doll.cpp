#include "support/doll.h"

#include "platform/assets/resources.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/image_files.h"
#include "platform/scene/screen.h"
#include "support/pixels.h"

namespace
{
constexpr std::string_view DollFile = R"({
"pages": [{"texture": "Assets/Resources/DollPage.png", "regions": {
    "face": {"rect": [0, 0, 20, 20]}, "cap": {"rect": [20, 0, 20, 20], "rotated": true},
    "wool": {"rect": [40, 0, 20, 20]}, "ice": {"rect": [60, 0, 20, 20]}, "leaf": {"rect": [80, 0, 16, 20]}}}],
"bones": {"root": {}, "head": {"parent": "root", "position": [0, 50]}, "arm": {"parent": "root", "position": [20, -50]}},
"slots": {"face": {"bone": "root", "show": "face"}, "hat": {"bone": "head", "show": "cap"},
          "scarf": {"bone": "root", "show": "wool"}, "badge": {"bone": "root", "show": "leaf"},
          "pocket": {"bone": "root"}},
"skins": {
    "default": {
        "face": {"face": {"size": [40, 40]}}, "hat": {"cap": {"scale": [2, 2]}},
        "badge": {"leaf": {"position": [0, -100], "size": [40, 40]}},
        "scarf": {"wool": {"triangles": [0, 1, 2, 0, 2, 3], "vertices": [
            [[-20, -70], [0, 0]], [[-20, -30], [0, 1]],
            [[20, -30], [1, 1], {"arm": 1, "root": 1}], [[20, -70], [1, 0], {"arm": 1, "root": 1}]]}}},
    "winter": {"scarf": {"wool": {"region": "ice", "linkedTo": ["default", "wool"]}}}},
"animations": {
    "reach": {"bones": {"arm": {"position": [[0, [0, 0]], [1, [200, 0]]]}}},
    "shrink": {"bones": {"arm": {"position": [[0, [-40, 0]]]}}},
    "tumble": {"bones": {"root": {"rotation": [[0, 0], [0.5, 90]], "scale": [[0, [1, 1]], [0.5, [2, 2]]]}}},
    "blink": {"slots": {"hat": {"show": [[0, "cap"], [0.5, ""], [1, "cap"]]},
                        "badge": {"color": [[0, [1, 1, 1, 1]], [1, [0, 0, 0, 1]]]}}}}})";

Image PageImage()
{
    const Image upright = QuartersImage(20);
    Image page(96, 20);
    page.Paste(upright, 0, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            page.Set(39 - y, x, upright.At(x, y));
    page.Paste(SolidImage(Red, 20, 20), 40, 0);
    page.Paste(SolidImage(Blue, 20, 20), 60, 0);
    page.Paste(SolidImage(Green, 16, 20), 80, 0);
    return page;
}

Image Capture(Vector2 corner, int side)
{
    const Screen& screen = State<Screen>();
    return State<Display>().Capture(
        {screen.width / 2 + ToInt(corner.x), screen.height / 2 + ToInt(corner.y), side, side});
}
} // namespace

void Doll::Install(EngineTest& test)
{
    test.AddBuiltIn("DollPage.png", EncodePng(PageImage()));
    test.AddBuiltIn("Doll.skeleton", DollFile);

    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = State<Screen>().height * SkeletonRenderer::UnitsPerPixel / 2;
    camera->nearClipPlane = -1;
}

Ref<AnimatedSkeleton> Doll::Create(Vector2 position)
{
    const Ref<AnimatedSkeleton> doll = SceneObject::Create("Doll")->AddComponent<AnimatedSkeleton>();
    doll->SetData(Resources::Load<SkeletonData>("Doll"));
    doll->GetTransform().SetPosition({position * SkeletonRenderer::UnitsPerPixel, 0});
    return doll;
}

Color Doll::ColorAt(Vector2 point)
{
    return Capture(point, 1).At(0, 0);
}

Image Doll::SlotImage(Vector2 centre)
{
    return Capture(centre - 20.0f, 40);
}
