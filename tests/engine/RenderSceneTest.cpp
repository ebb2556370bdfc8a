/*
 * Draws small scenes through the harness and compares single pixels of the captured frame with
 * colours worked out by hand. The fixture sets up a camera and a canvas on a 200 x 200 screen,
 * tests add elements or world objects through its helpers, and Frame steps the harness and returns
 * the picture. At unpacks a pixel and Near compares it within a tolerance, while LightAround
 * serves where exact glyph or ribbon pixels can't be predicted. The last test stands apart from
 * the fixture: it loads the gallery scene and checks a screenshot written to disk and decoded
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <unistd.h>

#include "engine/core/SceneManager.h"
#include "engine/harness/Harness.h"
#include "engine/platform/GalleryScene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PixelImageUtil.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace tw;

struct Rgba {
    // Alpha defaults to opaque so that expected colours can be written as three numbers; Near
    // doesn't compare it.
    int r = 0, g = 0, b = 0, a = 255;
};
// Pixels are packed with red in the top byte and alpha in the lowest, row by row from the top of
// the picture. Only the combined index is range-checked, so an x past the right edge reads from
// the next row instead of throwing: in a 200-wide image (200, 0) is the same pixel as (0, 1).
Rgba At(const PixelImage& image, int x, int y) {
    const std::uint32_t p = image.pixels.at(std::size_t(y * image.width + x));
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}
// The tolerance is inclusive and applies to each channel separately, so rounding in a blend
// passes: 127 against 128 is fine. It returns an AssertionResult rather than a bool so that a
// failing EXPECT_TRUE prints both colours.
testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 3) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "got (" << actual.r << "," << actual.g << "," << actual.b << "), expected (" << expected.r
           << "," << expected.g << "," << expected.b << ")";
}

// The sprite's size equals its pixel count, and world sprites show 100 of those pixels to a unit.
SpriteRef Solid(std::uint32_t rgba, int size = 8) {
    return MakeSprite(MakePixelImage(size, size, rgba), float(size), float(size));
}

// A 200 x 200 screen on black, one camera, and a canvas whose pixels are screen pixels.
class RenderSceneTest : public testing::Test {
protected:
    // Static because it is called from the initialiser of the harness member, while the fixture is
    // still being constructed.
    static HarnessOptions Options() {
        HarnessOptions options;
        options.screenSize = {200, 200};
        return options;
    }
    // With this camera a world point (x, y) lands on screen pixel (100 + 100x, 100 - 100y), so
    // (0.5, 0.1) is at (150, 90). The tests below derive their sample points from that. The
    // canvas's reference resolution equals the screen size, which keeps one canvas unit at one
    // pixel.
    void SetUp() override {
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->Tag = "MainCamera";
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->OrthographicSize = 1;  // 100 screen pixels per world unit
        camera->BackgroundColor = Color::Black();
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->ReferenceResolution = {200, 200};
        root = &canvasObject->GetTransform();
    }
    // An element by its top-left corner in screen pixels (y down).
    GameObject* Box(Transform& parent, float x, float y, float w, float h) {
        // The anchors and the pivot all sit at the parent's top-left corner, and y is negated
        // because rect positions grow upwards. Coordinates therefore count from the parent's
        // corner, not the screen's: a box at (40, 40) in a parent at (100, 100) starts at pixel
        // (140, 140).
        GameObject* object = GameObject::Create("Box", &parent);
        object->AddComponent<RectTransform>()->Place({0, 1}, {0, 1}, {0, 1}, {x, -y}, {w, h});
        return object;
    }
    // Without a sprite the image is a plain block of its colour; with one, the colour multiplies
    // the sprite's pixels. Siblings draw in the order they are created, so the order of Fill calls
    // in a test decides what covers what.
    Image* Fill(Transform& parent, float x, float y, float w, float h, Color color,
                SpriteRef sprite = nullptr) {
        auto* image = Box(parent, x, y, w, h)->AddComponent<Image>();
        image->Color = color;
        image->Sprite = std::move(sprite);
        return image;
    }
    // Callers that bring their own picture pass 0 as the colour and replace Sprite afterwards.
    SpriteRenderer* WorldSprite(Vector3 position, std::uint32_t rgba, int order) {
        GameObject* object = GameObject::Create("Sprite");
        object->GetTransform().SetPosition(position);
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->Sprite = Solid(rgba, 50);  // half a unit: 50 screen pixels
        sprite->SortingOrder = order;
        return sprite;
    }
    // Not a pure read: each call also moves the scene on by one step, so trails and particles age
    // between two captures.
    PixelImage Frame() {
        harness.Step();
        return harness.FrontEnd().CaptureFrame(harness.App());
    }

    // Constructed before SetUp runs, since SetUp already creates game objects. The two pointers
    // below only refer to objects made there and own nothing.
    Harness harness{Options()};
    Canvas* canvas = nullptr;
    Transform* root = nullptr;
};

// The red block covers x 20 to 79 and y 30 to 69. The samples sit about a pixel inside and outside
// its edges, so a shift or a size error of a few pixels fails the test.
TEST_F(RenderSceneTest, ImagesLandOnTheirRectsInHierarchyOrder) {
    Fill(*root, 20, 30, 60, 40, {1, 0, 0, 1});
    GameObject* parent = Box(*root, 100, 100, 80, 80);
    parent->AddComponent<Image>()->Color = {0, 0, 1, 1};
    Fill(parent->GetTransform(), 40, 40, 40, 40, {0, 1, 0, 1});  // child draws over its parent
    const PixelImage frame = Frame();
    ASSERT_EQ(frame.width, 200);
    EXPECT_TRUE(Near(At(frame, 21, 31), {255, 0, 0}));
    EXPECT_TRUE(Near(At(frame, 78, 68), {255, 0, 0}));
    EXPECT_TRUE(Near(At(frame, 19, 31), {0, 0, 0}));
    EXPECT_TRUE(Near(At(frame, 81, 31), {0, 0, 0}));
    EXPECT_TRUE(Near(At(frame, 110, 110), {0, 0, 255}));
    EXPECT_TRUE(Near(At(frame, 170, 170), {0, 255, 0}));
}

// Point (25, 25) lies under both the hidden parent and its child, (75, 75) under the parent alone.
// Both being black shows that deactivating an object takes its children with it, though the child
// itself was left active.
TEST_F(RenderSceneTest, InactiveAndDisabledElementsAreSkipped) {
    GameObject* hidden = Box(*root, 0, 0, 100, 100);
    hidden->AddComponent<Image>()->Color = {1, 0, 0, 1};
    Fill(hidden->GetTransform(), 0, 0, 50, 50, {0, 1, 0, 1});
    hidden->SetActive(false);
    Fill(*root, 100, 100, 50, 50, {0, 0, 1, 1})->SetEnabled(false);
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(At(frame, 25, 25), {0, 0, 0}));
    EXPECT_TRUE(Near(At(frame, 75, 75), {0, 0, 0}));
    EXPECT_TRUE(Near(At(frame, 125, 125), {0, 0, 0}));
}

// The green sprite covers y 75 to 124 and the blue one y 65 to 114, both around x = 150. Row 120
// therefore meets green alone, while row 95 meets both and must show the later one.
TEST_F(RenderSceneTest, WorldSpritesInterleaveWithCanvasesBySortingOrder) {
    Fill(*root, 0, 0, 200, 200, {0.5f, 0.5f, 0.5f, 1});
    WorldSprite({-0.5f, 0, 0}, 0xFF0000FF, -1);   // under the canvas: hidden
    WorldSprite({0.5f, 0, 0}, 0x00FF00FF, 1);     // over it
    WorldSprite({0.5f, 0.1f, 0}, 0x0000FFFF, 1);  // same order, created later: over the green one
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(At(frame, 50, 100), {128, 128, 128}));
    EXPECT_TRUE(Near(At(frame, 150, 120), {0, 255, 0}));
    EXPECT_TRUE(Near(At(frame, 150, 95), {0, 0, 255}));
}

// The sprites are centred on (50, 50), (150, 50) and (100, 150), each 50 pixels wide. Samples ten
// pixels either side of a centre tell the halves apart. A positive rotation turns
// counter-clockwise, which carries the right-hand blue half to the top.
TEST_F(RenderSceneTest, WorldSpritesFlipAndRotate) {
    auto image = MakePixelImage(50, 50, 0xFF0000FF);  // left half red, right half blue
    for (int y = 0; y < 50; ++y) {
        for (int x = 25; x < 50; ++x) {
            image->pixels[std::size_t(y * 50 + x)] = 0x0000FFFF;
        }
    }
    const SpriteRef sprite = MakeSprite(image, 50, 50);
    SpriteRenderer* plain = WorldSprite({-0.5f, 0.5f, 0}, 0, 0);
    plain->Sprite = sprite;
    SpriteRenderer* flipped = WorldSprite({0.5f, 0.5f, 0}, 0, 0);
    flipped->Sprite = sprite;
    flipped->FlipX = true;
    SpriteRenderer* turned = WorldSprite({0, -0.5f, 0}, 0, 0);
    turned->Sprite = sprite;
    turned->GetTransform().SetLocalRotationZ(90);  // the blue half now faces up
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(At(frame, 40, 50), {255, 0, 0}));
    EXPECT_TRUE(Near(At(frame, 60, 50), {0, 0, 255}));
    EXPECT_TRUE(Near(At(frame, 140, 50), {0, 0, 255}));
    EXPECT_TRUE(Near(At(frame, 160, 50), {255, 0, 0}));
    EXPECT_TRUE(Near(At(frame, 100, 140), {0, 0, 255}));
    EXPECT_TRUE(Near(At(frame, 100, 160), {255, 0, 0}));
}

// Upright sprites are pixel copies on the software renderer, scaled once to the size
// they show at: the picture must come out the right way round however it got upright.
TEST_F(RenderSceneTest, UprightSpritesScaledTurnedAndMirroredShowTheirPictureTheRightWayRound) {
    // Quarters of a 20 x 20 picture: red top-left, green top-right, blue bottom-left, white bottom-right.
    auto image = MakePixelImage(20, 20, 0xFF0000FF);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool right = x >= 10, bottom = y >= 10;
            image->pixels[std::size_t(y * 20 + x)] =
                bottom ? (right ? 0xFFFFFFFF : 0x0000FFFF) : (right ? 0x00FF00FF : 0xFF0000FF);
        }
    }
    const SpriteRef sprite = MakeSprite(image, 20, 20);
    const Rgba red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    struct Case {
        const char* what;
        Vector3 position;
        float scale, rotation;
        bool flipX, flipY;
        Rgba topLeft, bottomRight;
    };
    // Expected colours follow from where each quarter ends up. A half turn and a flip on both axes
    // each bring the white bottom-right quarter to the top left; a vertical flip alone swaps blue
    // with red and white with green. The second scale works out at 1, so that sprite shows at its
    // own 20 pixels.
    const Case cases[] = {
        {"grown 2.5 times", {-0.5f, 0.5f, 0}, 2.5f, 0, false, false, red, white},
        {"shrunk to 0.4 and turned half round", {0.5f, 0.5f, 0}, 0.4f * 2.5f, 180, false, false, white, red},
        {"mirrored upside down", {-0.5f, -0.5f, 0}, 2.5f, 0, false, true, blue, green},
        {"mirrored both ways", {0.5f, -0.5f, 0}, 2.5f, 0, true, true, white, red},
    };
    // All four sprites go into one frame, one to each quadrant of the screen, so they can't cover
    // each other's sample points.
    for (const Case& c : cases) {
        SpriteRenderer* drawn = WorldSprite(c.position, 0, 0);
        drawn->Sprite = sprite;
        drawn->FlipX = c.flipX;
        drawn->FlipY = c.flipY;
        drawn->GetTransform().SetLocalScale({c.scale, c.scale, 1});
        drawn->GetTransform().SetLocalRotationZ(c.rotation);
    }
    const PixelImage frame = Frame();
    for (const Case& c : cases) {
        // Screen centre of the sprite, and a point a quarter of its size off towards each corner.
        const int cx = int(100 + c.position.x * 100), cy = int(100 - c.position.y * 100);
        // A scale of 2.5 makes the sprite 50 pixels wide and the offset 12; a scale of 1 gives 5.
        // Either way the sample falls near the middle of a quarter, away from the filtered edges
        // between colours.
        const int off = int(20 * c.scale / 4);
        EXPECT_TRUE(Near(At(frame, cx - off, cy - off), c.topLeft)) << c.what;
        EXPECT_TRUE(Near(At(frame, cx + off, cy + off), c.bottomRight)) << c.what;
    }
}

// An opaque picture is copied without blending only while nothing makes it see-through.
TEST_F(RenderSceneTest, OpaquePicturesStillBlendWhenTintedTranslucent) {
    Fill(*root, 0, 0, 200, 200, {0, 0, 1, 1});
    Fill(*root, 0, 0, 100, 100, {1, 1, 1, 1}, Solid(0xFF0000FF));
    Fill(*root, 100, 0, 100, 100, {1, 1, 1, 0.5f}, Solid(0xFF0000FF));
    Fill(*root, 0, 100, 100, 100, {0, 1, 1, 1}, Solid(0xFFFFFFFF));  // a colour tint, opaque still
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(At(frame, 50, 50), {255, 0, 0}));
    EXPECT_TRUE(Near(At(frame, 150, 50), {128, 0, 128}, 4));
    EXPECT_TRUE(Near(At(frame, 50, 150), {0, 255, 255}));
    EXPECT_TRUE(Near(At(frame, 150, 150), {0, 0, 255}));
}

// Glows add light: a channel full already stays full, a faded glow adds its share.
TEST_F(RenderSceneTest, AdditiveSpritesSaturateAndFadedOnesAddTheirShare) {
    Fill(*root, 0, 0, 200, 200, {0.8f, 0.4f, 0, 1});
    Fill(*root, 0, 0, 100, 100, {1, 1, 1, 1}, Solid(0x8080FFFF))->Effects.Additive = true;
    Fill(*root, 100, 0, 100, 100, {1, 1, 1, 0.5f}, Solid(0x8080FFFF))->Effects.Additive = true;
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(At(frame, 50, 50), {255, 230, 255}));
    EXPECT_TRUE(Near(At(frame, 150, 50), {255, 166, 128}));
}

// The outer mask covers x 100 to 149 and the inner one 125 to 174, so only 125 to 149 may show.
// The yellow block runs from x = 25 past the right edge of the screen, under all three samples, so
// the masks alone decide what is seen. Point (160, 150) is inside the inner mask, and stays black
// only if nested masks intersect rather than replace each other.
TEST_F(RenderSceneTest, CanvasGroupAlphaAndNestedMasks) {
    GameObject* group = Box(*root, 0, 0, 100, 100);
    group->AddComponent<CanvasGroup>()->Alpha = 0.5f;
    Fill(group->GetTransform(), 0, 0, 100, 100, {0, 0, 1, 1});

    GameObject* outer = Box(*root, 100, 100, 50, 100);
    outer->AddComponent<RectMask2D>();
    GameObject* inner = Box(outer->GetTransform(), 25, 0, 50, 100);  // reaches past the outer mask
    inner->AddComponent<RectMask2D>();
    Fill(inner->GetTransform(), -100, 0, 200, 100, {1, 1, 0, 1});

    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(At(frame, 50, 50), {0, 0, 128}, 4));
    EXPECT_TRUE(Near(At(frame, 110, 150), {0, 0, 0}));      // left of the inner mask
    EXPECT_TRUE(Near(At(frame, 140, 150), {255, 255, 0}));  // inside both
    EXPECT_TRUE(Near(At(frame, 160, 150), {0, 0, 0}));      // right of the outer mask
}

// A modal backdrop: a white sprite tinted to translucent black, across the whole screen,
// over lit content. The vertex colour's alpha must blend, not cover or vanish.
TEST_F(RenderSceneTest, TranslucentBlackSpriteDimsWhatIsBehind) {
    Fill(*root, 0, 0, 100, 200, {1, 1, 1, 1});
    Fill(*root, 100, 0, 100, 200, {1, 1, 1, 1}, Solid(0x3366FFFF));
    Fill(*root, 0, 0, 200, 200, {0, 0, 0, 0.6f}, Solid(0xFFFFFFFF));
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(At(frame, 50, 100), {102, 102, 102}));
    EXPECT_TRUE(Near(At(frame, 150, 100), {20, 41, 102}));
}

// Grey keeps the luminance of red, 0.299 x 255 = 76. A third of the hue circle turns red to green.
// A shift of -0.1 wraps to hue 0.9, or 324 degrees, where red is full and blue is at 0.6: (255, 0,
// 153). The additive block lies over a blue one, so the two add up to magenta.
TEST_F(RenderSceneTest, EffectsRecolourSprites) {
    const SpriteRef red = Solid(0xFF0000FF);
    Fill(*root, 0, 0, 50, 50, {1, 1, 1, 1}, red)->Effects.Tint = TintMode::Grey;
    Fill(*root, 50, 0, 50, 50, {1, 1, 1, 1}, red)->Effects.HueShift = 1.0f / 3.0f;
    Fill(*root, 100, 0, 50, 50, {1, 1, 1, 1}, red)->Effects.Tint = TintMode::Black;
    Fill(*root, 150, 0, 50, 50, {0, 0, 1, 1});
    Fill(*root, 150, 0, 50, 50, {1, 1, 1, 1}, red)->Effects.Additive = true;
    Fill(*root, 0, 50, 50, 50, {1, 1, 1, 1}, red)->Effects.HueShift = -0.1f;  // negative shifts wrap round
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(At(frame, 25, 25), {76, 76, 76}));
    EXPECT_TRUE(Near(At(frame, 75, 25), {0, 255, 0}));
    EXPECT_TRUE(Near(At(frame, 125, 25), {0, 0, 0}));
    EXPECT_TRUE(Near(At(frame, 175, 25), {255, 0, 255}));
    EXPECT_TRUE(Near(At(frame, 25, 75), {255, 0, 153}, 4));
}

TEST_F(RenderSceneTest, FilledAndSlicedImages) {
    Image* radial = Fill(*root, 0, 0, 100, 100, {1, 1, 1, 1});
    radial->Type = Image::Type::Filled;
    radial->FillMethod = Image::FillMethod::Radial360;
    radial->FillOrigin = 2;  // from the top, clockwise: a quarter is the top-right quadrant
    radial->FillAmount = 0.25f;
    Image* bar = Fill(*root, 100, 0, 100, 20, {1, 1, 1, 1});
    bar->Type = Image::Type::Filled;
    bar->FillOrigin = 1;  // from the right
    // The bar spans x 100 to 199, so 0.3 from the right lights 170 to 199: the sample at 185 is
    // lit and the one at 160 is not.
    bar->FillAmount = 0.3f;

    // A 30 x 30 sprite: red corners, green edges, a blue centre, 10-pixel borders.
    auto image = MakePixelImage(30, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // Counts on how many axes the pixel lies in a border band: two makes a corner, one an
            // edge, none the centre.
            const int edges = (x < 10 || x >= 20 ? 1 : 0) + (y < 10 || y >= 20 ? 1 : 0);
            image->pixels[std::size_t(y * 30 + x)] = edges == 2   ? 0xFF0000FF
                                                     : edges == 1 ? 0x00FF00FF
                                                                  : 0x0000FFFF;
        }
    }
    // A SpriteRef points to a const Sprite, but the border has to be set after creation. The cast
    // is confined to a sprite made on this line, before anything else shares it.
    auto sprite = std::const_pointer_cast<Sprite>(MakeSprite(image, 30, 30));
    sprite->Border = {10, 10, 10, 10};
    Fill(*root, 100, 100, 100, 100, {1, 1, 1, 1}, sprite)->Type = Image::Type::Sliced;

    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(At(frame, 75, 25), {255, 255, 255}));
    EXPECT_TRUE(Near(At(frame, 25, 25), {0, 0, 0}));
    EXPECT_TRUE(Near(At(frame, 75, 75), {0, 0, 0}));
    EXPECT_TRUE(Near(At(frame, 185, 10), {255, 255, 255}));
    EXPECT_TRUE(Near(At(frame, 160, 10), {0, 0, 0}));
    EXPECT_TRUE(Near(At(frame, 104, 104), {255, 0, 0}));  // corners keep their 10 pixels
    EXPECT_TRUE(Near(At(frame, 150, 104), {0, 255, 0}));
    EXPECT_TRUE(Near(At(frame, 150, 150), {0, 0, 255}));
    EXPECT_TRUE(Near(At(frame, 196, 196), {255, 0, 0}));
}

// A sliced image is one solid piece wherever it lands: no one-pixel gap between its
// pieces at fractional positions, and borders that meet (no texels left for the middle)
// still stretch the sprite's colour rather than drawing white or nothing.
TEST_F(RenderSceneTest, SlicedImagesHaveNoSeamsAtFractionalPositions) {
    struct Case {
        float x, y, width, height;
        SpriteBorder border;
    };
    const Case cases[] = {
        {10.4f, 20.6f, 77.3f, 41.7f, {10, 10, 10, 10}},
        {30.5f, 90.5f, 120.5f, 30.5f, {12, 12, 9, 9}},
        {5.25f, 140.75f, 180.2f, 40.0f, {15, 15, 15, 15}},  // all four borders meet in the sprite
        {60.7f, 60.3f, 30.9f, 20.2f, {14, 16, 4, 26}},      // borders larger than the rect
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << " size " << c.width << "x" << c.height);
        auto sprite = std::const_pointer_cast<Sprite>(MakeSprite(MakePixelImage(30, 30, 0x808080FF), 30, 30));
        sprite->Border = c.border;
        // Each case adds to the same canvas, so this backdrop must be created before the sliced
        // image and after the previous case's images, which it hides.
        Fill(*root, 0, 0, 200, 200, {1, 0, 0, 1});  // red shows through any gap, over earlier cases
        Image* sliced = Fill(*root, c.x, c.y, c.width, c.height, {1, 1, 1, 1}, sprite);
        sliced->Type = Image::Type::Sliced;
        const PixelImage frame = Frame();
        // The outermost pixels are left out because a fractional edge covers them only in part and
        // lets red through. For the first case x runs from 12 to 85, inside a rect from 10.4 to
        // 87.7.
        for (int y = int(c.y) + 2; y < int(c.y + c.height) - 1; ++y) {
            for (int x = int(c.x) + 2; x < int(c.x + c.width) - 1; ++x) {
                ASSERT_TRUE(Near(At(frame, x, y), {128, 128, 128})) << "pixel " << x << "," << y;
            }
        }
    }
}

// Brightest channel sum over a small square: what shows there at all.
int LightAround(const PixelImage& frame, int cx, int cy, int radius = 3) {
    int best = 0;
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            const Rgba p = At(frame, x, y);
            best = std::max(best, p.r + p.g + p.b);
        }
    }
    return best;
}

TEST_F(RenderSceneTest, ATrailFollowsItsObjectFadesWithAgeAndIsGoneAfterItsLifetime) {
    GameObject* mover = GameObject::Create("Mover");
    mover->GetTransform().SetPosition({-0.8f, 0, 0});
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->Lifetime = 0.5f;
    trail->StartWidth = 0.1f;  // ten screen pixels
    trail->EndWidth = 0.1f;
    trail->StartColor = {1, 1, 1, 1};
    trail->EndColor = {1, 1, 1, 0};
    // Right across the screen in 0.3 s: the ribbon lies behind, older (fainter) to the left.
    for (int i = 0; i <= 15; ++i) {
        // Sixteen steps carry the object from x = -0.8 to 0.7, or screen pixel 20 to 170. One step
        // after each move gives the trail a point there.
        mover->GetTransform().SetPosition({-0.8f + 0.1f * float(i), 0, 0});
        harness.Step(1, 0.02f);
    }
    const PixelImage frame = Frame();
    // Pixel 40 was passed at i = 2, about 0.26 s before the last step, so roughly half the light
    // of its 0.5 s life remains. Pixel 160 was passed at i = 14 and is still almost full white.
    const int older = LightAround(frame, 40, 100), newer = LightAround(frame, 160, 100);
    EXPECT_GT(newer, 600) << "just behind the object";
    EXPECT_GT(older, 100) << "where it was 0.3 s ago";
    EXPECT_LT(older, newer) << "older parts are fainter";
    EXPECT_EQ(LightAround(frame, 100, 150), 0) << "nothing off the path";

    // Thirty steps of 0.02 s make 0.6 s, longer than the 0.5 s lifetime, so the points along the
    // path expire.
    harness.Step(30, 0.02f);  // standing still for longer than the lifetime
    EXPECT_EQ(trail->PointCount(), 1) << "only where it stands";
    EXPECT_EQ(LightAround(Frame(), 100, 100), 0);

    // Cleared, then moved on: the ribbon starts again from the new place only.
    trail->Clear();
    mover->GetTransform().SetPosition({0, -0.8f, 0});
    // This step lets the trail start at the new place, pixel (100, 180), before the object moves
    // up to (100, 150). The ribbon between them is what the sample at (100, 165) finds.
    harness.Step(1, 0.02f);
    mover->GetTransform().SetPosition({0, -0.5f, 0});
    const PixelImage fresh = Frame();
    EXPECT_GT(LightAround(fresh, 100, 165), 300);
    EXPECT_EQ(LightAround(fresh, 130, 100), 0) << "no streak from where it stood";
}

// The label is centred on pixel (150, 50) and 40 pixels high, so it reaches from about y = 30 to
// 70 and the square around (150, 10) lies clear above it. Full yellow sums to 510, so a threshold
// of 400 needs a pixel that a glyph covers almost completely.
TEST_F(RenderSceneTest, AWorldTextShowsCentredOnItsObjectAtItsWorldSize) {
    GameObject* holder = GameObject::Create("Label");
    holder->GetTransform().SetPosition({0.5f, 0.5f, 0});
    auto* label = holder->AddComponent<WorldText>();
    label->Content = "88";
    label->FontSize = 0.4f;  // 40 screen pixels
    label->Color = {1, 1, 0, 1};
    const PixelImage frame = Frame();
    EXPECT_GT(LightAround(frame, 150, 50, 12), 400) << "glyphs round the object's place";
    EXPECT_EQ(LightAround(frame, 150, 10, 4), 0) << "no taller than its size";
    EXPECT_EQ(LightAround(frame, 50, 150, 20), 0);

    label->Content.clear();
    EXPECT_EQ(LightAround(Frame(), 150, 50, 12), 0) << "an empty text draws nothing";
}

// Glyph shapes depend on the font, so the test counts pixels instead of naming them. Nearly pure
// white counts as fill and nearly pure red as outline, while the antialiased mixes between them
// count as neither.
TEST_F(RenderSceneTest, TextDrawsInsideItsRectWithItsOutline) {
    Text* text = Box(*root, 20, 20, 160, 60)->AddComponent<Text>();
    text->Content = "确定 OK";
    text->FontSize = 40;
    text->Color = {1, 1, 1, 1};
    text->Outline = true;
    text->OutlineColor = {1, 0, 0, 1};
    const PixelImage frame = Frame();
    int white = 0, red = 0, outside = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const Rgba p = At(frame, x, y);
            const bool lit = p.r + p.g + p.b > 60;
            // The rect covers x 20 to 179 and y 20 to 79; a margin of about six pixels around it
            // leaves room for the outline.
            if (lit && (x < 14 || x > 186 || y < 14 || y > 86)) {
                ++outside;
            }
            white += p.r > 240 && p.g > 240 && p.b > 240;
            red += p.r > 200 && p.g < 40 && p.b < 40;
        }
    }
    EXPECT_GT(white, 100);
    EXPECT_GT(red, 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderSceneTest, ParticlesDrawAdditively) {
    GameObject* object = GameObject::Create("Burst");
    auto* effect = object->AddComponent<ParticleEffect>();
    ParticleEffect::MakeRing(*effect, {1, 1, 1, 1});
    effect->StartSize = {1.5f, 1.5f};
    effect->Play();
    // Which pixels the ring lights isn't pinned down, only that enough of the 40,000 are lit. The
    // particles are white, so the red channel alone is enough to tell.
    const PixelImage frame = Frame();
    int lit = 0;
    for (std::uint32_t p : frame.pixels) {
        lit += (p >> 24) > 64;
    }
    EXPECT_GT(lit, 500);
}

TEST(GalleryScreenshot, HasTheReferenceSizeAndShowsItsMarker) {
    // The scene registry is static and outlives a test, so it is emptied before registering the
    // gallery and again at the end. Registration has to come before LoadScene, which finds the
    // scene by name.
    SceneManager::Clear();
    GalleryScene::Register();
    Harness harness;
    SceneManager::LoadScene(GalleryScene::Name);
    harness.Step(3);
    // The process id keeps test processes running at the same time from writing to the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tidewell-gallery-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(harness.Screenshot(file));
    const auto shot = Resources::DecodeImageFile(file);
    // Removed before the decoded result is checked, so a picture that fails to decode doesn't
    // leave the file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 1080);
    EXPECT_EQ(shot->height, 1920);

    // Counts distinct colours: a blank or nearly blank frame would have only a handful.
    std::set<std::uint32_t> colours(shot->pixels.begin(), shot->pixels.end());
    EXPECT_GT(colours.size(), 1000u) << "the gallery looks blank";
    // At the reference size canvas pixels are screen pixels.
    const Rect& marker = GalleryScene::MarkerRect;
    // Sampled at the marker's centre, away from its edges. Adding 0.5 rounds the colour to the
    // nearest byte, so 0.5 becomes 128 rather than 127.
    const Color& c = GalleryScene::MarkerColor;
    EXPECT_TRUE(Near(At(*shot, int(marker.x + marker.width / 2), int(marker.y + marker.height / 2)),
                     {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)}, 2));
    SceneManager::Clear();
}

}  // namespace
