#pragma once
// Named animation clips built from tweens. A clip is a function that builds a tween
// (usually a sequence) on the object; the component plays one clip at a time:
//
//   auto* animation = piece->AddComponent<Animation>();
//   animation->AddClip("BoxDown", [](GameObject& go) {
//       go.GetTransform().SetLocalPosition({0, 1.5f, 0});
//       return Tweens::LocalMoveY(go.GetTransform(), 0, 0.3f).SetEase(Ease::OutBounce);
//   });
//   animation->Play("BoxDown");
//
// Playing a clip kills the one that was playing (where it stands; a clip that wants a
// clean start sets its own start values). Stop() does the same without a new clip;
// Complete() finishes the clip at once instead.
// Deactivating or destroying the object stops the clip. The first clip added is the
// default one, played by Play() and, with PlayAutomatically, whenever the component
// becomes enabled.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace tw {

class GameObject;

class Animation : public Component {
public:
    using Clip = std::function<Tween(GameObject&)>;

    // Adds a clip, or replaces the one of that name (a playing one plays on).
    void AddClip(std::string name, Clip clip);
    bool HasClip(std::string_view name) const;
    void SetDefaultClip(std::string name);
    const std::string& DefaultClip() const { return defaultClip_; }

    // The clock of every clip this component plays (scaled game time unless set); the
    // board's pieces play theirs on the board's manual clock.
    void SetUpdate(UpdateType type);
    void SetClock(ManualClock& clock);

    // False when the clip does not exist or the component is not active and enabled.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    // Jumps the playing clip to its end (its end state and completion callbacks), for
    // code that must take over the object at once without leaving it half-animated.
    void Complete();
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // The clip playing now, empty when none.
    const std::string& PlayingClip() const;
    Tween CurrentTween() const { return current_; }

    bool PlayAutomatically = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Entry {
        std::string name;
        Clip build;
    };
    const Entry* FindClip(std::string_view name) const;
    bool CanPlay() const;
    void ApplyClock(const Tween& tween) const;

    std::vector<Entry> clips_;
    std::string defaultClip_;
    std::string playing_;
    Tween current_;
    bool clockChosen_ = false;
    UpdateType update_ = UpdateType::Scaled;
    std::shared_ptr<detail::ManualClockState> clock_;
};

}  // namespace tw
