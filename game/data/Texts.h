/*
 * Holds constants and no behaviour: a single struct of compile-time names that lets two parts of
 * the game agree on a text without knowing each other, such as the sender and the listener of an
 * event. Events carry their payload types in the template arguments, so a change of payload shows
 * up in the compiler wherever the field is used. The other names are plain string views, and
 * whether one matches a scene, an animator state, a tag, a resource or a stored setting shows up
 * at run time. Renaming a field is therefore checked by the compiler, while changing a value has
 * to be carried through to the assets, scripted data and saves that hold the same text.
 */
#pragma once
// The game's vocabulary: scene names, event names with their payloads, player-facing
// texts, stored-setting keys, resource paths, tags, rewarded-video reasons and
// analytics event names. Everything that is sent, stored, shown or loaded by name is
// named here, once. Where a field's name and its value differ, the value is what goes
// out (the earning-speed event travels as "EventUpdateStartGoal").

#include <array>
#include <string>
#include <string_view>

#include "game/data/EventNames.h"

namespace tw {
// The forward declaration is enough here because the class appears only as a pointer in an event's
// payload; code that uses the object behind the pointer has to include the full definition.
class GameObject;
}

namespace game {

// Named only through Plane* below, so this header stays free of the class's own includes.
class Plane;
// This parameter type and the next one travel by value in their events. Incomplete types may be
// named as template arguments, but code that creates or reads such a payload needs the full
// definition first.
struct MessageBoxParameter;
struct EasyDiamondParameter;

// The members are static constexpr, so no object of this type is needed, and they are implicitly
// inline, so the header can be included in many sources without a separate definition. The views
// point at string literals, which live for the whole run, so a copy of a view can be kept without
// copying its text.
struct Texts {
    // Scenes.
    static constexpr std::string_view SceneNameMain = "Main";
    // The text is the scene's own name, so renaming the scene means changing it here as well.
    static constexpr std::string_view SceneNameFight = "Fight";

