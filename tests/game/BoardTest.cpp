// The merge board through the main scene as a player meets it: the places with their
// looks, prices and sale order, the VIP grant; the car pieces with boxes, the drag
// highlight, every drop rule (with the tutorial's two special actions), merges and
// level unlocks, scrapping, the show stand; laps, the floating label and the
// earning-speed display.

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/CarModelController.h"
#include "game/board/EarningManager.h"
#include "game/board/NewUnlockPanel.h"
#include "game/data/MathUtils.h"
#include "game/data/Texts.h"
#include "game/meta/GuidePanel.h"
#include "game/player/GameDataManager.h"

using namespace game;
using board_test::MainRun;
using board_test::RunOptions;
using board_test::SetBoard;

namespace {

// Each test runs the main scene on its own temporary folder. Runs started within one test share
// that folder, so a second Start sees what the first one stored; that is how a restart is played.
class BoardTest : public testing::Test {
protected:
    std::unique_ptr<MainRun> Start(std::function<void()> prepare = {}) {
        RunOptions options;
        // The callback travels in the options, not called here, so MainRun decides when the board,
        // coins and levels it sets are applied.
        options.Prepare = std::move(prepare);
        return std::make_unique<MainRun>(folder.Path(), options);
    }

    player_test::TempFolder folder;
};

bool IsShown(tw::Component* component) {
    // A null component counts as not shown. The hierarchy check also covers parents, so an element
    // that is active itself under a hidden parent is not shown either.
    return component && component->GetGameObject().ActiveInHierarchy();
}

bool IsHighlighted(MainRun& run, int id) {
    return IsShown(run.Place(id).ImgCanMerge);
}

// ---------------------------------------------------------------- places

TEST_F(BoardTest, ANewPlayerSeesOwnedPlacesThenOnePlaceForSaleThenLockedAndVIPPlaces) {
    auto run = Start();
    using Look = ParkingPlace::Look;
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(run->Place(id).CurrentLook(), Look::Owned) << id;
        EXPECT_FALSE(IsShown(run->Place(id).BtnBuy)) << id;
    }
    EXPECT_EQ(run->Place(4).CurrentLook(), Look::ForSale);
    EXPECT_TRUE(IsShown(run->Place(4).TextCost));
    EXPECT_EQ(run->Place(4).TextCost->GetText(), "5K");
    for (int id = 5; id < 10; ++id) {
        EXPECT_EQ(run->Place(id).CurrentLook(), Look::Locked) << id;
    }
    EXPECT_EQ(run->Place(10).CurrentLook(), Look::VIP);
    EXPECT_TRUE(IsShown(run->Place(10).BtnBuy));
    EXPECT_FALSE(IsShown(run->Place(10).TextCost));
    // The new player's first car stands on the first place.
    ASSERT_NE(run->Piece(0), nullptr);
    EXPECT_EQ(run->Piece(0)->Info.Level, 1);
}

TEST_F(BoardTest, PlacesSellInIdOrderForExactlyTheirPriceAndThePriceTurnsWhiteWhenAffordable) {
    // One coin below the price of 5000, shown as "5K", so the same place can be tested on both
    // sides of the limit.
    auto run = Start([] { UserData::CurrentCoin = 4999; });
    ParkingPlace& place = run->Place(4);
    const tw::Color red = place.TextCost->Color;
    // Red is tested loosely, by a high red and a low green part, so a change of shade does not
    // break the test. The affordable colour is compared exactly.
    EXPECT_GT(red.r, 0.9f);
    EXPECT_LT(red.g, 0.5f);

    run->H().Tap(MainRun::PlacePath(4) + "/BtnBuy");  // one coin short
    EXPECT_FALSE(UserData::ParkingPlaceInfoDic[4].Owned);
    EXPECT_EQ(UserData::CurrentCoin, 4999);
    // The refused purchase still makes the button's click sound; coins and ownership are what must
    // not change.
    EXPECT_EQ(run->TakeSounds().back(), Texts::SoundPath_BtnClick);

    // The coin goes through AddCoin instead of straight into UserData. The colour is checked right
    // after it with no frame stepped, so the price label must react to the coin change itself.
    GameDataManager::AddCoin(1);
    EXPECT_EQ(place.TextCost->Color, (tw::Color{1, 1, 1, 1}));

    run->H().Tap(MainRun::PlacePath(4) + "/BtnBuy");
    EXPECT_TRUE(UserData::ParkingPlaceInfoDic[4].Owned);
    EXPECT_EQ(UserData::CurrentCoin, 0);
    EXPECT_EQ(place.CurrentLook(), ParkingPlace::Look::Owned);
    EXPECT_FALSE(IsShown(place.BtnBuy));
    EXPECT_TRUE(place.IsEmpty());
    EXPECT_TRUE(place.UnlockEffect->ActiveSelf());
    // The next place is offered at once; the one after stays locked.
    EXPECT_EQ(run->Place(5).CurrentLook(), ParkingPlace::Look::ForSale);
    EXPECT_EQ(run->Place(5).TextCost->GetText(), "50K");
    EXPECT_EQ(run->Place(6).CurrentLook(), ParkingPlace::Look::Locked);
}

