#pragma once
// Base of the components drawn in world space through the main camera (sprites,
// particle effects). They draw in ascending SortingOrder, ties in creation order;
// a canvas of sorting order N draws after every world drawable of order <= N and
// before those above it.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tw {

class Renderer;
class TextEngine;

struct WorldDrawContext {
    Renderer& renderer;
    Matrix2D screenFromWorld;  // world units to output pixels (y down)
    TextEngine* text = nullptr;  // for texts in the world; null when nothing lays text out
};

class WorldDrawable : public Component {
public:
    WorldDrawable();
    int SortingOrder = 0;

    std::uint64_t CreationSerial() const { return serial_; }
    virtual void Draw(WorldDrawContext& context) = 0;

    // Every enabled drawable, in no particular order.
    static const std::vector<WorldDrawable*>& AllEnabled();
    // Sorted by (SortingOrder, creation).
    static std::vector<WorldDrawable*> AllSorted();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t serial_;
    std::size_t enabledIndex_ = SIZE_MAX;  // place in the list of enabled drawables
};

}  // namespace tw
