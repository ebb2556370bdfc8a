// Delivery of pointer events: down/up/click, the drag threshold, drags that go to the
// pressed object's nearest drag handler, bubbling, drops, enter/exit, samples of one
// frame in order, and presses whose objects change under them.

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace {

using namespace tw;
using uitest::ClickRecorder;
using uitest::DragRecorder;
using uitest::DropRecorder;
using uitest::HoverRecorder;
using uitest::Log;
using uitest::UiSceneTest;
using Names = std::vector<std::string>;

// Checks which object receives each pointer event and in what order, by comparing the entries that
// recorder components add to the shared Log(). Fingers are mostly simulated through the harness,
// which steps frames itself; Push instead queues a raw sample on Input, to be handled at the next
// harness.Step(), so that several samples can fall into one frame. Follower and PassOn are small
// handlers that act on the events they receive instead of recording them. Tests with two phases
// clear the log between them.
void Push(PointerSample::Kind kind, Vector2 screen) {
    Input::Push({kind, screen});
}

TEST_F(UiSceneTest, TapClicksTheNearestClickHandler) {
    RectTransform& button = Element("Button", nullptr, {}, {200, 100});
    button.GetGameObject().AddComponent<ClickRecorder>();
    Element("Icon", &button, {}, {50, 50});  // no handler: the event bubbles up

    // Tap returns the object that was hit, while the log names the object whose handler took the
    // event, so the two differ here.
    EXPECT_EQ(harness.Tap("Canvas/Button/Icon")->Name, "Icon");
    EXPECT_EQ(Log(), (Names{"Button:down", "Button:up", "Button:click"}));
}

TEST_F(UiSceneTest, ReleaseElsewhereSendsUpButNoClick) {
    RectTransform& button = Element("Button", nullptr, {}, {200, 100});
    button.GetGameObject().AddComponent<ClickRecorder>();
    Element("Other", nullptr, {0, 300}, {200, 100}).GetGameObject().AddComponent<ClickRecorder>();

    harness.PressAndHoldScreen(Screen({}));
    harness.MovePointer(Screen({0, 300}));
    harness.Release();
    // The up goes to the pressed object wherever the finger is. Other gets nothing, as it was
    // never pressed, and Button gets no click, as the release was not over it.
    EXPECT_EQ(Log(), (Names{"Button:down", "Button:up"}));
    // Sliding off and back on before the release still clicks: there is no drag
    // handler here to take the movement.
    Log().clear();
    harness.PressAndHoldScreen(Screen({}));
    harness.MovePointer(Screen({0, 300}));
    harness.MovePointer(Screen({10, 0}));
    harness.Release();
    EXPECT_EQ(Log(), (Names{"Button:down", "Button:up", "Button:click"}));
}

TEST_F(UiSceneTest, DownAndUpInOneFrameStillClick) {
    Element("Button", nullptr, {}, {200, 100}).GetGameObject().AddComponent<ClickRecorder>();
    Element("Second", nullptr, {0, 300}, {200, 100}).GetGameObject().AddComponent<ClickRecorder>();

    // Four samples wait for one Step. Handling only the last state of the frame would lose both
    // clicks; they must be played in order, each release finishing its press before the next
    // begins.
    Push(PointerSample::Kind::Down, Screen({}));
    Push(PointerSample::Kind::Up, Screen({}));
    Push(PointerSample::Kind::Down, Screen({0, 300}));
    Push(PointerSample::Kind::Up, Screen({0, 300}));
    harness.Step();
    EXPECT_EQ(Log(), (Names{"Button:down", "Button:up", "Button:click", "Second:down", "Second:up",
                            "Second:click"}));
    EXPECT_FALSE(EventSystem::Current().IsPointerDown());
}

TEST_F(UiSceneTest, MovementBelowTheThresholdIsStillAClick) {
    RectTransform& piece = Element("Piece", nullptr, {}, {300, 300});
    piece.GetGameObject().AddComponent<ClickRecorder>();
    auto* drag = piece.GetGameObject().AddComponent<DragRecorder>();
    const float threshold = EventSystem::Current().DragThresholdPixels();
    EXPECT_FLOAT_EQ(threshold, 10);

    // At 9.5 px the press stays a click: the drag handler hears of a potential drag but never of a
    // beginning.
    harness.DragScreen(Screen({}), Screen({threshold - 0.5f, 0}), {.Steps = 3});
    EXPECT_EQ(Log(), (Names{"Piece:down", "Piece:potential", "Piece:up", "Piece:click"}));
    EXPECT_EQ(drag->Drags, 0);

    Log().clear();
    harness.DragScreen(Screen({}), Screen({threshold, 0}), {.Steps = 3});
    // Exactly 10 px already starts a drag, so the threshold is inclusive. One object handles both
    // press and drag here, so its up waits for the release and comes just before the end; the
    // click is dropped.
    EXPECT_EQ(Log(), (Names{"Piece:down", "Piece:potential", "Piece:begin", "Piece:up", "Piece:end"}));
}

TEST_F(UiSceneTest, DragThresholdScalesWithTheScreen) {
    harness.FrontEnd().SetScreenSize({1440, 2560});
    // The 10 px hold for a screen 1080 px wide and grow with the width: 1440 gives about 13.3 and
    // 540 gives 5.
    EXPECT_FLOAT_EQ(EventSystem::Current().DragThresholdPixels(), 10 * 1440 / 1080.0f);
    harness.FrontEnd().SetScreenSize({540, 960});
    EXPECT_FLOAT_EQ(EventSystem::Current().DragThresholdPixels(), 5);
}

TEST_F(UiSceneTest, DragGoesToThePressedObjectsDragHandler) {
    // The board (a drag handler) holds a piece without one; the piece is dragged over
    // a bin that has its own drag handler and a drop handler.
    RectTransform& board = Element("Board", nullptr, {}, {800, 800});
    auto* boardDrag = board.GetGameObject().AddComponent<DragRecorder>();
    RectTransform& piece = Element("Piece", &board, {-200, 0}, {100, 100});
    piece.GetGameObject().AddComponent<ClickRecorder>();
    RectTransform& bin = Element("Bin", &board, {200, 0}, {100, 100});
    auto* binDrag = bin.GetGameObject().AddComponent<DragRecorder>();
    bin.GetGameObject().AddComponent<DropRecorder>();

    // The way is 400 px in 5 steps of 80, so the first step already passes the threshold and each
    // step counts as one drag.
    harness.Drag("Canvas/Board/Piece", "Canvas/Board/Bin", {.Steps = 5});

    // The piece's up comes when the drag starts; no click follows the drag.
    EXPECT_EQ(Log(), (Names{"Piece:down", "Board:potential", "Board:begin", "Piece:up", "Bin:drop from Board",
                            "Board:end"}));
    // The drag handler is chosen at the press and kept, so passing over the bin's own handler
    // changes nothing; the bin takes part only as the drop target.
    EXPECT_EQ(binDrag->Drags, 0);
    // The drag deltas add up to the whole way, the part below the threshold included.
    EXPECT_EQ(boardDrag->Drags, 5);
    EXPECT_NEAR(boardDrag->DragSum.x, 400, 1e-3f);
    EXPECT_NEAR(boardDrag->DragSum.y, 0, 1e-3f);
}

// Moves its object with the finger, as a car piece does, and stops catching presses
// while dragged so that the drop sees what lies under it.
class Follower : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // The name of the object under the finger when the drag ended, or empty when there was none.
    std::string DroppedOn;

    void OnBeginDrag(PointerEventData&) override {
        // Otherwise the raycast at the end of the drag could find the dragged object itself, which
        // is always under the finger.
        GetGameObject().GetComponent<Image>()->RaycastTarget = false;
    }
    void OnDrag(PointerEventData& data) override {
        const auto* rect = GetGameObject().GetComponent<RectTransform>();
        // Delta is in screen pixels and the local position in canvas units: at a scale factor of
        // 1.25, a move of 50 px is 40 units. Without the division the object would drift away from
        // the finger.
        const float scale = FindCanvas(*rect)->ScaleFactor();
        GetTransform().SetLocalPosition(GetTransform().LocalPosition() + Vector3(data.Delta / scale));
    }
    void OnEndDrag(PointerEventData& data) override {
        // Must run before RaycastTarget is switched on again below, or the object could hit
        // itself.
        const RaycastResult under = EventSystem::Current().Raycast(data.Position);
        DroppedOn = under.IsValid() ? under.GameObject->Name : "";
        GetGameObject().GetComponent<Image>()->RaycastTarget = true;
    }
};

