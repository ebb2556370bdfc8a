/*
 * Checks how extensionless resource paths turn into sprites, texts and sound files, and what a
 * caller gets when a path is missing, broken or refused. The fixture keeps an application harness
 * alive over asset, generated and data folders inside one temporary folder, and the tests write
 * small files there before loading them through the static calls of Resources. Sizes, colours and
 * contents differ between competing files, so each result shows which file was chosen. LogCapture
 * listens on the default logger where the reporting of a failure matters as well as its result.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/render/PixelImageUtil.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;
using tw::Resources;

// Collects what the debug log writes while it lives.
class LogCapture {
public:
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(out_)) {
        spdlog::default_logger()->sinks().push_back(sink_);
    }
    // Takes out this capture's own sink by pointer equality and leaves the others. Without this
    // the logger would go on writing to a stream that no longer exists.
    ~LogCapture() { std::erase(spdlog::default_logger()->sinks(), sink_); }
    int Count(const std::string& needle) const {
        const std::string text = out_.str();
        int count = 0;
        // The search moves on by one character, so overlapping hits count too: "aa" is found twice
        // in "aaa".
        for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
            ++count;
        }
        return count;
    }

private:
    // The sink holds a reference to this stream, so it must stay declared before sink_: it is then
    // built first and destroyed last.
    std::ostringstream out_;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};

void Write(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    // The unnamed stream closes at the end of the statement, so the content is on disk before the
    // next load.
    std::ofstream(file, std::ios::binary) << content;
}

// The rectangle covers the whole image, so a pixel sampled in the middle has the fill colour.
std::string Svg(int width, int height, const char* fill) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"><rect width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" fill=\"" + fill + "\"/></svg>";
}

// An application over two fresh asset folders: shipped and generated.
class ResourcesTest : public testing::Test {
protected:
    // The process id keeps test processes that run side by side out of each other's files.
    static fs::path Folder() {
        return fs::temp_directory_path() / ("tidewell-resources-" + std::to_string(::getpid()));
    }
    static tw::HarnessOptions Options() {
        tw::HarnessOptions options;
        options.app.assetsDir = Folder() / "assets";
        options.app.generatedAssetsDir = Folder() / "generated";
        options.app.dataDir = Folder() / "data";
        return options;
    }
    // Runs after the harness member is built, so the application starts before its asset folder
    // exists.
    void SetUp() override { fs::create_directories(Options().app.assetsDir); }
    void TearDown() override {
        // The scale is static and would carry over into the next test.
        Resources::SetQualityScale(1);
        fs::remove_all(Folder());
    }
    fs::path Assets() const { return Options().app.assetsDir; }
    fs::path Generated() const { return Options().app.generatedAssetsDir; }

    tw::Harness harness{Options()};
};

TEST_F(ResourcesTest, MissingSpriteIsThePlaceholderLoggedOnce) {
    LogCapture log;
    const tw::SpriteRef first = Resources::LoadSprite("UIAssets/Sprites/Cars/car_99");
    const tw::SpriteRef second = Resources::LoadSprite("UIAssets/Sprites/Cars/car_99");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsPlaceholder);
    EXPECT_EQ(first, Resources::Placeholder());
    EXPECT_EQ(second, first);
    EXPECT_GT(first->Width, 0);
    EXPECT_EQ(log.Count("'UIAssets/Sprites/Cars/car_99'"), 1);
    EXPECT_FALSE(Resources::LoadText("Datas/Nothing"));
    EXPECT_FALSE(Resources::LoadText("Datas/Nothing"));
    EXPECT_EQ(log.Count("'Datas/Nothing'"), 1);
}

TEST_F(ResourcesTest, PathsMayNotLeaveTheAssetFolders) {
    // Lies one level above the asset folder, exactly where "../secret" and "Datas/../../secret"
    // would lead, so a missing check would find real content.
    Write(Folder() / "secret.txt", "outside");
    Write(Assets() / "Datas" / "inside.txt", "inside");
    EXPECT_EQ(Resources::LoadText("Datas/inside"), "inside");
    LogCapture log;
    for (const char* path :
         {"../secret", "Datas/../../secret", "/etc/passwd", "..", "Datas\\..\\..\\secret", ""}) {
        EXPECT_FALSE(Resources::IsValidPath(path)) << path;
        EXPECT_FALSE(Resources::LoadText(path)) << path;
        EXPECT_TRUE(Resources::LoadSprite(path)->IsPlaceholder) << path;
        EXPECT_FALSE(Resources::Exists(path)) << path;
    }
    EXPECT_GE(log.Count("rejected"), 1);
    EXPECT_TRUE(Resources::IsValidPath("FightAssets/Audio/BGM/Lets Rock (First Version)"));
    // Only a whole ".." segment climbs a folder; two dots inside a name are ordinary characters.
    EXPECT_TRUE(Resources::IsValidPath("a..b/c"));
}

TEST_F(ResourcesTest, PngIsPreferredOverSvgAndSpritesAreCached) {
    // Pixels read as red, green, blue, alpha from the high byte down. This PNG is opaque red at 4
    // by 6, the SVG beside it blue at 10 by 10.
    auto red = tw::MakePixelImage(4, 6, 0xFF0000FF);
    fs::create_directories(Assets() / "Icons");
    ASSERT_TRUE(Resources::SavePng(*red, Assets() / "Icons" / "x.png"));
    Write(Assets() / "Icons" / "x.svg", Svg(10, 10, "#0000FF"));
    const tw::SpriteRef sprite = Resources::LoadSprite("Icons/x");
    ASSERT_FALSE(sprite->IsPlaceholder);
    EXPECT_EQ(sprite->Width, 4);
    EXPECT_EQ(sprite->Height, 6);
    EXPECT_EQ(sprite->Image->pixels[0], 0xFF0000FFu);
    EXPECT_EQ(sprite->Path, "Icons/x");
    EXPECT_EQ(Resources::LoadSprite("Icons/x"), sprite);
}

TEST_F(ResourcesTest, SvgRasterisesAtItsOwnSizeTimesTheQualityScale) {
    Write(Assets() / "Icons" / "wide.svg", Svg(40, 20, "#00FF00"));
    const tw::SpriteRef normal = Resources::LoadSprite("Icons/wide");
    EXPECT_EQ(normal->Width, 40);
    EXPECT_EQ(normal->Height, 20);
    EXPECT_EQ(normal->Image->width, 40);
    // Row 10, column 20 of a 40 pixel wide image is index 420, the middle of the picture and clear
    // of edge smoothing.
    EXPECT_EQ(normal->Image->pixels[std::size_t(10 * 40 + 20)], 0x00FF00FFu);

    // The path is already cached at scale 1, so the next load must not hand back that 40 pixel
    // image.
    Resources::SetQualityScale(2);
    const tw::SpriteRef sharp = Resources::LoadSprite("Icons/wide");
    EXPECT_EQ(sharp->Width, 40);  // same size on screen, twice the pixels
    EXPECT_EQ(sharp->Height, 20);
    EXPECT_EQ(sharp->Image->width, 80);
    EXPECT_EQ(sharp->Image->height, 40);
}

TEST_F(ResourcesTest, BrokenImageIsThePlaceholder) {
    Write(Assets() / "Icons" / "broken.png", "not a png at all");
    LogCapture log;
    EXPECT_TRUE(Resources::LoadSprite("Icons/broken")->IsPlaceholder);
    EXPECT_EQ(log.Count("broken.png"), 1);
}

TEST_F(ResourcesTest, TextsAndSoundsFollowExtensionAndFolderOrder) {
    Write(Assets() / "Datas" / "Planes.txt", "txt");
    Write(Assets() / "Datas" / "Planes.json", "json");
    Write(Assets() / "FortuneWheelSetup", "plain");
    Write(Generated() / "Datas" / "Extra.json", "generated");
    EXPECT_EQ(Resources::LoadText("Datas/Planes"), "json");
    EXPECT_EQ(Resources::LoadText("FortuneWheelSetup"), "plain");
    EXPECT_EQ(Resources::LoadText("Datas/Extra"), "generated");

    Write(Generated() / "Audio" / "Merge.wav", "generated");
    Write(Assets() / "Audio" / "Merge.ogg", "shipped");
    // The folder is the outer loop of the search and the extension the inner one. With ".wav"
    // first in the list, going by extension first would have found the generated Merge.wav.
    const auto merge = Resources::ResolveFile("Audio/Merge", {".wav", ".ogg"});
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->filename(), "Merge.ogg");  // the shipped folder wins over the generated one
    EXPECT_TRUE(Resources::Exists("Audio/Merge"));
    EXPECT_FALSE(Resources::Exists("Audio/Nope"));
}

}  // namespace
