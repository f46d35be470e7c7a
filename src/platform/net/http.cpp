/*
 * Makes blocking GET requests with libcurl, which is loaded while the program runs. `HttpGet`
 * starts the library once and then runs an `Exchange`, whose constructor sets up a transfer and
 * whose `Run` drives it until it ends, fails, is stopped or takes too long. libcurl calls
 * `ReceiveHeader` and `ReceiveBody` from within `multi_perform`, on the caller's thread. They note
 * when the server was last heard and hand the answer and then the body to the callbacks. An
 * exception from a callback waits in `failure` until libcurl has returned.
 */
#include "platform/net/http.h"

#include "platform/base/background_job.h"
#include "platform/base/text.h"

#include <curl/curl.h>
#include <fmt/chrono.h>

#include <dlfcn.h>

#include <charconv>
#include <memory>

namespace
{
using SteadyClock = std::chrono::steady_clock;

constexpr const char* Protocols = "http,https";
constexpr long MostRedirects = 20;
constexpr long ReceiveBufferSize = 256 << 10;
// Also the longest time between two checks of the speed, when nothing arrives to end the wait
// sooner.
constexpr int LongestPollMilliseconds = 1000;

/// The HTTP library, opened by the first request rather than with the program: it brings some thirty libraries of its
/// own, whose loading would slow every start, and most starts make no request. Requests run on workers, so the window
/// never waits for it.
struct Curl
{
    static const Curl& Library()
    {
        // Workers may get here at the same time: the language lets one of them construct it while
        // the others wait.
        static const Curl library;
        return library;
    }

    /// Once per process, before the first request.
    bool Start() const { return complete && global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }

    // Never closed, so the function pointers stay valid until the process ends.
    void* const handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    // Members are initialised in the order of their declaration: this and `handle` must come
    // before the pointers, because each `Find` reads the handle and may clear this flag.
    bool complete = handle != nullptr; ///< An older library may lack a function.

    /// Becomes a pointer to the function of the type that it is assigned to.
    struct Symbol
    {
        template <class Function>
        operator Function*() const
        {
            return reinterpret_cast<Function*>(address);
        }

        void* address;
    };

    Symbol Find(const char* name)
    {
        // Without the library every pointer is null, but then `complete` is false and `HttpGet`
        // throws before any is called.
        void* const address = handle ? dlsym(handle, name) : nullptr;
        complete = complete && address;
        return {address};
    }

