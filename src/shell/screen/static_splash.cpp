#include "shell/screen/static_splash.h"

#include "core/pictures/picture_files.h"
#include "platform/base/text.h"
#include "platform/net/web_request.h"
#include "platform/reflect/registry.h"
#include "platform/render/camera.h"
#include "platform/render/image_files.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/tween/tweens.h"

namespace
{
constexpr Vector3 FarFromTheScene{1000, 1000, 1000};
constexpr float CameraDepth = 99;
constexpr float FadeDelay = 0.15f, FadeTime = 0.3f;
constexpr float LongestLoad = 3;

struct Statics
{
    Ref<StaticSplash> sLastStaticSplash;
    std::string sLastSplashPath;
};

/// For shipped data that lies inside a package. It blocks, since nothing else is running yet.
Ref<Texture2D> FetchPicture(const std::string& url)
{
    const WebRequest request(url);
    const bool arrived = request.BlockUntilDone(LongestLoad) && !request.Failure();
    return arrived ? New<Texture2D>(DecodeImage(request.Body())) : nullptr;
}

/// Null when it is missing, slow or broken.
Ref<Texture2D> LoadPicture()
{
    const Screen& screen = State<Screen>();
    const std::string file =
        fmt::format("{}/{}/{}.png", Engine::Current().ShippedFolder(), State<Statics>().sLastSplashPath,
                    screen.width > screen.height ? "Default-Landscape" : "Default-Portrait");
    Ref<Texture2D> picture;
    Guarded([&] { picture = Contains(file, "://") ? FetchPicture(file) : GameUtils::GetTexture(file); });
    return picture;
}

/// The smallest size of that shape that covers the view.
Vector2 Covering(Vector2 view, Vector2 shape)
{
    return shape * std::max(view.x / shape.x, view.y / shape.y);
}
} // namespace

void StaticSplash::Describe(Registry& types)
{
    types.Class<StaticSplash, Component>("TOLVO.StaticSplash", Scripts::Hidden)
        .Internal("mSplashQuad", &StaticSplash::mSplashQuad);
}

void StaticSplash::Show(const std::string& splashPath)
{
    Statics& statics = State<Statics>();
    if (statics.sLastStaticSplash)
        return Log::Error("仅能存在一个静态Splash!");

    statics.sLastSplashPath = splashPath;
    statics.sLastStaticSplash = SceneObject::Create("__StaticSplash__")->AddComponent<StaticSplash>();
}

void StaticSplash::Hide()
{
    if (const Ref<StaticSplash> splash = std::exchange(State<Statics>().sLastStaticSplash, nullptr))
        splash->FadeOut();
    else
        Log::Error("需要先调用StaticSplash.Show");
}

void StaticSplash::OnCreate()
{
    Owner().SurviveSceneLoads();
    GetTransform().SetPosition(FarFromTheScene);

    const Ref<Camera> camera = Owner().AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::Depth;
    camera->depth = CameraDepth;
    const Vector2 view = GetTransform().InverseTransformPoint(camera->ViewportToWorldPoint({1, 1, 1})) * 2.0f;

    const Ref<Texture2D> picture = LoadPicture();
    const Ref<Material> material = New<Material>(Shader::Find("TQShader/Color"));
    material->SetMainTexture(picture);

    mSplashQuad = SceneObject::Create("__splashQuad", GetTransform());
    mSplashQuad->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateQuad();
    mSplashQuad->AddComponent<MeshRenderer>()->SetOwnMaterial(material);
    mSplashQuad->GetTransform().SetLocalPosition({0, 0, 1});
    mSplashQuad->GetTransform().SetLocalScale(picture ? Vector3(Covering(view, picture->Size()), 0) : Vector3(view, 1));
}

void StaticSplash::FadeOut()
{
    const Ref<Material> material = mSplashQuad->GetComponent<MeshRenderer>()->OwnMaterial();
    Tweens::Fade(*material, 0, FadeTime).SetDelay(FadeDelay).SetEase(Ease::Linear).EndWith(this).OnComplete([=, this] {
        Destroy(material->MainTexture());
        Destroy(Owner());
    });
}
