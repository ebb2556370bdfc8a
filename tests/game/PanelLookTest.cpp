// The panels as the main scene builds them: every reference their behaviour uses is
// wired, and each one, open with typical content, draws its window over the scene.
// With TIDEWELL_PANEL_SHOTS=<folder> the frames are kept there as PNG (for looking at
// the layouts); otherwise they go to a temporary folder.

#include <cstdlib>

#include "PanelTestSupport.h"
#include "engine/tween/Tweens.h"
#include "game/board/DiamondSpawner.h"
#include "game/board/EarningUpEffectPanel.h"
#include "game/board/EasyDiamondMove.h"
#include "game/data/EasyDiamondParameter.h"
#include "game/board/FreeUpPanel.h"
#include "game/board/NewUnlockPanel.h"
#include "game/board/OfflineEarningPanel.h"
#include "game/board/SpeedUpPanel.h"
#include "game/data/MathUtils.h"
#include "game/meta/CommentPanel.h"
#include "game/meta/MessageBoxPanel.h"
#include "game/meta/SettingPanel.h"
#include "game/meta/TipMessagePanel.h"
#include "game/scenes/MainScenePanels.h"

using namespace game;
using panel_test::GameRun;
using panel_test::Stage;

namespace {

// Plain pointers to the components BuildAll creates. The objects belong to the stage's world, so
// copying the struct copies only the links, and they are null until SetUp has run.
struct AllPanels {
    OfflineEarningPanel* Offline = nullptr;
    SpeedUpPanel* SpeedUp = nullptr;
    FreeUpPanel* FreeUp = nullptr;
    NewUnlockPanel* NewUnlock = nullptr;
    EarningUpEffectPanel* EarningUp = nullptr;
    MessageBoxPanel* MessageBox = nullptr;
    TipMessagePanel* Tip = nullptr;
    SettingPanel* Setting = nullptr;
    CommentPanel* Comment = nullptr;
    EasyDiamondMove* FlyIn = nullptr;
};

// Handed to Stage::Assemble, which calls it with the canvas transform while staging is in force.
// The whole tree therefore exists before any component in it wakes, and a panel may rely on
// siblings built further down this list.
AllPanels BuildAll(tw::Transform* root) {
    AllPanels panels;
    // With a panel hidden, this picture is the scene that Shoot compares against.
    tw::Image* background =
        ui::MakeImage(root, "Background", "UIAssets/Sprites/MainPanel/board_bg", ui::Fill());
    background->RaycastTarget = false;
    panels.Offline = BuildOfflineEarningPanel(root);
    panels.SpeedUp = BuildSpeedUpPanel(root);
    panels.FreeUp = BuildFreeUpPanel(root);
    panels.NewUnlock = BuildNewUnlockPanel(root);
    panels.EarningUp = BuildEarningUpEffectPanel(root);
    panels.Setting = BuildSettingPanel(root);
    panels.Comment = BuildCommentPanel(root);
    panels.MessageBox = BuildMessageBoxPanel(root);
    panels.Tip = BuildTipMessagePanel(root);
    panels.FlyIn = BuildEasyDiamondMove(root);
    return panels;
}

class PanelLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Staging ends when Assemble returns. The step after it gives the woken panels one frame
        // before a test touches them.
        panels = stage.Assemble(BuildAll);
        run.Harness().Step();
        if (const char* folder = std::getenv("TIDEWELL_PANEL_SHOTS")) {
            shots = folder;
            std::filesystem::create_directories(shots);
        } else {
            shots = run.DataFolder() / "shots";
            // create_directories accepts a folder that already exists and makes missing parents,
            // so neither branch has to check first.
            std::filesystem::create_directories(shots);
        }
    }

    // Runs the panel's opening (and any animation) to its end and keeps the frame. The
    // middle of the screen, where every window sits, must show something other than the
    // scene behind it.
    void Shoot(const std::string& name, tw::GameObject& panel, double seconds = 2.0) {
        run.Harness().FrontEnd().EnableRendering(false);  // only the frames kept are drawn
        run.Harness().RunFor(seconds);
        const std::filesystem::path file = shots / (name + ".png");
        // ASSERT_TRUE returns from Shoot alone, not from the test that called it, so a frame that
        // can't be written is reported and the caller still goes on to its next panel.
        ASSERT_TRUE(run.Harness().Screenshot(file)) << file;
        const tw::PixelImage frame = run.Harness().FrontEnd().CaptureFrame(run.Harness().App());
        // Pixels lie row by row, so the centre is half the height times the width, plus half the
        // width. A frame of 1080 x 1920 gives 960 * 1080 + 540 = 1037340. The casts widen the
        // factors before the multiplication.
        const std::uint32_t centre = frame.pixels[std::size_t(frame.height / 2) * std::size_t(frame.width) +
                                                  std::size_t(frame.width / 2)];
        // Hiding the panel and stepping a frame gives the comparison picture, and it also clears
        // the stage, so the next panel isn't drawn together with this one. SetActive bypasses the
        // close event, so the stage's Closed list stays untouched.
        panel.SetActive(false);
        run.Harness().Step();
        const tw::PixelImage behind = run.Harness().FrontEnd().CaptureFrame(run.Harness().App());
        // One pixel decides, so a window whose centre has exactly the background's colour would
        // fail as well. EXPECT_NE lets the remaining panels still be checked.
        EXPECT_NE(centre, behind.pixels[std::size_t(behind.height / 2) * std::size_t(behind.width) +
                                        std::size_t(behind.width / 2)])
            << name << " draws nothing over the scene";
    }

    // Must stay ahead of the stage: members are built in order, and Stage creates its objects and
    // its listener in the application that GameRun starts. Destruction runs the other way, so the
    // stage's subscription ends before the harness does.
    GameRun run;
    Stage stage;
    AllPanels panels;
    std::filesystem::path shots;
};