    // Events. The template arguments are the payload; senders and listeners use them.
    static constexpr EventName<bool> EventShowLoading{"EventShowLoading"};  // show (true) or hide the cover
    // The currency events carry no amount: they say that something changed, and a listener has to
    // fetch the new figure itself. Main and fight versions have separate texts, so a listener to
    // one does not hear the other.
    static constexpr EventName<> EventUpdateCoin{"EventUpdateCoin"};
    static constexpr EventName<> EventUpdateDiamond{"EventUpdateDiamond"};
    static constexpr EventName<> EventUpdateFightCoin{"EventUpdateFightCoin"};
    static constexpr EventName<> EventUpdateFightDiamond{"EventUpdateFightDiamond"};
    static constexpr EventName<int> EventOnOtherPlaceBought{
        "EventOnOtherPlaceBought"};                                              // id of the place bought
    // Has the same payload type as the event above, one int, yet this one is a level and that one
    // an id. The compiler cannot tell them apart, so a handler attached to the wrong one still
    // builds.
    static constexpr EventName<int> EventNewPlaneUnlock{"EventNewPlaneUnlock"};  // the new highest car level
    static constexpr EventName<> EventShowPlaneShop{"EventShowPlaneShop"};
    static constexpr EventName<> EventShowSpeedUpPanel{"EventShowSpeedUpPanel"};
    static constexpr EventName<> EventUpdateEarningSpeed{"EventUpdateStartGoal"};
    static constexpr EventName<> EventUpdateDiscount{"EventUpdateDiscount"};
    static constexpr EventName<> EventOnClickUFO{"EventOnClickUFO"};
    // The order of the payload is part of the contract: the id comes first as a string, then the
    // level as an int.
    static constexpr EventName<std::string, int> EventBuySushiFreeUp{"EventBuySushiFreeUp"};  // car id, level
    static constexpr EventName<EasyDiamondParameter> EventSpawnUIDiamonds{"EventSpawnUIDiamonds"};
    static constexpr EventName<float> EventUFOEarningUp{"EventUFOEarningUp"};  // duration in seconds
    static constexpr EventName<> EventShowSpinWheelPanel{"EventShowSpinWheelPanel"};
    // A relative amount, unlike the duration carried by EventUFOEarningUp: with 40 seconds left
    // and a payload of 30, the listener should arrive at 70 and not restart at 30.
    static constexpr EventName<float> EventOnSpeedUpEnter{"EventOnSpeedUpEnter"};        // seconds to add
    static constexpr EventName<std::string> EventShowTipMessage{"EventShowTipMessage"};  // the text
    static constexpr EventName<int> EventOnBoughtVIP{"EventOnBoughtVIP"};  // id of the VIP place granted
    // A raw pointer that tells listeners which panel is meant. It does not keep the panel alive,
    // so a listener that stores it for later must make sure by other means that the object still
    // exists.
    static constexpr EventName<tw::GameObject*> EventOnPanelClose{"EventOnPanelClose"};  // the closing panel
    static constexpr EventName<> EventShowVIPPanel{"EventShowVIPPanel"};
    static constexpr EventName<> EventShowBoostsShopPanel{"EventShowBoostsShopPanel"};
    // The shortage events, this one, the diamond one and EventOnVacancyNotEnough, do not say how
    // much is missing or what was being bought; a listener can react to the shortage as such but
    // cannot name the sum.
    static constexpr EventName<> EventOnCoinNotEnough{"EventOnCoinNotEnough"};
    static constexpr EventName<> EventOnDiamondNotEnough{"EventOnDiamondNotEnough"};
    static constexpr EventName<> EventOnDiamondShopVideoChange{"EventOnDiamondShopVideoChange"};
    static constexpr EventName<> EventOnVideoCountChange{"EventOnVideoCountChange"};
    static constexpr EventName<> EventShowSettingPanel{"EventShowSettingPanel"};
    static constexpr EventName<bool> EventShowEarningUpEffect{"EventShowEarningUpEffect"};  // show or hide
    static constexpr EventName<MessageBoxParameter> EventShowMessageBoxPanel{"EventShowMessageBoxPanel"};
    static constexpr EventName<> EventNewDayCome{"EventNewDayCome"};
    static constexpr EventName<> EventUpdateDailyQuests{"EventUpdateDailyQuests"};
    static constexpr EventName<> EventShowQuestsPanel{"EventShowQuestsPanel"};
    // Narrower than EventUpdateDailyQuests, which has no payload: the id lets a listener refresh
    // one entry and ignore events meant for other quests.
    static constexpr EventName<int> EventUpdateQuestsItem{"EventUpdateQuestsItem"};  // quest id
    // true: some quest waits for its reward
    static constexpr EventName<bool> EventUpdateQuestsHasFinished{"EventUpdateQuestsHasFinished"};
    // The end event below has no payload, so a listener that needs the car when the drag ends has
    // to remember this pointer from the beginning. The pointer gives no ownership of the car.
    static constexpr EventName<Plane*> EventOnSushiDragBegin{"EventOnSushiDragBegin"};  // the dragged car
    static constexpr EventName<> EventOnSushiDragEnd{"EventOnSushiDragEnd"};
    static constexpr EventName<> EventUpdateFightLevelText{"EventUpdateFightLevelText"};
    static constexpr EventName<> EventOnGameOver{"EventOnGameOver"};
    static constexpr EventName<> EventOnWin{"EventOnWin"};
    // The fight effects from here to EnemyDisarm come as Enter and Exit pairs without a duration,
    // so whatever a listener starts on Enter has to be ended on its Exit. EventOnRecoverHp is the
    // exception: it stands alone, as a single moment with nothing to end.
    static constexpr EventName<> EventOnEnterMagnetism{"EventOnEnterMagnetism"};
    static constexpr EventName<> EventOnExitMagnetism{"EventOnExitMagnetism"};
    static constexpr EventName<> EventOnRecoverHp{"EventOnRecoverHp"};
    static constexpr EventName<> EventOnEnterSprint{"EventOnEnterSprint"};
    static constexpr EventName<> EventOnExitSprint{"EventOnExitSprint"};
    static constexpr EventName<> EventOnEnterAttackUp{"EventOnEnterAttackUp"};
    static constexpr EventName<> EventOnExitAttackUp{"EventOnExitAttackUp"};
    static constexpr EventName<> EventOnEnterRemoveRoadblock{"EventOnEnterRemoveRoadblock"};
    static constexpr EventName<> EventOnExitRemoveRoadblock{"EventOnExitRemoveRoadblock"};
    static constexpr EventName<> EventOnEnterEnemyDisarm{"EventOnEnterEnemyDisarm"};
    static constexpr EventName<> EventOnExitEnemyDisarm{"EventOnExitEnemyDisarm"};
    static constexpr EventName<> EventShowDronePanel{"EventShowDronePanel"};
    static constexpr EventName<std::string> EventOnSelectedDrone{"EventOnSelectedDrone"};  // drone id
    // The text says Weapon where the field says Drone. Code that uses the field is unaffected, but
    // anything that refers to this event by its text has to use "EventOnWeaponUnlock".
    static constexpr EventName<std::string> EventOnDroneUnlock{"EventOnWeaponUnlock"};     // drone id
    // Boss hit points are sent as absolute values, so a listener that shows a bar has to keep this
    // full value and divide later updates by it: 500 here followed by 125 in EventUpdateBossHp is
    // 125 / 500 = 0.25 of the bar. Without the spawn event there is nothing to divide by.
    static constexpr EventName<double> EventOnBossSpawn{"EventOnBossSpawn"};    // the boss's full hit points
    static constexpr EventName<double> EventUpdateBossHp{"EventUpdateBossHp"};  // its remaining hit points
    // Already a fraction, unlike the boss events, so it can fill a bar directly: 0.25 means a
    // quarter left. It is also a float where those are doubles, so one handler does not fit both
    // without a conversion.
    static constexpr EventName<float> EventUpdatePlayerHp{"EventUpdatePlayerHp"};  // fraction left, 1 = full
    static constexpr EventName<> EventShowLevelPanel{"EventShowLevelPanel"};
    static constexpr EventName<> EventShowCarLibraryPanel{"EventShowCarLibraryPanel"};
    static constexpr EventName<> EventUpdateNormalBoxCount{"EventUpdateNormalBoxCount"};
    static constexpr EventName<> EventUpdateGoldBoxCount{"EventUpdateGoldBoxCount"};
    static constexpr EventName<> EventFindBestCar{"EventFindBestCar"};
    static constexpr EventName<> EventUpdateMainDroneNew{"EventUpdateMainDroneNew"};
    static constexpr EventName<> EventShowCommentPanel{"EventShowCommentPanel"};
    // Sent by scripted spawn entries whose TriggerEvent holds the name (no payload).
    static constexpr EventName<> EventGuideTextRoadblock{"EventGuideTextRoadblock"};
    // Scripted entries hold this text as data, so a rename here leaves them sending a name that no
    // longer matches, and the compiler does not notice. The payload has to stay empty too, because
    // such an entry supplies no arguments.
    static constexpr EventName<> EventGuideTextGuidedMissile{"EventGuideTextGuidedMissile"};
    static constexpr EventName<> EventOnVacancyNotEnough{"EventOnVacancyNotEnough"};
    static constexpr EventName<> EventUpdateMainPanelVIPTip{"EventUpdateMainPanelVIPTip"};