    decltype(&curl_global_init) const global_init = Find("curl_global_init");
    decltype(&curl_multi_init) const multi_init = Find("curl_multi_init");
    decltype(&curl_multi_cleanup) const multi_cleanup = Find("curl_multi_cleanup");
    decltype(&curl_multi_add_handle) const multi_add_handle = Find("curl_multi_add_handle");
    decltype(&curl_multi_remove_handle) const multi_remove_handle = Find("curl_multi_remove_handle");
    decltype(&curl_multi_perform) const multi_perform = Find("curl_multi_perform");
    decltype(&curl_multi_info_read) const multi_info_read = Find("curl_multi_info_read");
    decltype(&curl_multi_poll) const multi_poll = Find("curl_multi_poll");
    decltype(&curl_multi_wakeup) const multi_wakeup = Find("curl_multi_wakeup");
    decltype(&curl_multi_strerror) const multi_strerror = Find("curl_multi_strerror");
    decltype(&curl_easy_init) const easy_init = Find("curl_easy_init");
    decltype(&curl_easy_cleanup) const easy_cleanup = Find("curl_easy_cleanup");
    decltype(&curl_easy_setopt) const easy_setopt = Find("curl_easy_setopt");
    decltype(&curl_easy_getinfo) const easy_getinfo = Find("curl_easy_getinfo");
    decltype(&curl_easy_header) const easy_header = Find("curl_easy_header");
    decltype(&curl_easy_strerror) const easy_strerror = Find("curl_easy_strerror");
    decltype(&curl_slist_append) const slist_append = Find("curl_slist_append");
    decltype(&curl_slist_free_all) const slist_free_all = Find("curl_slist_free_all");
    decltype(&curl_getdate) const getdate = Find("curl_getdate");
};

// `Free` points to a member of `Curl`, so the function is looked up in the loaded library when a
// handle is freed.
template <auto Free>
struct Freer
{
    void operator()(auto* handle) const { (Curl::Library().*Free)(handle); }
};

template <class T, auto Free>
using Owned = std::unique_ptr<T, Freer<Free>>;

std::string EscapedUrl(std::string_view url)
{
    const std::string scheme = ToLower(url.substr(0, url.find("//")));
    if (scheme != "http:" && scheme != "https:")
        throw ArgumentError(fmt::format("{}: an http:// or https:// address expected", url));

    std::string escaped;
    int slashes = 0;
    for (const unsigned char letter : url)
    {
        slashes += letter == '/';
        const bool inHostName = slashes < 3;
        if (letter <= ' ' || (letter > '~' && !inHostName))
            escaped += fmt::format("%{:02X}", letter);
        else
            escaped += letter;
    }
    return escaped;
}

/// The number that follows `mark`.
std::optional<std::int64_t> NumberAfter(char mark, std::string_view text)
{
    const std::size_t position = text.find(mark);
    std::int64_t number = 0;
    if (position == text.npos || std::from_chars(text.begin() + position + 1, text.end(), number).ec != std::errc())
        return {};
    return number;
}

/// One request and its answer.
class Exchange
{
public:
    // Only references to the request and the callbacks are kept, so they must outlive the
    // exchange.
    Exchange(const HttpRequest& request, const std::function<bool(const HttpAnswer&)>& onAnswer,
             const std::function<void(std::string_view)>& onBody)
        : request(request), onAnswer(onAnswer), onBody(onBody)
    {
        if (!multi || !easy)
            throw NetworkError(request.url + ": the HTTP client could not start");
        Configure();
        // Comes last: when `Configure` throws, the destructor does not run, and the handle must
        // not have been added yet.
        curl.multi_add_handle(multi.get(), easy.get());
    }

    // The transfer has to leave the multi handle before the members clean up either of them.
    ~Exchange() { curl.multi_remove_handle(multi.get(), easy.get()); }

    void Run(const std::stop_token& stop)
    {
        const CURLcode result = Perform(stop);
        // The order of these checks matters. A callback that threw and a body that was refused
        // both make libcurl report a write error, which must not reach the caller as a network
        // error.
        if (failure)
            std::rethrow_exception(failure);
        if (bodyWanted == false)
            return;

        if (result != CURLE_OK)
        {
            // libcurl does not fill `reason` for every error, so the general text for the code
            // stands in.
            const std::string message = request.url + ": " + (*reason ? reason : curl.easy_strerror(result));
            if (result == CURLE_OPERATION_TIMEDOUT)
                throw TimeoutError(message);
            throw NetworkError(message);
        }
        // An answer without a body, such as a 304, never reaches `ReceiveBody`, so it is delivered
        // here.
        DeliverAnswerOnce();
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value)
    {
        if (const CURLcode result = curl.easy_setopt(easy.get(), option, value))
            throw NetworkError(request.url + ": " + curl.easy_strerror(result));
    }

    // `slist_append` returns the head of the list that it was given. Without `release`, `reset`
    // would free that same list.
    void AddHeader(const std::string& line) { headers.reset(curl.slist_append(headers.release(), line.c_str())); }

