/*
 * Puts the chosen car and drone on the show stand as pictures. Both updates check the id first,
 * then clear the parent, build a new image sized to it and remember the id. A refused id therefore
 * leaves the previous model and the remembered id as they were.
 */
#include "game/board/CarModelController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"

namespace game {
namespace {

// Destroys everything under the parent, so a model parent should hold nothing but its model.
void RemoveChildren(tw::Transform& parent) {
    for (tw::Transform* child : parent.Children()) {
        tw::Object::Destroy(&child->GetGameObject());
    }
}

// The model is the car's (or drone's) picture standing on the anchor's bottom centre.
tw::Image* MakeModel(tw::Transform& parent, std::string name, std::string_view sprite, Vector2 size) {
    tw::GameObject* object = tw::GameObject::Create(std::move(name), &parent);
    auto* rect = object->AddComponent<tw::RectTransform>();
    rect->Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, size);
    auto* image = object->AddComponent<tw::Image>();
    image->Sprite = tw::Resources::LoadSprite(sprite);
    image->PreserveAspect = true;
    image->RaycastTarget = false;
    return image;
}

}  // namespace

void CarModelController::UpdateCarModel(const std::string& carId) {
    const PlaneStaticData* car = StaticDatas::PlaneStaticDataDic.Find(carId);
    if (!car || !CarModelParent) {
        tw::Log::Warn("show stand: no car \"{}\"", carId);
        return;
    }
    RemoveChildren(*CarModelParent);
    // The picture takes the parent's size, or 260 by 260 when the parent has no RectTransform.
    const Vector2 size = RectTransform::Of(CarModelParent->GetGameObject())
                             ? RectTransform::Of(CarModelParent->GetGameObject())->SizeDelta()
                             : Vector2{260, 260};
    MakeModel(*CarModelParent, "CarModel", std::string(Texts::CarSpriteRootPath) + car->ResourcesId, size);
    // The shadow is switched on only once there is a car to cast it.
    if (CarShadow) {
        CarShadow->GetGameObject().SetActive(true);
    }
    shownCarId = carId;
}

void CarModelController::UpdateDroneModel(const std::string& droneId) {
    const auto& owned = UserData::OwnedDroneIdList;
    if (!DroneModelParent || std::find(owned.begin(), owned.end(), droneId) == owned.end()) {
        return;  // a drone the player does not own is never shown
    }
    RemoveChildren(*DroneModelParent);
    const Vector2 size = RectTransform::Of(DroneModelParent->GetGameObject())
                             ? RectTransform::Of(DroneModelParent->GetGameObject())->SizeDelta()
                             : Vector2{140, 140};
    tw::Image* drone =
        MakeModel(*DroneModelParent, "DroneModel", std::string(Texts::DroneSpritePath) + droneId, size);
    // The drone's level picks its tint in steps of a tenth, repeating every ten levels: level 1
    // gives 0, level 4 gives 0.3, level 10 gives 0.9 and level 11 is back at 0.
    drone->Effects.HueShift = float((UserData::GetDroneLevel(droneId) - 1) % 10) / 10.0f;
    shownDroneId = droneId;
}

}  // namespace game