// Each panel's references are joined in one expression, so a failure names the panel but not the
// missing reference. A new reference in a builder needs its own term here to be covered.
TEST_F(PanelLookTest, EveryBuilderWiresWhatItsPanelUses) {
    const AllPanels& p = panels;
    EXPECT_TRUE(p.Offline->TextEarning);
    EXPECT_TRUE(p.SpeedUp->TextTimer && p.SpeedUp->ImgProgress && p.SpeedUp->TextDesc &&
                p.SpeedUp->TextPrice);
    // Being wired is not enough for the progress picture: one of another image type would pass the
    // check above and fail here.
    EXPECT_EQ(p.SpeedUp->ImgProgress->Type, tw::Image::Type::Filled);
    EXPECT_TRUE(p.FreeUp->GroupTarget && p.FreeUp->TargetP1 && p.FreeUp->TargetP2 &&
                p.FreeUp->ImgCurrentIcon && p.FreeUp->TextCurrentLevel && p.FreeUp->ImgTargetIcon &&
                p.FreeUp->TextTargetLevel && p.FreeUp->GroupBottom);
    EXPECT_TRUE(p.NewUnlock->Left && p.NewUnlock->Right && p.NewUnlock->Hidden && p.NewUnlock->ImgAttack &&
                p.NewUnlock->ImgHP && p.NewUnlock->ImgCoins && p.NewUnlock->TextLevel &&
                p.NewUnlock->animation);
    // The && stops at a missing Effect, so EffectParticle() is asked only once there is an effect.
    EXPECT_TRUE(p.EarningUp->Effect && p.EarningUp->EffectParticle());
    EXPECT_TRUE(p.MessageBox->TextTitle && p.MessageBox->RewardGroup && p.MessageBox->ImgRewardIcon &&
                p.MessageBox->TextRewardDesc && p.MessageBox->TextMessageDesc && p.MessageBox->TextBtn &&
                p.MessageBox->TextReplenishDesc);
    EXPECT_TRUE(p.Tip->TextContent && p.Tip->tipAnimation);
    EXPECT_TRUE(p.Setting->TextSoundFX && p.Setting->BtnSoundFX && p.Setting->TextMusic &&
                p.Setting->BtnMusic && p.Setting->SpriteOn && p.Setting->SpriteOff &&
                p.Setting->SliderPlayerCtrlDragSpeed);
    EXPECT_TRUE(p.Comment->GroupOne && p.Comment->GroupTwo && p.Comment->ImgDiamond &&
                p.Comment->TextDiamondCount);
    EXPECT_TRUE(p.FlyIn->IconTemplate);

    // Panels wait hidden for the controller; the layers that listen stay active.
    for (Panel* panel : std::initializer_list<Panel*>{p.Offline, p.SpeedUp, p.FreeUp, p.NewUnlock,
                                                      p.MessageBox, p.Setting, p.Comment}) {
        // The list spells out its element type because the pointers are of different classes, from
        // which a braced list could not deduce one. The object's name tells which panel failed.
        EXPECT_FALSE(panel->IsShown()) << panel->GetGameObject().Name;
    }
    // ActiveInHierarchy also needs every parent to be active. These three are driven by events
    // instead of Show, as TheLayersDrawTheirEffects does.
    EXPECT_TRUE(p.Tip->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(p.EarningUp->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(p.FlyIn->GetGameObject().ActiveInHierarchy());
}

TEST_F(PanelLookTest, EachPanelDrawsOpenWithItsContent) {
    // Player state is set before the first Show, so whatever a panel reads while opening is
    // already there. Find is dereferenced directly, so place 0 has to exist on a fresh data
    // folder.
    UserData::ParkingPlaceInfoDic.Find(0)->PlaneLevel = 6;
    // An absolute time, not a duration: 620 seconds from now is 10 minutes 20 seconds ahead, far
    // beyond the 2 seconds each Shoot runs, so it still lies in the future when the frame is
    // taken.
    UserData::SpeedUpTime = MathUtils::GetCurrentTimeSecond() + 620;

    // Throughout this test a panel is shown first and given its content second, the same order as
    // Open followed by Init in the panel tests.
    panels.Offline->Show();
    panels.Offline->ShowEarning(7200);
    Shoot("offline-earning", panels.Offline->GetGameObject());

    panels.SpeedUp->Show();
    Shoot("speed-up", panels.SpeedUp->GetGameObject());

    panels.FreeUp->Show();
    panels.FreeUp->Init("Car_03", 3);
    Shoot("free-up", panels.FreeUp->GetGameObject());

    panels.NewUnlock->Show();
    panels.NewUnlock->Play(6);
    Shoot("new-unlock", panels.NewUnlock->GetGameObject());

    // Type is left alone because its default is the reward layout; the notice below has to set it.
    MessageBoxParameter reward;
    reward.Sprite = ui::LoadSprite(Texts::CoinMorePath);
    reward.Desc = "X12.5K";
    reward.ReplenishDesc = std::string(Texts::String_Reward);
    panels.MessageBox->Show();
    panels.MessageBox->Init(reward);
    Shoot("message-reward", panels.MessageBox->GetGameObject());

    MessageBoxParameter notice;
    notice.Type = MessageBoxType::Message;
    notice.Title = std::string(Texts::String_MESSAGE);
    notice.Desc = std::string(Texts::String_CheckNetwork);
    // Shoot left the box inactive, so it is shown again before the second request replaces the
    // first on the same component.
    panels.MessageBox->Show();
    panels.MessageBox->Init(notice);
    Shoot("message-notice", panels.MessageBox->GetGameObject());

    panels.Setting->Show();
    Shoot("settings", panels.Setting->GetGameObject());

    panels.Comment->Show();
    panels.Comment->Init();
    Shoot("comment-one", panels.Comment->GetGameObject());
    panels.Comment->Show();
    // The second step is entered by calling the handler directly, without a tap on the button, and
    // Init is not run again because it would go back to the first step.
    panels.Comment->OnClickToTwo();
    Shoot("comment-two", panels.Comment->GetGameObject());
}

// The layers don't go through Shoot, which would end by switching off the object that listens.
// Their pictures are checked for being written, and the fly-in also for how much it spawned.
TEST_F(PanelLookTest, TheLayersDrawTheirEffects) {
    Events::Send(Texts::EventShowTipMessage, std::string(Texts::String_NoMoreVacancy));
    // Half a second falls well inside the tip's showing, which lasts longer than 1.2 seconds.
    run.Harness().RunFor(0.5);
    ASSERT_TRUE(run.Harness().Screenshot(shots / "tip.png"));
    // Drawing is switched off again after a picture, as in Shoot, so the frames run before the
    // next one are not drawn.
    run.Harness().FrontEnd().EnableRendering(false);

    Events::Send(Texts::EventShowEarningUpEffect, true);
    run.Harness().RunFor(2.0);
    ASSERT_TRUE(run.Harness().Screenshot(shots / "earning-up.png"));
    run.Harness().FrontEnd().EnableRendering(false);

    // Both flights share the point (0, -2) and differ in the side of the other point, x 3.5 for
    // coins and -3.5 for diamonds, so the two streams separate in one picture. The stage camera's
    // half height is 9.6, which puts y 8.8 near the top edge.
    Events::Send(Texts::EventSpawnUIDiamonds,
                 EasyDiamondParameter{{0, -2, 0}, {3.5f, 8.8f, 0}, DiamondSpawnerType::Coin});
    Events::Send(Texts::EventSpawnUIDiamonds,
                 EasyDiamondParameter{{0, -2, 0}, {-3.5f, 8.8f, 0}, DiamondSpawnerType::Diamond});
    run.Harness().RunFor(0.45);
    ASSERT_TRUE(run.Harness().Screenshot(shots / "fly-in.png"));
    // Counted beneath the fly-in layer for both flights together, while they are still under way;
    // after landing the number could no longer be relied on.
    EXPECT_GT(panels.FlyIn->GetGameObject().GetComponentsInChildren<DiamondSpawner>().size(), 10u);
}

}  // namespace
