// The HTTP backend of the desktop: libcurl's multi interface on one worker thread.

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/net/HttpWorker.h"

namespace tw {
namespace {

constexpr const char* UserAgent = "Tidewell/0.1";
// How long the worker sleeps when nothing happens; wake-ups cut it short.
constexpr int IdlePollMilliseconds = 1000;

// The flag is tested first because a transfer stopped by the write callback ends with curl's write
// error, which would otherwise fall through to Transfer.
HttpError Classify(CURLcode code, bool tooLarge) {
    if (tooLarge) {
        return HttpError::TooLarge;
    }
    switch (code) {
        case CURLE_OK:
            return HttpError::None;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        // Raised when the server declares a size above CURLOPT_MAXFILESIZE_LARGE, before the write
        // callback has seen too much.
        case CURLE_FILESIZE_EXCEEDED:
            return HttpError::TooLarge;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpError::Connect;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return HttpError::Tls;
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpError::TooManyRedirects;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpError::InvalidUrl;
        default:
            return HttpError::Transfer;
    }
}

bool IsRedirectStatus(long status) {
    // Other 3xx answers, such as 304, are not followed and reach the caller as ordinary responses.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// As libcurl will read the address.
std::optional<HttpAddressParts> ParseHttpAddress(std::string_view url) {
    CURLU* handle = curl_url();
    std::optional<HttpAddressParts> parts;
    // With flags 0 libcurl guesses no scheme, so "host/path" gives no parts. The strings it
    // returns are its own allocations, freed below on every path; curl_free accepts null when only
    // one part was read.
    if (handle && curl_url_set(handle, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            parts = HttpAddressParts{AsciiLowercase(scheme), host};
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(handle);
    return parts;
}

namespace {

// The worker thread and everything curl. The main thread only hands it jobs and
// cancellations and takes finished responses, all under one mutex.
class CurlWorker final : public HttpClient::Worker {
public:
    CurlWorker() {
        // Reference-counted by libcurl, and thread-safe in the versions we build with.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        // Started in the body, not in the initialiser list: thread_ is declared before the mutex
        // and the queues, and Run uses them at once.
        thread_ = std::thread([this] { Run(); });
    }

    // The wake-up cuts the worker's poll short so that the join does not wait for it to run out.
    // Only after the join may this thread touch transfers_. Easy handles leave the multi handle
    // before they are cleaned up, and the multi handle goes after them.
    ~CurlWorker() override {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        for (auto& [id, transfer] : transfers_) {
            curl_multi_remove_handle(multi_, transfer->easy);
            curl_easy_cleanup(transfer->easy);
        }
        transfers_.clear();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    void Submit(Job job) override {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
        }
        // A wake-up sent while the worker is not polling makes its next poll return at once, so a
        // job queued just after the worker emptied the queue does not wait out the idle time.
        curl_multi_wakeup(multi_);
    }

    // Only queues the request to stop. The transfer may still finish and be published before the
    // worker gets to it; the client has forgotten the id by then and ignores the result.
    void Cancel(std::uint64_t id) override {
        {
            std::lock_guard lock(mutex_);
            cancels_.push_back(id);
        }
        curl_multi_wakeup(multi_);
    }

    std::vector<Finished> TakeFinished() override {
        std::lock_guard lock(mutex_);
        // Reset under the same lock that empties the list, so a Publish from the worker cannot
        // fall between the two and have its count wiped.
        finishedCount_ = 0;
        return std::exchange(finished_, {});
    }

    // Takes no lock, so the main thread can ask every frame without waiting for the worker.
    std::size_t FinishedCount() const override { return finishedCount_.load(std::memory_order_acquire); }

private:
    // One request across all its hops, with a single easy handle reused for each. curl keeps raw
    // pointers to this object and to errorText, so it must stay at one address; the map holds it
    // by unique_ptr for that reason.
    struct Transfer {
        std::uint64_t id = 0;
        CURL* easy = nullptr;
        HttpOptions options;
        std::string url;  // of the current hop
        int redirects = 0;
        std::chrono::steady_clock::time_point deadline;  // of the whole transfer, redirects included
        std::string body;
        std::size_t limit = 0;
        bool tooLarge = false;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // The body never exceeds the limit, so the subtraction cannot wrap. With a limit of 10 and
        // 8 bytes held, a chunk of 2 still fits and a chunk of 3 aborts.
        if (bytes > transfer->limit - transfer->body.size()) {
            transfer->tooLarge = true;
            return 0;  // anything but `bytes` aborts the transfer
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    // Each round takes the queued work, lets curl move its transfers, publishes what ended and
    // sleeps. The mutex is held only for the swaps, so the main thread never waits on network
    // work.
    void Run() {
        while (true) {
            std::vector<Job> jobs;
            std::vector<std::uint64_t> cancels;
            {
                std::lock_guard lock(mutex_);
                if (stop_) {
                    return;
                }
                jobs.swap(incoming_);
                cancels.swap(cancels_);
            }
            // Jobs start before cancellations are applied. A request submitted and cancelled
            // within one round is then found by Drop; the other way round it would run on to its
            // end.
            for (Job& job : jobs) {
                Start(std::move(job));
            }
            for (std::uint64_t id : cancels) {
                Drop(id);
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            CollectFinished();
            // Returns early on socket activity, on curl's own timers or on a wake-up from the main
            // thread.
            curl_multi_poll(multi_, nullptr, 0, IdlePollMilliseconds, nullptr);
        }
    }

    void Start(Job job) {
        if (std::optional<Http::Refusal> refusal = Http::CheckAddress(job.url, job.options)) {
            // A refused address still ends as a finished response, so the client hears about every
            // job in the same way.
            Publish({job.id, Failure(refusal->Kind, std::move(refusal->Reason))});
            return;
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->id = job.id;
        transfer->options = job.options;
        transfer->url = std::move(job.url);
        // Set once for the whole request; AddHop gives each hop only what remains of it.
        transfer->deadline = std::chrono::steady_clock::now() + job.options.Timeout;
        transfer->limit = job.options.MaxBodyBytes;
        CURL* easy = curl_easy_init();
        transfer->easy = easy;
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, hop by hop, so that each address is checked before
        // anything connects to it (libcurl would only check the scheme).
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // For curl 0 means "never time out"; a request of ours always ends.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         std::max(1L, long(job.options.ConnectTimeout.count())));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Known sizes are refused before the body comes; the write callback catches the rest.
        // No compression is asked for, so the size on the wire is the size of the body.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(job.options.MaxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_USERAGENT, UserAgent);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlWorker::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (const CURLMcode added = AddHop(*transfer); added != CURLM_OK) {
            // The handle holds pointers into the transfer, so it is cleaned up before the transfer
            // goes out of scope here. Nothing is in transfers_ yet, so there is no entry to drop.
            curl_easy_cleanup(easy);
            Publish({job.id, Failure(HttpError::Transfer, curl_multi_strerror(added))});
            return;
        }
        transfers_.emplace(transfer->id, std::move(transfer));
    }

    // Hands the transfer's current address to curl, with what is left of its time.
    CURLMcode AddHop(Transfer& transfer) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            transfer.deadline - std::chrono::steady_clock::now());
        curl_easy_setopt(transfer.easy, CURLOPT_URL, transfer.url.c_str());
        // With a Timeout of 30000 ms and 12000 ms spent on earlier hops, this hop gets 18000 ms. A
        // deadline already passed gives zero or less and is raised to 1, since curl reads 0 as no
        // limit.
        curl_easy_setopt(transfer.easy, CURLOPT_TIMEOUT_MS, std::max(1L, long(left.count())));
        return curl_multi_add_handle(multi_, transfer.easy);
    }

    // Leaves Done false and Status 0; the client sets Done when it delivers the response on the
    // main thread.
    static HttpResponse Failure(HttpError kind, std::string error) {
        HttpResponse response;
        response.ErrorKind = kind;
        response.Error = std::move(error);
        return response;
    }

    // A redirect response that is to be followed: the next address, checked. Returns
    // false when the transfer ends here (with `failure` set when it ends in an error).
    bool NextHop(Transfer& transfer, std::optional<HttpResponse>& failure) {
        long status = 0;
        char* location = nullptr;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location);
        // Returning false without a failure hands the response over as it is. With MaxRedirects 0
        // the caller therefore receives the redirect itself, for example status 302, and no error.
        if (transfer.options.MaxRedirects <= 0 || !IsRedirectStatus(status) || !location) {
            return false;
        }
        // Counts hops already followed: with a maximum of 5, five redirects are followed and a
        // sixth ends in an error.
        if (transfer.redirects >= transfer.options.MaxRedirects) {
            failure = Failure(HttpError::TooManyRedirects,
                              fmt::format("more than {} redirects", transfer.options.MaxRedirects));
            return false;
        }
        // Looks at the hop just answered, not at the first address, so a chain that began on http
        // and moved up to https cannot go back down.
        const bool fromHttps = ParseHttpAddress(transfer.url).value_or(HttpAddressParts{}).scheme == "https";
        if (std::optional<Http::Refusal> refusal =
                Http::CheckAddress(location, transfer.options, fromHttps)) {
            failure = Failure(refusal->Kind, "redirected: " + refusal->Reason);
            return false;
        }
        // The location string belongs to the easy handle, so it is copied before the handle is set
        // up for the next hop.
        transfer.url = location;
        ++transfer.redirects;
        // The redirect's own body is thrown away, so the size cap applies afresh to each hop and
        // the caller sees only the last body.
        transfer.body.clear();
        return true;
    }

    void Drop(std::uint64_t id) {
        auto it = transfers_.find(id);
        // An unknown id is normal here: the transfer has already finished, or its address was
        // refused before it started.
        if (it == transfers_.end()) {
            return;
        }
        curl_multi_remove_handle(multi_, it->second->easy);
        curl_easy_cleanup(it->second->easy);
        transfers_.erase(it);
    }

    void CollectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Copied out now because curl's message is no longer valid once its handle is removed
            // from the multi handle.
            const CURLcode result = message->data.result;
            std::optional<HttpResponse> failure;
            if (result == CURLE_OK && !transfer->tooLarge && NextHop(*transfer, failure)) {
                // curl does not accept a handle that is still attached, so it is taken out before
                // AddHop puts it back for the next address.
                curl_multi_remove_handle(multi_, transfer->easy);
                if (const CURLMcode added = AddHop(*transfer); added == CURLM_OK) {
                    continue;
                } else {
                    failure = Failure(HttpError::Transfer, curl_multi_strerror(added));
                }
            }
            Publish({transfer->id, failure ? std::move(*failure) : ResponseOf(*transfer, result)});
            // Comes after Publish, because building the response still reads the easy handle and
            // the transfer's body and error text.
            Drop(transfer->id);
        }
    }

    static HttpResponse ResponseOf(Transfer& transfer, CURLcode code) {
        HttpResponse response;
        // Filled in for failures too: a response that broke the size cap keeps the status the
        // server sent.
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.Status);
        if (char* url = nullptr;
            curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) {
            response.EffectiveUrl = url;
        }
        response.ErrorKind = Classify(code, transfer.tooLarge);
        // A 404 or 500 also lands here with its body, since curl treats it as a completed
        // transfer; callers tell it apart by Status.
        if (response.ErrorKind == HttpError::None) {
            response.Body = std::move(transfer.body);
        } else if (response.ErrorKind == HttpError::TooLarge) {
            response.Error = fmt::format("the response is larger than {} bytes", transfer.limit);
        } else {
            // curl's detailed message is preferred; the buffer starts out empty, and the generic
            // text for the code stands in when nothing was written to it.
            response.Error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
        }
        return response;
    }

    void Publish(Finished finished) {
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(finished));
        // Stored while the lock is held, so the count always matches the list. The main thread is
        // not woken; it sees the new count when it next asks.
        finishedCount_.store(finished_.size(), std::memory_order_release);
    }

    // Driven by the worker thread while it runs. Until the join, the main thread only calls
    // curl_multi_wakeup on it, which curl allows from another thread.
    CURLM* multi_ = nullptr;
    std::thread thread_;
    // Worker thread only.
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
    // Shared, under mutex_.
    std::mutex mutex_;
    bool stop_ = false;
    std::vector<Job> incoming_;
    std::vector<std::uint64_t> cancels_;
    std::vector<Finished> finished_;
    // Mirrors the size of finished_: written under the mutex, read without it.
    std::atomic<std::size_t> finishedCount_{0};
};

}  // namespace

std::unique_ptr<HttpClient::Worker> HttpClient::Worker::Create() {
    return std::make_unique<CurlWorker>();
}

}  // namespace tw