TEST_F(UiSceneTest, DraggedObjectFollowsTheFingerOnAnyScreen) {
    harness.FrontEnd().SetScreenSize({1200, 1920});
    canvas->MatchWidthOrHeight = 0;
    Element("Place", nullptr, {300, 200}, {150, 150});
    RectTransform& car = Element("Car", nullptr, {-300, -200}, {100, 100});
    auto* follower = car.GetGameObject().AddComponent<Follower>();

    harness.Drag("Canvas/Car", "Canvas/Place", {.Steps = 7});
    // The car travels 600 by 400 units as a sum of 7 scaled deltas, so the tolerance leaves room
    // for rounding.
    EXPECT_NEAR(car.AnchoredPosition().x, 300, 1e-2f);
    EXPECT_NEAR(car.AnchoredPosition().y, 200, 1e-2f);
    EXPECT_EQ(follower->DroppedOn, "Place");
}

TEST_F(UiSceneTest, EnterAndExitFollowTheHeldFinger) {
    RectTransform& panel = Element("Panel", nullptr, {}, {600, 600});
    panel.GetGameObject().AddComponent<HoverRecorder>();
    Element("A", &panel, {-150, 0}, {100, 100}).GetGameObject().AddComponent<HoverRecorder>();
    Element("B", &panel, {150, 0}, {100, 100}).GetGameObject().AddComponent<HoverRecorder>();

    harness.MovePointer(Screen({-150, 0}));  // no finger down: no hover
    EXPECT_TRUE(Log().empty());
    harness.PressAndHoldScreen(Screen({-150, 0}));
    harness.MovePointer(Screen({150, 0}));
    harness.MovePointer(Screen({500, 0}));
    harness.PressAndHoldScreen(Screen({150, 0}));  // a second down of the held finger moves it
    harness.Release();
    // Enter runs from the inner object outwards. Moving from A to B leaves Panel alone, because it
    // is a parent of both. At x = 500 the finger is outside the 600 px panel, so both exit, and
    // the release at the end clears the hover again.
    EXPECT_EQ(Log(), (Names{"A:enter", "Panel:enter", "A:exit", "B:enter", "B:exit", "Panel:exit", "B:enter",
                            "Panel:enter", "B:exit", "Panel:exit"}));
}

