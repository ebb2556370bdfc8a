#pragma once
// What the panels share: "{0}"-style texts, the car pictures by id and level, and
// setters for the parts a builder wires, which skip a part the layout left out (a
// panel's behaviour must not depend on every layout having every part).

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The pattern with "{0}", "{1}", ... replaced by the arguments in order.
std::string FormatText(std::string_view pattern, std::string_view arg0);
std::string FormatText(std::string_view pattern, std::string_view arg0, std::string_view arg1);

// The board picture of a car ("UIAssets/Sprites/Cars/" + its ResourcesId), or null when
// the car is not in the tables.
tw::SpriteRef CarSpriteById(const std::string& id);
tw::SpriteRef CarSpriteByLevel(int level);

namespace panel_parts {

inline void SetText(tw::Text* text, std::string content) {
    if (text) {
        text->Content = std::move(content);
    }
}

inline void SetShown(tw::GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

inline void SetShown(tw::Component* part, bool shown) {
    if (part) {
        part->GetGameObject().SetActive(shown);
    }
}

// An image without a picture draws nothing rather than a white block.
inline void SetSprite(tw::Image* image, tw::SpriteRef sprite) {
    if (image) {
        image->SetEnabled(sprite != nullptr);
        image->Sprite = std::move(sprite);
    }
}

inline void SetFill(tw::Image* image, float amount) {
    if (image) {
        image->FillAmount = amount;
    }
}

}  // namespace panel_parts
}  // namespace game
