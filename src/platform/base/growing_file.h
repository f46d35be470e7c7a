#pragma once

#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>

/// A file that is written at its end, and by one writer at a time. What has been appended outlives the process.
/// A failure is an `IoError` that names the path.
class GrowingFile
{
public:
    /// Makes the file and its folder when they are missing. Waits while another writer has it, until `stop`.
    GrowingFile(std::string path, const std::stop_token& stop);
    ~GrowingFile();
    GrowingFile(const GrowingFile&) = delete;

    std::int64_t Size() const { return size; }

    /// The last `count` bytes, of which there must be that many.
    std::string Tail(std::size_t count) const;

    void Append(std::string_view bytes);
    void Truncate(std::int64_t newSize);

private:
    bool TryToTake();
    [[noreturn]] void Fail(std::string_view action) const;

    std::string path;
    int descriptor = -1;
    std::int64_t size = 0;
};
