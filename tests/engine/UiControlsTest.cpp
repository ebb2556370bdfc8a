// Buttons, toggles, sliders and scroll views, driven through the harness as a finger
// would drive them.

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

using namespace tw;
using uitest::Log;
using uitest::UiSceneTest;
using Names = std::vector<std::string>;

// Drives buttons, toggles, sliders and scroll lists through the harness and checks what their
// listeners wrote and what state the controls ended in. MakeButton and MakeToggle build a control
// on an Element and attach a listener that adds the control's name to the shared Log(), so one
// list comparison proves which control reacted, how often and in what order. The slider and scroll
// fixtures extend this class: their SetUp calls the base SetUp first, builds the control, and
// steps a frame so that a test starts from a settled scene.
class UiControlsTest : public UiSceneTest {
protected:
    Button& MakeButton(const std::string& name, RectTransform* parent = nullptr, Vector2 position = {}) {
        RectTransform& rect = Element(name, parent, position, {200, 100});
        auto* button = rect.GetGameObject().AddComponent<Button>();
        // The name is captured by copy, because the listener runs long after the reference
        // parameter has gone out of scope.
        button->OnClick.AddListener([name] { Log().push_back(name + " clicked"); });
        return *button;
    }

    // The checkmark is a child half the size of the toggle and centred on it, so a tap aimed at
    // the middle meets the child first. Joining the group comes before the log listener is added,
    // so a change made by the joining itself would not be logged.
    Toggle& MakeToggle(const std::string& name, Vector2 position, ToggleGroup* group = nullptr) {
        RectTransform& rect = Element(name, nullptr, position, {100, 100});
        RectTransform& check = Element(name + "Check", &rect, {}, {50, 50});
        auto* toggle = rect.GetGameObject().AddComponent<Toggle>();
        toggle->Checkmark = check.GetGameObject().GetComponent<Image>();
        toggle->SetGroup(group);
        toggle->OnValueChanged.AddListener(
            [name](bool on) { Log().push_back(name + (on ? " on" : " off")); });
        return *toggle;
    }
};

TEST_F(UiControlsTest, ButtonCallsItsListenersInOrder) {
    Button& button = MakeButton("Buy");
    int second = 0;
    // A second listener beside the logging one from MakeButton: each tap must reach both, which
    // gives two log entries and a count of 2.
    button.OnClick.AddListener([&] { ++second; });
    harness.Tap("Canvas/Buy");
    harness.Tap("Canvas/Buy");
    EXPECT_EQ(Log(), (Names{"Buy clicked", "Buy clicked"}));
    EXPECT_EQ(second, 2);
}

TEST_F(UiControlsTest, ListenersMayChangeTheListWhileItRuns) {
    Button& button = MakeButton("Buy");
    int once = 0;
    int late = 0;
    // Declared before the listener because the lambda captures it by reference; the id is assigned
    // when AddListener returns, well before the first click reads it.
    int onceId = 0;
    onceId = button.OnClick.AddListener([&] {
        // On the first click this listener counts, removes itself and adds another while the list
        // is being walked. On the second click it is gone and the added one runs, so once stays 1
        // and late becomes 1.
        ++once;
        button.OnClick.RemoveListener(onceId);
        button.OnClick.AddListener([&] { ++late; });
    });
    harness.Tap("Canvas/Buy");
    EXPECT_EQ(once, 1);
    EXPECT_EQ(late, 0);  // added during the click: hears the next one
    harness.Tap("Canvas/Buy");
    EXPECT_EQ(once, 1);
    EXPECT_EQ(late, 1);
}

// Three switches can block a click: the button's own flag, the flag of a CanvasGroup on a parent,
// and the component being disabled. Each is restored before the next is tried, so each tap tests
// one of them alone.
TEST_F(UiControlsTest, NonInteractableButtonsDoNotClick) {
    RectTransform& panel = Element("Panel", nullptr, {}, {600, 600});
    auto* group = panel.GetGameObject().AddComponent<CanvasGroup>();
    Button& button = MakeButton("Buy", &panel);

    button.Interactable = false;
    harness.Tap("Canvas/Panel/Buy");
    button.Interactable = true;
    group->Interactable = false;
    harness.Tap("Canvas/Panel/Buy");
    group->Interactable = true;
    button.SetEnabled(false);
    harness.Tap("Canvas/Panel/Buy");
    EXPECT_TRUE(Log().empty());

    // With all three switches back on the same tap works, which shows that the empty log above
    // came from the switches and not from a tap that missed.
    button.SetEnabled(true);
    harness.Tap("Canvas/Panel/Buy");
    EXPECT_EQ(Log(), (Names{"Buy clicked"}));
}

