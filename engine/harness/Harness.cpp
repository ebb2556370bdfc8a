#include "engine/harness/Harness.h"

#include <stdexcept>
#include <string>

#include "engine/core/World.h"

namespace tw {

Harness::Harness(HarnessOptions options)
    : clock_(std::make_shared<ManualWallClock>(options.startTime)), previousClock_(Clock::Installed()) {
    Clock::Install(clock_);
    auto frontEnd = std::make_unique<HeadlessFrontEnd>(options.screenSize);
    frontEnd_ = frontEnd.get();
    app_ = std::make_unique<Application>(std::move(frontEnd), std::move(options.app));
}

Harness::~Harness() {
    app_.reset();
    Clock::Install(previousClock_);
}

void Harness::Step(int frames, float deltaSeconds) {
    for (int i = 0; i < frames; ++i) {
        clock_->AdvanceSeconds(deltaSeconds);
        app_->Frame(deltaSeconds, deltaSeconds);
    }
}

void Harness::RunFor(double seconds, float deltaSeconds) {
    const double end = Time::UnscaledTime() + seconds - 1e-9;
    while (Time::UnscaledTime() < end) {
        Step(1, deltaSeconds);
    }
}

GameObject* Harness::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : app_->GetWorld().Roots()) {
        if (root->Name != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root;
        }
        if (Transform* t = root->GetTransform().Find(path.substr(slash + 1))) {
            return &t->GetGameObject();
        }
    }
    return nullptr;
}

GameObject& Harness::Require(std::string_view path) const {
    GameObject* found = Find(path);
    if (!found) {
        throw std::runtime_error("no object at '" + std::string(path) + "'");
    }
    return *found;
}

}  // namespace tw
