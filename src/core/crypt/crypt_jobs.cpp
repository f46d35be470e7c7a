/*
 * Runs digests and LZMA work on background threads and reports the end of each through a callback.
 * The public functions wrap their work in a closure that owns copies of the arguments and pass it
 * on to `StartJob`, which creates a scene object with a `JobWatcher`. The watcher starts the job
 * on its first frame, checks it on later ones, then calls back and destroys its object.
 */
#include "core/crypt/crypt_jobs.h"

#include "core/crypt/crypt_utils.h"
#include "platform/base/background_job.h"
#include "platform/base/digest.h"
#include "platform/base/log.h"
#include "platform/base/lzma.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"
#include "platform/scene/scene_object.h"

namespace TOLVO::CryptUtils
{
namespace
{
using Work = std::function<std::string(std::stop_token)>;

class JobWatcher final : public Component
{
public:
    Work work;
    std::string answerAfterFailure;
    JobCallback onFinished;

private:
    void OnFirstFrame() override
    {
        // `StartJob` fills in `work` only after adding the component, so the job has to wait for
        // this point to start.
        if (work)
            job.emplace(std::move(work));
    }

    void OnFrame() override
    {
        if (!job || !job->IsDone())
            return;

        std::string answer = answerAfterFailure;
        // When `Take` throws, the assignment does not happen and `answer` keeps the text meant for
        // a failure.
        Guarded([&] { answer = job->Take(); });
        job.reset();

        // Fetched before the callback, which may destroy the object itself. The guard around the
        // callback makes sure that one that throws does not skip the cleanup.
        const Ref<SceneObject> owner = Owner();
        Guarded([&] { onFinished(answer); });
        DestroyImmediate(owner);
    }

    void OnDestroy() override { job.reset(); }

    std::optional<BackgroundJob<std::string>> job;
};

void StartJob(std::string objectName, Work work, std::string answerAfterFailure, JobCallback onFinished)
{
    const Ref<SceneObject> object = SceneObject::Create(std::move(objectName));
    // Loading another scene would otherwise destroy the object, and the job would end without its
    // callback.
    object->SurviveSceneLoads();

    const Ref<JobWatcher> watcher = object->AddComponent<JobWatcher>();
    watcher->work = std::move(work);
    watcher->answerAfterFailure = std::move(answerAfterFailure);
    watcher->onFinished = std::move(onFinished);
}

void StartMd5Job(Work work, JobCallback onFinished)
{
    StartJob("__MD5Thread__", std::move(work), "", std::move(onFinished));
}

void StartLzmaJob(std::function<void(std::stop_token)> code, const std::string& key, JobCallback onFinished)
{
    // The answer is `key` on success as well as after a failure, so the callback learns which job
    // ended but not how.
    const auto work = [code = std::move(code), key](std::stop_token stop) {
        code(std::move(stop));
        return key;
    };
    StartJob("__LZMAThread__", work, key, std::move(onFinished));
}
} // namespace

void Md5Asyn(std::string bytes, JobCallback onfinished)
{
    StartMd5Job([bytes = std::move(bytes)](std::stop_token) { return Md5(bytes); }, std::move(onfinished));
}

void Md5FromFileAsyn(std::string filePath, JobCallback onfinished)
{
    // The path is captured by copy, because this function returns without waiting for the thread
    // that reads it.
    StartMd5Job([=](std::stop_token stop) { return ToUpper(Md5OfFile(filePath, stop)); }, std::move(onfinished));
}

void CompressFileLZMAAsyn(std::string inFile, std::string outFile, std::string key, JobCallback onFinished)
{
    StartLzmaJob(std::bind_front(LzmaCompressFile, inFile, outFile), key, std::move(onFinished));
}

void DecompressFileLZMAAsyn(std::string inFile, std::string outFile, std::string key, JobCallback onFinished)
{
    StartLzmaJob(std::bind_front(LzmaDecompressFile, inFile, outFile), key, std::move(onFinished));
}

void DescribeJobs(Registry& types)
{
    types.Class<JobWatcher, Component>("TOLVO.CryptUtils.JobWatcher", Scripts::Hidden)
        .Internal("onFinished", &JobWatcher::onFinished);
}
} // namespace TOLVO::CryptUtils