    // Animation states of car and platform animators.
    static constexpr std::string_view AnimationPlatformIdle = "Idle";
    // Has to equal the state's name in the animator; the string is the only link between the two.
    static constexpr std::string_view AnimationPlatformJump = "Jump";

    // Player-facing texts; "{0}", "{1}" are replaced by the arguments in order.
    static constexpr std::string_view String_SpeedUpDesc = "{0} 秒超强加速时间";
    // The player-facing literals are narrow strings with Chinese characters, so their bytes depend
    // on the encoding in which this source is saved and compiled; changing it garbles the labels.
    // The level goes in as a bare number: 3 gives "车位收益(LV.3)".
    static constexpr std::string_view String_BarCounterItemTitle = "车位收益(LV.{0})";
    // The percent sign belongs to the text, so the argument is the number alone: 20 gives "车位收益提升
    // 20%".
    static constexpr std::string_view String_BarCounterItemDesc = "车位收益提升 {0}%";
    static constexpr std::string_view String_DiscountItemTitle = "提车折扣(LV.{0})";
    static constexpr std::string_view String_DiscountItemDesc = "所有车辆折扣 {0}%";
    // Shows a percentage in spite of the "x", so a doubled income is passed as 200 and reads "收益
    // x200%"; the factor 2 would read "x2%". String_SpeedTip works the same way.
    static constexpr std::string_view String_CoinTip = "收益 x{0}%";
    static constexpr std::string_view String_SpeedTip = "加速 x{0}%";
    // Takes two arguments, first the factor and then the seconds: 5 and 30 read "X5倍收益30S". The
    // colour tag closes right after the factor, so the rest keeps the label's own colour. The
    // label has to interpret rich text, or the tags appear as letters.
    static constexpr std::string_view String_UFOManyTimesEarningDesc =
        "<color=#FFEC01FF>X{0}</color>倍收益{1}S";
    static constexpr std::string_view String_UFOGoldenBoxDesc = "<color=#FFEC01FF>X{0}</color>黄金宝箱";
    static constexpr std::string_view String_UFODiamondDesc = "<color=#FFEC01FF>X{0}</color>钻石";
    static constexpr std::string_view String_NoMoreVacancy = "车位已满";
    static constexpr std::string_view String_DroneLevelTip = "无人机等级不可超过车辆等级";
    static constexpr std::string_view String_NoVideoContent = "当前暂无广告";
    static constexpr std::string_view String_CheckNetwork = "广告播放失败,无法获得奖励.请检查网络连接";
    // A bare prefix with no placeholder: passing it through the argument replacement changes
    // nothing, so the caller has to append the level itself. String_BarCounterItemTitle, by
    // contrast, has the same letters built in along with a slot for the number.
    static constexpr std::string_view String_LVPoint = "LV.";
    static constexpr std::string_view String_VIPPanelMaxSpeedDesc = "{0}%加速";
    static constexpr std::string_view String_VIPPanelMaxVacancyDesc = "{0}个车位";
    static constexpr std::string_view String_VIPPanelMaxDiamondDesc = "{0}钻石";
    static constexpr std::string_view String_VIPPanelMaxOfflineEarningDesc = "{0}%离线收入";
    // Expects the videos still missing, not those already watched: with 5 needed and 3 watched,
    // pass 2.
    static constexpr std::string_view String_VIPPanelRemainDesc = "还差{0}次视频哟~";
    // Expects the number of videos required in total; the progress so far goes into
    // String_DiamondShopItemAlready. Both take one number, so swapping them gives a readable but
    // false label.
    static constexpr std::string_view String_DiamondShopItemDesc = "观看{0}个广告获得奖励";
    static constexpr std::string_view String_DiamondShopItemAlready = "已观看<color=#FFF000FF>{0}</color>次";
    static constexpr std::string_view String_CycleRewardDesc =
        "游戏内任意位置累计观看{0}次视频领取无敌奖励哟~";
    static constexpr std::string_view String_DAILY = "日常任务";
    static constexpr std::string_view String_ACHIEVEMENT = "成就";
    static constexpr std::string_view String_Reward = "奖励";
    static constexpr std::string_view String_CONGRATULATIONS = "获得奖励";
    static constexpr std::string_view String_OK = "确定";
    static constexpr std::string_view String_GoToGet = "前往领取";
    static constexpr std::string_view String_MESSAGE = "提示";
    // Contains a line break, so the label that shows it needs room for two lines.
    static constexpr std::string_view String_SaveUnavailable = "存储空间不足或不可写入，\n进度暂时无法保存。";
    // The number is shown as passed, and a level index that starts at 0 would read "第0关"; such an
    // index needs 1 added first. The same holds for the other texts that name a level.
    static constexpr std::string_view String_LEVEL = "第{0}关";
    // Wants a percentage from 0 to 100, not a fraction: half way is 50, while 0.5 would read
    // "已完成0.5%".
    static constexpr std::string_view String_CompletedProgress = "已完成{0}%";
    static constexpr std::string_view String_Complete = "完成";
    static constexpr std::string_view String_DroneUnlockPassLevel =
        "解锁要求通过第<color=#FEAD00FF>{0}</color>关";
    static constexpr std::string_view String_VIPCONGRATULATIONS = "恭喜VIP等级提升";
    static constexpr std::string_view String_InfinityFightLockDesc = "完成第{0}关解锁";
    static constexpr std::string_view String_DistanceMatch = "距离赛";
    static constexpr std::string_view String_TotalScore = "总分:{0}";
    static constexpr std::string_view String_Distance = "里程:{0}";
    static constexpr std::string_view String_ExceedOthers = "超越全国{0}%的车手";

