#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// How a `TestServer` misbehaves when asked for one file.
enum class Fault
{
    None,
    Status404,
    Status500,
    StallAnswer,        ///< Says nothing until the file's fault is changed.
    StallBody,          ///< Sends half of the body, and the rest when the file's fault is changed.
    TrickleBody,        ///< Sends half of the body, then a byte every 20 ms.
    CutBody,            ///< Sends half of the body and hangs up.
    WrongBytes,         ///< The right length, with one byte changed.
    WrongRange,         ///< Answers a range request from half the start that was asked for.
    ShortRange,         ///< Answers a range request without the file's last byte.
    IgnoresRanges,      ///< Answers a range request with the whole file.
    RefusesRanges,      ///< Answers a range request with status 416.
    NoLastModified,     ///< Never tells when the file was changed.
    AlwaysNotModified,  ///< Answers every conditional request with status 304, as a stale cache does.
    RedirectsToTheBody, ///< Takes the file's bytes as the address to redirect to.
};

std::string_view Name(Fault fault);

/// A real web server on a free port of the loopback address. It knows conditional and range requests.
class TestServer
{
public:
    enum class Scheme
    {
        Http,
        HttpsSelfSigned,
    };

    struct Request
    {
        std::string path, query;
        bool conditional = false;
        std::optional<std::int64_t> rangeStart;
        int status = 0;
    };

    explicit TestServer(Scheme scheme = Scheme::Http);
    ~TestServer();

    /// A `path` begins with "/", here and below.
    std::string Url(const std::string& path = {}) const;

    /// Other bytes than before also give the file a later time.
    void Serve(const std::string& path, std::string body, Fault fault = Fault::None);

    /// Serves every file that is below `folder` now, under its relative path.
    void ServeFolder(const std::string& folder);

    void SetFault(const std::string& path, Fault fault);

    /// How many answers are being held back by a stall.
    int Stalled() const;

    /// What has been asked for since the last call of either.
    std::vector<Request> TakeRequests();
    std::vector<std::string> TakeRequestedPaths();

private:
    class Implementation;
    std::unique_ptr<Implementation> implementation;
};