TEST_F(UiControlsTest, ButtonTintsWhilePressedAndDisabled) {
    Button& button = MakeButton("Buy");
    auto* image = button.GetGameObject().GetComponent<Image>();
    // A colour other than white keeps the base colour and the tint apart: with white, overwriting
    // Color would be harder to tell from multiplying by TintColor.
    image->Color = Color{1, 0.5f, 0.5f, 1};

    harness.PressAndHold("Canvas/Buy");
    EXPECT_EQ(image->TintColor, button.PressedColor);
    EXPECT_EQ(image->Color, (Color{1, 0.5f, 0.5f, 1}));  // the game's colour stays its own
    // The drawn colour is the product of both: base green 0.5 times the pressed tint's 0.78 gives
    // 0.39.
    EXPECT_NEAR(image->EffectiveColor().g, 0.5f * 0.78f, 1e-6f);
    harness.MovePointer(Screen({0, 400}));  // off the button: no longer pressed
    EXPECT_EQ(image->TintColor, button.NormalColor);
    harness.MovePointer(Screen({}));
    EXPECT_EQ(image->TintColor, button.PressedColor);
    harness.Release();
    EXPECT_EQ(image->TintColor, button.NormalColor);

    button.Interactable = false;
    // Interactable is a plain field, so the tint is compared only after a frame has passed.
    harness.Step();
    EXPECT_EQ(image->TintColor, button.DisabledColor);
    // The base alpha is 1, so the 0.5 comes from the disabled tint alone.
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.5f);
}

TEST_F(UiControlsTest, ScaleFeedbackGivesTheScaleBack) {
    Button& button = MakeButton("Buy");
    button.Transition = Selectable::TransitionMode::Scale;
    // Starting at 1.5 instead of 1 tells a button that restores the object's own scale from one
    // that resets it to 1. Pressed, the scale is 1.5 times PressedScale, not PressedScale itself.
    button.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    harness.PressAndHold("Canvas/Buy");
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 1.5f * button.PressedScale, 1e-6f);
    harness.Release();
    EXPECT_EQ(button.GetTransform().LocalScale(), (Vector3{1.5f, 1.5f, 1}));
    EXPECT_EQ(Log(), (Names{"Buy clicked"}));
}

TEST_F(UiControlsTest, ToggleFlipsAndShowsItsCheckmark) {
    Toggle& toggle = MakeToggle("Sound", {});
    auto* check = toggle.Checkmark.Get();
    // The checkmark's image is not switched off by MakeToggle; after a frame it must agree with
    // the toggle, which starts off.
    harness.Step();
    EXPECT_FALSE(check->Enabled());

    // The tap lands on the checkmark, which has no click handler of its own, and bubbles up to the
    // toggle.
    harness.Tap("Canvas/Sound/SoundCheck");
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check->Enabled());
    harness.Tap("Canvas/Sound");
    EXPECT_FALSE(toggle.IsOn());
    // Turns the toggle on silently. The state and the checkmark still change, but the log keeps
    // just the two entries from the taps.
    toggle.SetIsOnWithoutNotify(true);
    toggle.SetIsOn(true);  // no change: no notification
    EXPECT_EQ(Log(), (Names{"Sound on", "Sound off"}));
    EXPECT_TRUE(check->Enabled());
}

TEST_F(UiControlsTest, ToggleGroupKeepsOneOn) {
    // The group lives on an object outside the canvas: membership comes from SetGroup, not from
    // the hierarchy.
    auto* group = GameObject::Create("Tabs")->AddComponent<ToggleGroup>();
    Toggle& cars = MakeToggle("Cars", {-200, 0}, group);
    Toggle& items = MakeToggle("Items", {0, 0}, group);
    MakeToggle("Boosts", {200, 0}, group);
    harness.Step();  // the group's start turns the first toggle on
    EXPECT_TRUE(cars.IsOn());

    harness.Tap("Canvas/Items");
    harness.Tap("Canvas/Items");  // clicking the toggle that is on keeps it on
    // Cars comes on in the group's start. The first tap on Items turns the old toggle off before
    // the new one reports on, and the second tap adds nothing.
    EXPECT_EQ(Log(), (Names{"Cars on", "Cars off", "Items on"}));
    EXPECT_EQ(group->FirstActiveToggle(), &items);

    // With this set, a click on the toggle that is on turns it off, so the group may end with none
    // on.
    group->AllowSwitchOff = true;
    harness.Tap("Canvas/Items");
    EXPECT_FALSE(group->AnyTogglesOn());
}

