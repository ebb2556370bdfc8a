// The fight's result panels in the look of the board's panels: a window with its ribbon
// over the dimmed road. The win panel's parts come in on its timeline (each group pops in
// with its own clip, played by the panel); the game-over window scales in, on the first
// level with a hand tapping the free relive. Every clip runs on unscaled time: the fight
// may still be in slow motion behind them.
//
// Paths: Canvas/GameWinPanel/Window/{TextCongrats, GroupLevelReward, GroupProgress,
// GroupLevelAnim, GroupInfosAnim, GroupTotalScoreAnim, ImgRewardBoxBG/{DiamondAnim,
// CoinAnim, NormalBoxAnim, GoldBoxAnim}, BtnTripleGet, BtnGet}, Canvas/GameWinPanel/
// GuideTripleGet/{Relay, Hand}; Canvas/GameOverPanel/Window/{TextLv, GroupProgress,
// TextScore, BtnContinue, BtnContinueGuide, BtnBack}.
#include "game/scenes/FightScenePanels.h"

#include <string>

#include "engine/tween/Animation.h"
#include "engine/tween/Tweens.h"
#include "game/data/Texts.h"
#include "game/fight/GameOverPanel.h"
#include "game/fight/GameWinPanel.h"
#include "game/meta/Guide.h"
#include "game/meta/PassEvent.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {

constexpr std::string_view handSprite = "UIAssets/Sprites/Common/hand_pointer";
constexpr std::string_view holeSprite = "UIAssets/Sprites/Common/guide_hole";
constexpr std::string_view levelArt = "UIAssets/Sprites/LevelPanel/";
constexpr tw::Color pointerShade{0.02f, 0.03f, 0.08f, 0.7f};
// The hand's fingertip in its 120 x 140 sprite (from the top left).
constexpr tw::Vector2 fingertip{26.0f / 120.0f, 1.0f - 8.0f / 140.0f};
// Rounds of a pulse that runs for as long as a panel could stay open.
constexpr int pulseRounds = 2000;

// A clip player on unscaled time.
tw::Animation* Clips(tw::GameObject& object) {
    auto* animation = object.AddComponent<tw::Animation>();
    animation->SetUpdate(tw::UpdateType::Unscaled);
    return animation;
}

// Pops in from nothing, a little past its size.
tw::Tween PopIn(tw::GameObject& object, float seconds = 0.3f) {
    object.GetTransform().SetLocalScale({0, 0, 1});
    return tw::Tweens::Scale(object.GetTransform(), 1.0f, seconds).SetEase(tw::Ease::OutBack);
}

// Lands from larger, like a stamp.
tw::Tween Stamp(tw::GameObject& object) {
    object.GetTransform().SetLocalScale({1.8f, 1.8f, 1});
    return tw::Tweens::Scale(object.GetTransform(), 1.0f, 0.3f).SetEase(tw::Ease::OutBack);
}

// Slides in from the left to where the layout put it.
tw::Tween SlideIn(tw::GameObject& object, tw::Vector3 home) {
    tw::Transform& transform = object.GetTransform();
    transform.SetLocalPosition(home + tw::Vector3{-900, 0, 0});
    return tw::Tweens::LocalMove(transform, home, 0.35f).SetEase(tw::Ease::OutCubic);
}

tw::Image* Picture(tw::Transform* parent, std::string name, std::string_view sprite, const ui::Placement& at) {
    tw::Image* image = ui::MakeImage(parent, std::move(name), sprite, at);
    image->PreserveAspect = true;
    image->RaycastTarget = false;
    return image;
}

// A level's tag at one end of a progress bar: its look (passed, current, locked) and "第N关".
tw::Text* LevelTag(tw::Transform* parent, std::string name, std::string_view look, float x) {
    tw::Image* tag = ui::MakeImage(parent, name + "Tag", std::string(levelArt) + std::string(look), ui::At({x, 0}, {190, 96}));
    tag->RaycastTarget = false;
    return ui::MakeText(&tag->GetTransform(), std::move(name), "", ui::Fill(8, 4, 8, 4), {40, ui::Colors::White});
}

