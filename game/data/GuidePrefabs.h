#pragma once
// The tutorial overlays a step of "Datas/GuideData" can name in GuidePrefabPath, with
// the hint each one shows. The overlays themselves are templates built by the main
// scene (game/scenes/panels/GuidePanelLayout.cpp); the data check holds the step list
// to this table.

#include <string_view>

namespace game {

struct GuidePrefab {
    std::string_view Path;
    std::string_view Hint;
};

inline constexpr GuidePrefab GuidePrefabs[] = {
    {"UIAssets/GuidePrefabs/GuideBuyCar", "点这里，买一辆新车！"},
    {"UIAssets/GuidePrefabs/GuideMergeCar", "把车拖到同级车上，合成更好的车！"},
    {"UIAssets/GuidePrefabs/GuideOpenBox", "送你一个礼盒，点开看看！"},
    {"UIAssets/GuidePrefabs/GuideShowStand", "把车拖上展台，它会替你出战！"},
    {"UIAssets/GuidePrefabs/GuideOpenShop", "去商店逛逛吧！"},
    {"UIAssets/GuidePrefabs/GuideShopOthers", "看看升级页！"},
    {"UIAssets/GuidePrefabs/GuideBuyUpgrade", "第一级收益升级免费，领了它！"},
    {"UIAssets/GuidePrefabs/GuideFight", "车准备好了，出发战斗！"},
    {"UIAssets/GuidePrefabs/GuideOpenDrones", "无人机来了，去机库看看！"},
    {"UIAssets/GuidePrefabs/GuideFirstDrone", "选中你的第一架无人机！"},
    {"UIAssets/GuidePrefabs/GuideUpgradeDrone", "升级无人机，火力更猛！"},
    {"UIAssets/GuidePrefabs/GuideNewDrone", "又有新无人机了，去看看！"},
    {"UIAssets/GuidePrefabs/GuideSecondDrone", "试试第二架无人机！"},
    {"UIAssets/GuidePrefabs/GuideBuyPlace", "车位满了，买个新车位吧！"},
    {"UIAssets/GuidePrefabs/GuideVIPPlace", "VIP车位到手，快买车停进去！"},
};

// The overlay under `path`, or null.
constexpr const GuidePrefab* FindGuidePrefab(std::string_view path) {
    for (const GuidePrefab& prefab : GuidePrefabs) {
        if (prefab.Path == path) {
            return &prefab;
        }
    }
    return nullptr;
}

}  // namespace game
