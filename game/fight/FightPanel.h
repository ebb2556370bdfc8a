#pragma once
// The fight HUD: level or distance, score (and its three parts in a level fight), the
// car's level and hit points, the boss bar, the power-up timers, the loot of the try,
// the slow-motion darkening and the two hints of the first level. It holds the
// full-screen touch area; the touch area tells it of every press (the hints close on
// one) and it drops the fight into slow motion when a hint comes up.
//
// The boss bar is layered: one segment per 100 hit points, the front segment drains
// over the one below it, and the colours repeat every five segments. A hit drains the
// bar within 0.2 s, never faster than 1000 hit points a second.

#include <string>
#include <vector>

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/EventBus.h"
#include "engine/render/Sprite.h"

namespace tw {
class Image;
class Text;
class CanvasGroup;
}  // namespace tw

namespace game {

class FireTouchPanel;
class GameOverPanel;
class GameWinPanel;

class FightPanel : public Component {
public:
    static constexpr double maxHpChangePerSecond = 1000;
    static constexpr float changeDuration = 0.2f;
    // Real seconds a hint stays up before a tap may close it.
    static constexpr double guideClickDelay = 1;

    // Set in the scene.
    tw::Text* TextLevel = nullptr;
    tw::Text* TextScore = nullptr;
    tw::Text* TextCarLevel = nullptr;
    tw::GameObject* BossHpBar = nullptr;
    tw::Image* BossHpBar1 = nullptr;  // the back bar: the segment under the draining one
    tw::Image* BossHpBar2 = nullptr;  // the front bar: the draining segment
    tw::Text* TextRemainBossHpBar = nullptr;
    tw::Color BossHpBackColor{0.2f, 0.2f, 0.25f, 1};  // the back bar under the last segment
    std::vector<tw::SpriteRef> BossHpBarSprites;      // the segment colours, in turn
    tw::Image* PlayerHpBar = nullptr;
    tw::Text* TextKillScore = nullptr;
    tw::Text* TextDistanceScore = nullptr;
    tw::Text* TextPropScore = nullptr;
    tw::GameObject* TimerMagnetism = nullptr;
    tw::Image* ImgMagnetismProgress = nullptr;
    tw::GameObject* TimerAttackUp = nullptr;
    tw::Image* ImgAttackUpProgress = nullptr;
    tw::GameObject* TimerSprint = nullptr;
    tw::Image* ImgSprintProgress = nullptr;
    tw::GameObject* TimerRemoveRoadblock = nullptr;
    tw::Image* ImgRemoveRoadblockProgress = nullptr;
    tw::GameObject* TimerEnemyDisarm = nullptr;
    tw::Image* ImgEnemyDisarmProgress = nullptr;
    tw::Text* TextFightCoinCount = nullptr;
    tw::Text* TextFightDiamondCount = nullptr;
    tw::Text* TextNormalBoxCount = nullptr;
    tw::Text* TextGoldBoxCount = nullptr;
    tw::Image* ImgMask = nullptr;  // the slow-motion darkening; its colour's alpha is the opacity
    WeakRef<game::FireTouchPanel> FireTouchPanel;
    tw::CanvasGroup* GroupGuideRoadblock = nullptr;  // swallows touches while it blocks
    tw::GameObject* TextGuideRoadblockCanClick = nullptr;
    tw::CanvasGroup* GroupGuideGuidedMissile = nullptr;
    tw::GameObject* TextGuideGuidedMissileCanClick = nullptr;
    // The result panels, opened on the fight's endings.
    WeakRef<game::GameOverPanel> GameOverPanel;
    WeakRef<game::GameWinPanel> GameWinPanel;

    // "x.xxkm" for a distance in road units (1000 units are a kilometre).
    static std::string DistanceText(float distance);

    void ShowGameOverPanel();
    void ShowGameWinPanel();
    void UpdateLevelText();
    void UpdateFightCoinCount();
    void UpdateFightDiamondCount();
    void UpdateNormalBoxCount();
    void UpdateGoldBoxCount();
    void UpdatePlayerHp(float fraction);
    void OnBossSpawn(double hp);
    void UpdateBossHp(double hp);
    void GuideTextRoadblock();
    void GuideTextGuidedMissile();
    // A press on the touch area: closes the hint once it may be closed.
    void OnClickGuideRoadblock();
    void OnClickGuideGuidedMissile();

    bool IsShowGuiding() const { return isShowGuiding; }
    double BossMaxHp() const { return bossMaxHp; }
    double ShowingHp() const { return showingHp; }
    double TargetHp() const { return targetHp; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Hint {
        tw::CanvasGroup* Group = nullptr;
        tw::GameObject* CanClickText = nullptr;
        bool Showing = false;
        bool CanClick = false;
        double ShownTime = 0;  // real time
    };

    void AddEventHandlers();
    void UpdateScores();
    void UpdateMask();
    void UpdateTimers();
    void UpdateHints();
    void UpdateBossBar();
    void DrawBossBar();
    void ShowHint(Hint& hint);
    void CloseHint(Hint& hint);
    static void SetTextIfChanged(tw::Text* text, const std::string& content);

    bool isShowGuiding = false;
    Hint guideRoadblock, guideGuidedMissile;
    double bossMaxHp = 0;
    double targetHp = 0;
    double showingHp = 0;
    double currentHpChangePerSecond = 0;
    std::vector<tw::Subscription> listeners;
};

}  // namespace game
