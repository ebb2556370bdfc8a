#pragma once
// The gallery: a scene that shows every kind of thing the front end draws (plain,
// sliced and filled images, tinted and hue-shifted sprites, a half-transparent canvas
// group, a masked scroll area, texts in every alignment with outline, shadow and
// colour markup, particle effects, world sprites under and over the UI) and every
// Chinese text the game shows. It is the front end's visual test: run it in a window
// (`tidewell --scene gallery`) or take a screenshot headless.

#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace tw {

class GalleryScene {
public:
    static constexpr std::string_view Name = "gallery";
    // Registers the scene with the SceneManager under Name.
    static void Register();
    // Builds the scene's objects into the current world (what the scene loader runs).
    static void Build();

    // A solid image at a fixed place, for tests reading the screenshot: its rect in
    // canvas pixels from the canvas's top-left corner (y down), and its colour.
    static constexpr Rect MarkerRect{1000, 24, 56, 56};
    static constexpr Color MarkerColor{0.0f, 0.8f, 0.4f, 1.0f};

    // The player-facing texts the gallery lists (with their {0} placeholders).
    static std::span<const std::string_view> ChineseTexts();
};

}  // namespace tw
