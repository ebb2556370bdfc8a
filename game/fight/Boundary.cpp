/*
 * Builds the walls in Create and fits them to the field in Start. Start uses the four wall
 * pointers without a check, so Create fills them as soon as it has added the component.
 */
#include "game/fight/Boundary.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/data/Texts.h"
#include "game/fight/FightController.h"
#include "game/fight/FightLayers.h"

namespace game {

namespace {
tw::Transform* Wall(tw::Transform* parent, const char* name) {
    tw::GameObject* wall = tw::GameObject::Create(name, parent);
    wall->Tag = std::string(Texts::TagBoundary);
    wall->Layer = FightLayers::Boundary;
    wall->AddComponent<tw::BoxCollider2D>();
    return &wall->GetTransform();
}
}  // namespace

Boundary* Boundary::Create(tw::Transform* parent) {
    tw::GameObject* holder = tw::GameObject::Create("Boundary", parent);
    auto* boundary = holder->AddComponent<Boundary>();
    boundary->Left = Wall(&holder->GetTransform(), "Left");
    boundary->Right = Wall(&holder->GetTransform(), "Right");
    boundary->Top = Wall(&holder->GetTransform(), "Top");
    boundary->Bottom = Wall(&holder->GetTransform(), "Bottom");
    return boundary;
}

void Boundary::Start() {
    const float w = FightController::FieldWidth();
    const float h = FightController::FieldHeight();
    // Each wall's centre lies half a unit beyond the field edge, so its inner face is on the edge.
    // With w = 10, the right wall is centred at 5.5 and covers 5 to 6.
    Left->SetLocalPosition({-(w + 1) / 2, 0, 0});
    Right->SetLocalPosition({(w + 1) / 2, 0, 0});
    Left->SetLocalScale({1, h + 1, 1});
    Right->SetLocalScale({1, h + 1, 1});
    Top->SetLocalPosition({0, (h + 1) / 2, 0});
    Bottom->SetLocalPosition({0, -(h + 1) / 2, 0});
    Top->SetLocalScale({w + 1, 1, 1});
    Bottom->SetLocalScale({w + 1, 1, 1});
}

}  // namespace game
