#pragma once
// Placeholder for the HTTP client; the networking work fills it in.

namespace tw {

class HttpClient {
public:
    void DeliverCompleted() {}
    void Shutdown() {}
};

}  // namespace tw