TEST_F(BoardTest, AVIPPlaceOpensTheVIPPanelAndJoinsTheOwnedBlockWhenGranted) {
    // With far more coins than any price here, the tap still opens the panel and grants nothing: a
    // VIP place is not sold for coins.
    auto run = Start([] { UserData::CurrentCoin = 1e12; });
    board_test::EventCounter vipPanel(Texts::EventShowVIPPanel);
    run->H().Tap(MainRun::PlacePath(10) + "/BtnBuy");
    EXPECT_EQ(vipPanel.Count(), 1);
    EXPECT_FALSE(UserData::ParkingPlaceInfoDic[10].Owned);

    // The purchase is played by sending its event with 10. Place 10 becomes owned, and place 11
    // keeps its VIP look, so the grant covers this one place and not all VIP places.
    Events::Send(Texts::EventOnBoughtVIP, 10);
    EXPECT_TRUE(UserData::ParkingPlaceInfoDic[10].Owned);
    EXPECT_EQ(run->Place(10).CurrentLook(), ParkingPlace::Look::Owned);
    EXPECT_FALSE(IsShown(run->Place(10).BtnBuy));
    // Directly behind the four owned places, ahead of place 4 which is for sale.
    EXPECT_EQ(run->Place(10).GetTransform().GetSiblingIndex(), 4);
    EXPECT_EQ(run->Place(4).GetTransform().GetSiblingIndex(), 5);
    EXPECT_EQ(run->Place(11).CurrentLook(), ParkingPlace::Look::VIP);
    // Laid out in that order: place 10 now stands in the fifth cell.
    run->H().Step();
    const Vector3 cell5 = run->Place(10).GetTransform().Position();
    const Vector3 first = run->Place(0).GetTransform().Position();
    // Sibling index 4 has the same x as the first place and lies lower, so it starts the second
    // row after a row of four.
    EXPECT_NEAR(cell5.x, first.x, 0.01f);
    EXPECT_LT(cell5.y, first.y - 2.0f);
}

TEST_F(BoardTest, ABoxThatWasNotOpenedComesBackAsAnOpenCarAfterARestart) {
    {
        auto run = Start([] { SetBoard({{0, 1}}); });
        run->Controller().CreateNewPlane(3, &run->Place(2), "BoxDown", true, Texts::BoxAUTOPath);
        ASSERT_TRUE(run->Piece(2)->IsBoxing);
        // The car inside a box is already stored under its real level. A restart brings back that
        // level but not the box, so a quit cannot lose the car.
        EXPECT_EQ(UserData::ParkingPlaceInfoDic[2].PlaneLevel, 3);
        // The first run must quit and be destroyed before the next one starts on the same folder.
        run->Quit();
    }
    auto again = Start();
    ASSERT_NE(again->Piece(2), nullptr);
    EXPECT_EQ(again->Piece(2)->Info.Level, 3);
    EXPECT_FALSE(again->Piece(2)->IsBoxing);
}

TEST_F(BoardTest, BoardQueries) {
    // The four places a new player owns are all taken. Those from 4 on hold no car either, but
    // they are not owned and so do not count as empty.
    auto run = Start([] { SetBoard({{0, 1}, {1, 1}, {2, 1}, {3, 1}}); });
    ParkingManager& board = run->Board();
    EXPECT_EQ(board.GetEmptyPlace(), nullptr);
    EXPECT_EQ(board.GetRandomEmptyPlace(), nullptr);
    EXPECT_TRUE(board.LastRandomCandidates().empty());
    EXPECT_EQ(board.GetEmptyPlaceCount(), 0);

    // With a single place freed, the random choice has one candidate left and its result can be
    // compared exactly.
    run->Place(2).ClearPlane(true);
    EXPECT_EQ(board.GetEmptyPlace(), &run->Place(2));
    EXPECT_EQ(board.GetRandomEmptyPlace(), &run->Place(2));
    EXPECT_EQ(board.GetEmptyPlaceCount(), 1);

    // The place under a drop: within 0.6 scene units of its centre.
    const Vector3 centre = run->Place(1).GetTransform().Position();
    // 0.55 and 0.59 are inside the limit of 0.6, 0.61 is outside. The second point is also 5 away
    // in depth and still found, so depth does not count.
    EXPECT_EQ(board.GetNearestPlace(centre + Vector3{0.55f, 0, 0}), &run->Place(1));
    EXPECT_EQ(board.GetNearestPlace(centre + Vector3{0, -0.59f, 5}), &run->Place(1));
    EXPECT_EQ(board.GetNearestPlace(centre + Vector3{0.61f, 0, 0}), nullptr);
}

// ---------------------------------------------------------------- pieces

TEST_F(BoardTest, WhileAPieceIsDraggedEveryOtherPlaceOfItsLevelLightsUpBoxedOnesToo) {
    auto run = Start([] { SetBoard({{0, 3}, {1, 3}, {2, 2}}); });
    // Place 3 gets a boxed car of the dragged level. It must light up like the open one on place
    // 1, although a box cannot be merged yet, while the level-2 car on place 2 stays dark.
    run->Controller().CreateNewPlane(3, &run->Place(3), {}, true, Texts::BoxAUTOPath);
    run->H().PressAndHold(MainRun::PiecePath(0));
    run->H().MovePointer(run->H().ScreenCenterOf(MainRun::PiecePath(0)) + Vector2{0, 120}, 2);
    ASSERT_TRUE(run->Piece(0)->IsDragging());
    // The dragged car's own place has the right level too but is left out, since it is where the
    // piece came from.
    EXPECT_FALSE(IsHighlighted(*run, 0));
    EXPECT_TRUE(IsHighlighted(*run, 1));
    EXPECT_FALSE(IsHighlighted(*run, 2));
    EXPECT_TRUE(IsHighlighted(*run, 3));
    // Carried in front of every place.
    EXPECT_EQ(run->Piece(0)->GetTransform().Parent(), run->Board().DragLayer);
    run->H().Release();
    for (int id = 0; id < 4; ++id) {
        EXPECT_FALSE(IsHighlighted(*run, id)) << id;
    }
}