TEST_F(UiSceneTest, NothingHappensWithoutSamplesOrPress) {
    Element("Button", nullptr, {}, {200, 100}).GetGameObject().AddComponent<ClickRecorder>();
    harness.Step(3);
    Push(PointerSample::Kind::Up, Screen({}));  // a release without a press
    harness.Step();
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(EventSystem::Current().CurrentPointer(), nullptr);
}

TEST_F(UiSceneTest, PressStateIsVisibleDuringThePress) {
    RectTransform& board = Element("Board", nullptr, {}, {800, 800});
    board.GetGameObject().AddComponent<DragRecorder>();
    harness.PressAndHoldScreen(Screen({}));
    const EventSystem& events = EventSystem::Current();
    // An ASSERT, because the lines below dereference the pointer.
    ASSERT_NE(events.CurrentPointer(), nullptr);
    EXPECT_TRUE(events.IsPointerOverUi());
    // The drag handler is known from the press on, before any movement has made it a drag.
    EXPECT_EQ(events.CurrentPointer()->PointerDrag.Get(), &board.GetGameObject());
    EXPECT_FALSE(events.IsDragging());
    harness.MovePointer(Screen({0, 50}));
    EXPECT_TRUE(events.IsDragging());
    // The press position stays where the finger went down, though the pointer has moved 50 px.
    EXPECT_EQ(events.CurrentPointer()->PressPosition, Screen({}));
    harness.Release();
    EXPECT_FALSE(events.IsDragging());
}

