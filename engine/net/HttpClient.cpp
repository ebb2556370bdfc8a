/*
 * Tracks HTTP requests on the main thread, from their start to their one delivery, and holds the
 * address rules both transfer backends apply. Get files a shared state under a fresh id in
 * pending_ and passes the job to the worker; DeliverCompleted matches finished ids against that
 * map. Whoever takes an entry out of pending_ delivers it, so completion, cancellation and
 * shutdown cannot both end the same request. Every ending goes through Deliver, which also cuts
 * the state's link to the client.
 */
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/net/HttpWorker.h"

namespace tw {
namespace {

// This machine: the 127.0.0.0/8 block, ::1 and the name localhost.
bool IsLoopbackHost(std::string host) {
    // The host comes from ParseHttpAddress, so an IPv6 address still has its brackets here.
    host = AsciiLowercase(std::move(host));
    if (host == "localhost" || host == "[::1]") {
        return true;
    }
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace

namespace Http {
std::optional<Refusal> CheckAddress(std::string_view url, const HttpOptions& options, bool afterHttps) {
    const std::optional<HttpAddressParts> parts = ParseHttpAddress(url);
    if (!parts) {
        return Refusal{HttpError::InvalidUrl, fmt::format("not an address: {}", url)};
    }
    if (parts->scheme != "http" && parts->scheme != "https") {
        return Refusal{HttpError::InvalidUrl, fmt::format("only http and https are spoken, not {}", url)};
    }
    // Tested before the loopback rule, so a redirect from https to http on localhost is refused
    // too, and turning PlainHttpOnlyToLoopback off does not lift it.
    if (parts->scheme == "http" && afterHttps) {
        return Refusal{HttpError::Refused,
                       fmt::format("a redirect from https may not lead to plain http: {}", url)};
    }
    if (parts->scheme == "http" && options.PlainHttpOnlyToLoopback && !IsLoopbackHost(parts->host)) {
        return Refusal{HttpError::Refused,
                       fmt::format("plain http is only for this machine; {} needs https", parts->host)};
    }
    return std::nullopt;
}
}  // namespace Http

const HttpResponse& HttpRequest::Response() const {
    // An empty handle reads as a response that is not done. Otherwise the reference points into
    // the shared state and lasts only while some copy of the request does.
    static const HttpResponse none;
    return state_ ? state_->response : none;
}

void HttpRequest::Cancel() {
    if (state_ && !state_->response.Done && state_->client) {
        state_->client->Cancel(*this);
    }
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    Shutdown();
}

HttpRequest HttpClient::Get(std::string url, HttpOptions options, HttpCallback callback) {
    if (shutDown_) {
        return FailedRequest(HttpError::Cancelled, "the HTTP client has shut down");
    }
    auto state = std::make_shared<HttpRequest::State>();
    // Ids start at 1 and are not reused, so a late result cannot be taken for a newer request.
    state->id = nextId_++;
    state->callback = std::move(callback);
    state->client = this;
    pending_.emplace(state->id, state);
    if (!worker_) {
        worker_ = Worker::Create();
    }
    worker_->Submit({state->id, std::move(url), options});
    return HttpRequest(std::move(state));
}

void HttpClient::Cancel(const HttpRequest& request) {
    if (!request.state_ || request.state_->response.Done) {
        return;
    }
    auto it = pending_.find(request.state_->id);
    if (it == pending_.end()) {
        return;
    }
    // Taken out of the map first: if the worker has already finished this id, DeliverCompleted
    // finds no entry and drops the result.
    std::shared_ptr<HttpRequest::State> state = std::move(it->second);
    pending_.erase(it);
    if (worker_) {
        worker_->Cancel(state->id);
    }
    HttpResponse cancelled;
    cancelled.ErrorKind = HttpError::Cancelled;
    cancelled.Error = "cancelled";
    Deliver(*state, std::move(cancelled), false);
}

HttpRequest HttpClient::FailedRequest(HttpError kind, std::string error) {
    auto state = std::make_shared<HttpRequest::State>();
    HttpResponse response;
    response.ErrorKind = kind;
    response.Error = std::move(error);
    Deliver(*state, std::move(response), false);
    return HttpRequest(std::move(state));
}

// The response is stored before the callback runs, so the callback already sees the request as
// done. Moving the callback out of the state means it runs at most once, and frees whatever it
// captured, even a copy of its own request.
void HttpClient::Deliver(HttpRequest::State& state, HttpResponse response, bool runCallback) {
    response.Done = true;
    state.response = std::move(response);
    state.client = nullptr;
    HttpCallback callback = std::exchange(state.callback, {});
    if (runCallback && callback) {
        callback(state.response);
    }
}

void HttpClient::DeliverCompleted() {
    if (worker_ && worker_->FinishedCount() > 0) {
        for (Finished& finished : worker_->TakeFinished()) {
            ready_.push_back(std::move(finished));
        }
    }
    // One at a time off the queue, so a callback that throws loses none of the others.
    while (!ready_.empty()) {
        Finished finished = std::move(ready_.front());
        ready_.pop_front();
        auto it = pending_.find(finished.id);
        if (it == pending_.end()) {
            continue;  // cancelled after it finished
        }
        std::shared_ptr<HttpRequest::State> state = std::move(it->second);
        // Erased before the callback runs, because the callback may start or cancel requests and
        // so change pending_.
        pending_.erase(it);
        Deliver(*state, std::move(finished.response), true);
    }
}

void HttpClient::Shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    // Must come before the loop below: once the thread is joined, no more results can appear.
    worker_.reset();  // aborts every transfer and joins the thread
    ready_.clear();
    for (auto& [id, state] : pending_) {
        HttpResponse cancelled;
        cancelled.ErrorKind = HttpError::Cancelled;
        cancelled.Error = "the HTTP client has shut down";
        Deliver(*state, std::move(cancelled), false);
    }
    pending_.clear();
}

std::size_t HttpClient::AwaitingDelivery() const {
    // Counts requests cancelled after they finished as well; those are dropped at delivery.
    return ready_.size() + (worker_ ? worker_->FinishedCount() : 0);
}

namespace Http {
HttpRequest Get(std::string url, HttpOptions options, HttpCallback callback) {
    if (!Application::HasCurrent()) {
        FailProgrammingError("Http::Get needs a running application");
        // The caller still gets a request that reads as done, so a wait on it ends.
        return HttpClient::FailedRequest(HttpError::Cancelled, "no application is running");
    }
    return Application::Current().GetHttp().Get(std::move(url), options, std::move(callback));
}
}  // namespace Http

}  // namespace tw