TEST_F(BoardTest, TheDraggedPieceFollowsTheFingerInCanvasUnitsOnAnyScreen) {
    RunOptions options;
    options.Screen = {540, 960};
    options.Prepare = [] { SetBoard({{0, 2}}); };
    MainRun run(folder.Path(), options);
    const Vector2 start = run.H().ScreenCenterOf(MainRun::PiecePath(0));
    run.H().PressAndHoldScreen(start);
    // The first of two moves. The result is measured from the place, not from where the drag was
    // recognised, so any distance lost while the drag starts would show as a shortfall.
    run.H().MovePointer(start + Vector2{50, -30});
    run.H().MovePointer(start + Vector2{100, -60});
    // Half-size screen: 100 screen pixels are 200 canvas pixels, 2 scene units.
    const Vector3 moved = run.Piece(0)->GetTransform().Position() - run.Place(0).GetTransform().Position();
    EXPECT_NEAR(moved.x, 2.0f, 0.02f);
    EXPECT_NEAR(moved.y, -1.2f, 0.02f);
    run.H().Release();
}

// Describe uses these values as indexes into its list of names, so a new target has to be added at
// the same position in both.
enum class Target { EmptyPlace, SameLevel, OtherLevel, RecycleBin, ShowStand };

struct DropCase {
    GuideSpecialAction Action;
    Target Drop;
    // "back" and "show" both leave the car on its old place; they differ in whether
    // ShowingCarLevel changes.
    const char* Expected;  // "move", "merge", "swap", "scrap", "show", "back"
};

std::string Describe(const DropCase& c) {
    static const char* targets[] = {"empty place", "same level", "other level", "recycle bin", "show stand"};
    return std::string("action ") + std::to_string(int(c.Action)) + ", drop on " + targets[int(c.Drop)];
}

TEST_F(BoardTest, EveryDropRuleWithAndWithoutTheTutorialsSpecialActions) {
    using A = GuideSpecialAction;
    // All fifteen pairs of three actions and five targets. With MustMerge only the drop on the
    // same level works, with MustFly only the show stand; everything else then sends the car back,
    // including drops that are allowed otherwise.
    const DropCase cases[] = {
        {A::None, Target::EmptyPlace, "move"},      {A::None, Target::SameLevel, "merge"},
        {A::None, Target::OtherLevel, "swap"},      {A::None, Target::RecycleBin, "scrap"},
        {A::None, Target::ShowStand, "show"},       {A::MustMerge, Target::EmptyPlace, "back"},
        {A::MustMerge, Target::SameLevel, "merge"}, {A::MustMerge, Target::OtherLevel, "back"},
        {A::MustMerge, Target::RecycleBin, "back"}, {A::MustMerge, Target::ShowStand, "back"},
        {A::MustFly, Target::EmptyPlace, "back"},   {A::MustFly, Target::SameLevel, "back"},
        {A::MustFly, Target::OtherLevel, "back"},   {A::MustFly, Target::RecycleBin, "back"},
        {A::MustFly, Target::ShowStand, "show"},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(Describe(c));
        // Each case gets its own folder, or it would start from the board the case before it
        // stored.
        player_test::TempFolder caseFolder;
        RunOptions options;
        options.Prepare = [] {
            // Car 0 can merge with 1 or swap with 2, and place 3 is free. Level 5 counts as
            // unlocked, so the merge to 3 is nothing new, and the shown level 1 differs from the
            // dragged 2, so a change on the stand is visible.
            SetBoard({{0, 2}, {1, 2}, {2, 3}});
            UserData::UnlockedPlaneLevel = 5;
            UserData::ShowingCarLevel = 1;
        };
        MainRun run(caseFolder.Path(), options);
        GuideManager::Instance().CurrentSpecialAction = c.Action;
        const std::string to = c.Drop == Target::EmptyPlace   ? MainRun::PlacePath(3)
                               : c.Drop == Target::SameLevel  ? MainRun::PiecePath(1)
                               : c.Drop == Target::OtherLevel ? MainRun::PiecePath(2)
                               : c.Drop == Target::RecycleBin ? std::string("Canvas/MainPanel/PlaneRecoverer")
                                                              : std::string("Canvas/MainPanel/ShowStand");
        // The pointer is kept so that a move or a swap can be shown to carry this very piece to
        // its new place, not a new piece of the same level.
        Plane* dragged = run.Piece(0);
        run.H().Drag(MainRun::PiecePath(0), to);
        // Stored at the drop: a crash right after it keeps what the player did.
        EXPECT_EQ(board_test::StoredBoard(), board_test::BoardInMemory());
        EXPECT_EQ(tw::Settings::GetInt(Texts::PPKey_ShowingCarLevel), UserData::ShowingCarLevel);
        // Gives the merge or the glide home time to finish; the pieces are checked after that.
        run.H().RunFor(0.5);
        auto level = [](int id) { return UserData::ParkingPlaceInfoDic[id].PlaneLevel; };
        const std::string expected = c.Expected;
        if (expected == "move") {
            EXPECT_EQ(level(0), 0);
            EXPECT_EQ(level(3), 2);
            EXPECT_EQ(run.Piece(3), dragged);
        } else if (expected == "merge") {
            // Two cars of level 2 become one of level 3 on the target's place, and the place the
            // car came from is empty.
            EXPECT_EQ(level(0), 0);
            EXPECT_EQ(level(1), 3);
            EXPECT_EQ(run.Piece(0), nullptr);
        } else if (expected == "swap") {
            EXPECT_EQ(level(0), 3);
            EXPECT_EQ(level(2), 2);
            EXPECT_EQ(run.Piece(2), dragged);
        } else if (expected == "scrap") {
            EXPECT_EQ(level(0), 0);
            EXPECT_EQ(run.Piece(0), nullptr);
        } else {
            // For "back" and "show" all four places must hold exactly what they started with.
            EXPECT_EQ(level(0), 2);
            EXPECT_EQ(level(1), 2);
            EXPECT_EQ(level(2), 3);
            EXPECT_EQ(level(3), 0);
            EXPECT_EQ(run.Piece(0), dragged);
        }
        EXPECT_EQ(UserData::ShowingCarLevel, expected == "show" ? 2 : 1);
        if (expected == "back" || expected == "show") {
            // Back home, on the place's origin.
            EXPECT_EQ(dragged->GetTransform().Parent(), &run.Place(0).GetTransform());
            const Vector3 offset = dragged->GetTransform().LocalPosition();
            // Depth is left out and half a unit is allowed: the point is that the car has come
            // home, not its exact rest position.
            EXPECT_LT(std::hypot(offset.x, offset.y), 0.5f);
        }
        EXPECT_FALSE(run.Controller().IsMerging);
        for (int id = 0; id < 4; ++id) {
            EXPECT_FALSE(IsHighlighted(run, id));
        }
    }
}