    void Configure()
    {
        // libcurl copies its string options, so the temporary may go. The list of headers is not
        // copied.
        Set(CURLOPT_URL, EscapedUrl(request.url).c_str());
        Set(CURLOPT_PROTOCOLS_STR, Protocols);
        Set(CURLOPT_REDIR_PROTOCOLS_STR, Protocols);
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MostRedirects);
        Set(CURLOPT_BUFFERSIZE, ReceiveBufferSize);
        Set(CURLOPT_ERRORBUFFER, reason);
        // libcurl may otherwise use signals for its time-outs, which does not work with requests
        // on several threads.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L); // Otherwise a stop would wait for a name server that does not answer.
        Set(CURLOPT_HEADERFUNCTION, &ReceiveHeader);
        Set(CURLOPT_HEADERDATA, this);
        Set(CURLOPT_WRITEFUNCTION, &ReceiveBody);
        Set(CURLOPT_WRITEDATA, this);
        // libcurl takes 0 as no limit at all, so a limit of 0 becomes 1 ms.
        if (request.totalLimit)
            Set(CURLOPT_TIMEOUT_MS, std::max<long>(request.totalLimit->count(), 1));

        // Each exchange has a multi handle of its own, so a connection kept open would never serve
        // a second request.
        AddHeader("Connection: close");
        if (request.rangeStart)
            AddHeader(fmt::format("Range: bytes={}-", *request.rangeStart));
        if (request.ifModifiedSince)
        {
            const std::tm time = fmt::gmtime(std::time_t(request.ifModifiedSince->time_since_epoch().count()));
            AddHeader(fmt::format("If-Modified-Since: {:%a, %d %b %Y %T} GMT", time));
        }
        Set(CURLOPT_HTTPHEADER, headers.get());
    }

    CURLcode Perform(const std::stop_token& stop)
    {
        // Runs on the thread that requests the stop, and `multi_wakeup` may be called from there.
        // It ends the wait in `multi_poll`, after which the loop throws. Its destructor waits for
        // a call in progress, so `multi` is still there.
        const std::stop_callback wake(stop, [this] { curl.multi_wakeup(multi.get()); });
        while (true)
        {
            ThrowIfStopped(stop);
            int running = 0, queued = 0;
            if (const CURLMcode result = curl.multi_perform(multi.get(), &running))
                throw NetworkError(request.url + ": " + curl.multi_strerror(result));
            // Asked before the limits are checked, so that a finished transfer is not reported as
            // a time-out. There is only one transfer, so the first message is its end.
            if (const CURLMsg* end = curl.multi_info_read(multi.get(), &queued))
                return end->data.result;

            const SteadyClock::time_point now = SteadyClock::now();
            RequireLowSpeedMet(now);
            // Rounded down, so that the limit never strikes early: with a limit of 1000 ms and
            // 999.6 ms of silence, `patience` is 1 and the loop waits once more.
            const auto silence = std::chrono::floor<std::chrono::milliseconds>(now - lastHeard);
            const auto patience = (request.silenceLimit - silence).count();
            if (patience <= 0)
                throw TimeoutError(fmt::format("{}: the server was silent for {}", request.url, request.silenceLimit));
            curl.multi_poll(multi.get(), nullptr, 0, std::min<long>(patience, LongestPollMilliseconds), nullptr);
        }
    }

    /// Measures the speed over stretches as long as the silence limit, each from the end of the last.
    void RequireLowSpeedMet(SteadyClock::time_point now)
    {
        if (request.lowSpeedLimit <= 0 || now - stretchStart < request.silenceLimit)
            return;
        // Compared with the real length of the stretch: at a limit of 100 bytes a second, 10.5
        // seconds need 1050 bytes. The first stretch starts with the exchange, so connecting
        // counts too.
        if (bytesInStretch < request.lowSpeedLimit * std::chrono::duration<double>(now - stretchStart).count())
            throw TimeoutError(fmt::format("{}: the server sent less than {} bytes a second for {}", request.url,
                                           request.lowSpeedLimit, request.silenceLimit));
        stretchStart = now;
        bytesInStretch = 0;
    }

    /// Null when the last answer lacks it.
    const char* Header(const char* name) const
    {
        curl_header* header = nullptr;
        // The -1 picks the last request of a chain of redirects. The value belongs to libcurl and
        // may change with the next call, so `Answer` uses up each header before it asks for
        // another.
        return curl.easy_header(easy.get(), name, 0, CURLH_HEADER, -1, &header) == CURLHE_OK ? header->value : nullptr;
    }

