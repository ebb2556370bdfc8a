#pragma once
// The end of a lost try: the level, the score so far against the pass score and its
// share of the bar, a relive and a way back to the board. On the first level the relive
// is free and shown by a tutorial pointer (BtnContinueGuide); later it costs a rewarded
// video, as often as the player likes. Going back gives up the try: half of its score
// and kills are carried into the next try of the level, its boxes, coins and diamonds
// are lost.
//
// The fight HUD opens it and runs Init() when the fight controller raises "EventOnGameOver".

#include <string_view>

#include "game/Base.h"
#include "engine/core/Component.h"

namespace tw {
class Animation;
class GameObject;
class Image;
class Text;
}  // namespace tw

namespace game {

class GameOverPanel : public Component {
public:
    // The panel's two openings: plain, and on the first level with the pointer on the free relive.
    static constexpr std::string_view ScaleInClip = "GameOverPanelScaleIn";
    static constexpr std::string_view ScaleInGuideClip = "GameOverPanelScaleIn_Guide";

    // Set by the panel's layout; a part left out is skipped.
    tw::Text* TextLv = nullptr;  // the heading of the level's progress
    tw::Text* TextLevel = nullptr;
    tw::Text* TextNextLevel = nullptr;
    tw::Text* TextScore = nullptr;
    tw::Image* ImgProgress = nullptr;
    tw::Text* TextProgress = nullptr;
    tw::Animation* animation = nullptr;
    tw::GameObject* BtnContinue = nullptr;       // relive for a video
    tw::GameObject* BtnContinueGuide = nullptr;  // the first level's free relive

    // Shows the try's standing.
    void Init();
    void OnClickContinue();
    void OnClickBackToMain();

    // The try's share of the pass score, 0 to 1.
    static float Progress(int carriedScore, int tryScore, int passScore);

private:
    void Relive();

    bool isLeaving = false;
};

}  // namespace game