// Builds a 400 px slider with the range 1 to 3, a stretched fill and a handle on a shorter track.
// Track turns a fraction into a screen point: 0.25 gives x = -180 + 90 = -90 from the centre.
// Fractions outside 0 to 1 lie beyond the ends.
class UiSliderTest : public UiControlsTest {
protected:
    void SetUp() override {
        UiControlsTest::SetUp();
        RectTransform& rect = Element("Speed", nullptr, {}, {400, 40});
        RectTransform& fill = Element("Fill", &rect);
        fill.Stretch();
        RectTransform& area = Element("HandleArea", &rect);
        // The 20 px inset on each side is half the handle's width, so the handle stays inside the
        // slider when its centre is at an end.
        area.Stretch(20, 0, 20, 0);  // the track: 360 px, centred
        RectTransform& handle = Element("Handle", &area, {}, {40, 40});
        slider = rect.GetGameObject().AddComponent<Slider>();
        slider->FillRect = &fill;
        slider->HandleRect = &handle;
        // Set before the listener is added, so a value moved by the new range does not appear in
        // values.
        slider->SetRange(1, 3);
        slider->OnValueChanged.AddListener([this](float v) { values.push_back(v); });
        harness.Step();
    }

    // The screen point at a fraction of the track.
    static Vector2 Track(float fraction) { return Screen({-180 + 360 * fraction, 0}); }

    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(UiSliderTest, ValuesAreClampedAndReportedOnChange) {
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    slider->SetValue(2.5f);
    slider->SetValue(2.5f);
    slider->SetValue(7);
    slider->SetValueWithoutNotify(1.5f);
    slider->SetRange(0, 10, true);  // re-clamped and rounded
    // 2.5 is reported once though set twice, 7 is clamped to 3, and 1.5 is silent. The new range
    // then rounds 1.5 to 2 and reports it, and 2 of 10 is the normalized 0.2.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 3, 2}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.2f);
}

TEST_F(UiSliderTest, PressAndDragSetTheValueWithoutThreshold) {
    harness.PressAndHoldScreen(Track(0.75f));
    // Three quarters of the range 1 to 3 is 1 + 0.75 * 2 = 2.5, set by the press itself before any
    // movement.
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    harness.MovePointer(Track(0.75f) + Vector2{3.6f, 0});  // below the drag threshold
    // 3.6 px of the 360 px track is 0.01 of the range, or 0.02 in value.
    EXPECT_NEAR(slider->Value(), 2.52f, 1e-4f);
    harness.MovePointer(Track(2));  // beyond the end
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    harness.Release();

    // The fill spans the value, the handle sits on it.
    slider->SetNormalizedValue(0.25f);
    // The fraction is written to the anchors at once; the screen position of the handle is
    // compared only after the layouts have been updated.
    EXPECT_EQ(slider->FillRect->AnchorMax(), (Vector2{0.25f, 1}));
    EXPECT_EQ(slider->HandleRect->AnchorMin().x, 0.25f);
    Canvas::UpdateAllLayouts();
    EXPECT_NEAR(slider->HandleRect->ScreenCenter().x, Track(0.25f).x, 1e-3f);
}

TEST_F(UiSliderTest, ReversedSliderAndFilledImage) {
    slider->FillDirection = Slider::Direction::RightToLeft;
    auto* fillImage = slider->FillRect->GetGameObject().GetComponent<Image>();
    // For a Filled image the slider reports its fraction through FillAmount, which is checked at
    // the end.
    fillImage->Type = Image::Type::Filled;
    harness.Tap("Canvas/Speed/HandleArea");  // the middle
    EXPECT_FLOAT_EQ(slider->Value(), 2);
    harness.TapScreen(Track(0.25f));
    // A point a quarter from the left is three quarters from the right: 1 + 0.75 * 2 = 2.5.
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);  // from the right
    EXPECT_FLOAT_EQ(fillImage->FillAmount, 0.75f);
}