TEST_F(BoardTest, DroppingOnItsOwnPlaceSnapsBackWithoutAGlide) {
    auto run = Start([] { SetBoard({{0, 2}}); });
    const Vector2 start = run->H().ScreenCenterOf(MainRun::PiecePath(0));
    // The small offset keeps the finger over the car's own place. Position and tween are checked
    // with no extra time given, so a glide still under way would fail both checks.
    run->H().DragScreen(start, start + Vector2{30, 25});
    Plane& piece = *run->Piece(0);
    EXPECT_EQ(piece.GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_FALSE(tw::Tweens::IsTweening(&piece.GetGameObject()));
}

TEST_F(BoardTest, TwoPiecesOfTheHighestLevelSwapInsteadOfMerging) {
    const int top = 40;
    auto run = Start([top] { SetBoard({{0, top}, {1, top}}); });
    // The test needs 40 to be the last level in the table. If a level is added, two such cars
    // would merge instead, and this stop points to the constant.
    ASSERT_EQ(int(StaticDatas::PlaneStaticDataDicByLevel.size()), top);
    Plane* first = run->Piece(0);
    Plane* second = run->Piece(1);
    run->H().Drag(MainRun::PiecePath(0), MainRun::PiecePath(1));
    EXPECT_EQ(run->Piece(1), first);
    EXPECT_EQ(run->Piece(0), second);
    EXPECT_FALSE(run->Controller().IsMerging);
    EXPECT_EQ(run->TakeSounds().back(), Texts::SoundPath_Swap);
}

TEST_F(BoardTest, MergingPastTheBestLevelUnlocksItSavesAtOnceAndShowsTheNewCar) {
    auto run = Start([] {
        // Merging the two level-3 cars gives 4, one above the best level 3. The pair of level-1
        // cars is kept for a merge later on that unlocks nothing.
        SetBoard({{0, 3}, {1, 3}, {2, 1}, {3, 1}});
        UserData::UnlockedPlaneLevel = 3;
        UserData::ShowingCarLevel = 2;
    });
    board_test::EventCounter unlocked(Texts::EventNewPlaneUnlock);
    // Throws away the sounds of the start, so the list taken after the drag holds just what the
    // merge played.
    run->TakeSounds();
    run->H().Drag(MainRun::PiecePath(0), MainRun::PiecePath(1));
    // Unlock, event, shown car and stored level are checked straight after the drop; the new piece
    // itself only after 0.4 s, when the merge clip is over. The reward must not wait for the
    // animation.
    EXPECT_EQ(UserData::UnlockedPlaneLevel, 4);
    EXPECT_EQ(unlocked.Count(), 1);
    EXPECT_EQ(UserData::ShowingCarLevel, 4);
    EXPECT_EQ(run->Controller().CarModelController->ShownCarId(), "Car_04");
    // Stored already, before any pause or quit.
    EXPECT_EQ(tw::Settings::GetInt(Texts::PPKey_UnlockedPlaneLevel), 4);
    const auto sounds = run->TakeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), Texts::SoundPath_MergeNew), sounds.end());
    const std::vector<std::string> logged = player_test::EventNamesOf(*run->Analytics());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "EventUnlockCarLevel"), logged.end());
    run->H().RunFor(0.4);
    ASSERT_NE(run->Piece(1), nullptr);
    EXPECT_EQ(run->Piece(1)->Info.Level, 4);
    EXPECT_EQ(run->Piece(0), nullptr);

    // The unlock panel celebrates the new car; closed, the board is free again.
    ASSERT_TRUE(run->Controller().NewUnlockPanel->IsShown());
    // The panel has to go first, because the second merge needs free access to the board.
    run->Controller().NewUnlockPanel->OnClickClose();

    // A merge below the best level plays the plain sound and unlocks nothing; like
    // every drop that changes the board it is stored at once.
    run->TakeSounds();
    run->H().Drag(MainRun::PiecePath(2), MainRun::PiecePath(3));
    EXPECT_EQ(UserData::UnlockedPlaneLevel, 4);
    EXPECT_EQ(unlocked.Count(), 1);
    EXPECT_EQ(tw::Settings::GetInt(Texts::PPKey_UnlockedPlaneLevel), 4);
    const auto plain = run->TakeSounds();
    EXPECT_NE(std::find(plain.begin(), plain.end(), Texts::SoundPath_Merge), plain.end());
    EXPECT_EQ(std::find(plain.begin(), plain.end(), Texts::SoundPath_MergeNew), plain.end());
    // The two level-1 cars gave a 2, and no other car on this board has that level, so finding it
    // in the stored text proves that this merge was saved.
    EXPECT_NE(tw::Settings::GetString(Texts::PPKey_ParkingPlaceInfoDic).find("\"PlaneLevel\":2"),
              std::string::npos);
}

