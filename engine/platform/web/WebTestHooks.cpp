// Two read-only questions the page's test (tests/web/) asks the running game through
// the module's exports, as the headless harness asks them in-process: where an object
// is on the screen, and what a stored setting holds.

#include <emscripten.h>

#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/storage/Settings.h"

namespace {
std::string answer;  // the text handed back; valid until the next question
}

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