    // Stored-setting keys. Each value is its field's name, except the upgrade-shop level,
    // which has always been stored as "PPKey_UnlockedAirlineLevel".
    static constexpr std::string_view PPKey_RegisterTime = "PPKey_RegisterTime";
    // A key's text is the link to what players have already stored. If it changes, the old value
    // stays behind under the old key and a read under the new one finds nothing, as if it had
    // never been saved. Renaming just the field leaves stored data untouched.
    static constexpr std::string_view PPKey_IsNewUser = "PPKey_IsNewUser";
    static constexpr std::string_view PPKey_LastLoginDate = "PPKey_LastLoginDate";
    static constexpr std::string_view PPKey_CurrentCoin = "PPKey_CurrentCoin";
    static constexpr std::string_view PPKey_CurrentDiamond = "PPKey_CurrentDiamond";
    static constexpr std::string_view PPKey_UnlockedPlaneLevel = "PPKey_UnlockedPlaneLevel";
    static constexpr std::string_view PPKey_ShowingCarLevel = "PPKey_ShowingCarLevel";
    // Looks like a copying slip but has to stay: "correcting" the text to match the field would
    // cut existing players off from their stored level.
    static constexpr std::string_view PPKey_UnlockedBarCounterLevel = "PPKey_UnlockedAirlineLevel";
    static constexpr std::string_view PPKey_UnlockedDiscountLevel = "PPKey_UnlockedDiscountLevel";
    static constexpr std::string_view PPKey_CurrentFightLevel = "PPKey_CurrentFightLevel";
    static constexpr std::string_view PPKey_ParkingPlaceInfoDic = "PPKey_ParkingPlaceInfoDic";
    static constexpr std::string_view PPKey_PlaneInfoDic = "PPKey_PlaneInfoDic";
    static constexpr std::string_view PPKey_SpeedUpTimeRemain = "PPKey_SpeedUpTimeRemain";
    static constexpr std::string_view PPKey_OfflineTime = "PPKey_OfflineTime";
    static constexpr std::string_view PPKey_VIPVideoSeenCount = "PPKey_VIPVideoSeenCount";
    static constexpr std::string_view PPKey_VIPLevel = "PPKey_VIPLevel";
    // Counted under its own key, apart from the VIP and cycle-reward video counts, so resetting
    // one of the three leaves the other two as they were.
    static constexpr std::string_view PPKey_DiamondShopVideoSeenCount = "PPKey_DiamondShopVideoSeenCount";
    static constexpr std::string_view PPKey_CycleRewardVideoSeenCount = "PPKey_CycleRewardVideoSeenCount";
    static constexpr std::string_view PPKey_MusicOn = "PPKey_MusicOn";
    static constexpr std::string_view PPKey_SoundOn = "PPKey_SoundOn";
    static constexpr std::string_view PPKey_LevelMergeTimes = "PPKey_LevelMergeTimes";
    static constexpr std::string_view PPKey_QuestsDynamicInfoDic = "PPKey_QuestsDynamicInfoDic";
    static constexpr std::string_view PPKey_LastOnlineDay = "PPKey_LastOnlineDay";
    static constexpr std::string_view PPKey_CurrentDroneId = "PPKey_CurrentDroneId";
    static constexpr std::string_view PPKey_OwnedDroneId = "PPKey_OwnedDroneId";
    static constexpr std::string_view PPKey_DroneLevelDic = "PPKey_DroneLevelDic";
    static constexpr std::string_view PPKey_GoldenBoxRemain = "PPKey_GoldenBoxRemain";
    static constexpr std::string_view PPKey_NormalBoxRemain = "PPKey_NormalBoxRemain";
    static constexpr std::string_view PPKey_CurrentInfinityTicket = "PPKey_CurrentInfinityTicket";
    static constexpr std::string_view PPKey_FightKillEnemyCount = "PPKey_FightKillEnemyCount";
    static constexpr std::string_view PPKey_FightScore = "PPKey_FightScore";
    // The lower-case k in "PPkey" is part of the stored text as well as of the field's name. Keys
    // that differ in case are different strings, so aligning it with its neighbours would lose the
    // stored date.
    static constexpr std::string_view PPkey_LastRecoverInfinityTicketDate =
        "PPkey_LastRecoverInfinityTicketDate";
    static constexpr std::string_view PPKey_PlayerCtrlDragSpeed = "PPKey_PlayerCtrlDragSpeed";
    static constexpr std::string_view PPKey_InfinityMatchBestDistance = "PPKey_InfinityMatchBestDistance";
    static constexpr std::string_view PPKey_GuideInfoDic = "PPKey_GuideInfoDic";
    static constexpr std::string_view PPKey_ShownNewDroneIds = "PPKey_ShownNewDroneIds";
    static constexpr std::string_view PPKey_PendingRewards = "PPKey_PendingRewards";
    static constexpr std::string_view PPKey_PendingFightReward = "PPKey_PendingFightReward";
    static constexpr std::string_view PPKey_LastBuyCarLevel = "PPKey_LastBuyCarLevel";
    static constexpr std::string_view PPKey_OpenSmartBuyCar = "PPKey_OpenSmartBuyCar";
    static constexpr std::string_view PPKey_IsCommentShown = "PPKey_IsCommentShown";
    static constexpr std::string_view PPKey_CommentShowTimes = "PPKey_CommentShowTimes";
    // The save's generation, written first, in the middle and last of every save: three
    // equal values mark a save that was stored whole.
    static constexpr std::string_view PPKey_SaveGeneration = "PPKey_SaveGeneration";
    // A save broken off part way shows in the three numbers: going from generation 7 to 8, a stop
    // before this key leaves 8, 7, 7, and a stop before the last leaves 8, 8, 7. In both cases
    // they differ, so the mixture of old and new values can be told from a whole save.
    static constexpr std::string_view PPKey_SaveGenerationMiddle = "PPKey_SaveGenerationMiddle";
    // Has to remain the last key written. A setting stored after it would lie outside the check:
    // the three numbers could agree although that setting still had its old value.
    static constexpr std::string_view PPKey_SaveGenerationEnd = "PPKey_SaveGenerationEnd";

