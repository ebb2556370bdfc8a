#pragma once
// The controller of the main scene: holds the board and every panel, routes panel
// requests, keeps the panel stack, drops gift boxes, runs the UFO earning window and
// the speed-up extension, pays fight-time and offline earnings and watches the date.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/EventBus.h"
#include "engine/tween/Tween.h"
#include "game/Base.h"

namespace tw {
class Canvas;
class Transform;
}  // namespace tw

namespace game {

class CarLibraryPanel;
class CarModelController;
class CommentPanel;
class EarningManager;
class EarningUpEffectPanel;
class FreeUpPanel;
class GuidePanel;
class MainPanel;
class MessageBoxPanel;
class NewUnlockPanel;
class OfflineEarningPanel;
class Panel;
class ParkingManager;
class ParkingPlace;
class QuestsPanel;
class SettingPanel;
class SpeedUpPanel;
class TipMessagePanel;

class UIManager : public tw::Component {
public:
    // The controller of the loaded main scene, or null outside it.
    static UIManager* Instance;

    // Seconds between two checks of the calendar day.
    static constexpr float checkLastOnlineDayInterval = 30;

    // Set by the scene.
    game::MainPanel* MainPanel = nullptr;
    game::ParkingManager* ParkingManager = nullptr;
    EarningManager* SlotManager = nullptr;
    game::CarModelController* CarModelController = nullptr;
    game::SpeedUpPanel* SpeedUpPanel = nullptr;
    game::NewUnlockPanel* NewUnlockPanel = nullptr;
    game::FreeUpPanel* FreeUpPanel = nullptr;
    game::OfflineEarningPanel* OfflineEarningPanel = nullptr;
    game::EarningUpEffectPanel* EarningUpEffectPanel = nullptr;
    game::SettingPanel* SettingPanel = nullptr;
    game::MessageBoxPanel* MessageBoxPanel = nullptr;
    game::TipMessagePanel* TipMessagePanel = nullptr;
    game::CommentPanel* CommentPanel = nullptr;
    game::QuestsPanel* QuestsPanel = nullptr;
    game::GuidePanel* GuidePanel = nullptr;
    // The panels of later features. A request while a slot is empty logs one line and
    // does nothing; the feature that brings the panel fills its slot.
    Panel* PlaneShopPanel = nullptr;
    Panel* BoostsShopPanel = nullptr;
    game::CarLibraryPanel* CarLibraryPanel = nullptr;
    Panel* VIPPanel = nullptr;
    Panel* SpinWheelPanel = nullptr;
    Panel* UFOBonusPanel = nullptr;
    Panel* DiamondShopPanel = nullptr;
    Panel* DronePanel = nullptr;
    Panel* LevelPanel = nullptr;
    tw::GameObject* LoadingMask = nullptr;
    tw::Transform* topCoinTransform = nullptr;
    tw::Transform* topDiamondTransform = nullptr;
    // The main UI's canvas: its reference resolution and match weight fit the screen.
    tw::Canvas* MainCanvas = nullptr;

    bool IsMerging = false;
    bool IsUFOEarningUp = false;
    bool IsFreeUping = false;
    std::vector<Panel*> ActivePanelList;  // the panel stack, top last

    game::ParkingManager* GetParkingManager() const { return ParkingManager; }
    // The counters flying currency heads for.
    tw::Transform* TopCoinTransform() const { return topCoinTransform; }
    tw::Transform* TopDiamondTransform() const { return topDiamondTransform; }
    // The clock of the board's animations: stepped each physics step, faster while
    // the speed-up runs.
    tw::ManualClock& TweenClock() { return tweenClock; }
    float UFOEarningUpEndTime() const { return ufoEarningUpEndTime; }

    // The one way to put a newly obtained car on the board (counts it for the player
    // first). `place` may be null (then only the count happens).
    void CreateNewPlane(int level, ParkingPlace* place, std::string_view animName, bool withBox,
                        std::string_view boxId);
    void OnPanelOpen(Panel& panel);
    void OnPanelClose(Panel& panel);
    void CheckAndShowOfflineEarning();
    void ShowLoading(bool show);
    void OnUFOEarningUpEnter();
    void OnSpeedUpEnter(float seconds);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    void AddEventHandlers();
    void DropBoxes();
    void CheckNewDay();
    void CheckUFOWindow();
    void RegisterGuideObjects();
    void MaybeRaiseCommentPrompt();
    // Stack-opens a panel; an empty slot is logged.
    void OpenStacked(Panel* panel, std::string_view name);
    void ShowUnstacked(Panel* panel, std::string_view name);
    void OnPanelCloseRequest(tw::GameObject* panelObject);

    double lastAUTOSpawnTime = 0;
    float ufoEarningUpEndTime = 0;
    double lastOnlineDayCheckTime = 0;
    tw::ManualClock tweenClock;
    std::vector<tw::Subscription> listeners;
};

}  // namespace game