// The panel window without a close button: a result is left by its own buttons.
ui::PanelWindow ResultWindow(tw::Transform* parent, std::string name, tw::Vector2 size, std::string title) {
    ui::PanelWindow window = ui::MakePanelWindow(parent, std::move(name), size, std::move(title));
    window.CloseButton->GetGameObject().SetActive(false);
    return window;
}

// ---------------------------------------------------------------- win panel parts

// "里程得分 / 击杀得分 / 道具得分" with their counts.
void BuildInfos(tw::Transform* window, GameWinPanel& panel) {
    using namespace ui;
    tw::Image* well = MakeImage(window, "GroupInfosAnim", Art::PanelInner, At({0, 225}, {840, 280}));
    well->RaycastTarget = false;
    panel.GroupInfosAnim = Clips(well->GetGameObject());
    const tw::Vector3 home = well->GetTransform().LocalPosition();
    panel.GroupInfosAnim->AddClip("SlideIn", [home](tw::GameObject& go) { return SlideIn(go, home); });
    tw::Text** values[3] = {&panel.TextDistanceScore, &panel.TextKillScore, &panel.TextPropScore};
    const char* captions[3] = {"里程得分", "击杀得分", "道具得分"};
    const char* names[3] = {"TextDistanceScore", "TextKillScore", "TextPropScore"};
    for (int i = 0; i < 3; ++i) {
        const float y = 85.0f - 85.0f * float(i);
        MakeText(&well->GetTransform(), std::string(names[i]) + "Caption", captions[i],
                 At({-190, y}, {360, 70}), InkText(42));
        *values[i] = MakeText(&well->GetTransform(), names[i], "", At({190, y}, {360, 70}),
                              panel_layout::AmountText(50));
    }
}

// The bar to the next level, the two levels at its ends popping in.
void BuildProgress(tw::Transform* window, GameWinPanel& panel) {
    using namespace ui;
    tw::GameObject* group = MakeNode(window, "GroupProgress", At({0, 445}, {860, 120}));
    panel.GroupProgress = group;
    panel.ImgProgress = MakeBar(&group->GetTransform(), "ImgProgress", Art::ProgressFillGreen, At({0, 0}, {420, 46}));
    tw::GameObject* levels = MakeNode(&group->GetTransform(), "GroupLevelAnim", Fill());
    panel.GroupLevelAnim = Clips(*levels);
    panel.GroupLevelAnim->AddClip("PopIn", [](tw::GameObject& go) { return PopIn(go); });
    panel.TextLevel = LevelTag(&levels->GetTransform(), "TextLevel", "level_bg_pass", -325);
    panel.TextNextLevel = LevelTag(&levels->GetTransform(), "TextNextLevel", "level_bg_current", 325);
}

// The level's own diamonds, beside the congratulation.
void BuildLevelReward(tw::Transform* window, GameWinPanel& panel) {
    using namespace ui;
    tw::Image* pill = MakeImage(window, "GroupLevelReward", Art::Slot, At({0, 548}, {440, 80}));
    pill->RaycastTarget = false;
    panel.GroupLevelReward = &pill->GetGameObject();
    MakeText(&pill->GetTransform(), "Caption", "过关奖励", At({-90, 0}, {200, 70}), InkText(38));
    Picture(&pill->GetTransform(), "Icon", Texts::Diamond4Path, At({40, 0}, {64, 64}));
    panel.TextLevelDiamond =
        MakeText(&pill->GetTransform(), "TextLevelDiamond", "X10", At({130, 0}, {140, 70}), panel_layout::AmountText(44));
}

