// The HTTP backend of the desktop: libcurl's multi interface on one worker thread.

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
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

HttpError Classify(CURLcode code, bool tooLarge) {
    if (tooLarge) {
        return HttpError::TooLarge;
    }
    switch (code) {
        case CURLE_OK:
            return HttpError::None;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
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

// The worker thread and everything curl. The main thread only hands it jobs and
// cancellations and takes finished responses, all under one mutex.
class CurlWorker final : public HttpClient::Worker {
public:
    CurlWorker() {
        // Reference-counted by libcurl, and thread-safe in the versions we build with.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }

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
        curl_multi_wakeup(multi_);
    }

    void Cancel(std::uint64_t id) override {
        {
            std::lock_guard lock(mutex_);
            cancels_.push_back(id);
        }
        curl_multi_wakeup(multi_);
    }

    std::vector<Finished> TakeFinished() override {
        std::lock_guard lock(mutex_);
        finishedCount_ = 0;
        return std::exchange(finished_, {});
    }

    std::size_t FinishedCount() const override { return finishedCount_.load(std::memory_order_acquire); }

private:
    struct Transfer {
        std::uint64_t id = 0;
        CURL* easy = nullptr;
        std::string body;
        std::size_t limit = 0;
        bool tooLarge = false;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        if (bytes > transfer->limit - transfer->body.size()) {
            transfer->tooLarge = true;
            return 0;  // anything but `bytes` aborts the transfer
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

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
            for (Job& job : jobs) {
                Start(std::move(job));
            }
            for (std::uint64_t id : cancels) {
                Drop(id);
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            CollectFinished();
            curl_multi_poll(multi_, nullptr, 0, IdlePollMilliseconds, nullptr);
        }
    }

    void Start(Job job) {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = job.id;
        transfer->limit = job.options.MaxBodyBytes;
        CURL* easy = curl_easy_init();
        transfer->easy = easy;
        const bool https = job.url.rfind("https://", 0) == 0;
        curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect never downgrades a secure request to plain http.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, job.options.MaxRedirects > 0 ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(job.options.MaxRedirects));
        // For curl 0 means "never time out"; a request of ours always ends.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         std::max(1L, long(job.options.ConnectTimeout.count())));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, long(job.options.Timeout.count())));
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
        if (const CURLMcode added = curl_multi_add_handle(multi_, easy); added != CURLM_OK) {
            HttpResponse response;
            response.ErrorKind = HttpError::Transfer;
            response.Error = curl_multi_strerror(added);
            curl_easy_cleanup(easy);
            Publish({job.id, std::move(response)});
            return;
        }
        transfers_.emplace(job.id, std::move(transfer));
    }

    void Drop(std::uint64_t id) {
        auto it = transfers_.find(id);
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
            Publish({transfer->id, ResponseOf(*transfer, message->data.result)});
            Drop(transfer->id);
        }
    }

    static HttpResponse ResponseOf(Transfer& transfer, CURLcode code) {
        HttpResponse response;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.Status);
        if (char* url = nullptr;
            curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) {
            response.EffectiveUrl = url;
        }
        response.ErrorKind = Classify(code, transfer.tooLarge);
        if (response.ErrorKind == HttpError::None) {
            response.Body = std::move(transfer.body);
        } else if (response.ErrorKind == HttpError::TooLarge) {
            response.Error = fmt::format("the response is larger than {} bytes", transfer.limit);
        } else {
            response.Error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
        }
        return response;
    }

    void Publish(Finished finished) {
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(finished));
        finishedCount_.store(finished_.size(), std::memory_order_release);
    }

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
    std::atomic<std::size_t> finishedCount_{0};
};

}  // namespace

std::unique_ptr<HttpClient::Worker> HttpClient::Worker::Create() {
    return std::make_unique<CurlWorker>();
}

}  // namespace tw