    HttpAnswer Answer() const
    {
        long status = 0;
        curl_off_t length = -1;
        curl.easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        curl.easy_getinfo(easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);

        HttpAnswer answer{.status = static_cast<int>(status)};
        // libcurl gives -1 when the server named no length.
        if (length >= 0)
            answer.contentLength = length;
        if (const char* range = Header("Content-Range")) // "bytes 100-199/200"
            if (const auto start = NumberAfter(' ', range))
                answer.range = HttpAnswer::Range{*start, NumberAfter('/', range)};
        if (const char* date = Header("Last-Modified"))
            if (const std::time_t time = curl.getdate(date, nullptr); time >= 0)
                answer.lastModified = std::chrono::sys_seconds(std::chrono::seconds(time));
        return answer;
    }

    void DeliverAnswerOnce()
    {
        // When `onAnswer` throws in `ReceiveBody`, `bodyWanted` stays unknown, but `Run` rethrows
        // before it could ask a second time.
        if (!bodyWanted.has_value())
            bodyWanted = onAnswer(Answer());
    }

    static std::size_t ReceiveHeader(char*, std::size_t, std::size_t size, void* self)
    {
        // Headers count as a sign of life, but not towards the speed.
        static_cast<Exchange*>(self)->lastHeard = SteadyClock::now();
        return size;
    }

    static std::size_t ReceiveBody(char* bytes, std::size_t, std::size_t size, void* self)
    {
        Exchange& exchange = *static_cast<Exchange*>(self);
        try
        {
            exchange.DeliverAnswerOnce();
            if (exchange.bodyWanted == true)
            {
                exchange.onBody({bytes, size});
                // Taken after `onBody`, so that the time the receiver spends on a piece is not
                // held against the server as silence.
                exchange.lastHeard = SteadyClock::now();
                exchange.bytesInStretch += static_cast<std::int64_t>(size);
                return size;
            }
        }
        catch (...)
        {
            exchange.failure = std::current_exception(); // It must not unwind the library's C frames.
        }
        // Any count but `size` makes libcurl end the transfer. `Run` tells a refused body from a
        // failure by `bodyWanted` and `failure`.
        return CURL_WRITEFUNC_ERROR;
    }

    const HttpRequest& request;
    const std::function<bool(const HttpAnswer&)>& onAnswer;
    const std::function<void(std::string_view)>& onBody;
    // Declared before the handles below, whose initialisers call it.
    const Curl& curl = Curl::Library();

    std::optional<bool> bodyWanted; ///< Unknown until the answer has been delivered.
    std::exception_ptr failure;
    SteadyClock::time_point lastHeard = SteadyClock::now(), stretchStart = lastHeard;
    std::int64_t bytesInStretch = 0; ///< Of the body, since `stretchStart`.
    char reason[CURL_ERROR_SIZE] = {};

    // Members are destroyed in reverse order: first the easy handle, then the multi handle, and
    // last this list, which the easy handle points to.
    Owned<curl_slist, &Curl::slist_free_all> headers;
    Owned<CURLM, &Curl::multi_cleanup> multi{curl.multi_init()};
    Owned<CURL, &Curl::easy_cleanup> easy{curl.easy_init()};
};
} // namespace

std::string PercentEncoded(std::string_view text)
{
    constexpr std::string_view Unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";

    std::string encoded;
    for (const char letter : text)
        if (Unreserved.find(letter) != Unreserved.npos)
            encoded += letter;
        else
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(letter));
    return encoded;
}

void HttpGet(const HttpRequest& request, const std::function<bool(const HttpAnswer&)>& onAnswer,
             const std::function<void(std::string_view)>& onBody, const std::stop_token& stop)
{
    // Tried once per process: after a failure every later request throws as well.
    static const bool started = Curl::Library().Start();
    if (!started)
        throw NetworkError(request.url + ": the HTTP client could not start");
    Exchange(request, onAnswer, onBody).Run(stop);
}
