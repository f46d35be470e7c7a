#include "platform/assets/start_up_files.h"

#include "platform/assets/pack.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/scene/clock.h"
#include "platform/scene/engine.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace
{
/// No more than `largest` bytes; a larger file is not read ahead.
std::string ReadOrigin(const FileOrigin& origin, std::size_t largest)
{
    if (!origin.entry.empty())
        return ReadFromPackFile(origin.file, origin.entry, largest);

    // The list could name anything, and a device or a pipe has no end.
    std::error_code failure;
    if (!std::filesystem::is_regular_file(origin.file, failure) ||
        std::filesystem::file_size(origin.file, failure) > largest || failure)
        throw IoError(origin.file + ": not a file to read ahead");
    return ReadFile(origin.file);
}

std::vector<FileOrigin> ReadList(const std::string& file)
{
    std::vector<FileOrigin> list;
    try
    {
        const Json json = Json::Parse(ReadFile(file));
        for (const Json& item : json.AsList())
            list.push_back({item.AsList().at(0).AsString(), item.AsList().at(1).AsString()});
    }
    catch (const std::exception&)
    {
        // A list that is missing or spoilt costs one start its head start.
    }
    return list;
}

std::string ListText(const std::vector<FileOrigin>& list)
{
    Json::List items;
    for (const FileOrigin& origin : list)
        items.emplace_back(Json::List{origin.file, origin.entry});
    return Json(std::move(items)).ToString();
}
} // namespace

StartUpFiles::~StartUpFiles()
{
    try
    {
        if (std::exchange(listing, false))
            WriteList();
    }
    catch (const Error&)
    {
        // As for a spoilt list. The log has ended by now.
    }
    Stop();
}

void StartUpFiles::AddDecoder(std::string_view extension, std::type_index type, std::size_t largest,
                              std::function<Decoded(std::string_view)> decode)
{
    decoders[std::string(extension)] = std::make_shared<const Decoder>(Decoder{type, largest, std::move(decode)});
}

void StartUpFiles::Begin()
{
    if (!listFile.empty())
        return;

    Engine& engine = Engine::Current();
    listFile = engine.TemporaryCacheFolder() + "/StartUpFiles.json";
    lastListed = ReadList(listFile);
    // The list may have been written by anyone, and a file that it names twice would be read and kept twice.
    for (const FileOrigin& origin : lastListed)
        if (const std::shared_ptr<const Decoder>* decoder = DecoderFor(origin);
            decoder && jobs.size() < MostFiles && std::ranges::find(jobs, origin, &Job::origin) == jobs.end())
            jobs.push_back({origin, *decoder});

    listing = true;
    everyFrame = engine.On(Stage::Present).Subscribe([this] {
        if (Time::RealtimeSinceStartup() >= ListedSeconds)
            EndListing();
    });

    // One core is the main thread's, which is opening the window meanwhile.
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 2u) - 1;
    try
    {
        for (std::size_t count = std::min<std::size_t>({jobs.size(), cores, MostWorkers}); workers.size() < count;)
            workers.emplace_back([this] { Work(); });
    }
    catch (const std::system_error&)
    {
        // What no worker begins, the loaders decode themselves.
    }
}

const std::shared_ptr<const StartUpFiles::Decoder>* StartUpFiles::DecoderFor(const FileOrigin& origin) const
{
    const auto found = decoders.find(ToLower(ExtensionOf(origin.entry.empty() ? origin.file : origin.entry)));
    return found == decoders.end() ? nullptr : &found->second;
}

void StartUpFiles::List(const FileOrigin& origin)
{
    if (listing && listed.size() < MostFiles && DecoderFor(origin) && std::ranges::find(listed, origin) == listed.end())
        listed.push_back(origin);
}

StartUpFiles::Decoded StartUpFiles::Take(const FileOrigin& origin, std::string_view bytes, std::type_index type)
{
    std::unique_lock lock(mutex);
    if (stopping)
        return nullptr;
    const auto job = std::ranges::find_if(jobs, [&](const Job& job) {
        return job.origin == origin && job.decoder->type == type && (job.step != Job::Step::Done || job.made);
    });
    if (job == jobs.end())
        return nullptr;

    if (job->step == Job::Step::Waiting)
    {
        // Sooner decoded here than after the jobs before it.
        job->step = Job::Step::Done;
        return nullptr;
    }
    jobDone.wait(lock, [&] { return job->step == Job::Step::Done; });
    Decoded made = std::exchange(job->made, nullptr);
    const bool same = job->bytes == bytes;
    job->bytes = std::string();
    if (!made || !same)
        return nullptr;
    ++taken;
    return made;
}

void StartUpFiles::AwaitWorkers()
{
    std::unique_lock lock(mutex);
    jobDone.wait(lock, [&] {
        return stopping || std::ranges::all_of(jobs, [](const Job& job) { return job.step == Job::Step::Done; });
    });
}

void StartUpFiles::Work()
{
    std::unique_lock lock(mutex);
    for (;;)
    {
        while (next < jobs.size() && jobs[next].step != Job::Step::Waiting)
            ++next;
        if (stopping || next == jobs.size())
            return;

        Job& job = jobs[next++];
        job.step = Job::Step::Running;
        const FileOrigin origin = job.origin;
        const std::shared_ptr<const Decoder> decoder = job.decoder;
        lock.unlock();

        std::string bytes;
        Decoded made;
        try
        {
            bytes = ReadOrigin(origin, decoder->largest);
            made = decoder->decode(bytes);
        }
        catch (const std::exception&)
        {
            // The loader decodes the file itself, and meets the failure where it always has.
        }

        lock.lock();
        if (!stopping)
        {
            job.bytes = std::move(bytes);
            job.made = std::move(made);
        }
        job.step = Job::Step::Done;
        jobDone.notify_all();
    }
}

void StartUpFiles::EndListing()
{
    if (!std::exchange(listing, false))
        return;
    everyFrame = {};
    Guarded([&] { WriteList(); });

    // What no loader has taken by now goes, and a worker still at a file that nobody wants is not waited for here.
    const std::lock_guard lock(mutex);
    stopping = true;
    for (Job& job : jobs)
    {
        job.bytes = std::string();
        job.made = nullptr;
    }
}

void StartUpFiles::WriteList() const
{
    // A run that quits before it loads anything tells nothing of the next.
    if (!listed.empty() && listed != lastListed)
        WriteFile(listFile, ListText(listed));
}

void StartUpFiles::Stop()
{
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    for (std::thread& worker : workers)
        worker.join();
    workers.clear();
    jobs.clear();
}