TEST_F(BoardTest, AFreshlyMergedCarTakenAwayDuringItsClipEndsAtFullSize) {
    // Place 1 gets the merged level-3 car; place 2 holds a car of another level, place 3 is free.
    struct Case {
        const char* name;
        int from;
        int to;
    };
    const Case cases[] = {
        {"dragged to a free place", 1, 3},
        {"dragged onto another car (swap)", 1, 2},
        {"moved away by a swap onto it", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player_test::TempFolder data;
        RunOptions options;
        options.Prepare = [] {
            SetBoard({{0, 2}, {1, 2}, {2, 5}});
            UserData::UnlockedPlaneLevel = 5;
        };
        MainRun run(data.Path(), options);
        run.H().Drag(MainRun::PiecePath(0), MainRun::PiecePath(1));
        // Just past MergeDuration the merged piece exists but is still growing. The check of its
        // scale makes sure that the drag below really interrupts the clip.
        run.H().RunFor(Plane::MergeDuration + 0.05);
        ASSERT_NE(run.Piece(1), nullptr);
        Plane* merged = run.Piece(1);
        ASSERT_EQ(merged->Info.Level, 3);
        ASSERT_LT(merged->GetTransform().LocalScale().x, 0.99f) << "the clip is still growing the car";

        run.H().Drag(MainRun::PiecePath(c.from), MainRun::PlacePath(c.to));
        run.H().RunFor(2.0);
        // Taking the car away mid-clip must not freeze it at the size it had then: it has to end
        // at full scale and exactly on its new place.
        EXPECT_FLOAT_EQ(merged->GetTransform().LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(merged->GetTransform().LocalScale().y, 1.0f);
        EXPECT_EQ(merged->GetTransform().LocalPosition(), Vector3::Zero());
    }
}

TEST_F(BoardTest, AfterAMergeTheEarningDisplayCountsOnlyTheMergedCar) {
    auto run = Start([] {
        SetBoard({{0, 1}, {1, 1}});
        // Level 2 already counts as unlocked, so this merge brings up no unlock panel.
        UserData::UnlockedPlaneLevel = 5;
    });
    EarningManager& display = *run->Controller().SlotManager;
    run->H().Drag(MainRun::PiecePath(0), MainRun::PiecePath(1));
    run->H().RunFor(Plane::MergeDuration + 0.05);
    const PlaneStaticData& merged = StaticDatas::PlaneStaticDataDicByLevel.at(2);
    // The speed is earnings per lap divided by the lap's duration, for the one car left. If the
    // two merged cars were still counted the sum would be higher.
    const double oneCar = merged.DefaultEarnings / merged.OneRoundDuration;
    EXPECT_NEAR(display.CalculateEarningSpeed(), oneCar, 1e-9);
    EXPECT_EQ(display.earningPerSecTxt->GetText(), MathUtils::GetSpecialUnitNumber(oneCar) + " /S");
}

TEST_F(BoardTest, DuringAMergeNoDragStartsAndNoBoxDrops) {
    auto run = Start([] {
        SetBoard({{0, 2}, {1, 2}, {2, 1}});
        UserData::NormalBoxRemain = 1;
    });
    run->H().Step();  // the counted box drops at once...
    ASSERT_EQ(UserData::NormalBoxRemain, 0);
    // The first box took place 3, the last free one. The drop below empties place 0 at once, so a
    // second box would have room during the clip; what holds it back is the running merge.
    UserData::NormalBoxRemain = 1;
    // ...but not while the merge runs.
    const Vector2 from = run->H().ScreenCenterOf(MainRun::PiecePath(0));
    const Vector2 to = run->H().ScreenCenterOf(MainRun::PiecePath(1));
    // The drag is played step by step so that the checks after the release fall while the merge
    // clip is still running.
    run->H().PressAndHoldScreen(from);
    run->H().MovePointer(to);
    run->H().Release();
    ASSERT_TRUE(run->Controller().IsMerging);
    EXPECT_EQ(UserData::NormalBoxRemain, 1);
    run->H().PressAndHold(MainRun::PiecePath(2));
    run->H().MovePointer(run->H().ScreenCenterOf(MainRun::PiecePath(2)) + Vector2{0, 150}, 2);
    // Car 2 has nothing to do with the merge, yet it cannot be picked up either: the lock covers
    // the whole board, not just the two merging cars.
    EXPECT_FALSE(run->Piece(2)->IsDragging());
    run->H().Release();
    run->H().RunFor(0.4);
    EXPECT_FALSE(run->Controller().IsMerging);
    // The waiting box is delayed, not lost: it drops by itself once the merge is over.
    EXPECT_EQ(UserData::NormalBoxRemain, 0);
}

TEST_F(BoardTest, ACarBoughtDuringAMergeNeverLandsWhereTheMergedCarWillStand) {
    auto run = Start([] {
        SetBoard({{0, 2}, {1, 2}});
        UserData::CurrentCoin = 1e6;
        UserData::UnlockedPlaneLevel = 5;
        UserData::LastBuyCarLevel = 1;
    });
    // Place 0 is the target and the first place a purchase would take; the dragged
    // car's place 1 is free from the drop on, while the merge clip still plays.
    const Vector2 from = run->H().ScreenCenterOf(MainRun::PiecePath(1));
    const Vector2 to = run->H().ScreenCenterOf(MainRun::PiecePath(0));
    run->H().PressAndHoldScreen(from);
    run->H().MovePointer(to);
    run->H().Release();
    ASSERT_TRUE(run->Controller().IsMerging);
    // Read before the tap, so the checks compare with the level that was paid for, whatever the
    // button offers afterwards.
    const int offered = run->Panel().OfferedLevel();
    run->H().Tap("Canvas/MainPanel/BtnCreate");
    run->H().RunFor(0.5);
    // The merged car keeps place 0, the bought one takes place 1 and place 2 stays free. A
    // purchase that took the merge target for empty would lose one of the two cars.
    EXPECT_EQ(UserData::ParkingPlaceInfoDic[0].PlaneLevel, 3);
    EXPECT_EQ(UserData::ParkingPlaceInfoDic[1].PlaneLevel, offered);  // the car that was paid for
    EXPECT_EQ(UserData::ParkingPlaceInfoDic[2].PlaneLevel, 0);
    ASSERT_NE(run->Piece(1), nullptr);
    EXPECT_EQ(run->Piece(1)->Info.Level, offered);
    ASSERT_NE(run->Piece(0), nullptr);
    EXPECT_EQ(run->Piece(0)->Info.Level, 3);
}

TEST_F(BoardTest, ABoxOpensOnATapOnceOrByItselfAfterFiveSecondsButNotDuringTheTutorial) {
    auto run = Start([] { SetBoard({{0, 1}}); });
    board_test::EventCounter speedShown(Texts::EventUpdateEarningSpeed);
    // Two equal boxes arrive together: one is opened by a tap after 1 s, the other is left alone
    // to open by itself.
    run->Controller().CreateNewPlane(2, &run->Place(1), "BoxDown", true, Texts::BoxAUTOPath);
    run->Controller().CreateNewPlane(2, &run->Place(2), "BoxDown", true, Texts::BoxAUTOPath);
    EXPECT_EQ(speedShown.Count(), 0);  // boxed cars are not in the display yet
    run->TakeSounds();
    run->H().RunFor(1.0);
    run->H().Tap(MainRun::PiecePath(1));
    run->H().RunFor(0.4);
    EXPECT_FALSE(run->Piece(1)->IsBoxing);
    EXPECT_EQ(speedShown.Count(), 1);
    EXPECT_TRUE(run->Piece(2)->IsBoxing);
    // 1.0, 0.4 and 4.0 s add up to 5.4 s since the boxes arrived, past the five seconds; at the
    // check before, about 1.4 s had passed and the second box was still shut.
    run->H().RunFor(4.0);  // five seconds after it arrived
    EXPECT_FALSE(run->Piece(2)->IsBoxing);
    EXPECT_EQ(speedShown.Count(), 2);
    const auto sounds = run->TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string(Texts::SoundPath_OpenBox)), 2);
    // A tap on an open car does nothing.
    run->H().Tap(MainRun::PiecePath(1));
    run->H().RunFor(0.4);
    // The count stays at 2 because the tap on the open car must not open it again and so report a
    // changed speed a second time.
    EXPECT_EQ(speedShown.Count(), 2);

    // While the tutorial runs the timer must not open the box, and 6 s are more than the usual
    // five. A tap still works, so the tutorial can ask the player for it.
    GuideManager::Instance().IsGuiding = true;
    run->Controller().CreateNewPlane(1, &run->Place(3), "BoxDown", true, Texts::BoxAUTOPath);
    run->H().RunFor(6.0);
    EXPECT_TRUE(run->Piece(3)->IsBoxing);
    run->H().Tap(MainRun::PiecePath(3));
    run->H().RunFor(0.4);
    EXPECT_FALSE(run->Piece(3)->IsBoxing);
    // The flag belongs to a shared instance, not to this run, so it is put back for the tests that
    // follow.
    GuideManager::Instance().IsGuiding = false;
}

