/*
 * Reads and writes zip packs through libzip. A `Pack` indexes its entries by lower-case path when
 * it opens, and a lookup goes through that index to an entry number, which `ReadEntry` inflates
 * under a size limit. Open packs stand in a list shared through `State`; the constructor adds to
 * it and `Close` takes out again. The free functions at the end use neither a `Pack` nor that
 * list, and `BuildPack` makes its archive in memory.
 */
#include "platform/assets/pack.h"

#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"

#include <zip.h>

#include <ctime>
#include <mutex>

namespace
{
// The pointers own nothing. A pack enters once its constructor has succeeded and leaves in
// `Close`, so the order of the list is the order of opening.
struct OpenPacks
{
    ~OpenPacks()
    {
        // `Unload` erases the pack from this very list through `Close`, which would invalidate the
        // iterator of a range-for. Taking the last one until none is left avoids that.
        while (!packs.empty())
            packs.back()->Unload(false);
    }

    std::vector<Pack*> packs;
};

std::string ZipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied first, because the text belongs to `error` and goes with `zip_error_fini`.
    const std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

/// An entry that is no longer what was packed.
struct DamagedEntry : FormatError
{
    using FormatError::FormatError;
};

/// Inflates no more than the entry says it holds, nor than `largest` bytes, whatever the stream goes on to.
std::string ReadEntry(zip& archive, std::uint64_t index, const std::string& file, std::size_t largest)
{
    const char* name = zip_get_name(&archive, index, ZIP_FL_ENC_RAW);
    // Two kinds of failure: `broken` refuses an entry for its size alone, while `damaged` throws
    // the type that makes `Pack::Read` mark the whole pack.
    const auto broken = [&](std::string_view why) {
        return FormatError(fmt::format("broken in {}: {}: {}", file, name ? name : "an entry", why));
    };
    const auto damaged = [&](std::string_view why) {
        return DamagedEntry(fmt::format("broken in {}: {}: {}", file, name ? name : "an entry", why));
    };

    zip_stat_t stated;
    if (zip_stat_index(&archive, index, 0, &stated) != 0 || !(stated.valid & ZIP_STAT_SIZE))
        throw damaged(zip_strerror(&archive));
    // Refused before anything is inflated. With `largest` 1000 and a stated size of 5000 the
    // stream is not even opened.
    if (stated.size > largest)
        throw broken(fmt::format("it says it unpacks to {} bytes, and at most {} are accepted", stated.size, largest));

    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> stream(zip_fopen_index(&archive, index, 0), zip_fclose);
    if (!stream)
        throw damaged(zip_strerror(&archive));

    // The checksum is verified at the end of the stream.
    std::string bytes;
    char piece[32 * 1024];
    // The loop must run until `zip_fread` gives 0. Stopping as soon as the stated size is reached
    // would skip the checksum.
    for (zip_int64_t count; (count = zip_fread(stream.get(), piece, sizeof piece)) != 0;)
    {
        if (count < 0)
            throw damaged(zip_file_strerror(stream.get()));
        // Checked before appending, so `bytes` never outgrows the stated size. With 40000 stated,
        // a first piece of 32768 fits, and a second of 10000 would make 42768 and throws.
        if (bytes.size() + count > stated.size)
            throw damaged(fmt::format("it unpacks to more than the {} bytes it says", stated.size));
        bytes.append(piece, count);
    }
    if (bytes.size() != stated.size)
        throw damaged(fmt::format("it unpacks to {} bytes, not to the {} it says", bytes.size(), stated.size));
    return bytes;
}

/// The entries by their paths in lower case; throws `FormatError` for two that only letter case tells apart.
OrderedMap<std::uint64_t> EntriesOf(zip& archive, const std::string& file)
{
    OrderedMap<std::uint64_t> entries;
    // The index kept is libzip's own number for the entry, so entries without a name are skipped
    // but still counted.
    for (zip_int64_t index = 0, count = zip_get_num_entries(&archive, 0); index < count; ++index)
        if (const char* name = zip_get_name(&archive, index, ZIP_FL_ENC_RAW))
        {
            const std::string lowerCase = ToLower(name);
            // "UI/A.png" and "ui/a.png" both become "ui/a.png", so the second one throws. Without
            // this it would silently replace the first.
            if (entries.Contains(lowerCase))
                throw FormatError(
                    fmt::format("{}: not a pack: {} differs from another entry only in letter case", file, name));
            entries[lowerCase] = static_cast<std::uint64_t>(index);
        }
    return entries;
}

// The deleter is `zip_discard`, which frees the archive without writing anything back. A missing
// file gives `IoError`, one that libzip cannot open `FormatError`.
std::unique_ptr<zip, void (*)(zip*)> OpenArchive(const std::string& file)
{
    if (!FileExists(file))
        throw IoError(file + ": there is no such pack");

    // The library turns the dates of the entries into local time, and the C library reads the time zone again each
    // time, under a lock of its own that the thread checker cannot see.
    static std::mutex opening;
    // Held until the function returns, so openings take turns across threads. Reading from an
    // archive that is already open does not take this lock.
    const std::lock_guard lock(opening);
    int failure = 0;
    std::unique_ptr<zip, void (*)(zip*)> archive(zip_open(file.c_str(), ZIP_RDONLY, &failure), zip_discard);
    if (!archive)
        throw FormatError(fmt::format("{}: not a pack: {}", file, ZipErrorText(failure)));
    return archive;
}

/// Zip files keep local time, so this is the same date in the file wherever it is built.
std::time_t FixedDate()
{
    // Years count from 1900 and the month is left at 0, so this is noon on 1 January 2000. The -1
    // leaves it to `mktime` to find out whether daylight saving applies.
    std::tm date{.tm_hour = 12, .tm_mday = 1, .tm_year = 100, .tm_isdst = -1};
    return std::mktime(&date);
}
} // namespace