// Builds a list of ten 100 px entries, 1000 px of content in a 400 px viewport, which leaves 600
// px to scroll. The layout group places the entries and the size fitter derives the content's
// height from them, so the numbers in the tests depend on both.
class UiScrollTest : public UiControlsTest {
protected:
    void SetUp() override {
        UiControlsTest::SetUp();
        RectTransform& rect = Element("List", nullptr, {}, {400, 400});
        RectTransform& viewport = Element("Viewport", &rect);
        viewport.Stretch();
        viewport.GetGameObject().AddComponent<RectMask2D>();
        GameObject* contentObject = GameObject::Create("Content", &viewport.GetTransform());
        content = contentObject->AddComponent<RectTransform>();
        // Anchored along the viewport's top edge with the pivot at the top, so the content grows
        // downwards and an anchored y of 0 shows its first entry.
        content->Place({0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0});
        auto* group = contentObject->AddComponent<VerticalLayoutGroup>();
        group->ChildControlWidth = true;
        group->ChildForceExpandWidth = true;
        contentObject->AddComponent<ContentSizeFitter>()->VerticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 10; ++i) {
            // The size replaces the 200 by 100 from MakeButton; the width may be 0 because the
            // group sets it.
            MakeButton("Entry" + std::to_string(i), content)
                .GetGameObject()
                .GetComponent<RectTransform>()
                ->SetSizeDelta({0, 100});
        }
        scroll = rect.GetGameObject().AddComponent<ScrollRect>();
        scroll->Content = content;
        scroll->Viewport = &viewport;
        harness.Step();
        Canvas::UpdateAllLayouts();  // the window's front end does this before drawing
    }

    // How far the content has moved up: 0 at the top, 600 at the bottom, negative when pulled
    // beyond the top.
    float Offset() { return content->AnchoredPosition().y; }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(UiScrollTest, DragScrollsWithinTheContent) {
    // Without inertia the list stays where the finger left it, so the offsets can be compared
    // exactly.
    scroll->Inertia = false;
    EXPECT_FLOAT_EQ(content->Size().y, 1000);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);  // the top is shown

    harness.DragScreen(Screen({}), Screen({0, 300}), {.Steps = 4});
    EXPECT_NEAR(Offset(), 300, 1e-3f);
    // The normalized position counts from the bottom: 1 - 300 / 600 = 0.5.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-5f);
    harness.DragScreen(Screen({}), Screen({0, 800}), {.Steps = 4});
    EXPECT_NEAR(Offset(), 600, 1e-3f);  // the bottom of the content, no further
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-5f);
    harness.DragScreen(Screen({}), Screen({0, -2000}), {.Steps = 4});
    EXPECT_NEAR(Offset(), 0, 1e-3f);

    scroll->SetVerticalNormalizedPosition(0.25f);
    // 0.25 from the bottom is 0.75 of the 600 px from the top.
    EXPECT_NEAR(Offset(), 450, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);  // no horizontal range
    EXPECT_TRUE(Log().empty());  // dragging across the entries clicked none of them
}

TEST_F(UiScrollTest, EntriesOutsideTheViewportCannotBeTapped) {
    scroll->Inertia = false;
    // The viewport shows the first 400 px, entries 0 to 3. Entry5 starts at 500 px, so the tap
    // hits nothing and returns null. After the 400 px drag below it lies 100 px under the
    // viewport's top edge.
    EXPECT_EQ(harness.Tap("Canvas/List/Viewport/Content/Entry5"), nullptr);
    EXPECT_EQ(harness.Tap("Canvas/List/Viewport/Content/Entry1")->Name, "Entry1");
    harness.DragScreen(Screen({}), Screen({0, 400}));
    harness.Tap("Canvas/List/Viewport/Content/Entry5");
    EXPECT_EQ(Log(), (Names{"Entry1 clicked", "Entry5 clicked"}));
}

