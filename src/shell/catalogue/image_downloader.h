#pragma once

#include "core/mono_singleton.h"
#include "platform/net/web_request.h"
#include "platform/render/texture.h"

/// Downloads pictures into textures, in the order asked for. It starts one a frame, and runs ten at most.
class ImageDownloader final : public MonoSingleton<ImageDownloader>
{
public:
    static void Describe(Registry& types);

    using OnTexture = Callback<void(Ref<Texture2D>)>;

    /// `callback` is called only after a success, before `OnDone`.
    void GetOne(std::string url, OnTexture callback);

    /// Each URL gets the callback at its position, if there is one.
    void GetAll(const std::vector<std::string>& urls, const std::vector<OnTexture>& callbacks);

    /// Also for an answer that is no picture.
    Callback<void(Ref<WebRequest> request, std::string error)> OnError;
    Callback<void(Ref<WebRequest> request, Ref<Texture2D> texture)> OnDone;

private:
    static constexpr int MAX_REQUEST = 10;

    struct Task final : Object
    {
        Task(std::string url, OnTexture callback) : url(std::move(url)), callback(std::move(callback)) {}

        std::string url;
        OnTexture callback;
    };

    void OnFrame() override;
    Routine Download(Ref<Task> task);

    std::vector<Ref<Task>> mQueue;
    int mCurrentCount = 0; ///< Of the requests in flight.
};
