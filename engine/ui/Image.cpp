/*
 * Gives an image's rect its sprite's width and height, leaving the rect untouched when there is no
 * sprite.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace tw {

void Image::SetNativeSize() {
    if (!Sprite) {
        return;
    }
    RectTransform& rect = Rect();
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, Sprite->Width);
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, Sprite->Height);
}

}  // namespace tw