void AssetRequest::Describe(Registry& types)
{
    types.Class<AssetRequest, Waitable>("AssetRequest").Property("asset", &AssetRequest::GetAsset);
}

AssetRequest::AssetRequest(Ref<EngineObject> asset) : asset(std::move(asset)), frame(Time::FrameCount()) {}

// The asset is already loaded when the request is made; only the answer waits. A request made in
// frame 10 is not done during frame 10 and is done from frame 11 on.
bool AssetRequest::IsDone() const
{
    return Time::FrameCount() > frame;
}

void Pack::Describe(Registry& types)
{
    types.Class<Pack>("Pack")
        .Method("Load", [](Pack& pack, std::string_view path) { return pack.Load(path); })
        .Method("Load", [](Pack& pack, std::string_view path, const TypeInfo& type) { return pack.Load(path, type); })
        .Method("LoadAsync", &Pack::LoadAsync)
        .Method("AssetNames", &Pack::AssetNames)
        .Method("Unload", &Pack::Unload);
}

// `file` is declared before `archive`, so it is already filled when `OpenArchive(file)` runs.
// Swapping the two members would break this.
Pack::Pack(std::string path) : file(std::move(path)), archive(OpenArchive(file))
{
    for (const auto& [lowerCase, index] : EntriesOf(*archive, file))
        entries[lowerCase] = {zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW), index};
    // Comes last, so a constructor that throws leaves no dangling pointer in the list.
    State<OpenPacks>().packs.push_back(this);
}

Pack::~Pack()
{
    Close();
}

std::vector<Ref<Pack>> Pack::AllOpen()
{
    const std::vector<Pack*>& packs = State<OpenPacks>().packs;
    return {packs.rbegin(), packs.rend()};
}

// Answers with the spelling the pack uses, whatever the letter case asked for.
std::optional<std::string> Pack::Locate(std::string_view path) const
{
    RequireAlive();
    const Entry* entry = entries.Find(ToLower(path));
    return entry ? std::optional(entry->path) : std::nullopt;
}

std::vector<std::string> Pack::Paths() const
{
    std::vector<std::string> paths;
    for (const auto& [name, entry] : entries)
        paths.push_back(entry.path);
    return paths;
}

std::vector<std::string> Pack::AssetNames() const
{
    std::vector<std::string> names;
    // The keys are already in lower case, so this also leaves out an entry packed as "Main.SCENE".
    for (const auto& [name, entry] : entries)
        if (!name.ends_with(".scene"))
            names.push_back(name);
    return names;
}

