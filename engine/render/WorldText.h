#pragma once
// A short text in the world (a number over a car), drawn through the main camera like
// a sprite: centred on its object, FontSize world units tall, in its colour with an
// optional outline. The text is rasterised at the size it shows on screen and painted
// again only when its content or that size changes.

#include <string>

#include "engine/render/TextEngine.h"
#include "engine/render/WorldDrawable.h"

namespace tw {

class WorldText : public WorldDrawable {
public:
    std::string Content;
    float FontSize = 0.5f;  // world units
    tw::Color Color{1, 1, 1, 1};
    bool Bold = false;
    bool Outline = false;
    tw::Color OutlineColor{0, 0, 0, 1};
    float OutlineWidth = 0.04f;  // world units

    void Draw(WorldDrawContext& context) override;

private:
    std::string key_;  // what the baked image shows
    BakedText baked_;
};

}  // namespace tw