TEST_F(UiScrollTest, ReleasedListGlidesOnUntilItsEdgeAndAPressStopsIt) {
    harness.DragScreen(Screen({}), Screen({0, 150}), {.Steps = 3});
    const float released = Offset();
    ASSERT_GT(scroll->Velocity().y, 0);
    harness.Step(3);
    EXPECT_GT(Offset(), released);

    // The press alone must stop the glide; the offset is read after it and must hold for as long
    // as the finger is down.
    harness.PressAndHoldScreen(Screen({}));
    const float held = Offset();
    harness.Step(5);
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
    EXPECT_FLOAT_EQ(Offset(), held);
    harness.Release();

    // A hard fling ends exactly at the bottom edge; slow motion does not slow the list.
    Time::SetTimeScale(0.01f);
    // At a scale of 0.01 a glide on scaled time would cover 0.03 s in the 3 s run and stop short
    // of the edge.
    harness.DragScreen(Screen({}), Screen({0, 300}), {.Steps = 2});
    harness.RunFor(3);
    EXPECT_NEAR(Offset(), 600, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
    // The scale is static state on Time, so it is put back for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(UiScrollTest, ElasticListStretchesAndSpringsBack) {
    scroll->Movement = ScrollRect::MovementType::Elastic;
    // The spring back must work without inertia, which is a separate setting.
    scroll->Inertia = false;
    int reports = 0;
    scroll->OnValueChanged.AddListener([&](Vector2) { ++reports; });

    harness.PressAndHoldScreen(Screen({}));
    harness.MovePointer(Screen({0, -100}));
    harness.MovePointer(Screen({0, -200}));
    // Pulled 200 px beyond the top, the list follows less and less.
    EXPECT_LT(Offset(), -50);
    EXPECT_GT(Offset(), -100);
    harness.Release();
    harness.RunFor(1);
    EXPECT_NEAR(Offset(), 0, 0.02f);
    // One report for each of the two pointer moves would give 2; going past that takes reports
    // from the way back too.
    EXPECT_GT(reports, 2);
}

TEST_F(UiControlsTest, HorizontalListScrollsByNormalizedPosition) {
    RectTransform& rect = Element("Row", nullptr, {}, {400, 200});
    rect.GetGameObject().AddComponent<RectMask2D>();
    GameObject* contentObject = GameObject::Create("Content", &rect.GetTransform());
    auto* content = contentObject->AddComponent<RectTransform>();
    content->Place({0, 0}, {0, 1}, {0, 0.5f}, {}, {0, 0});  // grows to the right from the left edge
    auto* group = contentObject->AddComponent<HorizontalLayoutGroup>();
    // The spacing counts between entries only, so six entries have five gaps.
    group->Spacing = 20;
    contentObject->AddComponent<ContentSizeFitter>()->HorizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 6; ++i) {
        Element("Drone" + std::to_string(i), content, {}, {180, 180});
    }
    auto* scroll = rect.GetGameObject().AddComponent<ScrollRect>();
    scroll->Content = content;
    scroll->Horizontal = true;
    scroll->Vertical = false;
    scroll->Inertia = false;
    harness.Step();

    // 6 x 180 + 5 x 20 = 1180 px of content in a 400 px view: 780 px to scroll.
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0, 1e-5f);
    scroll->SetHorizontalNormalizedPosition(1);
    // Horizontally 0 is the left end, unlike the vertical axis, where 1 is the top. Position 1
    // moves the content left by the full 780 px, and dragging 390 px to the right then gives back
    // half.
    EXPECT_NEAR(content->AnchoredPosition().x, -780, 1e-3f);
    harness.DragScreen(Screen({}), Screen({390, 0}));
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
}

TEST_F(UiScrollTest, SliderInsideAListTakesTheDrag) {
    scroll->Inertia = false;
    RectTransform& entry =
        *content->GetTransform().GetChild(0)->GetGameObject().GetComponent<RectTransform>();
    auto* slider = entry.GetGameObject().AddComponent<Slider>();
    // The entry already has a Button from MakeButton; with it disabled, the slider is the one
    // control on this object that answers the press.
    slider->GetGameObject().GetComponent<Button>()->SetEnabled(false);
    // A vertical drag would scroll the list, but the slider is the nearer drag handler and takes
    // it. The finger stays at the entry's horizontal centre, so the value is 0.5.
    harness.DragScreen(entry.ScreenCenter(), entry.ScreenCenter() + Vector2{0, 300});
    EXPECT_FLOAT_EQ(Offset(), 0);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

}  // namespace