std::string Pack::Read(const std::string& path, std::size_t largest) const
{
    RequireAlive();
    const Entry* entry = entries.Find(ToLower(path));
    if (!entry)
        throw IoError(fmt::format("{} holds no {}", file, path));
    try
    {
        return ReadEntry(*archive, entry->index, file, largest);
    }
    catch (const DamagedEntry&)
    {
        // Only `DamagedEntry` is caught. A missing entry or one over `largest` passes by and
        // leaves the flag alone. The member is mutable because reading is const.
        damaged = true;
        throw;
    }
}

std::optional<FileOrigin> Pack::Origin(const std::string& path) const
{
    // A closed pack gives no origin instead of failing. The entry's own spelling is returned
    // because `ReadFromPackFile` matches letter case exactly.
    const Entry* entry = archive ? entries.Find(ToLower(path)) : nullptr;
    return entry ? std::optional(FileOrigin{file, entry->path}) : std::nullopt;
}

// Loads at once, on the calling thread, so a failure is thrown here and not kept in the request.
Ref<AssetRequest> Pack::LoadAsync(std::string_view path, const TypeInfo& type)
{
    return New<AssetRequest>(Load(path, type));
}

void Pack::Unload(bool destroyLoadedObjects)
{
    Close();
    MarkDestroyed();
    ReleaseAll(destroyLoadedObjects);
}

void Pack::Close()
{
    // A null `archive` marks a closed pack. This lets the destructor call `Close` again after
    // `Unload`.
    if (!archive)
        return;
    archive.reset();
    entries.Clear();
    std::erase(State<OpenPacks>().packs, this);
}

// Opens an archive of its own for each call and shares no state with an open `Pack`. Damage is
// only thrown, and marks no pack.
std::string ReadFromPackFile(const std::string& file, const std::string& entry, std::size_t largest)
{
    const auto archive = OpenArchive(file);
    const zip_int64_t index = zip_name_locate(archive.get(), entry.c_str(), ZIP_FL_ENC_RAW);
    if (index < 0)
        throw IoError(fmt::format("{} holds no {}", file, entry));
    return ReadEntry(*archive, index, file, largest);
}

void RequireDistinctEntryNames(const std::string& file)
{
    // Declared outside the `try`, so that only a failure to open is swallowed and the
    // `FormatError` of `EntriesOf` reaches the caller.
    std::unique_ptr<zip, void (*)(zip*)> archive(nullptr, zip_discard);
    try
    {
        archive = OpenArchive(file);
    }
    catch (const Error&)
    {
        return;
    }
    EntriesOf(*archive, file);
}

// The map hands over its paths in sorted order and each entry gets the fixed date, so the result
// depends on neither the time nor the order of insertion. An empty map gives 22 bytes: four of
// signature and 18 zeros.
std::string BuildPack(const std::map<std::string, std::string>& files)
{
    // The library writes no archive without entries; such a one is just its end record.
    if (files.empty())
        return std::string("PK\5\6").append(18, '\0');

    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> memory(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    std::unique_ptr<zip, void (*)(zip*)> archive(zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr),
                                                 zip_discard);
    if (!archive)
        throw IoError("Cannot begin a pack");
    // The open archive has taken over the source, and closing it would free it. This extra
    // reference keeps the memory for reading back below and is the one that `memory` releases.
    zip_source_keep(memory.get());

    for (const auto& [path, bytes] : files)
    {
        // The bytes are not copied: libzip reads them when the archive is closed, so `files` must
        // stay unchanged until then.
        zip_source_t* contents = zip_source_buffer(archive.get(), bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive.get(), path.c_str(), contents, ZIP_FL_ENC_UTF_8);
        if (index < 0)
        {
            // libzip takes over the contents only when adding succeeds, so after a failure they
            // are still ours to free.
            zip_source_free(contents);
            throw IoError(fmt::format("Cannot pack {}: {}", path, zip_strerror(archive.get())));
        }
        zip_file_set_mtime(archive.get(), index, FixedDate(), 0);
    }
    // The entries are compressed and written here. After a failure the archive still exists, so
    // its text can be read and the deleter discards it.
    if (zip_close(archive.get()) != 0)
        throw IoError(fmt::format("Cannot finish a pack: {}", zip_strerror(archive.get())));
    std::ignore = archive.release(); // Closing has freed it.

    zip_stat_t status;
    zip_source_stat(memory.get(), &status);
    std::string bytes(status.size, '\0');
    zip_source_open(memory.get());
    zip_source_read(memory.get(), bytes.data(), bytes.size());
    zip_source_close(memory.get());
    return bytes;
}
