/*
 * Forwards each call to a replaceable function when one is installed, and otherwise applies a
 * default. The slot is tested first because invoking an empty std::function throws
 * std::bad_function_call. Calls without a result, and the account creation, pass their default
 * through NotInstalled, which shares one process-wide set of names already logged; the queries and
 * LoadSprite fall back silently. Reset empties the slots and that set together.
 */
#include "game/player/GameSeams.h"

#include <string_view>
#include <unordered_set>

#include "engine/core/Log.h"

namespace game {
namespace {

// The set holds views, not copies of the text, so a name passed to NotInstalled must outlive the
// set's use of it; the string literals used below do.
std::unordered_set<std::string_view>& ReportedCalls() {
    static std::unordered_set<std::string_view> reported;
    return reported;
}

// One debug line per call name, so a run shows which parts are not in the game yet.
void NotInstalled(std::string_view call) {
    // insert reports true in second only when the name was new, so a call repeated every frame
    // logs on its first use and stays quiet until Reset.
    if (ReportedCalls().insert(call).second) {
        tw::Log::Debug("{}: not in the game yet, the call does nothing", call);
    }
}

}  // namespace

// A slot added to GameSeams needs a line here too, or a function installed by one test would stay
// active in the next.
void GameSeams::Reset() {
    QuestsInit = {};
    QuestsCheck = {};
    IsGuiding = {};
    OnGuideEvent = {};
    IsUFOEarningUp = {};
    TopDiamondPosition = {};
    LogEvent = {};
    StartAnalyticsA = {};
    SetAnalyticsAUserLevel = {};
    StartAnalyticsB = {};
    CreateAnalyticsBAccount = {};
    StopAnalyticsB = {};
    LoadInterstitial = {};
    LoadRewardedVideo = {};
    SubscribeInterstitialEvents = {};
    LoadSprite = {};
    ReportedCalls().clear();
}

namespace Seams {

void QuestsInit() {
    if (GameSeams::QuestsInit) {
        GameSeams::QuestsInit();
    } else {
        NotInstalled("QuestsManager.Init");
    }
}

void QuestsCheck(CompleteType type, int param, int count) {
    if (GameSeams::QuestsCheck) {
        GameSeams::QuestsCheck(type, param, count);
    } else {
        NotInstalled("QuestsManager.Check");
    }
}

bool IsGuiding() {
    // The && stops at an empty slot, so false means either that none is installed or that the
    // installed one said no.
    return GameSeams::IsGuiding && GameSeams::IsGuiding();
}

void OnGuideEvent(GuideEvent event) {
    if (GameSeams::OnGuideEvent) {
        GameSeams::OnGuideEvent(event);
    } else {
        NotInstalled("GuideManager.OnGuideEvent");
    }
}

bool IsUFOEarningUp() {
    return GameSeams::IsUFOEarningUp && GameSeams::IsUFOEarningUp();
}

Vector3 TopDiamondPosition() {
    return GameSeams::TopDiamondPosition ? GameSeams::TopDiamondPosition() : Vector3{};
}

// kvs is taken by value so it can be moved into the installed function without a second copy.
void LogEvent(const std::string& name, std::vector<std::string> kvs) {
    if (GameSeams::LogEvent) {
        GameSeams::LogEvent(name, std::move(kvs));
    } else {
        NotInstalled("GameHelper.LogEvent");
    }
}

void StartAnalyticsA(const std::string& appKey, const std::string& channel, bool logging) {
    if (GameSeams::StartAnalyticsA) {
        GameSeams::StartAnalyticsA(appKey, channel, logging);
    } else {
        NotInstalled("analytics service A start");
    }
}

void SetAnalyticsAUserLevel(int level) {
    if (GameSeams::SetAnalyticsAUserLevel) {
        GameSeams::SetAnalyticsAUserLevel(level);
    } else {
        NotInstalled("analytics service A user level");
    }
}

void StartAnalyticsB(const std::string& appId, const std::string& channel) {
    if (GameSeams::StartAnalyticsB) {
        GameSeams::StartAnalyticsB(appId, channel);
    } else {
        NotInstalled("analytics service B start");
    }
}

std::shared_ptr<AnalyticsAccount> CreateAnalyticsBAccount(int level) {
    if (GameSeams::CreateAnalyticsBAccount) {
        return GameSeams::CreateAnalyticsBAccount(level);
    }
    NotInstalled("analytics service B account");
    // Callers must accept a null account.
    return nullptr;
}

void StopAnalyticsB() {
    if (GameSeams::StopAnalyticsB) {
        GameSeams::StopAnalyticsB();
    } else {
        NotInstalled("analytics service B stop");
    }
}

void LoadInterstitial() {
    if (GameSeams::LoadInterstitial) {
        GameSeams::LoadInterstitial();
    } else {
        NotInstalled("AdMediation.LoadInterstitial");
    }
}

void LoadRewardedVideo() {
    if (GameSeams::LoadRewardedVideo) {
        GameSeams::LoadRewardedVideo();
    } else {
        NotInstalled("AdMediation.LoadRewardedVideo");
    }
}

// Without an installed function the listeners are destroyed on return, so none of them is called,
// even if a function is installed later.
void SubscribeInterstitialEvents(InterstitialListeners listeners) {
    if (GameSeams::SubscribeInterstitialEvents) {
        GameSeams::SubscribeInterstitialEvents(std::move(listeners));
    } else {
        NotInstalled("AdMediationEvents interstitial subscriptions");
    }
}

SpriteRef LoadSprite(const std::string& path) {
    if (GameSeams::LoadSprite) {
        return GameSeams::LoadSprite(path);
    }
    // Each call makes a new placeholder, so two requests for one path give different objects;
    // callers get a non-null sprite here.
    auto placeholder = std::make_shared<Sprite>();
    placeholder->Path = path;
    placeholder->IsPlaceholder = true;
    return placeholder;
}

}  // namespace Seams
}  // namespace game