// A reward slot: the picture, its count below, and the triple's bounce as clip `videoClip`.
tw::Animation* BuildSlot(tw::Transform* parent, const std::string& name, std::string_view sprite, float x,
                         tw::Text*& text, const std::string& textName, std::string videoClip, int index) {
    using namespace ui;
    tw::GameObject* slot = MakeNode(parent, name, At({x, 0}, {200, 260}));
    tw::Image* back = MakeImage(&slot->GetTransform(), "Back", Art::Slot, At({0, 30}, {170, 170}));
    back->RaycastTarget = false;
    Picture(&slot->GetTransform(), "Icon", sprite, At({0, 30}, {130, 130}));
    text = MakeText(&slot->GetTransform(), textName, "X0", At({0, -95}, {200, 64}), panel_layout::AmountText(46));
    tw::Animation* clips = Clips(*slot);
    clips->AddClip("PopIn", [](tw::GameObject& go) { return PopIn(go); });
    // Through the count-up to three times: a bounce a round, the slots one after another.
    clips->AddClip(std::move(videoClip), [index](tw::GameObject& go) {
        go.GetTransform().SetLocalScale({1, 1, 1});
        tw::TweenSequence bounce = tw::Tweens::Sequence(&go);
        bounce.AppendInterval(GameWinPanel::startVideoRewardTime + 0.06f * float(index))
            .Append(tw::Tweens::Scale(go.GetTransform(), 1.22f, 0.18f).SetLoops(8, tw::LoopType::Yoyo));
        return bounce;
    });
    return clips;
}

void BuildRewards(tw::Transform* window, GameWinPanel& panel) {
    using namespace ui;
    tw::Image* back = MakeImage(window, "ImgRewardBoxBG", Art::PanelInner, At({0, -250}, {880, 300}));
    back->RaycastTarget = false;
    panel.ImgRewardBoxBG = &back->GetGameObject();
    tw::Transform* slots = &back->GetTransform();
    panel.DiamondAnim = BuildSlot(slots, "DiamondAnim", Texts::Diamond4Path, -321, panel.TextDiamond, "TextDiamond",
                                  "GroupBox_02_01", 0);
    panel.CoinAnim =
        BuildSlot(slots, "CoinAnim", Texts::CoinMorePath, -107, panel.TextCoin, "TextCoin", "GroupBox_02_02", 1);
    panel.NormalBoxAnim = BuildSlot(slots, "NormalBoxAnim", Texts::BoxAUTOPath, 107, panel.TextNormalBoxCount,
                                    "TextNormalBoxCount", "GroupBox_02_03", 2);
    panel.GoldBoxAnim = BuildSlot(slots, "GoldBoxAnim", Texts::UFOGoldenBoxIconPath, 321, panel.TextGoldBoxCount,
                                  "TextGoldBoxCount", "GroupBox_02_04", 3);
}

void BuildButtons(tw::Transform* window, GameWinPanel* panel) {
    using namespace ui;
    tw::Button* triple = MakeIconButton(
        window, "BtnTripleGet", Art::ButtonOrange, At({0, -505}, {500, 160}), Art::Video, "3倍领取",
        [panel] { panel->OnClickVideoGet(); }, 56);
    // Pops in, then breathes to draw the eye.
    Clips(triple->GetGameObject())->AddClip("PopInAndPulse", [](tw::GameObject& go) {
        tw::TweenSequence clip = tw::Tweens::Sequence(&go);
        clip.Append(PopIn(go)).Append(
            tw::Tweens::Scale(go.GetTransform(), 1.07f, 0.55f).SetEase(tw::Ease::InOutSine).SetLoops(pulseRounds, tw::LoopType::Yoyo));
        return clip;
    });
    panel->BtnTripleGet = triple;
    // The face for a video (its mark and label) and the first win's free face.
    tw::Transform* face = &triple->GetTransform();
    tw::GameObject* videoFace = MakeNode(face, "VideoFace", Fill());
    face->Find("Icon")->SetParent(&videoFace->GetTransform(), false);
    face->Find("Label")->SetParent(&videoFace->GetTransform(), false);
    tw::Text* freeFace = MakeText(face, "FreeFace", "免费3倍领取", Fill(12, 12, 12, 12),
                                  {56, Colors::White, tw::TextAnchor::MiddleCenter, true, true});
    panel->BtnTripleGetVideoFace = videoFace;
    panel->BtnTripleGetFreeFace = &freeFace->GetGameObject();

    tw::Button* get = MakeButton(
        window, "BtnGet", Art::ButtonGreen, At({0, -690}, {320, 120}), [panel] { panel->OnClickNormalGet(); }, "领取",
        48);
    Clips(get->GetGameObject())->AddClip("PopIn", [](tw::GameObject& go) { return PopIn(go, 0.25f); });
    panel->BtnGet = get;
}

