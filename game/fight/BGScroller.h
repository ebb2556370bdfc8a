#pragma once
// The endless road: tiles under BGScroll scroll down at the road speed times the
// fight's speed factor; the lowest tile is recycled once it is well below the screen
// and a new one, drawn by weight, is added on top (at most one per frame), so the road
// always holds three. |y| of BGScroll is the fight's distance.

#include <string>
#include <vector>

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class BGScroller : public Component {
public:
    static inline BGScroller* Instance = nullptr;

    tw::Transform* BGScroll = nullptr;  // the moving root of the tiles (set in the scene)
    std::vector<std::string> BgGroup1;  // level fights: tile templates and their weights
    std::vector<float> BgGroup1Probs;
    std::vector<std::string> Bg_Dis_1s;  // the distance race
    std::vector<float> Bg_Dis_Probs;
    bool StopMove = false;

    static constexpr float unit = 51.2f;  // height of one tile

    // The travelled distance: |y| of the road root.
    float Distance() const;

    // The template drawn for a weighted list: r uniform in [0, sum), the first whose
    // running total exceeds r; the first when none does (all weights 0).
    static const std::string& PickByWeight(const std::vector<std::string>& templates,
                                           const std::vector<float>& weights, float r);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AddTile();

    float scrollSpeed = 0;
    float nextRecycleY = 0;
    int index = 0;
    bool isFirst = true;
};

}  // namespace game