    // Tags compared on contact in the fight; the fight camera is found by its tag.
    static constexpr std::string_view TagPlayer = "Player";
    // Has to equal the tag set on the object; a mismatch raises no error, the contact is simply
    // not recognised as an enemy.
    static constexpr std::string_view TagEnemy = "Enemy";
    static constexpr std::string_view TagBoundary = "Boundary";
    static constexpr std::string_view TagMainCamera = "MainCamera";

    // Resource paths; a path ending in "/" gets an identifier from the static data appended.
    // Owned, locked, for sale and VIP place sprites, in this order.
    static constexpr std::array<std::string_view, 4> ParkingPlaceSpritePaths{
        "UIAssets/Sprites/MainPanel/home_icon07", "UIAssets/Sprites/MainPanel/home_icon22",
        "UIAssets/Sprites/MainPanel/home_icon20", "UIAssets/Sprites/MainPanel/home_icon21"};
    // To complete such a path, build a std::string from the view and append the identifier. The
    // slash is already there, so the identifier must not begin with one.
    static constexpr std::string_view CarSpriteRootPath = "UIAssets/Sprites/Cars/";
    static constexpr std::string_view FightCarSpriteRootPath = "UIAssets/Sprites/FightCars/";
    static constexpr std::string_view ShopOthersSpriteRootPath = "UIAssets/Sprites/ShopOthers/";
    static constexpr std::string_view BoxBuyPath = "UIAssets/Sprites/GiftBox/lucky_2";
    static constexpr std::string_view BoxAUTOPath = "UIAssets/Sprites/GiftBox/lucky_1";
    // Several icons, this one among them, come from the DiamondShopPanel folder though they are
    // shown for other purposes, so moving or replacing that panel's sprites reaches beyond the
    // shop.
    static constexpr std::string_view UFOManyTimesEarningIconPath =
        "UIAssets/Sprites/DiamondShopPanel/jewel_icon02";
    static constexpr std::string_view UFOGoldenBoxIconPath = "UIAssets/Sprites/GiftBox/lucky_3";
    static constexpr std::string_view UFODiamondIconPath = "UIAssets/Sprites/DiamondShopPanel/jewel_icon07";
    static constexpr std::string_view VIPRewardIconPath = "UIAssets/Sprites/DiamondShopPanel/jewel_icon08";
    static constexpr std::string_view CoinMorePath = "UIAssets/Sprites/OfflinePanel/offline_icon01";
    static constexpr std::string_view Diamond4Path = "UIAssets/Sprites/DiamondShopPanel/jewel_icon04";
    // Appending "Enemy04" gives "FightAssets/EnemyPrefab/Enemy04", the very path written out in
    // full at the end of FightPreloadPaths. If the folder moves, both places have to change, or
    // the preloaded prefab is no longer the one that spawning asks for.
    static constexpr std::string_view EnemyPrefabPath = "FightAssets/EnemyPrefab/";
    static constexpr std::string_view DroneSpritePath = "UIAssets/Sprites/Drones/";
    static constexpr std::string_view GrayUIMatPath = "UIAssets/UIPrefabs/UIGray";
    // Lies in the folder that DroneSpritePath points to, so a drone with the identifier "DroneMat"
    // would resolve to this same path.
    static constexpr std::string_view DroneUIMatPath = "UIAssets/Sprites/Drones/DroneMat";
    // Unlike Drone3DModelPath it has no slash at the end: it names one resource rather than a
    // folder to be completed with an identifier.
    static constexpr std::string_view DronePrefabPath = "FightAssets/DronePrefab/Drone";
    static constexpr std::string_view MoneyCoinPath = "UIAssets/Sprites/MainPanel/home_icon13";
    static constexpr std::string_view MoneyDiamondPath = "UIAssets/Sprites/MainPanel/home_icon15";
    static constexpr std::string_view CarModelPath = "FightAssets/CarPrefabs/";
    static constexpr std::string_view Drone3DModelPath = "FightAssets/Drone3DPrefabs/";
    static constexpr std::string_view DefaultCarFireEffectPath = "Effects/RawArts/effects_001_01";
    static constexpr std::string_view DefaultCarHitEnemyEffectPath = "Effects/RawArts/effects_001_03";
    static constexpr std::string_view EnemyWeaponPrefabRootPath = "FightAssets/EnemyWeaponPrefab/";
    static constexpr std::string_view UIAvatarPlatformItemPath = "UIAssets/UIPrefabs/AvatarPlatformItem";
    // Preloaded into the pool when a fight starts, in this order.
    static constexpr std::array<std::string_view, 6> FightPreloadPaths{
        "Effects/RawArts/effects_accelerate",    "Effects/RawArts/effects_accelerate_01",
        "Effects/RawArts/effects_accelerate_02", "Effects/RawArts/effects_accelerate_03",
        "Effects/RawArts/effects_accelerate_04", "FightAssets/EnemyPrefab/Enemy04"};