// The first win's pointer: the screen darkened but for the triple button, a relay that
// hands it the tap, a hint and a tapping hand. The panel binds and places it.
void BuildTriplePointer(tw::Transform* root, GameWinPanel& panel) {
    using namespace ui;
    tw::GameObject* pointer = MakeNode(root, "GuideTripleGet", Fill());
    tw::Transform* layer = &pointer->GetTransform();
    MakeImage(layer, "Blocker", Art::White, Fill(), tw::Color::Clear());
    tw::GameObject* maskNode = MakeNode(layer, "Mask", Fill());
    auto* mask = maskNode->AddComponent<Guide>();
    const auto shade = [&maskNode](std::string name, std::string_view sprite) {
        tw::Image* image = MakeImage(&maskNode->GetTransform(), std::move(name), sprite, At({0, 0}, {0, 0}), pointerShade);
        image->RaycastTarget = false;
        return image;
    };
    mask->Hole = shade("Hole", holeSprite);
    mask->Top = shade("Top", Art::White);
    mask->Bottom = shade("Bottom", Art::White);
    mask->Left = shade("Left", Art::White);
    mask->Right = shade("Right", Art::White);
    tw::Image* relay = MakeImage(layer, "Relay", Art::White, At({0, 0}, {0, 0}), tw::Color::Clear());
    // Placed by the panel just below the lit circle.
    tw::Image* hint = MakeImage(layer, "Hint", Art::TipBackground, At({0, 0}, {760, 100}));
    hint->RaycastTarget = false;
    MakeText(&hint->GetTransform(), "Text", "首次通关,免费领取3倍奖励!", Fill(30, 10, 30, 10),
             {42, Colors::White, tw::TextAnchor::MiddleCenter, true, true});
    tw::Image* hand = Picture(layer, "Hand", handSprite, At({0, 0}, {120, 140}));
    RectOf(hand->GetGameObject()).SetPivot(fingertip);

    panel.GuideTripleGet = pointer;
    panel.GuideTripleGetMask = mask;
    panel.GuideTripleGetPassEvent = relay->GetGameObject().AddComponent<PassEvent>();
    panel.GuideTripleGetHand = &hand->GetGameObject();
    panel.GuideTripleGetHint = &hint->GetGameObject();
    pointer->SetActive(false);
}

// ---------------------------------------------------------------- game-over parts

struct GameOverParts {
    tw::Transform* Window = nullptr;
    tw::Transform* GuideHand = nullptr;
};

tw::Tween ScaleIn(const GameOverParts& parts) {
    parts.Window->SetLocalScale({0.3f, 0.3f, 1});
    return tw::Tweens::Scale(*parts.Window, 1.0f, 0.35f).SetEase(tw::Ease::OutBack);
}

// The window scales in and the hand starts tapping the free relive.
tw::Tween ScaleInGuide(tw::GameObject& root, const GameOverParts& parts) {
    parts.GuideHand->SetLocalScale({1, 1, 1});
    tw::TweenSequence clip = tw::Tweens::Sequence(&root);
    clip.Append(ScaleIn(parts))
        .Append(tw::Tweens::Scale(*parts.GuideHand, 0.85f, 0.4f).SetEase(tw::Ease::InOutSine).SetLoops(pulseRounds, tw::LoopType::Yoyo));
    return clip;
}

}  // namespace

