// The HTTP backend of the web build: the browser's fetch. The browser runs the
// transfers; their ends arrive as JavaScript callbacks between frames and wait here
// until the client takes them in step 6 of the frame loop, as on the desktop.
//
// The same limits as the desktop: the whole transfer is aborted at its time-out, the
// body is read as a stream and the transfer aborted once it grows past the cap, and
// the address rules (Http::CheckAddress: http and https only, plain http only to this
// machine, never from https down to http) hold for the address asked for and for the
// one the answer came from. What a page cannot do: see the hops of a redirect in
// between (the browser follows them and shows only the last address; on an https page
// it refuses plain http itself), or limit their number other than to none (a request
// with MaxRedirects 0 refuses any redirect; otherwise the browser's limit of 20
// holds); the connect time-out is part of the total one; certificates are always the
// browser's to check.

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/net/HttpWorker.h"

namespace tw {
namespace {

// Mirrors the kinds the page reports (library code below).
enum class FetchEnd : int { Response = 0, Timeout = 1, TooLarge = 2, Network = 3, Redirect = 4 };

class FetchWorker;
FetchWorker* activeWorker = nullptr;

// clang-format off
EM_JS(void, tw_fetch_start, (double id, const char* url, double timeoutMs, double maxBytes, int followRedirects), {
    const key = String(id);
    const address = UTF8ToString(url);
    const transfers = Module.twFetches || (Module.twFetches = new Map());
    const controller = new AbortController();
    const transfer = { controller: controller, timedOut: false, timer: 0 };
    transfers.set(key, transfer);
    transfer.timer = setTimeout(function() { transfer.timedOut = true; controller.abort(); }, timeoutMs);
    const finish = function(kind, status, finalUrl, body, message) {
        if (!transfers.has(key)) return;  // cancelled
        transfers.delete(key);
        clearTimeout(transfer.timer);
        const bytes = body || new Uint8Array(0);
        const pointer = _malloc(Math.max(1, bytes.length));
        HEAPU8.set(bytes, pointer);
        const newText = function(text) {
            const size = lengthBytesUTF8(text) + 1;
            const pointer = _malloc(size);
            stringToUTF8(text, pointer, size);
            return pointer;
        };
        const urlText = newText(finalUrl || "");
        const messageText = newText(message || "");
        _tw_fetch_finished(id, kind, status, urlText, pointer, bytes.length, messageText);
        _free(pointer);
        _free(urlText);
        _free(messageText);
    };
    fetch(address, { method: "GET", redirect: followRedirects ? "follow" : "manual", credentials: "omit",
                     cache: "no-store", signal: controller.signal })
        .then(async function(response) {
            if (response.type === "opaqueredirect") {
                finish(4, 0, address, null, "the server answered with a redirect");
                return;
            }
            const declared = Number(response.headers.get("Content-Length"));
            if (declared > maxBytes) {
                controller.abort();
                finish(2, response.status, response.url, null, "");
                return;
            }
            const parts = [];
            let size = 0;
            if (response.body) {
                const reader = response.body.getReader();
                for (;;) {
                    const step = await reader.read();
                    if (step.done) break;
                    size += step.value.length;
                    if (size > maxBytes) {
                        controller.abort();
                        finish(2, response.status, response.url, null, "");
                        return;
                    }
                    parts.push(step.value);
                }
            }
            const body = new Uint8Array(size);
            let offset = 0;
            for (const part of parts) { body.set(part, offset); offset += part.length; }
            finish(0, response.status, response.url, body, "");
        })
        .catch(function(error) {
            if (transfer.timedOut) {
                finish(1, 0, address, null, "the transfer took too long");
            } else {
                finish(3, 0, address, null, String(error && error.message || error));
            }
        });
});

// "scheme:host" of an address as the browser reads it (scheme in lower case), or ""
// when it is not one. The caller frees the text.
EM_JS(char*, tw_parse_address, (const char* url), {
    let text = "";
    try {
        const parsed = new URL(UTF8ToString(url));
        text = parsed.protocol + parsed.hostname;
    } catch (error) {
    }
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
});

EM_JS(void, tw_fetch_cancel, (double id), {
    const transfers = Module.twFetches;
    const key = String(id);
    if (!transfers || !transfers.has(key)) return;
    const transfer = transfers.get(key);
    transfers.delete(key);
    clearTimeout(transfer.timer);
    transfer.controller.abort();
});
// clang-format on

HttpError ErrorOf(FetchEnd end) {
    switch (end) {
        case FetchEnd::Response:
            return HttpError::None;
        case FetchEnd::Timeout:
            return HttpError::Timeout;
        case FetchEnd::TooLarge:
            return HttpError::TooLarge;
        case FetchEnd::Redirect:
            return HttpError::TooManyRedirects;
        case FetchEnd::Network:
            break;
    }
    return HttpError::Connect;
}

HttpResponse Failure(HttpError kind, std::string error) {
    HttpResponse response;
    response.ErrorKind = kind;
    response.Error = std::move(error);
    return response;
}

class FetchWorker final : public HttpClient::Worker {
public:
    FetchWorker() { activeWorker = this; }
    ~FetchWorker() override {
        for (const auto& [id, transfer] : running_) {
            tw_fetch_cancel(double(id));
        }
        activeWorker = nullptr;
    }

