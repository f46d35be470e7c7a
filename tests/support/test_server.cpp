/*
 * Runs an HTTP or HTTPS server on its own thread and answers from a map of files in memory, each
 * with a fault that bends the answer. A request is matched, given a status and logged under one
 * lock, then sent from a copy of the file's record. Tests edit the map through `Change`, which
 * also wakes the answers that are stalled.
 */
#include "support/test_server.h"

#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/maps.h"

#include <fmt/chrono.h>
#include <httplib.h>

#include <utility>

namespace
{
constexpr const char* Host = "127.0.0.1";
// An answer that stalls or trickles keeps its worker busy, so the pool must be larger than the
// number of those at one time.
constexpr std::size_t WorkerCount = 12;
constexpr std::size_t PieceSize = 1 << 20;

/// Its certificate is in date and names the host, so only the missing authority is wrong with it.
std::unique_ptr<httplib::Server> MakeSelfSignedServer()
{
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);

    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(Host), -1, -1, 0);
    // Issuer and subject are the same name, and the key signs its own certificate.
    X509_set_issuer_name(certificate.get(), name);
    // Valid from an hour ago to an hour ahead, so a small difference between clocks does no harm.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    // The server's TLS context takes its own references, so the key and certificate here may be
    // freed on return.
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}
} // namespace

// The names stand in the order of the enumerators. The assertion notices a missing name but not
// two that are swapped, so a new fault needs its name at the same place.
std::string_view Name(Fault fault)
{
    constexpr std::string_view Names[] = {"None",           "Status404",         "Status500",         "StallAnswer",
                                          "StallBody",      "TrickleBody",       "CutBody",           "WrongBytes",
                                          "WrongRange",     "ShortRange",        "IgnoresRanges",     "RefusesRanges",
                                          "NoLastModified", "AlwaysNotModified", "RedirectsToTheBody"};
    static_assert(std::size(Names) == static_cast<std::size_t>(Fault::RedirectsToTheBody) + 1);
    return Names[static_cast<std::size_t>(fault)];
}

// Holds the state that tests and the server's workers share. `mutex` guards the files, the log,
// the clock and the stall count; `url` is written once, before the listener starts.
class TestServer::Implementation
{
public:
    struct File
    {
        std::shared_ptr<const std::string> body;
        std::string lastModified;
        Fault fault = Fault::None;
    };

    explicit Implementation(Scheme scheme)
        : server(scheme == Scheme::Http ? std::make_unique<httplib::Server>() : MakeSelfSignedServer())
    {
        server->new_task_queue = [] { return new httplib::ThreadPool(WorkerCount); };
        server->set_socket_options([](socket_t) {}); // By default two servers may share a port.
        server->Get(
            ".*", [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); });

        const int port = server->bind_to_any_port(Host);
        if (port < 0)
            throw IoError("The test server found no free port.");
        url = fmt::format("{}://{}:{}", scheme == Scheme::Http ? "http" : "https", Host, port);

        listener = std::jthread([this] { server->listen_after_bind(); });
        // Waits until the server runs, so that a test can send requests at once and the
        // destructor's stop finds a running server.
        while (!server->is_running())
            std::this_thread::yield();
    }

    ~Implementation()
    {
        // Emptying the map ends every stall. Without it a held worker would go on waiting while
        // the server tries to stop.
        Change([&] { files.clear(); });
        server->stop();
    }

    // Runs `edit` under the lock and then wakes all stalled answers, which check their own file
    // again. Changes to the files must go through here, or a stall could miss them.
    template <class Edit>
    void Change(Edit edit)
    {
        const std::scoped_lock lock(mutex);
        edit();
        changed.notify_all();
    }

    std::string url;
    std::mutex mutex;
    StringMap<File> files;
    std::vector<Request> requests;
    std::time_t clock = 1'700'000'000;
    int stalled = 0;

