/*
 * Scrolls a background by moving one parent transform and keeps pooled tiles under it. Each Update
 * moves the parent, despawns its first child once the parent's y has fallen far enough, then adds
 * a tile if fewer than three children remain. Start has to run before Update, since it sets the
 * speed and the first recycle threshold.
 */
#include "game/fight/BGScroller.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/data/StaticDatas.h"
#include "game/fight/FightController.h"
#include "game/fight/FightRandom.h"
#include "game/fight/GamePoolManager.h"
#include "game/player/GameDataManager.h"

namespace game {

void BGScroller::Awake() {
    Instance = this;
}

void BGScroller::OnDestroy() {
    // A newer scroller may have replaced this one in Instance, and its registration must survive.
    if (Instance == this) {
        Instance = nullptr;
    }
}

float BGScroller::Distance() const {
    return BGScroll ? std::fabs(BGScroll->Position().y) : 0.0f;
}

// Walks the running total until it passes r. With weights 1 and 3, r = 0.5 picks the first and r =
// 1 the second. The templates must not be empty, because the fallback is front().
const std::string& BGScroller::PickByWeight(const std::vector<std::string>& templates,
                                            const std::vector<float>& weights, float r) {
    float total = 0;
    for (std::size_t i = 0; i < templates.size() && i < weights.size(); ++i) {
        total += weights[i];
        if (total > r) {
            return templates[i];
        }
    }
    return templates.front();
}

void BGScroller::Start() {
    nextRecycleY -= unit;
    scrollSpeed = StaticDatas::DefaultBGScrollSpeed;
    if (BGScroll) {
        BGScroll->Translate({0, -FightController::FieldHeight() / 2, 0});
    }
}

void BGScroller::Update() {
    if (!BGScroll) {
        return;
    }
    if (!StopMove) {
        BGScroll->Translate(
            {0, tw::Time::DeltaTime() * scrollSpeed * (1 + FightController::CurrentSpeedFactor()), 0});
    }
    // Child 0 is the oldest tile, as AddTile puts new ones last. The threshold drops by one unit
    // per recycle, so the next tile waits for another unit of travel.
    if (BGScroll->Position().y <= nextRecycleY - unit / 2 && BGScroll->ChildCount() > 0) {
        GamePoolManager::Instance().Despawn(BGScroll->GetChild(0));
        nextRecycleY -= unit;
    }
    if (BGScroll->ChildCount() < 3) {
        AddTile();
    }
}

void BGScroller::AddTile() {
    const bool distance = GameDataManager::IsInfinityFighting;
    const auto& templates = distance ? Bg_Dis_1s : BgGroup1;
    const auto& weights = distance ? Bg_Dis_Probs : BgGroup1Probs;
    if (templates.empty()) {
        return;
    }
    std::string chosen;
    if (isFirst) {
        chosen = templates.front();
        isFirst = false;
    } else {
        float sum = 0;
        for (float w : weights) {
            sum += w;
        }
        // [0, sum): a draw of exactly sum would pick nothing and fall back to the first.
        float r = sum > 0 ? FightRandom::Range(0.0f, sum) : 0.0f;
        // Steps down to the largest float below sum. When sum is 0, r stays 0 and the first
        // template is used.
        if (r >= sum) {
            r = std::nextafter(sum, 0.0f);
        }
        chosen = PickByWeight(templates, weights, r);
    }
    tw::GameObject* tile = GamePoolManager::Instance().Spawn(chosen, BGScroll->Position(), 0, BGScroll);
    if (tile) {
        // Slots are local to the moving parent: with a unit of 10, index 2 sits at y = 20 wherever
        // the parent is.
        tile->GetTransform().SetLocalPosition({0, float(index) * unit, 0});
        tile->GetTransform().SetAsLastSibling();
    }
    ++index;
}

}  // namespace game
