#pragma once

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

// Any thread may call these. A file is read in pieces, and one that cannot be read is an `IoError`.

/// As 32 hexadecimal digits in lower case.
std::string Md5Of(std::string_view bytes);

/// Throws `StoppedError` soon after `stop` is requested.
std::string Md5OfFile(const std::string& path, std::stop_token stop = {});

/// `Md5Of` bytes that arrive in pieces.
class Md5Stream
{
public:
    Md5Stream();

    void Add(std::string_view bytes);
    void AddFile(const std::string& path, const std::stop_token& stop);

    /// The last call on the stream.
    std::string Finish();

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context;
};

/// The CRC-32 of zip, PNG and Ethernet.
std::uint32_t Crc32Of(std::string_view bytes);
std::uint32_t Crc32OfFile(const std::string& path);
