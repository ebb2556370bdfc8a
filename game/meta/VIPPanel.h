#pragma once
// The VIP panel: what the top level brings, the current and the next level side by
// side (offline earnings, speed, diamonds, VIP places), the videos still missing with a
// bar, the video button and, once a level is reached, the claim button. Opened on the
// panel stack by the main-scene controller, which then calls Init().

#include "game/meta/Panel.h"

namespace tw {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace tw

namespace game {

struct VIPData;

// One column of the comparison: the current level (left) or the next one (right).
struct VIPColumn {
    tw::GameObject* GroupOfflineEarning = nullptr;
    tw::GameObject* GroupSpeed = nullptr;
    tw::GameObject* ItemDiamond = nullptr;
    tw::GameObject* ItemVacancy = nullptr;
    tw::Text* TextOfflineEarning = nullptr;
    tw::Text* TextSpeed = nullptr;
    tw::Text* TextDiamond = nullptr;
    tw::Text* TextVacancy = nullptr;

    // Shows the level's items (the vacancy item only when it lists places) or hides all.
    void Show(const VIPData* level);
};

class VIPPanel : public Panel {
public:
    // Set by the panel's layout.
    tw::Text* TextMaxSpeed = nullptr;
    tw::Text* TextMaxVacancy = nullptr;
    tw::Text* TextMaxDiamond = nullptr;
    tw::Text* TextMaxOfflineEarning = nullptr;
    tw::Text* TextCurrentVIPLevel = nullptr;
    tw::Text* TextNextVipLevel = nullptr;
    tw::Image* ImgRemainProgress = nullptr;
    tw::Text* TextRemainDesc = nullptr;
    tw::Text* TextRemainTimes = nullptr;
    VIPColumn Left;
    VIPColumn Right;
    tw::Button* BtnVideo = nullptr;
    tw::Button* BtnGetReward = nullptr;

    void Init();
    void UpdateTextRemainTimes();
    void OnClickVideo();
    void OnClickGetReward();
    void OnClickClose();

    // The percent text of a bonus fraction: (bonus + 1) x 100 followed by "%".
    static std::string PercentText(float bonus);
};

}  // namespace game