    void Submit(Job job) override {
        if (std::optional<Http::Refusal> refusal = Http::CheckAddress(job.url, job.options)) {
            finished_.push_back({job.id, Failure(refusal->Kind, std::move(refusal->Reason))});
            return;
        }
        const bool https = ParseHttpAddress(job.url).value_or(HttpAddressParts{}).scheme == "https";
        running_.emplace(job.id, Running{job.options, https});
        // Ids stay far below 2^53, so they pass through JavaScript numbers exactly.
        tw_fetch_start(double(job.id), job.url.c_str(), double(std::max<long long>(1, job.options.Timeout.count())),
                       double(job.options.MaxBodyBytes), job.options.MaxRedirects > 0 ? 1 : 0);
    }

    void Cancel(std::uint64_t id) override {
        if (running_.erase(id) > 0) {
            tw_fetch_cancel(double(id));
        }
    }

    std::vector<Finished> TakeFinished() override { return std::exchange(finished_, {}); }
    std::size_t FinishedCount() const override { return finished_.size(); }

    void OnFinished(std::uint64_t id, FetchEnd end, long status, std::string url, std::string body,
                    std::string message) {
        const auto it = running_.find(id);
        if (it == running_.end()) {
            return;
        }
        const Running transfer = it->second;
        running_.erase(it);
        HttpResponse response;
        if (end == FetchEnd::Response) {
            // The browser followed any redirects; the address it ended on obeys the same rules.
            if (std::optional<Http::Refusal> refusal = Http::CheckAddress(url, transfer.options, transfer.https)) {
                finished_.push_back({id, Failure(refusal->Kind, "redirected: " + refusal->Reason)});
                return;
            }
        }
        response.Status = status;
        response.EffectiveUrl = std::move(url);
        response.ErrorKind = ErrorOf(end);
        if (response.ErrorKind == HttpError::None) {
            response.Body = std::move(body);
        } else if (response.ErrorKind == HttpError::TooLarge) {
            response.Error = fmt::format("the response is larger than {} bytes", transfer.options.MaxBodyBytes);
        } else {
            response.Error = message.empty() ? "the transfer failed" : std::move(message);
        }
        finished_.push_back({id, std::move(response)});
    }

private:
    struct Running {
        HttpOptions options;
        bool https = false;  // asked for over https: it may not end on plain http
    };
    std::unordered_map<std::uint64_t, Running> running_;
    std::vector<Finished> finished_;
};

}  // namespace

std::optional<HttpAddressParts> ParseHttpAddress(std::string_view url) {
    char* parsed = tw_parse_address(std::string(url).c_str());
    const std::string text(parsed);
    std::free(parsed);
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    return HttpAddressParts{text.substr(0, colon), text.substr(colon + 1)};
}

std::unique_ptr<HttpClient::Worker> HttpClient::Worker::Create() {
    return std::make_unique<FetchWorker>();
}

}  // namespace tw

// Called by the page when a transfer ends (see tw_fetch_start).
extern "C" EMSCRIPTEN_KEEPALIVE void tw_fetch_finished(double id, int kind, int status, const char* url,
                                                       const char* body, int bodySize, const char* message) {
    if (tw::activeWorker) {
        tw::activeWorker->OnFinished(std::uint64_t(id), tw::FetchEnd(kind), status, url,
                                     std::string(body, std::size_t(bodySize)), message);
    }
}