TEST_F(UiSceneTest, DeactivatedOrDestroyedHandlersAreSkipped) {
    RectTransform& board = Element("Board", nullptr, {}, {800, 800});
    board.GetGameObject().AddComponent<ClickRecorder>();
    auto* drag = board.GetGameObject().AddComponent<DragRecorder>();

    harness.PressAndHoldScreen(Screen({}));
    // Deactivated in mid-press, the board gets no begin, up, click or end: the log stops at what
    // the press itself sent.
    board.GetGameObject().SetActive(false);
    harness.MovePointer(Screen({0, 100}));
    harness.Release();
    EXPECT_EQ(Log(), (Names{"Board:down", "Board:potential"}));
    EXPECT_EQ(drag->Drags, 0);

    Log().clear();
    board.GetGameObject().SetActive(true);
    harness.PressAndHoldScreen(Screen({}));
    // The same with the object gone for good. The board reference must not be used after this,
    // which is why the rest works on screen points and the log.
    Object::Destroy(&board.GetGameObject());
    harness.MovePointer(Screen({0, 100}));
    harness.Release();
    EXPECT_EQ(Log(), (Names{"Board:down", "Board:potential"}));
}

TEST_F(UiSceneTest, DisablingInputCancelsThePress) {
    RectTransform& board = Element("Board", nullptr, {}, {800, 800});
    board.GetGameObject().AddComponent<ClickRecorder>();
    board.GetGameObject().AddComponent<DragRecorder>();
    harness.PressAndHoldScreen(Screen({}));
    harness.MovePointer(Screen({0, 100}));
    // Turning input off during a drag ends it: the board gets its up and end but no click. The
    // release made while input is off adds nothing.
    EventSystem::Current().InputEnabled = false;
    harness.Step();
    harness.Release();
    EventSystem::Current().InputEnabled = true;
    // A full click sequence after input is back shows that nothing of the cancelled press was left
    // over.
    harness.Tap("Canvas/Board");
    EXPECT_EQ(Log(), (Names{"Board:down", "Board:potential", "Board:begin", "Board:up", "Board:end",
                            "Board:down", "Board:potential", "Board:up", "Board:click"}));
}

// Hands the click it catches on to another object, as a tutorial overlay does.
class PassOn : public Component, public IPointerClickHandler {
public:
    // A weak reference: the overlay points at its target without owning it.
    WeakRef<GameObject> Target;
    void OnPointerClick(PointerEventData& data) override {
        // Calls the handler on the target directly, without a raycast, so it does not matter where
        // the target is or what covers it.
        ExecuteEvents::Execute(Target.Get(), data, &IPointerClickHandler::OnPointerClick);
    }
};

TEST_F(UiSceneTest, AnOverlayCanPassItsClickOn) {
    RectTransform& button = Element("Button", nullptr, {}, {200, 100});
    button.GetGameObject().AddComponent<ClickRecorder>();
    Element("Elsewhere", nullptr, {0, 400}, {200, 100}).GetGameObject().AddComponent<ClickRecorder>();
    // Created last and stretched over the canvas, so it lies in front of both buttons.
    RectTransform& overlay = Element("Overlay");
    overlay.Stretch();
    // A fully transparent image still catches presses, so the overlay blocks what is below it
    // without being seen.
    overlay.GetGameObject().GetComponent<Image>()->Color = Color::Clear();
    overlay.GetGameObject().AddComponent<PassOn>()->Target = &button.GetGameObject();

    EXPECT_EQ(harness.Tap("Canvas/Elsewhere")->Name, "Overlay");
    // Only the click is handed on, so Button logs no down or up, and Elsewhere, at which the tap
    // was aimed, hears nothing.
    EXPECT_EQ(Log(), (Names{"Button:click"}));
}

}  // namespace
