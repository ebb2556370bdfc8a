// The offline earnings offer: a heap of coins with the amount, a plain collect button
// and a bigger triple-for-a-video button.
#include "game/board/OfflineEarningPanel.h"
#include "game/data/Texts.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {

OfflineEarningPanel* BuildOfflineEarningPanel(tw::Transform* parent) {
    using namespace ui;
    PanelWindow window = MakePanelWindow(parent, "OfflineEarningPanel", {900, 980}, "离线收益");
    // Needs the finished window, because it looks up the close button under the root. It also
    // switches the root off, so everything below is built while hidden.
    auto* panel = panel_layout::AddHiddenPanel<OfflineEarningPanel>(*window.Root);
    tw::Transform* body = window.Window;

    MakeText(body, "Caption", "离开的时候,车队也在为你赚钱!", At({0, 300}, {760, 70}), InkText(40));
    tw::Image* well = MakeImage(body, "EarningWell", Art::PanelInner, At({0, 20}, {760, 420}));
    well->RaycastTarget = false;
    // Rays first, then the coins on the same centre, so the coins are drawn on top.
    panel_layout::RaysBehind(&well->GetTransform(), {0, 70}, 460);
    MakeImage(&well->GetTransform(), "ImgCoins", Texts::CoinMorePath, At({0, 70}, {230, 230}))
        ->RaycastTarget = false;
    // The coins end at -45 and this text starts at -65, measured from the middle of the well.
    panel->TextEarning = MakeText(&well->GetTransform(), "TextEarning", "0", At({0, -120}, {700, 110}),
                                  panel_layout::AmountText(96));

    MakeButton(
        body, "BtnGet", Art::ButtonGreen, At({-200, -320}, {320, 140}), [panel] { panel->OnClickBtnGet(); },
        "领取", 50);
    // The plain button ends at -40 and this one starts at -10, so widening either soon makes them
    // touch.
    MakeIconButton(
        body, "BtnVideoGet", Art::ButtonOrange, At({185, -320}, {390, 150}), Art::Video, "3倍领取",
        [panel] { panel->OnClickBtnVideoGet(); }, 50);
    // Closing has a handler of its own, separate from both collect buttons.
    window.CloseButton->OnClick.AddListener([panel] { panel->OnClickBtnClose(); });
    return panel;
}

}  // namespace game
