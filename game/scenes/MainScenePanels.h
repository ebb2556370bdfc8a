#pragma once
// Builders of the main scene's panels: each assembles one panel's interface under
// `parent` (hidden) and wires the panel component's references. The main scene's
// assembly calls them; layout lives here, behaviour in the panel classes.

namespace tw {
class Transform;
}

namespace game {

class OfflineEarningPanel;
class SpeedUpPanel;
class FreeUpPanel;
class NewUnlockPanel;
class EarningUpEffectPanel;
class MessageBoxPanel;
class TipMessagePanel;
class SettingPanel;
class CommentPanel;
class EasyDiamondMove;
class QuestsPanel;
class PlaneShopPanel;
class BoostsShopPanel;
class CarLibraryPanel;
class GuidePanel;
class VIPPanel;
class SpinWheel;
class GroupUFO;
class UFOBonusPanel;
class DiamondShopPanel;
class DronePanel;
class LevelPanel;

OfflineEarningPanel* BuildOfflineEarningPanel(tw::Transform* parent);
SpeedUpPanel* BuildSpeedUpPanel(tw::Transform* parent);
FreeUpPanel* BuildFreeUpPanel(tw::Transform* parent);
NewUnlockPanel* BuildNewUnlockPanel(tw::Transform* parent);
EarningUpEffectPanel* BuildEarningUpEffectPanel(tw::Transform* parent);
MessageBoxPanel* BuildMessageBoxPanel(tw::Transform* parent);
TipMessagePanel* BuildTipMessagePanel(tw::Transform* parent);
SettingPanel* BuildSettingPanel(tw::Transform* parent);
CommentPanel* BuildCommentPanel(tw::Transform* parent);
QuestsPanel* BuildQuestsPanel(tw::Transform* parent);
PlaneShopPanel* BuildPlaneShopPanel(tw::Transform* parent);
BoostsShopPanel* BuildBoostsShopPanel(tw::Transform* parent);
CarLibraryPanel* BuildCarLibraryPanel(tw::Transform* parent);
VIPPanel* BuildVIPPanel(tw::Transform* parent);
SpinWheel* BuildSpinWheelPanel(tw::Transform* parent);
UFOBonusPanel* BuildUFOBonusPanel(tw::Transform* parent);
DiamondShopPanel* BuildDiamondShopPanel(tw::Transform* parent);
DronePanel* BuildDronePanel(tw::Transform* parent);
LevelPanel* BuildLevelPanel(tw::Transform* parent);
// The UFO's layer over the board: its path and the saucers it sends.
GroupUFO* BuildGroupUFO(tw::Transform* parent);
// The tutorial overlay: above every other panel.
GuidePanel* BuildGuidePanel(tw::Transform* parent);
// The fly-in host: a full-screen layer that never catches the pointer.
EasyDiamondMove* BuildEasyDiamondMove(tw::Transform* parent);

}  // namespace game
