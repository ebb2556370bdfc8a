#pragma once
// HTTP GET off the main thread. Transfers run on one worker thread (libcurl's multi
// interface drives any number of them at once; in the browser, the browser's fetch
// runs them); each finished request is handed back on the main thread, in step 6 of
// the frame loop, and only there: a response never arrives between frames, so the
// game's state is only ever touched by the main thread.
//
//   HttpRequest request = Http::Get(url, {}, [](const HttpResponse& response) { ... });
//   co_await WaitUntil([&request] { return request.IsDone(); });  // or poll it
//
// (Capture by reference in that condition: the sequence's frame keeps `request` alive,
// and GCC 12 destroys a by-value capturing lambda written inside co_await twice.)
//
// Safe by default: TLS certificates and host names are always verified, only http and
// https are spoken, plain http only with this machine (unless a caller allows more), a
// redirect from https may only lead to https, redirects are limited and every one of
// them is held to the same rules as the first address, and the body is capped: a
// transfer that grows past the cap is aborted.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tw {

class HttpClient;

// Time-outs below 1 ms count as 1 ms: every request ends.
struct HttpOptions {
    std::chrono::milliseconds ConnectTimeout{10'000};
    std::chrono::milliseconds Timeout{30'000};  // the whole transfer, redirects included
    std::size_t MaxBodyBytes = 4 * 1024 * 1024;
    int MaxRedirects = 5;
    // Plain http is spoken only with this machine (127.0.0.0/8, ::1, localhost: servers
    // for development and tests); other hosts need https. Checked before connecting, for
    // the address and for every redirect.
    bool PlainHttpOnlyToLoopback = true;
};

enum class HttpError {
    None,
    Timeout,   // connect or total time-out
    TooLarge,  // the body grew past MaxBodyBytes
    Connect,   // name lookup or connection failed
    Tls,       // certificate or handshake failure
    TooManyRedirects,
    Cancelled,   // cancelled by the game or at shutdown
    InvalidUrl,  // not an http or https address
    Refused,     // an address the rules forbid: plain http to another machine, https down to http
    Transfer,    // anything else on the way
};

struct HttpResponse {
    bool Done = false;
    long Status = 0;   // the HTTP status of the last response; 0 when none arrived
    std::string Body;  // empty unless a response arrived
    HttpError ErrorKind = HttpError::None;
    std::string Error;         // why the transfer failed, for the log; empty when a response arrived
    std::string EffectiveUrl;  // the address of the last response, after redirects

    // The transfer failed: no (complete) response arrived.
    bool IsNetworkError() const { return ErrorKind != HttpError::None; }
    // A response arrived but its status is an error (404, 500 ...).
    bool IsHttpError() const { return !IsNetworkError() && Status >= 400; }
    bool Succeeded() const { return Done && !IsNetworkError() && Status >= 200 && Status < 300; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// The game's view of one request. Copies share the request. Main thread only.
class HttpRequest {
public:
    HttpRequest() = default;

    bool Valid() const { return state_ != nullptr; }
    // Finished and delivered by the frame loop (also true once cancelled).
    bool IsDone() const { return state_ && state_->response.Done; }
    const HttpResponse& Response() const;
    // Aborts the transfer; the callback will not run, and the request reads as done
    // with HttpError::Cancelled. Does nothing once it is done.
    void Cancel();

private:
    friend class HttpClient;
    struct State {
        std::uint64_t id = 0;
        HttpResponse response;
        HttpCallback callback;
        HttpClient* client = nullptr;  // cleared when the client shuts down
    };
    explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// Owned by the application (Application::GetHttp); the worker thread starts with the
// first request.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequest Get(std::string url, HttpOptions options = {}, HttpCallback callback = {});
    void Cancel(const HttpRequest& request);
    // A request that is done at once with this error (for callers that cannot reach a
    // client), so that whoever waits on it is released.
    static HttpRequest FailedRequest(HttpError kind, std::string error);

    // Frame loop, step 6: marks finished requests done and runs their callbacks, in the
    // order they finished. A callback may start or cancel requests.
    void DeliverCompleted();
    // Aborts every transfer, joins the worker and marks what was pending as cancelled
    // without running callbacks. Requests made afterwards fail at once (cancelled).
    void Shutdown();

    std::size_t PendingCount() const { return pending_.size(); }  // started, not yet delivered
    // Finished on the worker, waiting for the next frame to be delivered.
    std::size_t AwaitingDelivery() const;

    // The platform's transfer backend (engine/net/HttpWorker.h).
    class Worker;

private:
    struct Finished {
        std::uint64_t id;
        HttpResponse response;
    };

    static void Deliver(HttpRequest::State& state, HttpResponse response, bool runCallback);

    std::unordered_map<std::uint64_t, std::shared_ptr<HttpRequest::State>> pending_;
    std::deque<Finished> ready_;  // taken from the worker, being delivered
    std::uint64_t nextId_ = 1;
    bool shutDown_ = false;
    std::unique_ptr<Worker> worker_;
};

// Process-wide access to the running application's HTTP client.
namespace Http {
HttpRequest Get(std::string url, HttpOptions options = {}, HttpCallback callback = {});

// Whether `url` may be fetched, first or after a redirect from an https address
// (`afterHttps`): none when it may, else the error and why.
struct Refusal {
    HttpError Kind;
    std::string Reason;
};
std::optional<Refusal> CheckAddress(std::string_view url, const HttpOptions& options,
                                    bool afterHttps = false);
}  // namespace Http

}  // namespace tw
