/*
 * Plays named clips on a game object, where a clip is a builder function that makes a fresh tween
 * on each play. Play looks the builder up, stops the running clip, builds the new tween, puts the
 * chosen clock on it and remembers it as the current one. Stop and Complete end that tween early,
 * and disabling or destroying the component stops it too.
 */
#include "engine/tween/Animation.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace tw {
namespace {
const std::string kNoClip;
}

void Animation::AddClip(std::string name, Clip clip) {
    // The first clip added becomes the default unless a default is already set: adding "idle" then
    // "walk" leaves "idle".
    if (defaultClip_.empty()) {
        defaultClip_ = name;
    }
    for (Entry& entry : clips_) {
        if (entry.name == name) {
            entry.build = std::move(clip);
            return;
        }
    }
    clips_.push_back({std::move(name), std::move(clip)});
}

bool Animation::HasClip(std::string_view name) const {
    return FindClip(name) != nullptr;
}

void Animation::SetDefaultClip(std::string name) {
    defaultClip_ = std::move(name);
}

void Animation::SetUpdate(UpdateType type) {
    if (type == UpdateType::Manual) {
        FailProgrammingError("Animation on '" + GetGameObject().Name +
                             "': a manual clock is chosen with SetClock");
        return;
    }
    // Until a clock is chosen here or in SetClock, each tween keeps the update type its builder
    // gave it. A choice reaches clips from the next Play on, not the one already running.
    clockChosen_ = true;
    update_ = type;
    clock_.reset();
}

void Animation::SetClock(ManualClock& clock) {
    clockChosen_ = true;
    update_ = UpdateType::Manual;
    clock_ = clock.State();
}

// The pointer goes into clips_, so it is good only until the list changes.
const Animation::Entry* Animation::FindClip(std::string_view name) const {
    const auto it =
        std::find_if(clips_.begin(), clips_.end(), [&](const Entry& e) { return e.name == name; });
    return it == clips_.end() ? nullptr : &*it;
}

bool Animation::CanPlay() const {
    // Not IsActiveAndEnabled: a template under construction plays its clips too.
    return Enabled() && GetGameObject().ActiveInHierarchy() && !IsDestroyPending() &&
           !GetGameObject().IsDestroyPending();
}

bool Animation::Play() {
    return Play(defaultClip_);
}

bool Animation::Play(std::string_view name) {
    if (!CanPlay()) {
        return false;
    }
    const Entry* entry = FindClip(name);
    if (!entry || !entry->build) {
        Log::WarnOnce("animation-clip:" + GetGameObject().Name + ":" + std::string(name),
                      "Animation on '" + GetGameObject().Name + "' has no clip '" + std::string(name) + "'");
        return false;
    }
    // Copies first: `name` may be the clip playing now, and the OnKill of that clip or
    // the builder itself may change the clip list.
    const std::string clipName(name);
    const Clip build = entry->build;
    Stop();
    Tween tween = build(GetGameObject());
    if (!tween.IsActive()) {
        return true;  // a clip that built nothing is over at once
    }
    if (clockChosen_) {
        ApplyClock(tween);
    }
    current_ = tween;
    playing_ = clipName;
    return true;
}

void Animation::ApplyClock(const Tween& tween) const {
    detail::TweenCore* core = Application::Current().GetTweens().Resolve(tween.Id());
    // A tween nested in another is left with the timing it has.
    if (!core || core->IsNested()) {
        return;
    }
    core->update = update_;
    core->clock = clock_;
}

void Animation::Stop() {
    // The fields are cleared before the kill, so a callback it runs already sees nothing playing.
    Tween tween = current_;
    current_ = {};
    playing_.clear();
    tween.Kill();
}

void Animation::Complete() {
    Tween tween = current_;
    current_ = {};
    playing_.clear();
    if (tween.IsActive()) {
        tween.Complete();
    }
}

bool Animation::IsPlaying() const {
    return current_.IsActive();
}

bool Animation::IsPlaying(std::string_view name) const {
    return current_.IsActive() && playing_ == name;
}

const std::string& Animation::PlayingClip() const {
    // playing_ keeps its name when a tween ends by itself, so the tween decides whether that name
    // still counts.
    return current_.IsActive() ? playing_ : kNoClip;
}

void Animation::OnEnable() {
    if (PlayAutomatically && !IsPlaying() && !defaultClip_.empty()) {
        Play();
    }
}

void Animation::OnDisable() {
    Stop();
}

void Animation::OnDestroy() {
    Stop();
}

}  // namespace tw
