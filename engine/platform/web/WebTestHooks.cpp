// Questions the page's test (tests/web/) asks the running game through the module's
// exports, as the headless harness asks them in-process: where an object is on the
// screen, what a stored setting holds, and what the engine's HTTP client (the
// browser's fetch behind it) makes of an address. They change nothing of the game.

#include <emscripten.h>

#include <chrono>
#include <map>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/storage/Settings.h"

namespace {
std::string answer;  // the text handed back; valid until the next question
std::map<int, tw::HttpRequest> requests;
int nextRequest = 1;
}  // namespace

// "x y": the centre of the object at `path` in screen pixels (origin bottom-left), or
// "" when there is no such object or it is not shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tw_web_test_screen_center(const char* path) {
    answer.clear();
    tw::GameObject* object = tw::GameObject::Find(path);
    if (!object || !object->ActiveInHierarchy()) {
        return answer.c_str();
    }
    tw::Canvas::UpdateAllLayouts();
    if (const auto* rect = object->GetComponent<tw::RectTransform>()) {
        const tw::Vector2 centre = rect->ScreenCenter();
        answer = fmt::format("{} {}", centre.x, centre.y);
    }
    return answer.c_str();
}

// The stored value under `key` as text ("" when there is none).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tw_web_test_setting(const char* key) {
    answer.clear();
    switch (tw::Settings::Store().TypeOf(key).value_or(tw::SettingType::String)) {
        case tw::SettingType::Int:
            answer = std::to_string(tw::Settings::GetInt(key));
            break;
        case tw::SettingType::Float:
            answer = fmt::format("{}", tw::Settings::GetFloat(key));
            break;
        case tw::SettingType::String:
            answer = tw::Settings::GetString(key);
            break;
    }
    return answer.c_str();
}

// Starts a GET of `url` with the given total time-out and body cap; the number to ask
// tw_web_test_http_result with.
extern "C" EMSCRIPTEN_KEEPALIVE int tw_web_test_http_get(const char* url, int timeoutMs, int maxBodyBytes) {
    tw::HttpOptions options;
    options.Timeout = std::chrono::milliseconds(timeoutMs);
    options.MaxBodyBytes = std::size_t(maxBodyBytes);
    const int id = nextRequest++;
    requests.emplace(id, tw::Http::Get(url, options));
    return id;
}

// "" while the request runs; then "<error kind> <status> <body bytes> <body>", the
// error kind as the number of tw::HttpError (0: none).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tw_web_test_http_result(int id) {
    answer.clear();
    const auto it = requests.find(id);
    if (it == requests.end() || !it->second.IsDone()) {
        return answer.c_str();
    }
    const tw::HttpResponse& response = it->second.Response();
    answer = fmt::format("{} {} {} {}", int(response.ErrorKind), response.Status, response.Body.size(), response.Body);
    requests.erase(it);
    return answer.c_str();
}