TEST_F(BoardTest, ABoxedPieceCannotBeDraggedAndADropOnItReturnsUntilItIsOpen) {
    auto run = Start([] { SetBoard({{0, 3}}); });
    run->Controller().CreateNewPlane(3, &run->Place(1), {}, true, Texts::BoxAUTOPath);
    run->H().Drag(MainRun::PiecePath(1), MainRun::PlacePath(2));
    EXPECT_EQ(UserData::ParkingPlaceInfoDic[1].PlaneLevel, 3);
    // The levels match, so without the box this would be a merge. Both places keep their level 3
    // until ExitBox has run; the same drag then gives level 4.
    run->H().Drag(MainRun::PiecePath(0), MainRun::PiecePath(1));
    run->H().RunFor(0.4);
    EXPECT_EQ(UserData::ParkingPlaceInfoDic[0].PlaneLevel, 3);
    EXPECT_EQ(UserData::ParkingPlaceInfoDic[1].PlaneLevel, 3);
    run->Piece(1)->ExitBox();
    run->H().RunFor(0.4);
    run->H().Drag(MainRun::PiecePath(0), MainRun::PiecePath(1));
    run->H().RunFor(0.4);
    EXPECT_EQ(UserData::ParkingPlaceInfoDic[1].PlaneLevel, 4);
}

TEST_F(BoardTest, ScrappingPaysNothingBackAndTheSpeedDisplayDrops) {
    auto run = Start([] { SetBoard({{0, 5}, {1, 1}}); });
    EarningManager& display = *run->Controller().SlotManager;
    // Taken before the drag: scrapping the level-5 car must lower the speed at once, with no lap
    // or frame waited for.
    const double before = display.CalculateEarningSpeed();
    const double coins = UserData::CurrentCoin;
    run->H().Drag(MainRun::PiecePath(0), "Canvas/MainPanel/PlaneRecoverer");
    EXPECT_EQ(run->Piece(0), nullptr);
    EXPECT_LT(display.CalculateEarningSpeed(), before);
    EXPECT_EQ(display.earningPerSecTxt->GetText(),
              MathUtils::GetSpecialUnitNumber(display.CalculateEarningSpeed()) + " /S");
    EXPECT_LE(UserData::CurrentCoin, coins + 10);  // at most a lap of the level-1 car
    EXPECT_TRUE(run->Panel().PlaneRecoverer->IsPlaying());
}

