// The fly-in layer: a full-screen node above the panels that never catches the pointer,
// and the template of one flying coin or diamond.
#include "game/board/DiamondSpawner.h"
#include "game/board/EasyDiamondMove.h"
#include "game/data/Texts.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {

constexpr tw::Vector2 iconSize{84, 84};

DiamondSpawner* MakeFlyingIcon(tw::Transform& parent) {
    tw::Image* image = ui::MakeImage(&parent, "DiamondSpawner", {}, ui::At({0, 0}, iconSize));
    image->RaycastTarget = false;
    image->PreserveAspect = true;
    auto* icon = image->GetGameObject().AddComponent<DiamondSpawner>();
    icon->ImgIcon = image;
    icon->SpriteDiamond = ui::LoadSprite(Texts::MoneyDiamondPath);
    icon->SpriteCoin = ui::LoadSprite(Texts::MoneyCoinPath);
    return icon;
}

}  // namespace

EasyDiamondMove* BuildEasyDiamondMove(tw::Transform* parent) {
    tw::GameObject* root = panel_layout::PassiveLayer(parent, "EasyDiamondMove");
    auto* host = root->AddComponent<EasyDiamondMove>();
    host->IconTemplate = MakeFlyingIcon;
    return host;
}

}  // namespace game
