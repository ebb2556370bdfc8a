#pragma once
// The controller of the main scene: holds the board and every panel, routes panel
// requests, keeps the panel stack, drops gift boxes, runs the UFO earning window and
// the speed-up extension, pays fight-time and offline earnings and watches the date.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/EventBus.h"
#include "engine/tween/Tween.h"
#include "game/Base.h"

namespace tw {
class Canvas;
}  // namespace tw

namespace game {

class BoostsShopPanel;
class CarLibraryPanel;
class CarModelController;
class CommentPanel;
class DiamondShopPanel;
class DronePanel;
class EarningManager;
class EarningUpEffectPanel;
class FreeUpPanel;
class GuidePanel;
class LevelPanel;
class MainPanel;
class MessageBoxPanel;
class NewUnlockPanel;
class OfflineEarningPanel;
class Panel;
class ParkingManager;
class ParkingPlace;
class PlaneShopPanel;
class QuestsPanel;
class SettingPanel;
class SpeedUpPanel;
class SpinWheel;
class TipMessagePanel;
class UFOBonusPanel;
class VIPPanel;

class UIManager : public tw::Component {
public:
    // The controller of the loaded main scene, or null outside it.
    static UIManager* Instance;

    // Seconds between two checks of the calendar day.
    static constexpr float checkLastOnlineDayInterval = 30;

    // Set by the scene. Every link is a WeakRef: reading one whose object is gone is
    // empty, and `->` on an empty one fails loudly instead of touching freed memory.
    tw::WeakRef<game::MainPanel> MainPanel;
    tw::WeakRef<game::ParkingManager> ParkingManager;
    tw::WeakRef<EarningManager> SlotManager;
    tw::WeakRef<game::CarModelController> CarModelController;
    tw::WeakRef<game::SpeedUpPanel> SpeedUpPanel;
    tw::WeakRef<game::NewUnlockPanel> NewUnlockPanel;
    tw::WeakRef<game::FreeUpPanel> FreeUpPanel;
    tw::WeakRef<game::OfflineEarningPanel> OfflineEarningPanel;
    tw::WeakRef<game::EarningUpEffectPanel> EarningUpEffectPanel;
    tw::WeakRef<game::SettingPanel> SettingPanel;
    tw::WeakRef<game::MessageBoxPanel> MessageBoxPanel;
    tw::WeakRef<game::TipMessagePanel> TipMessagePanel;
    tw::WeakRef<game::CommentPanel> CommentPanel;
    tw::WeakRef<game::QuestsPanel> QuestsPanel;
    tw::WeakRef<game::GuidePanel> GuidePanel;
    tw::WeakRef<game::VIPPanel> VIPPanel;
    tw::WeakRef<SpinWheel> SpinWheelPanel;
    tw::WeakRef<game::UFOBonusPanel> UFOBonusPanel;
    tw::WeakRef<game::DiamondShopPanel> DiamondShopPanel;
    tw::WeakRef<game::DronePanel> DronePanel;
    tw::WeakRef<game::PlaneShopPanel> PlaneShopPanel;
    tw::WeakRef<game::BoostsShopPanel> BoostsShopPanel;
    tw::WeakRef<game::CarLibraryPanel> CarLibraryPanel;
    tw::WeakRef<game::LevelPanel> LevelPanel;
    tw::WeakRef<tw::GameObject> LoadingMask;
    // The main UI's canvas: its reference resolution and match weight fit the screen.
    tw::WeakRef<tw::Canvas> MainCanvas;

    bool IsMerging = false;
    bool IsFreeUping = false;
    // The panel stack, top last. A panel destroyed while on it drops out at the next
    // open or close.
    std::vector<tw::WeakRef<Panel>> ActivePanelList;

    game::ParkingManager* GetParkingManager() const { return ParkingManager.Get(); }
    // The clock of the board's animations: stepped each physics step, faster while
    // the speed-up runs.
    tw::ManualClock& TweenClock() { return tweenClock; }
    float UFOEarningUpEndTime() const { return ufoEarningUpEndTime; }

    // The one way to put a newly obtained car on the board (counts it for the player
    // first). `place` may be null (then only the count happens: a merge counts its car
    // when it is committed, at the drop, and places it when its clip has played).
    void CreateNewPlane(int level, ParkingPlace* place, std::string_view animName, bool withBox,
                        std::string_view boxId);
    void OnPanelOpen(Panel& panel);
    void OnPanelClose(Panel& panel);
    void CheckAndShowOfflineEarning();
    // The back key: the panel on top closes as its close button would; on the bare
    // board, while the tutorial leads or while the loading cover is up it does nothing.
    void OnBackPressed();
    // The panel drawn on top: the top of the stack, else a panel shown beside it (the
    // settings, the new car, the free-up offer, the level map); null on the bare board.
    Panel* TopPanel();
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
    // Raises "EventNewDayCome" when the recorded day is not today, then records today.
    void NoteToday();
    void CheckUFOWindow();
    void RegisterGuideObjects();
    void MaybeRaiseCommentPrompt();
    // Stack-opens a panel; an empty slot is logged.
    void OpenStacked(tw::WeakRef<Panel> panel, std::string_view name);
    void ShowUnstacked(tw::WeakRef<Panel> panel, std::string_view name);
    // Forgets stack entries whose panel no longer exists.
    void DropDeadPanels();
    void OnPanelCloseRequest(tw::GameObject* panelObject);

    double lastAUTOSpawnTime = 0;
    float ufoEarningUpEndTime = 0;
    double lastOnlineDayCheckTime = 0;
    tw::ManualClock tweenClock;
    std::vector<tw::Subscription> listeners;
};

}  // namespace game