TEST_F(BoardTest, TheEffectsSwitchSilencesEveryBoardSoundButNotTheMusic) {
    // The run with effects on shows that every action below really makes its sound. Without it the
    // silence of the second run could also mean that an action did not happen.
    for (const bool effectsOn : {true, false}) {
        SCOPED_TRACE(effectsOn ? "effects on" : "effects off");
        player_test::TempFolder data;
        RunOptions options;
        options.Prepare = [effectsOn] {
            // One pair merges, the pair at the top level 40 can only swap. These two drags and the
            // later box, lap and button cover the five effects checked below.
            SetBoard({{0, 2}, {1, 2}, {2, 40}, {3, 40}, {4, 1}});
            UserData::UnlockedPlaneLevel = 40;  // a plain merge, no unlock panel over the board
            UserData::MusicOn = true;
            UserData::SoundOn = effectsOn;
        };
        MainRun run(data.Path(), options);
        run.H().Drag(MainRun::PiecePath(0), MainRun::PiecePath(1));  // merge
        run.H().RunFor(0.4);
        run.H().Drag(MainRun::PiecePath(2), MainRun::PiecePath(3));  // swap
        // The merge emptied place 0, so the box can go there without any other car in the way.
        run.Controller().CreateNewPlane(1, &run.Place(0), "BoxDown", true, Texts::BoxAUTOPath);
        run.H().RunFor(0.5);
        run.H().Tap(MainRun::PiecePath(0));  // open the box
        // One full lap of a level-1 car and half a second more, so that a goal sound is certain to
        // be due. The larger time step of 0.05 s keeps the long run short.
        run.H().RunFor(StaticDatas::PlaneStaticDataDicByLevel.at(1).OneRoundDuration + 0.5, 0.05f);  // a lap
        run.H().Tap("Canvas/MainPanel/BtnCreate");  // a button

        const auto sounds = run.TakeSounds();
        for (const std::string_view effect :
             {Texts::SoundPath_Merge, Texts::SoundPath_Swap, Texts::SoundPath_OpenBox, Texts::SoundPath_Goal,
              Texts::SoundPath_BtnClick}) {
            // One comparison serves both runs: the sound must be there with effects on and must be
            // missing with them off.
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string(effect)) > 0, effectsOn) << effect;
        }
        if (!effectsOn) {
            EXPECT_TRUE(sounds.empty()) << sounds.front();
        }
        const auto& calls = run.H().Audio().calls;
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const tw::RecordingAudio::Call& call) {
            return call.kind == tw::RecordingAudio::Call::Kind::Music && call.volume == 1.0f;
        })) << "the music keeps its own switch";
    }
}

// ---------------------------------------------------------------- laps and display

TEST_F(BoardTest, EachLapPaysTheCarsEarningsAndABoxedCarPaysButIsNotShown) {
    auto run = Start([] {
        SetBoard({{0, 1}});
        UserData::CurrentCoin = 0;
    });
    const PlaneStaticData& car = StaticDatas::PlaneStaticDataDicByLevel.at(1);
    // Three laps and 0.1 s of margin, so the third lap counts but a fourth is far off. The payment
    // is then exactly three times the earnings.
    run->H().RunFor(car.OneRoundDuration * 3 + 0.1, 0.05f);
    EXPECT_DOUBLE_EQ(UserData::CurrentCoin, car.DefaultEarnings * 3);
    ASSERT_NE(run->Piece(0)->GoalCoinLabel(), nullptr);

    // Twice as fast while the speed-up runs.
    UserData::SpeedUpTime = MathUtils::GetCurrentTimeSecond() + 600;
    UserData::CurrentCoin = 0;
    // The time of two normal laps holds four laps at double speed, hence four times the earnings
    // below.
    run->H().RunFor(car.OneRoundDuration * 2 + 0.1, 0.05f);
    EXPECT_DOUBLE_EQ(UserData::CurrentCoin, car.DefaultEarnings * 4);

    // The display: "0 /S" would be an empty board; boxed cars are left out.
    EarningManager& display = *run->Controller().SlotManager;
    // The speed-up halves the lap time, so the car earns twice its normal amount per second.
    // Adding a boxed car of the same level must leave this figure as it is.
    const double oneCar = 2 * car.DefaultEarnings / car.OneRoundDuration;
    EXPECT_NEAR(display.CalculateEarningSpeed(), oneCar, 1e-9);
    run->Controller().CreateNewPlane(1, &run->Place(1), {}, true, Texts::BoxAUTOPath);
    EXPECT_NEAR(display.CalculateEarningSpeed(), oneCar, 1e-9);
    // When the speed-up ends the display falls back at the next physics step.
    UserData::SpeedUpTime = 0;
    // Nobody announces the end of the speed-up here; the display has to notice it by itself within
    // one step.
    run->H().Step();
    EXPECT_EQ(display.earningPerSecTxt->GetText(), MathUtils::GetSpecialUnitNumber(oneCar / 2) + " /S");
    run->Place(0).ClearPlane(true);
    run->Place(1).ClearPlane(true);
    // The board was cleared directly, so the update is asked for by hand before the text is read.
    Events::Send(Texts::EventUpdateEarningSpeed);
    EXPECT_EQ(display.earningPerSecTxt->GetText(), "0 /S");
}

TEST_F(BoardTest, TwoLapsInHalfASecondShowOneLabelWithTheNewerAmount) {
    auto run = Start([] { SetBoard({{0, 1}}); });
    Plane& piece = *run->Piece(0);
    piece.ShowGoalCoin(10);
    run->H().RunFor(0.2);
    tw::GameObject* label = piece.GoalCoinLabel();
    ASSERT_NE(label, nullptr);
    const float firstY = label->GetTransform().LocalPosition().y;
    piece.ShowGoalCoin(25);
    // The second amount reuses the label of the first instead of putting another one on top of it,
    // so the pointer is the same and just the text changes.
    EXPECT_EQ(piece.GoalCoinLabel(), label);
    EXPECT_EQ(label->GetComponentInChildren<tw::Text>()->GetText(), "25");
    run->H().RunFor(0.45);
    // The label is still there 0.45 s after the second amount and has risen by more than 50 from
    // where it stood. Another 0.5 s later it must be gone.
    EXPECT_GT(label->GetTransform().LocalPosition().y, firstY + 50);
    run->H().RunFor(0.5);
    EXPECT_EQ(piece.GoalCoinLabel(), nullptr);  // faded out and gone
}