    // Sounds.
    static constexpr std::string_view SoundPath_BGM = "Audio/BGM";
    // The sounds in this first group lie under "Audio/", those of the fight under
    // "FightAssets/Audio/"; the folder is part of the path and has to be given in full.
    static constexpr std::string_view SoundPath_Goal = "Audio/Goal";
    static constexpr std::string_view SoundPath_Merge = "Audio/Merge";
    // The resource's name has an underscore that the field's name lacks, so the path cannot be
    // derived from the field.
    static constexpr std::string_view SoundPath_MergeNew = "Audio/Merge_New";
    static constexpr std::string_view SoundPath_Swap = "Audio/Swap";
    static constexpr std::string_view SoundPath_OpenBox = "Audio/OpenBox";
    static constexpr std::string_view SoundPath_BtnClick = "Audio/BtnClick";
    // One chosen at random per fight.
    static constexpr std::array<std::string_view, 4> SoundPath_FightBGM{
        "FightAssets/Audio/BGM/Fatality Racer", "FightAssets/Audio/BGM/Lets Rock",
        "FightAssets/Audio/BGM/Lets Rock (First Version)", "FightAssets/Audio/BGM/Unbreakable"};
    static constexpr std::string_view SoundPath_PlayerCarDead = "FightAssets/Audio/Dead";
    // Plays the same clip as the player's car. The two are separate fields so that callers state
    // which car died, and giving one of them a new path leaves the other as it is.
    static constexpr std::string_view SoundPath_EnemyCarDead = "FightAssets/Audio/Dead";
    static constexpr std::string_view SoundPath_PlayerNormalFire = "FightAssets/Audio/weapon_player";
    static constexpr std::string_view SoundPathGuidedMissileWarning =
        "FightAssets/Audio/GuidedMissileWarning";

