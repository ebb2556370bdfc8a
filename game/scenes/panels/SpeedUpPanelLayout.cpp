// The speed-up shop: the boost's picture, what one purchase gives, the time left with
// its bar, and the two ways to buy (a video, or diamonds).
#include "game/board/SpeedUpPanel.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {
constexpr std::string_view speedUpIcon = "UIAssets/Sprites/MainPanel/icon_speedup";
}

SpeedUpPanel* BuildSpeedUpPanel(tw::Transform* parent) {
    using namespace ui;
    PanelWindow window = MakePanelWindow(parent, "SpeedUpPanel", {900, 1000}, "超级加速");
    auto* panel = panel_layout::AddHiddenPanel<SpeedUpPanel>(*window.Root);
    tw::Transform* body = window.Window;

    // The rays share their centre with the picture and are made first, because later siblings are
    // drawn on top.
    panel_layout::RaysBehind(body, {0, 210}, 440);
    MakeImage(body, "ImgSpeedUp", speedUpIcon, At({0, 210}, {220, 220}))->RaycastTarget = false;
    MakeText(body, "Caption", "全部车辆速度 x2", At({0, 50}, {760, 70}), InkText(46));
    panel->TextDesc = MakeText(body, "TextDesc", "", At({0, -10}, {760, 60}), InkText(36));

    tw::Image* well = MakeImage(body, "TimerWell", Art::PanelInner, At({0, -150}, {760, 170}));
    well->RaycastTarget = false;
    MakeText(&well->GetTransform(), "TimerCaption", "剩余时间", At({-230, 35}, {260, 60}), InkText(36));
    panel->TextTimer = MakeText(&well->GetTransform(), "TextTimer", "00:00:00", At({150, 35}, {420, 70}),
                                panel_layout::AmountText(54));
    // The bar starts empty and the timer text above it at zero; the panel keeps pointers to both
    // to update them.
    panel->ImgProgress =
        MakeBar(&well->GetTransform(), "ImgProgress", Art::ProgressFillYellow, At({0, -40}, {680, 48}), 0);
    // One tick per purchase's worth of time on the bar.
    for (int i = 1; i < SpeedUpPanel::gridCount; ++i) {
        // The ticks mark the inner borders between the grid cells, so the loop leaves out both
        // ends of the bar. The -340 and 680 are the left end and the width of the bar above and
        // must change with it; with 4 cells the ticks would stand at -170, 0 and 170.
        const float x = -340 + 680.0f * float(i) / float(SpeedUpPanel::gridCount);
        MakeImage(&well->GetTransform(), "Tick" + std::to_string(i), Art::White, At({x, -40}, {4, 36}),
                  {1, 1, 1, 0.45f})
            ->RaycastTarget = false;
    }

    MakeIconButton(
        body, "BtnVideoBuySpeedUp", Art::ButtonOrange, At({-195, -360}, {370, 150}), Art::Video, "免费加速",
        [panel] { panel->OnClickBtnVideoBuySpeedUp(); }, 46);
    tw::Button* diamond = MakeIconButton(
        body, "BtnDiamondBuySpeedUp", Art::ButtonPurple, At({195, -360}, {370, 150}), Art::Diamond, "10",
        [panel] { panel->OnClickBtnDiamondBuySpeedUp(); }, 54);
    // The price is the diamond button's own label, so the "10" passed above is just the text shown
    // until the panel writes another.
    panel->TextPrice = ButtonLabel(*diamond);
    window.CloseButton->OnClick.AddListener([panel] { panel->OnClickBtnClose(); });
    return panel;
}

}  // namespace game
