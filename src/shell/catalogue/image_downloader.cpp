/*
 * Turns a queue of URLs into textures, a few requests at a time. `GetOne` and `GetAll` only append
 * to the queue; the frame update takes the oldest task and starts a routine for it, which waits
 * for the answer, decodes it and reports through the callbacks. The queue and the count of running
 * requests are the state that these steps share.
 */
#include "shell/catalogue/image_downloader.h"

#include "platform/base/scope_exit.h"
#include "platform/reflect/registry.h"
#include "platform/render/image_files.h"

namespace
{
/// Throws for a failed request, and for a body that is no picture.
Ref<Texture2D> TextureOf(const WebRequest& request)
{
    // Checked first, so that the body is decoded only when the request succeeded.
    if (request.Failure())
        throw IoError(*request.Failure());
    return New<Texture2D>(DecodeImage(request.Body()));
}
} // namespace

void ImageDownloader::Describe(Registry& types)
{
    DescribeSingleton(types.Class<ImageDownloader, SingletonComponent>("ImageDownloader"))
        .Field("OnError", &ImageDownloader::OnError)
        .Field("OnDone", &ImageDownloader::OnDone)
        .Method("GetOne", &ImageDownloader::GetOne)
        .Method("GetAll", &ImageDownloader::GetAll)
        .Internal("mQueue", &ImageDownloader::mQueue);
}

void ImageDownloader::GetOne(std::string url, OnTexture callback)
{
    RequireAlive();
    mQueue.push_back(New<Task>(std::move(url), std::move(callback)));
}

void ImageDownloader::GetAll(const std::vector<std::string>& urls, const std::vector<OnTexture>& callbacks)
{
    // The lists may differ in length: with three URLs and two callbacks the third URL gets a null
    // callback, and surplus callbacks are ignored.
    for (std::size_t i = 0; i < urls.size(); ++i)
        GetOne(urls[i], i < callbacks.size() ? callbacks[i] : nullptr);
}

void ImageDownloader::OnFrame()
{
    if (mQueue.empty() || mCurrentCount >= MAX_REQUEST)
        return;

    // The local `Ref` keeps the task alive once it has left the queue.
    const Ref<Task> task = mQueue.front();
    mQueue.erase(mQueue.begin());
    StartRoutine(Download(task));
}

Routine ImageDownloader::Download(Ref<Task> task)
{
    ++mCurrentCount;
    // Gives the slot back on the failure path as well as after a success; a slot that was not
    // returned would lower the limit for good.
    const ScopeExit freeSlot([this] { --mCurrentCount; });

    Log::Message("Start: " + task->url);
    const Ref<WebRequest> request = New<WebRequest>(task->url);
    co_await request;

    Ref<Texture2D> texture;
    try
    {
        // Only this step is inside the `try`, so an exception from a caller's callback is not
        // reported as a failed download.
        texture = TextureOf(*request);
    }
    catch (const Error& failure)
    {
        Log::Error(failure.what());
        co_return OnError(request, failure.what());
    }
    task->callback(texture);
    OnDone(request, texture);
}