// The left and right edges, in world units, of the part of a UI element that is drawn.
std::pair<float, float> WorldSpan(tw::Component& element) {
    Vector3 corners[4];
    // Corners 0 and 2 lie opposite each other, so their x values are the left and the right edge.
    tw::RectTransform::Of(element.GetGameObject())->GetWorldCorners(corners);
    return {corners[0].x, corners[2].x};
}

TEST_F(BoardTest, TheLapLabelIsCentredOnItsCarInsideTheBoardAndBelowTheTutorialOverlay) {
    struct Case {
        int place;
        double amount;
    };
    // Place 0 stands at the board's left edge, place 7 at its right edge.
    const Case cases[] = {{1, 10}, {0, 5}, {0, 1.23456e20}, {7, 1.23456e20}, {5, 999999}};
    auto run = Start([] {
        SetBoard({{0, 1}, {1, 1}, {5, 1}, {7, 1}});
        // Places 5 and 7 are not among the four a new player owns, so they are marked as owned to
        // carry cars.
        for (const int id : {5, 7}) {
            UserData::ParkingPlaceInfoDic[id].Owned = true;
        }
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "place " << c.place << ", " << c.amount);
        Plane& piece = *run->Piece(c.place);
        piece.ShowGoalCoin(c.amount);
        // The label has just been created or given a new text. Without this the corners read below
        // could still come from before the layout.
        tw::Canvas::UpdateAllLayouts();
        tw::GameObject* label = piece.GoalCoinLabel();
        ASSERT_NE(label, nullptr);
        const auto [coinLeft, coinRight] = WorldSpan(*label->GetComponentInChildren<tw::Image>());
        const auto [textLeft, textRight] = WorldSpan(*label->GetComponentInChildren<tw::Text>());
        const auto [carLeft, carRight] = WorldSpan(run->Place(c.place));
        const auto [boardLeft, boardRight] = WorldSpan(run->Board());
        const float left = std::min(coinLeft, textLeft);
        const float right = std::max(coinRight, textRight);
        const float width = right - left;
        // The coin may reach into the text by up to a tenth of the label's width, which allows for
        // edges that overlap slightly.
        EXPECT_LT(coinRight, textLeft + width * 0.1f) << "the coin stands before the amount";
        EXPECT_GE(left, boardLeft - 1e-4f);
        EXPECT_LE(right, boardRight + 1e-4f);
        const float carCentre = (carLeft + carRight) / 2;
        // The centre may come no closer to an edge of the board than half the label's width. With
        // a board from -5 to 5, a width of 4 and a car at -4 the label is centred at -3, and its
        // left edge lies exactly on -5.
        const float expected = std::clamp(carCentre, boardLeft + width / 2, boardRight - width / 2);
        EXPECT_NEAR((left + right) / 2, expected, width * 0.01f);
        if (c.amount < 1e6) {
            EXPECT_NEAR((left + right) / 2, carCentre, width * 0.01f)
                << "a short label sits right over its car";
        }
        // Below the tutorial: the label is on a canvas drawn before the guide's.
        const tw::Canvas* labelCanvas = tw::FindCanvas(*label->GetComponentInChildren<tw::Text>());
        const tw::Canvas* guideCanvas =
            run->Controller().GuidePanel->GetGameObject().GetComponent<tw::Canvas>();
        ASSERT_TRUE(labelCanvas && guideCanvas);
        // Compares the canvases that really draw the two, so a label moved to another parent is
        // checked as well.
        EXPECT_LT(labelCanvas->SortingOrder, guideCanvas->SortingOrder);
        // Two cases use the car on place 0. The label of the first must be gone, or the second
        // would only give it a new text.
        run->H().RunFor(1.2);  // faded out
    }
}

TEST_F(BoardTest, TheTipsShowTheMultipliersAboveOne) {
    auto run = Start();
    GroupTips* tips = run->H().Require("Canvas/MainPanel/GroupTips").GetComponent<GroupTips>();
    ASSERT_NE(tips, nullptr);
    EXPECT_FALSE(tips->SpeedTip->ActiveSelf());
    EXPECT_FALSE(tips->CoinTip->ActiveSelf());
    // The two tips are driven separately: the end time set here gives the doubled speed, the call
    // after it the fivefold earnings.
    UserData::SpeedUpTime = MathUtils::GetCurrentTimeSecond() + 100;
    run->Controller().OnUFOEarningUpEnter();
    run->H().Step();
    EXPECT_TRUE(tips->SpeedTip->ActiveSelf());
    EXPECT_EQ(tips->TextSpeedTip->GetText(), "加速 x200%");
    EXPECT_TRUE(tips->CoinTip->ActiveSelf());
    EXPECT_EQ(tips->TextCoinTip->GetText(), "收益 x500%");
    UserData::SpeedUpTime = 0;
    // With the end time in the past one step is enough to hide the speed tip.
    run->H().Step();
    EXPECT_FALSE(tips->SpeedTip->ActiveSelf());
}

TEST_F(BoardTest, TheTipsShowTheFloatsDefaultTextWithoutItsNoise) {
    auto run = Start([] {
        UserData::UnlockedBarCounterLevel = 1;  // +5 %: 1.05f * 100 is 104.99999
        UserData::VIPLevel = 4;                 // +20 %: with the speed-up 2.4f * 100 is 240.00002
        UserData::SpeedUpTime = MathUtils::GetCurrentTimeSecond() + 100;
    });
    GroupTips* tips = run->H().Require("Canvas/MainPanel/GroupTips").GetComponent<GroupTips>();
    run->H().Step();
    // Cutting off the fraction would turn 104.99999 into 104, and printing all digits would show
    // the noise. The bar counter's 5 % counts here and not in the speed, while the VIP bonus
    // raises the speed alone: 1.2 times 2 is 240 %.
    EXPECT_EQ(tips->TextCoinTip->GetText(), "收益 x105%");
    EXPECT_EQ(tips->TextSpeedTip->GetText(), "加速 x240%");
}

}  // namespace
