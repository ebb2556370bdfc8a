#pragma once
// The transfer backend behind HttpClient, one per platform: libcurl on a worker
// thread on the desktop (HttpCurlWorker.cpp), the browser's fetch on the web
// (HttpFetchWorker.cpp). The client hands it jobs and cancellations on the main thread
// and takes the finished responses there; a backend never runs a callback itself.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpClient.h"

namespace tw {

class HttpClient::Worker {
public:
    struct Job {
        std::uint64_t id;
        std::string url;
        HttpOptions options;
    };
    using Finished = HttpClient::Finished;

    static std::unique_ptr<Worker> Create();
    virtual ~Worker() = default;

    virtual void Submit(Job job) = 0;
    // The transfer stops; nothing of it is reported.
    virtual void Cancel(std::uint64_t id) = 0;
    // The responses finished since the last call, in the order they finished.
    virtual std::vector<Finished> TakeFinished() = 0;
    virtual std::size_t FinishedCount() const = 0;
};

// The parts of an address the rules look at (Http::CheckAddress), read the way the
// platform's backend will read the address: scheme in lower case, host as written.
struct HttpAddressParts {
    std::string scheme;
    std::string host;
};
// None when the backend could not read it as an address.
std::optional<HttpAddressParts> ParseHttpAddress(std::string_view url);

inline std::string AsciiLowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace tw
