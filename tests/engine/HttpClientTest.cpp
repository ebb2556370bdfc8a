/*
 * Tests the HTTP client against a real server on the loopback interface, which runs on its own
 * thread. Transfers finish on a worker, but the result waits there until the test thread steps the
 * harness; that step marks the request done and runs its callback. Tests therefore choose between
 * waiting with frames, to get a result delivered, and waiting without them, to catch a request
 * that is finished but undelivered. Cancelling and shutting down complete a request at once,
 * without its callback.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/net/HttpClient.h"
#include "engine/sequence/Sequence.h"

using namespace std::chrono_literals;
using tw::HttpError;

namespace {

// A server on 127.0.0.1 with a port the system picks. "/slow" holds its answer until
// the server is released (at the latest when the test ends).
class LocalServer {
public:
    LocalServer() {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // The predicate is checked before waiting, so a release that came earlier is not
            // missed. The flag is not set back, so later requests are answered at once.
            releasedChanged_.wait_for(lock, 10s, [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "application/octet-stream");  // with its length
        });
        // No length is announced here, so the client can find the excess only by counting what
        // arrives. `offset` is what was sent before this call: the 66th call sees 266240, passes
        // 262144 and ends the body at 270336 bytes.
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                const std::string chunk(4096, 'x');
                sink.write(chunk.data(), chunk.size());
                if (offset > 256 * 1024) {
                    sink.done();
                }
                return true;
            });
        });
        server_.Get("/redirect",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        server_.Get("/loop",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // Plain http to another machine: refused before anything connects there.
        server_.Get("/elsewhere", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://config.example/ok");
        });
        // This machine under another name.
        server_.Get("/localhost", [this](const httplib::Request&, httplib::Response& res) {
            // `port_` is read when the request comes in; it is still 0 while the handlers are
            // being registered.
            res.set_redirect("http://localhost:" + std::to_string(port_) + "/ok");
        });
        // Binding comes before the thread starts, so the port is known when the constructor
        // returns and `Url` can use it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits until the listening thread is up, with at most 5000 sleeps of at least 1 ms each.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~LocalServer() {
        // A handler still waiting in "/slow" would hold up the join for as long as 10 seconds, so
        // it is let go first. The join must come before the members the handlers use are
        // destroyed.
        Release();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void Release() {
        {
            // The flag changes under the mutex, so a handler can't check it, miss the notification
            // and then go to sleep.
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        releasedChanged_.notify_all();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable releasedChanged_;
    bool released_ = false;
};

// Steps frames (with a little real time between them) until `done`, for at most 10 s.
bool StepUntil(tw::Harness& harness, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The condition is tested before the deadline and before a frame, so no frame runs if it
    // already holds.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        harness.Step();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Waits in real time, running no frames, for at most 10 s.
bool WaitWithoutFrames(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

class HttpClientTest : public ::testing::Test {
protected:
    // Declared before the harness and so destroyed after it: the application is gone before the
    // server stops.
    LocalServer server;
    tw::Harness harness;
    tw::HttpClient& Client() { return harness.App().GetHttp(); }
};

TEST_F(HttpClientTest, AResponseIsDeliveredOnlyByTheFrameLoop) {
    int calls = 0;
    std::thread::id callbackThread;
    tw::HttpResponse seen;
    tw::HttpRequest request = tw::Http::Get(server.Url("/ok"), {}, [&](const tw::HttpResponse& response) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        seen = response;
    });

    // With no frame running, the response can get as far as the delivery queue and no further.
    ASSERT_TRUE(WaitWithoutFrames([&] { return Client().AwaitingDelivery() > 0; }));
    EXPECT_FALSE(request.IsDone());  // finished on the worker, not yet handed over
    EXPECT_EQ(calls, 0);

    harness.Step();
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(calls, 1);
    // The callback runs on the thread that steps the harness, so it can touch game state without
    // locks.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(seen.Succeeded());
    EXPECT_EQ(seen.Status, 200);
    EXPECT_EQ(seen.Body, "hello");
    EXPECT_EQ(request.Response().Body, "hello");
    EXPECT_EQ(Client().PendingCount(), 0u);

    // More frames must not deliver the same response again.
    harness.Step(3);
    EXPECT_EQ(calls, 1);
}

// One row of the table below: a request and how it must end. `status` is compared only if `error`
// is None, so the zeros in the failing rows are placeholders. `body` is compared in each row, so a
// failed request must leave the body empty, even if part of it had arrived.
struct Outcome {
    const char* name;
    std::string path;  // on the local server, or a whole address
    tw::HttpOptions options;
    HttpError error;
    long status;
    const char* body;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << outcome.name;
}

tw::HttpOptions WithTimeout(std::chrono::milliseconds timeout) {
    tw::HttpOptions options;
    options.Timeout = timeout;
    return options;
}
tw::HttpOptions WithLimit(std::size_t bytes) {
    tw::HttpOptions options;
    options.MaxBodyBytes = bytes;
    return options;
}
tw::HttpOptions WithRedirects(int redirects) {
    tw::HttpOptions options;
    options.MaxRedirects = redirects;
    return options;
}

class HttpOutcomeTest : public HttpClientTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(HttpOutcomeTest, IsReportedAsSuch) {
    const Outcome& outcome = GetParam();
    // A leading slash marks a path on the local server. Other text goes to the client unchanged,
    // which lets the bad addresses through as they are.
    const std::string url = outcome.path.rfind('/', 0) == 0 ? server.Url(outcome.path) : outcome.path;
    tw::HttpRequest request = tw::Http::Get(url, outcome.options);
    ASSERT_TRUE(StepUntil(harness, [&] { return request.IsDone(); }));

    const tw::HttpResponse& response = request.Response();
    EXPECT_EQ(response.ErrorKind, outcome.error) << response.Error;
    // The kind, the flag and the message must agree: a message is present exactly when the kind is
    // not None. A 404 is an answer, so it counts as an HTTP error but not as a network error.
    EXPECT_EQ(response.IsNetworkError(), outcome.error != HttpError::None);
    EXPECT_EQ(response.IsNetworkError(), !response.Error.empty()) << response.Error;
    if (outcome.error == HttpError::None) {
        EXPECT_EQ(response.Status, outcome.status);
        EXPECT_EQ(response.IsHttpError(), outcome.status >= 400);
    }
    EXPECT_EQ(response.Body, outcome.body);
}

// Some limits are worth tracing. "hello" is 5 bytes and passes a limit of 5, so the limit is
// inclusive. With 0 redirects allowed, the 302 itself is the result, while running out after 3 is
// an error. In the user info row the loopback address stands before the @, so the real host is the
// name after it and the request is refused. Row names become test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Http, HttpOutcomeTest,
    ::testing::Values(
        Outcome{"Success", "/ok", {}, HttpError::None, 200, "hello"},
        Outcome{"NotFound", "/missing", {}, HttpError::None, 404, "nope"},
        Outcome{"RedirectFollowed", "/redirect", {}, HttpError::None, 200, "hello"},
        Outcome{"RedirectsLimited", "/loop", WithRedirects(3), HttpError::TooManyRedirects, 0, ""},
        Outcome{"RedirectNotFollowed", "/redirect", WithRedirects(0), HttpError::None, 302, ""},
        Outcome{"RedirectToAnotherHost", "/elsewhere", {}, HttpError::Refused, 0, ""},
        Outcome{"RedirectToLocalhost", "/localhost", {}, HttpError::None, 200, "hello"},
        Outcome{"PlainHttpToAnotherHost", "http://config.example/ok", {}, HttpError::Refused, 0, ""},
        Outcome{"UserInfoIsNoHost", "http://127.0.0.1:80@config.example/ok", {}, HttpError::Refused, 0, ""},
        Outcome{"TotalTimeout", "/slow", WithTimeout(300ms), HttpError::Timeout, 0, ""},
        Outcome{"OversizeWithLength", "/big", WithLimit(1000), HttpError::TooLarge, 0, ""},
        Outcome{"OversizeChunked", "/big-chunked", WithLimit(1000), HttpError::TooLarge, 0, ""},
        Outcome{"BodyAtTheLimit", "/ok", WithLimit(5), HttpError::None, 200, "hello"},
        Outcome{"OtherScheme", "file:///etc/hostname", {}, HttpError::InvalidUrl, 0, ""},
        Outcome{"NotAnAddress", "not a url", {}, HttpError::InvalidUrl, 0, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(HttpClientTest, ARedirectReportsWhereItEnded) {
    tw::HttpRequest request = tw::Http::Get(server.Url("/redirect"));
    ASSERT_TRUE(StepUntil(harness, [&] { return request.IsDone(); }));
    EXPECT_EQ(request.Response().EffectiveUrl, server.Url("/ok"));
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
    int calls = 0;
    tw::HttpRequest request = tw::Http::Get(server.Url("/ok"), {}, [&](const tw::HttpResponse&) { ++calls; });
    // Makes sure the response is already queued, so the cancel has to withdraw a finished result.
    ASSERT_TRUE(WaitWithoutFrames([&] { return Client().AwaitingDelivery() > 0; }));
    request.Cancel();  // finished on the worker but not yet delivered
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Response().ErrorKind, HttpError::Cancelled);
    harness.Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Client().PendingCount(), 0u);

    tw::HttpRequest slow = tw::Http::Get(server.Url("/slow"), {}, [&](const tw::HttpResponse&) { ++calls; });
    harness.Step();
    slow.Cancel();  // still transferring
    // Lets the server answer after the cancel; the ten frames then give a late response the chance
    // to call back wrongly.
    server.Release();
    harness.Step(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(slow.Response().ErrorKind, HttpError::Cancelled);
}

TEST_F(HttpClientTest, ShutdownAbortsPendingTransfers) {
    int calls = 0;
    tw::HttpOptions patient;
    // Much longer than the server holds its answer, so a timeout can't be what ends the request.
    patient.Timeout = 60s;
    tw::HttpRequest request =
        tw::Http::Get(server.Url("/slow"), patient, [&](const tw::HttpResponse&) { ++calls; });
    harness.Step();
    // The server has not been released, so the transfer has to be broken off rather than waited
    // for. The request is done as soon as this returns, with no further frame.
    Client().Shutdown();  // what the application does at exit
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Response().ErrorKind, HttpError::Cancelled);
    EXPECT_EQ(calls, 0);

    // After shutdown a new request is refused by coming back already cancelled, so callers need no
    // special case.
    tw::HttpRequest late = Client().Get(server.Url("/ok"));
    EXPECT_TRUE(late.IsDone());
    EXPECT_EQ(late.Response().ErrorKind, HttpError::Cancelled);
}

// The way the game's timed sequences use a request: wait for it, then read it.
class Downloader : public tw::Component {
public:
    // The address is taken by value because the coroutine keeps its parameters across suspension;
    // a reference to the caller's temporary would dangle.
    tw::Sequence Fetch(std::string url) {
        tw::HttpRequest request = tw::Http::Get(std::move(url));
        // `request` lives in the coroutine frame, so the captured reference stays valid while the
        // sequence waits.
        co_await tw::WaitUntil([&request] { return request.IsDone(); });
        Body = request.Response().Body;
        // Set last: the test polls for a value of 0 or more and then reads `Body`.
        FinishedInFrame = tw::Time::FrameCount();
    }
    std::string Body;
    std::int64_t FinishedInFrame = -1;
};

TEST_F(HttpClientTest, ASequenceCanWaitForARequest) {
    tw::GameObject* object = tw::GameObject::Create("Downloader");
    Downloader* downloader = object->AddComponent<Downloader>();
    downloader->StartSequence(downloader->Fetch(server.Url("/ok")));
    ASSERT_TRUE(StepUntil(harness, [&] { return downloader->FinishedInFrame >= 0; }));
    EXPECT_EQ(downloader->Body, "hello");
}

TEST(Http, GettingWithoutAnApplicationIsAProgrammingError) {
    // No harness exists here, so the call throws before anything is sent.
    EXPECT_THROW(tw::Http::Get("http://127.0.0.1:1/"), tw::ProgrammingError);
}

}  // namespace
