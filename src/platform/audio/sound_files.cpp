#include "platform/audio/sound_files.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <span>

namespace
{
/// Some 25 minutes of stereo.
constexpr std::size_t MostSamples = 1 << 27;
constexpr int HighestFrequency = 384'000;

/// Lets libsndfile read from memory.
struct MemoryFile
{
    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }

    static sf_count_t Length(void* self) { return std::ssize(Of(self).bytes); }
    static sf_count_t Tell(void* self) { return Of(self).position; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self)
    {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
        return Of(self).position = origin + std::clamp(offset, -origin, Length(self) - origin);
    }

    static sf_count_t Read(void* to, sf_count_t count, void* self)
    {
        MemoryFile& file = Of(self);
        const auto copied = static_cast<sf_count_t>(file.bytes.copy(static_cast<char*>(to), count, file.position));
        file.position += copied;
        return copied;
    }

    std::string_view bytes;
    sf_count_t position = 0;
};

[[noreturn]] void ThrowBroken(std::string_view reason)
{
    throw FormatError(fmt::format("The sound cannot be played: {}", reason));
}

/// A lossy file overshoots now and then, which must not wrap round.
std::int16_t ToSample(float level)
{
    return static_cast<std::int16_t>(std::fmin(std::fmax(level, -1.0f), 1.0f) * INT16_MAX);
}
} // namespace

Sound DecodeSound(std::string_view bytes)
{
    MemoryFile memory{bytes};
    SF_VIRTUAL_IO access{MemoryFile::Length, MemoryFile::Seek, MemoryFile::Read, nullptr, MemoryFile::Tell};
    SF_INFO info{};
    // The library keeps why a file would not open in one place for the whole process, which the opening of another
    // file on another thread clears meanwhile.
    static std::mutex opening;
    std::unique_lock lock(opening);
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open_virtual(&access, SFM_READ, &info, &memory),
                                                           sf_close);
    // Now and then the library fails a file that is cut short and keeps no reason.
    if (!file)
        ThrowBroken(sf_error(nullptr) == SF_ERR_NO_ERROR ? sf_error_number(SF_ERR_UNRECOGNISED_FORMAT)
                                                         : sf_strerror(nullptr));
    lock.unlock();
    if (info.channels > 2 || info.samplerate > HighestFrequency)
        ThrowBroken(fmt::format("it has {} channels at {} Hz", info.channels, info.samplerate));

    Sound sound{info.channels, info.samplerate};
    std::array<float, 4096> piece;
    while (const sf_count_t count = sf_read_float(file.get(), piece.data(), piece.size()))
    {
        if (count < 0 || sound.samples.size() > MostSamples)
            ThrowBroken("it has no end in sight");
        std::ranges::transform(std::span(piece).first(count), std::back_inserter(sound.samples), ToSample);
    }

    sound.samples.resize(sound.samples.size() / sound.channels * sound.channels);
    if (sound.samples.empty())
        ThrowBroken("it has no samples");
    return sound;
}