    // Rewarded-video reasons, passed to the video flow and reported to analytics.
    static constexpr std::string_view VideoParameterBuyVIP = "VideoBuyVIP";
    // The text drops the word "Parameter" from the field's name. Since it is also reported, a
    // changed text makes analytics count the same offer under a new reason, separate from its
    // earlier figures.
    static constexpr std::string_view VideoParameterBuyDiamond = "VideoBuyDiamond";
    static constexpr std::string_view VideoParameterMoreOfflineEarnings = "VideoMoreOfflineEarnings";
    static constexpr std::string_view VideoParameterStartSpin = "VideoStartSpin";
    static constexpr std::string_view VideoParameterBuySushi = "VideoBuySushi";
    static constexpr std::string_view VideoParameterFreeUpSushi = "VideoFreeUpSushi";
    static constexpr std::string_view VideoParameterSpeedUp = "VideoSpeedUp";
    static constexpr std::string_view VideoParameterUFO = "VideoUFO";
    static constexpr std::string_view VideoParameterTripleFightReward = "VideoTripleFightReward";
    // Kept apart from VideoParameterTripleFightReward, so that tripling the reward of an infinity
    // fight can be told from tripling that of a normal one in the reports.
    static constexpr std::string_view VideoParameterTripleInfinityFightReward =
        "VideoTripleInfinityFightReward";
    static constexpr std::string_view VideoParameterFightRelive = "VideoFightRelive";
    static constexpr std::string_view VideoParameterStartInfinityFight = "VideoStartInfinityFight";