GameWinPanel* BuildGameWinPanel(tw::Transform* parent) {
    using namespace ui;
    PanelWindow window = ResultWindow(parent, "GameWinPanel", {960, 1640}, "挑战成功");
    auto* panel = window.Root->AddComponent<GameWinPanel>();
    panel->Title = window.Title;
    tw::Transform* body = window.Window;

    panel->TextCongrats = MakeText(body, "TextCongrats", "恭喜过关!", At({0, 650}, {800, 110}),
                                   panel_layout::AmountText(84));
    panel->TextRaceBest =
        MakeText(body, "TextRaceBest", "", At({0, 590}, {840, 110}), panel_layout::AmountText(64));
    BuildLevelReward(body, *panel);
    BuildProgress(body, *panel);
    BuildInfos(body, *panel);

    tw::GameObject* total = MakeNode(body, "GroupTotalScoreAnim", At({0, 5}, {860, 170}));
    panel->GroupTotalScoreAnim = Clips(*total);
    panel->GroupTotalScoreAnim->AddClip("Stamp", [](tw::GameObject& go) { return Stamp(go); });
    panel->TextTotalScore =
        MakeText(&total->GetTransform(), "TextTotalScore", "", At({0, 35}, {860, 100}), panel_layout::AmountText(76));
    panel->TextExceedOthers =
        MakeText(&total->GetTransform(), "TextExceedOthers", "", At({0, -50}, {860, 60}), InkText(40));

    BuildRewards(body, *panel);
    BuildButtons(body, panel);
    BuildTriplePointer(&window.Root->GetTransform(), *panel);
    window.Root->SetActive(false);
    return panel;
}

GameOverPanel* BuildGameOverPanel(tw::Transform* parent) {
    using namespace ui;
    PanelWindow window = ResultWindow(parent, "GameOverPanel", {900, 1120}, "挑战失败");
    auto* panel = window.Root->AddComponent<GameOverPanel>();
    tw::Transform* body = window.Window;

    panel->TextLv = MakeText(body, "TextLv", "关卡进度", At({0, 380}, {700, 90}), InkText(56));
    tw::GameObject* progress = MakeNode(body, "GroupProgress", At({0, 250}, {840, 120}));
    panel->ImgProgress = MakeBar(&progress->GetTransform(), "ImgProgress", Art::ProgressFillYellow, At({0, 0}, {400, 46}));
    panel->TextProgress =
        MakeText(panel->ImgProgress->GetTransform().Parent(), "TextProgress", "", Fill(), {32, Colors::White});
    panel->TextLevel = LevelTag(&progress->GetTransform(), "TextLevel", "level_bg_current", -315);
    panel->TextNextLevel = LevelTag(&progress->GetTransform(), "TextNextLevel", "level_bg_unpass", 315);
    panel->TextScore = MakeText(body, "TextScore", "", At({0, 140}, {700, 70}), panel_layout::AmountText(52));
    MakeText(body, "Caption", "别灰心,复活后接着冲!", At({0, 40}, {760, 70}), InkText(42));

    GameOverPanel* p = panel;
    tw::Button* relive = MakeIconButton(
        body, "BtnContinue", Art::ButtonOrange, At({0, -150}, {480, 160}), Art::Video, "复活",
        [p] { p->OnClickContinue(); }, 56);
    panel->BtnContinue = &relive->GetGameObject();
    tw::Button* freeRelive = MakeButton(
        body, "BtnContinueGuide", Art::ButtonGreen, At({0, -150}, {480, 160}), [p] { p->OnClickContinue(); },
        "免费复活", 56);
    panel->BtnContinueGuide = &freeRelive->GetGameObject();
    tw::Image* hand = Picture(&freeRelive->GetTransform(), "Hand", handSprite, At({150, -40}, {120, 140}));
    RectOf(hand->GetGameObject()).SetPivot(fingertip);
    MakeButton(
        body, "BtnBack", Art::ButtonGrey, At({0, -360}, {320, 120}), [p] { p->OnClickBackToMain(); }, "放弃", 48);

    GameOverParts parts{window.Window, &hand->GetTransform()};
    panel->animation = Clips(*window.Root);
    panel->animation->AddClip(std::string(GameOverPanel::ScaleInClip),
                              [parts](tw::GameObject&) { return ScaleIn(parts); });
    panel->animation->AddClip(std::string(GameOverPanel::ScaleInGuideClip),
                              [parts](tw::GameObject& root) { return ScaleInGuide(root, parts); });
    window.Root->SetActive(false);
    return panel;
}

}  // namespace game