private:
    /// False when the server has gone away meanwhile.
    bool Stall(const std::string& path, Fault fault)
    {
        std::unique_lock lock(mutex);
        ++stalled;
        // Ends when the file is gone or has another fault. Serving new bytes with the same fault
        // keeps the answer waiting.
        changed.wait(lock, [&] { return !files.contains(path) || files.at(path).fault != fault; });
        --stalled;
        return files.contains(path);
    }

    void Handle(const httplib::Request& request, httplib::Response& response)
    {
        // The query is cut from the raw target, so its escapes stay as the client sent them.
        const std::size_t mark = request.target.find('?');
        Request seen{.path = request.path,
                     .query = mark == std::string::npos ? "" : request.target.substr(mark + 1),
                     .conditional = request.has_header("If-Modified-Since")};
        if (!request.ranges.empty())
            seen.rangeStart = request.ranges.front().first;
        const_cast<httplib::Request&>(request).ranges.clear(); // Or the library would put our faulty ranges right.

        // A copy of the record, which shares the body. It stays empty for an unknown path, which
        // then gives 404.
        File file;
        {
            const std::scoped_lock lock(mutex);
            if (const auto found = files.find(seen.path); found != files.end())
                file = found->second;
            response.status = seen.status = StatusFor(seen, file, request.get_header_value("If-Modified-Since"));
            // Logged before anything is sent, so a test can see a request whose answer is still
            // stalled.
            requests.push_back(seen);
        }

        // Status and body were settled before the wait, so the answer that follows is the old one
        // even if the file has changed since.
        if (file.fault == Fault::StallAnswer)
            Stall(seen.path, file.fault);
        if (seen.status == 302)
            response.set_header("Location", *file.body);
        else if (seen.status >= 400)
            response.set_content("no luck", "text/plain");
        else if (seen.status != 304)
            SendFile(seen, std::move(file), response);
    }

    // The order of the checks matters: a missing body comes first, so the later ones may read it,
    // and a conditional match wins over a range. Times are compared as text, so only the exact
    // date that was sent out counts as unchanged.
    static int StatusFor(const Request& request, const File& file, const std::string& ifModifiedSince)
    {
        if (!file.body || file.fault == Fault::Status404)
            return 404;
        if (file.fault == Fault::Status500)
            return 500;
        if (file.fault == Fault::RedirectsToTheBody)
            return 302;
        if (request.conditional && (ifModifiedSince == file.lastModified || file.fault == Fault::AlwaysNotModified))
            return 304;
        if (!request.rangeStart || file.fault == Fault::IgnoresRanges)
            return 200;
        // A start at or past the end gives 416. With 1000 bytes, 999 is the last start that gives
        // 206.
        return *request.rangeStart < std::ssize(*file.body) && file.fault != Fault::RefusesRanges ? 206 : 416;
    }

    void SendFile(const Request& request, File file, httplib::Response& response)
    {
        if (file.fault != Fault::NoLastModified)
            response.set_header("Last-Modified", file.lastModified);
        if (file.fault == Fault::WrongBytes)
        {
            // Changes a copy, since the body is shared with the map and with other answers.
            std::string wrong = *file.body;
            wrong[wrong.size() / 2] ^= 1;
            file.body = std::make_shared<const std::string>(std::move(wrong));
        }

        std::string_view body = *file.body;
        if (request.status == 206)
        {
            const std::size_t start = *request.rangeStart / (file.fault == Fault::WrongRange ? 2 : 1);
            // Only the start of the requested range is used; the answer runs to the file's end.
            // For a start of 100 in 1000 bytes, `ShortRange` sends 899 bytes as "bytes
            // 100-998/1000", and `WrongRange` starts at 50 and says so.
            const std::size_t end = body.size() - (file.fault == Fault::ShortRange);
            response.set_header("Content-Range", fmt::format("bytes {}-{}/{}", start, end - 1, body.size()));
            body = body.substr(start, end - start);
        }
        if (body.empty())
            return;

        // Called again with a growing offset until the body is sent, after `SendFile` has
        // returned. It therefore captures by value: its copy of `file` keeps alive the bytes that
        // `body` points into.
        const auto sendPiece = [=, this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            const std::size_t half = body.size() / 2;
            if (offset == half && file.fault == Fault::CutBody)
                return false;
            if (offset == half && file.fault == Fault::StallBody && !Stall(request.path, file.fault))
                return false;
            if (offset >= half && file.fault == Fault::TrickleBody)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return sink.write(&body[offset], 1);
            }
            // No piece crosses the middle, so a call with exactly `offset == half` is sure to come
            // and the faults above can act there. A body of 3 MiB goes out as 1, 0.5, 1 and 0.5
            // MiB.
            return sink.write(&body[offset], std::min(PieceSize, (offset < half ? half : body.size()) - offset));
        };
        response.set_content_provider(body.size(), "application/octet-stream", sendPiece);
    }

    std::condition_variable changed;
    std::unique_ptr<httplib::Server> server;
    // Declared last so that it is destroyed first: its thread is joined while the server and the
    // condition variable still exist.
    std::jthread listener;
};

TestServer::TestServer(Scheme scheme) : implementation(std::make_unique<Implementation>(scheme)) {}
TestServer::~TestServer() = default;

std::string TestServer::Url(const std::string& path) const
{
    return implementation->url + path;
}

void TestServer::Serve(const std::string& path, std::string body, Fault fault)
{
    implementation->Change([&] {
        Implementation::File& file = implementation->files[path];
        // The fault is set even when the bytes are the same; only the body and its time are then
        // left alone.
        file.fault = fault;
        if (file.body && *file.body == body)
            return;
        // A new string replaces the old one, and answers under way keep theirs.
        file.body = std::make_shared<const std::string>(std::move(body));
        // HTTP dates count whole seconds, so the clock moves one second per change and no two
        // versions share a time.
        file.lastModified = fmt::format("{:%a, %d %b %Y %T} GMT", fmt::gmtime(++implementation->clock));
    });
}

void TestServer::ServeFolder(const std::string& folder)
{
    for (const std::string& file : ListFilesRecursively(folder))
        Serve("/" + file, ReadFile(folder + "/" + file));
}

void TestServer::SetFault(const std::string& path, Fault fault)
{
    // Throws for a path that was never served.
    implementation->Change([&] { implementation->files.at(path).fault = fault; });
}

int TestServer::Stalled() const
{
    const std::scoped_lock lock(implementation->mutex);
    return implementation->stalled;
}

std::vector<TestServer::Request> TestServer::TakeRequests()
{
    const std::scoped_lock lock(implementation->mutex);
    // Takes and empties the log in one step under the lock, so no request is lost or returned
    // twice.
    return std::exchange(implementation->requests, {});
}

std::vector<std::string> TestServer::TakeRequestedPaths()
{
    std::vector<std::string> paths;
    for (const Request& request : TakeRequests())
        paths.push_back(request.path);
    return paths;
}
