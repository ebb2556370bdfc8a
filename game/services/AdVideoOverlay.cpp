/*
 * Shows a simulated video as a countdown under a close button. Open builds the object tree and
 * starts the clock, then each Update checks whether the time is up and rewrites the countdown
 * line. Two one-way flags steer it: finished lets OnFinished run once, and closed stops updates
 * and further clicks. A click on close settles the countdown first, then removes the overlay, and
 * only then reports through OnClosed.
 */
#include "game/services/AdVideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

// Reuses a rect that is already there, so Build can call it again on a text's object to place the
// rect AddText made.
tw::RectTransform& AddRect(tw::GameObject& object) {
    if (auto* rect = object.GetComponent<tw::RectTransform>()) {
        return *rect;
    }
    return *object.AddComponent<tw::RectTransform>();
}

// A white centred text on its own child; the caller places its rect.
tw::Text& AddText(tw::Transform& parent, const char* name, std::string content, int fontSize) {
    tw::GameObject* object = tw::GameObject::Create(name, &parent);
    AddRect(*object);
    auto* text = object->AddComponent<tw::Text>();
    text->Content = std::move(content);
    text->FontSize = fontSize;
    text->Alignment = tw::TextAnchor::MiddleCenter;
    text->Color = {1, 1, 1, 1};
    text->RaycastTarget = false;
    return *text;
}

}  // namespace

AdVideoOverlay* AdVideoOverlay::Open(Options options) {
    tw::GameObject* root = tw::GameObject::Create("AdVideoOverlay");
    root->DontDestroyOnLoad();
    AddRect(*root);
    auto* canvas = root->AddComponent<tw::Canvas>();
    canvas->SortingOrder = SortingOrder;
    canvas->MatchWidthOrHeight = 0.5f;
    auto* overlay = root->AddComponent<AdVideoOverlay>();
    overlay->options = std::move(options);
    // The options must be stored first, because the clock to read is one of them.
    overlay->openedAt = tw::Time::Now(overlay->options.Clock);
    overlay->Build();
    // Fills the countdown line at once; Build leaves it empty.
    overlay->Refresh();
    return overlay;
}

void AdVideoOverlay::Build() {
    tw::Transform& root = GetTransform();

    tw::GameObject* backdrop = tw::GameObject::Create("Backdrop", &root);
    AddRect(*backdrop).Stretch();
    auto* cover = backdrop->AddComponent<tw::Image>();
    cover->Color = {0.05f, 0.05f, 0.08f, 0.94f};
    cover->RaycastTarget = true;  // nothing of the game below can be touched

    tw::Text& title = AddText(root, "Title", "广告", 56);
    AddRect(title.GetGameObject()).Place({0, 1}, {1, 1}, {0.5f, 1}, {0, -160}, {0, 100});
    tw::Text& line = AddText(root, "Countdown", "", 64);
    AddRect(line.GetGameObject()).Place({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-120, 200});
    countdown = &line;

    tw::GameObject* close = tw::GameObject::Create("BtnClose", &root);
    AddRect(*close).Place({1, 1}, {1, 1}, {1, 1}, {-40, -40}, {180, 110});
    auto* face = close->AddComponent<tw::Image>();
    face->Color = {1, 1, 1, 0.25f};
    auto* button = close->AddComponent<tw::Button>();
    button->OnClick.AddListener([this] { OnClickClose(); });
    AddRect(AddText(close->GetTransform(), "Text", "关闭", 44).GetGameObject()).Stretch();
}

// Opened at 100.0 with Seconds 5, a clock of 103.5 gives 1.5; past 105 the result stays 0.
float AdVideoOverlay::SecondsLeft() const {
    const double elapsed = tw::Time::Now(options.Clock) - openedAt;
    return std::max(0.0f, options.Seconds - float(elapsed));
}

const std::string& AdVideoOverlay::CountdownText() const {
    // The result is a reference, so the empty fallback has to outlive the call.
    static const std::string none;
    const tw::Text* text = countdown.Get();
    return text ? text->Content : none;
}

void AdVideoOverlay::Refresh() {
    tw::Text* text = countdown.Get();
    if (!text) {
        return;
    }
    if (finished) {
        text->Content = options.Rewarded ? "奖励已获得，可以关闭" : "广告已播放完毕";
        return;
    }
    // Rounds up, so 1.5 seconds left reads as 2 and the line does not show 0 while time remains.
    const int seconds = int(std::ceil(SecondsLeft()));
    text->Content = std::to_string(seconds) + (options.Rewarded ? " 秒后可获得奖励" : " 秒");
}

void AdVideoOverlay::FinishIfDue() {
    if (!finished && SecondsLeft() <= 0) {
        // Set before the callback, so a nested check cannot report the end twice.
        finished = true;
        if (options.OnFinished) {
            options.OnFinished();
        }
    }
}

void AdVideoOverlay::Update() {
    if (closed) {
        return;
    }
    FinishIfDue();
    Refresh();
}

void AdVideoOverlay::OnClickClose() {
    if (closed) {
        return;
    }
    // A countdown that ran out in this very frame still counts as finished.
    FinishIfDue();
    // Taken out before Dismiss, which clears the stored callbacks. Calling it last means the
    // overlay is already marked closed when the listener runs.
    std::function<void(bool)> onClosed = std::move(options.OnClosed);
    const bool wasFinished = finished;
    Dismiss();
    if (onClosed) {
        onClosed(wasFinished);
    }
}

void AdVideoOverlay::Dismiss() {
    if (closed) {
        return;
    }
    closed = true;
    // Dropping the callbacks also releases whatever they captured, without waiting for the
    // object's destruction.
    options.OnFinished = nullptr;
    options.OnClosed = nullptr;
    tw::Object::Destroy(&GetGameObject());
}

}  // namespace game
