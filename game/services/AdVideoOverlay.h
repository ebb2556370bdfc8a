#pragma once
// What the simulated ad network shows for a video on the desktop: a full-screen cover
// above every other canvas with a countdown and a close button. The countdown runs on
// a clock the game's time scale does not touch. When it ends the overlay says so once
// (OnFinished); the close button ends the video at any time (OnClosed, told whether the
// countdown had ended).
//
// The overlay is its own persistent root object "AdVideoOverlay":
//   AdVideoOverlay/Backdrop            dark cover that catches every touch
//   AdVideoOverlay/Title               "广告"
//   AdVideoOverlay/Countdown           seconds left, then that the video is over
//   AdVideoOverlay/BtnClose(/Text)     "关闭"

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace tw {
class Text;
}

namespace game {

class AdVideoOverlay final : public tw::Component {
public:
    struct Options {
        bool Rewarded = true;
        float Seconds = 5.0f;
        tw::TimeKind Clock = tw::TimeKind::Unscaled;
        std::function<void()> OnFinished;
        std::function<void(bool finished)> OnClosed;
    };

    static constexpr int SortingOrder = 30000;

    // Builds the overlay; it counts from now.
    static AdVideoOverlay* Open(Options options);

    // The close button.
    void OnClickClose();
    // Takes the overlay away without telling anyone (the video was thrown away).
    void Dismiss();

    bool Finished() const { return finished; }
    float SecondsLeft() const;
    // What the countdown line shows now.
    const std::string& CountdownText() const;

    void Update() override;

private:
    void Build();
    void Refresh();
    void FinishIfDue();

    Options options;
    double openedAt = 0;
    bool finished = false;
    bool closed = false;
    tw::WeakRef<tw::Text> countdown;
};

}  // namespace game