    // Analytics event names. Every NewUser name is directly followed by its OldUser
    // partner; callers choose by UserData::IsNewUser.
    static constexpr std::string_view StatisticsEventQuitGameNewUer = "QuitGameNewUser";
    // The field is spelled "Uer", as is its partner, but the text sent says "User"; a search for
    // the reported name therefore finds the value and not the field.
    static constexpr std::string_view StatisticsEventQuitGameOldUer = "QuitGameOldUser";
    static constexpr std::string_view StatisticsEventOnFailedNewUser = "OnFailedNewUser";
    static constexpr std::string_view StatisticsEventOnFailedOldUser = "OnFailedOldUser";
    static constexpr std::string_view StatisticsEventOnSucceedNewUser = "OnSucceedNewUser";
    static constexpr std::string_view StatisticsEventOnSucceedOldUser = "OnSucceedOldUser";
    static constexpr std::string_view StatisticsEventUpgradeDroneLevelNewUser = "UpgradeDroneLevelNewUser";
    static constexpr std::string_view StatisticsEventUpgradeDroneLevelOldUser = "UpgradeDroneLevelOldUser";
    static constexpr std::string_view StatisticsEventUnlockDroneNewUser = "UnlockDroneNewUser";
    static constexpr std::string_view StatisticsEventUnlockDroneOldUser = "UnlockDroneOldUser";
    static constexpr std::string_view StatisticsEventLoginNewUser = "LoginNewUser";
    static constexpr std::string_view StatisticsEventLoginOldUser = "LoginOldUser";
    static constexpr std::string_view StatisticsEventEnterFightNewUser = "EnterFightNewUser";
    static constexpr std::string_view StatisticsEventEnterFightOldUser = "EnterFightOldUser";
    static constexpr std::string_view StatisticsEventEnterInfinityFightNewUser = "EnterInfinityFightNewUser";
    static constexpr std::string_view StatisticsEventEnterInfinityFightOldUser = "EnterInfinityFightOldUser";
    // A separate pair from EnterInfinityFight: the two differ by the word "Video" in the text, so
    // reports can tell these entries apart.
    static constexpr std::string_view StatisticsEventEnterVideoInfinityFightNewUser =
        "EnterVideoInfinityFightNewUser";
    static constexpr std::string_view StatisticsEventEnterVideoInfinityFightOldUser =
        "EnterVideoInfinityFightOldUser";
    // Rewarded videos have three stages of names, plain, Succeed and Clicked, each with a general
    // name and a NewUser and OldUser pair. The plain text is the beginning of the other eight, so
    // a report that filters by prefix instead of the whole name mixes all nine.
    static constexpr std::string_view StatisticsEventRewardedVideo = "RewardedVideo";
    static constexpr std::string_view StatisticsEventRewardedVideoNewUser = "RewardedVideoNewUser";
    static constexpr std::string_view StatisticsEventRewardedVideoOldUser = "RewardedVideoOldUser";
    static constexpr std::string_view StatisticsEventRewardedVideoSucceed = "RewardedVideoSucceed";
    static constexpr std::string_view StatisticsEventRewardedVideoSucceedNewUser =
        "RewardedVideoSucceedNewUser";
    static constexpr std::string_view StatisticsEventRewardedVideoSucceedOldUser =
        "RewardedVideoSucceedOldUser";
    static constexpr std::string_view StatisticsEventRewardedVideoClicked = "RewardedVideoClicked";
    static constexpr std::string_view StatisticsEventRewardedVideoClickedNewUser =
        "RewardedVideoClickedNewUser";
    static constexpr std::string_view StatisticsEventRewardedVideoClickedOldUser =
        "RewardedVideoClickedOldUser";
    static constexpr std::string_view StatisticsEventShowCommentPanel = "EventShowCommentPanel";
    static constexpr std::string_view StatisticsEventCommentNo = "EventCommentNo";
    static constexpr std::string_view StatisticsEventCommentYesStepOne = "EventCommentYesStepOne";
    static constexpr std::string_view StatisticsEventCommentYesStepTwo = "EventCommentYesStepTwo";
    // The general name begins with "Event" but its NewUser and OldUser partners do not, so they
    // cannot be built by appending a suffix: that would give "EventUnlockCarLevelNewUser", a name
    // not defined here.
    static constexpr std::string_view StatisticsEventUnlockCarLevel = "EventUnlockCarLevel";
    static constexpr std::string_view StatisticsEventUnlockCarLevelNewUser = "UnlockCarLevelNewUser";
    static constexpr std::string_view StatisticsEventUnlockCarLevelOldUser = "UnlockCarLevelOldUser";
    static constexpr std::string_view StatisticsEventGuideFinish = "EventGuideFinish";
    // Has no NewUser and OldUser pair, as with the comment events and EventGuideFinish, so the
    // name alone does not tell the two groups of players apart.
    static constexpr std::string_view StatisticsEventDeadSource = "EventDeadSource";
    static constexpr std::string_view StatisticsEventOpenCarLibraryNewUser = "OpenCarLibraryNewUser";
    static constexpr std::string_view StatisticsEventOpenCarLibraryOldUser = "OpenCarLibraryOldUser";
};

}  // namespace game
