#pragma once

#include "platform/assets/asset_loaders.h"
#include "platform/base/event.h"
#include "platform/base/state.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <typeindex>

/// The pictures and sounds that a run loads in its first seconds, which the next run reads and decodes again on
/// workers while its window opens: `State<StartUpFiles>()`. A loader takes what a worker made only for the very bytes
/// that it has read itself, so a file that has changed since, or that a worker could not decode, is decoded as if
/// nothing had been read ahead, and fails the same way.
class StartUpFiles
{
public:
    /// Of real time from the first frame; what is loaded later is not listed.
    static constexpr double ListedSeconds = 2;
    static constexpr std::size_t MostFiles = 256;
    static constexpr unsigned MostWorkers = 4;

    /// Lets go of what no loader took, and joins the workers once the one file each decodes is done.
    ~StartUpFiles();

    /// Teaches it the files with this extension (lower case, with its dot). `decode` runs on workers, so it may
    /// touch nothing but the bytes it is given. A worker reads no more than `largest` bytes of a file, as its loader.
    template <class T>
    void AddDecoder(std::string_view extension, T (*decode)(std::string_view bytes),
                    std::size_t largest = AssetSource::LargestFile)
    {
        AddDecoder(extension, typeid(T), largest,
                   [decode](std::string_view bytes) -> Decoded { return std::make_shared<T>(decode(bytes)); });
    }

    /// Starts the workers on what the last run listed, and lists what this run loads. A player does this once, before
    /// it opens its window.
    void Begin();

    /// What `decode` makes of the file: taken from a worker that has decoded the same bytes, or made now.
    template <class T>
    T Decode(const AssetFile& file, T (*decode)(std::string_view bytes))
    {
        const std::string bytes = file.Read();
        if (const std::optional<FileOrigin> origin = file.source.Origin(file.path))
        {
            List(*origin);
            if (const Decoded made = Take(*origin, bytes, typeid(T)))
                return std::move(*static_cast<T*>(made.get()));
        }
        return decode(bytes);
    }

    /// How many loads have taken what a worker made.
    int Taken() const { return taken; }

    /// Until the workers have read and decoded every file of the list.
    void AwaitWorkers();

private:
    using Decoded = std::shared_ptr<void>;

    struct Decoder
    {
        std::type_index type;
        std::size_t largest;
        std::function<Decoded(std::string_view bytes)> decode;
    };

    struct Job
    {
        enum class Step
        {
            Waiting,
            Running,
            Done, ///< Also for one that a loader took before a worker began it.
        };

        FileOrigin origin;
        std::shared_ptr<const Decoder> decoder;
        Step step = Step::Waiting;
        std::string bytes; ///< As the worker read them.
        Decoded made;      ///< Null when the worker could not read or decode the file.
    };

    void AddDecoder(std::string_view extension, std::type_index type, std::size_t largest,
                    std::function<Decoded(std::string_view)> decode);
    const std::shared_ptr<const Decoder>* DecoderFor(const FileOrigin& origin) const;
    void List(const FileOrigin& origin);
    Decoded Take(const FileOrigin& origin, std::string_view bytes, std::type_index type);
    void Work();
    void EndListing();
    void WriteList() const;
    void Stop();

    StringMap<std::shared_ptr<const Decoder>> decoders;
    std::string listFile; ///< Empty until `Begin`.
    std::vector<FileOrigin> lastListed, listed;
    bool listing = false;
    Subscription everyFrame;
    int taken = 0;

    std::mutex mutex;
    std::condition_variable jobDone;
    std::vector<Job> jobs; ///< Neither grows nor shrinks while there are workers.
    std::size_t next = 0;  ///< No worker has begun a job from here on.
    bool stopping = false;
    std::vector<std::thread> workers;
};
