// The game's entry point: parses the command line and runs the frame loop in a
// window or headless.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/GalleryScene.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/platform/SdlFrontEnd.h"

namespace {

// "540x960" -> {540, 960}; nothing for anything else.
std::optional<tw::Vector2Int> ParseSize(const std::string& text) {
    int width = 0, height = 0;
    char separator = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &separator, &height, &extra) != 3 ||
        (separator != 'x' && separator != 'X') || width < 16 || height < 16 || width > 8192 ||
        height > 8192) {
        return std::nullopt;
    }
    return tw::Vector2Int{width, height};
}

std::string DefaultScene() {
    return std::string(tw::SceneManager::Has("Main") ? "Main" : tw::GalleryScene::Name);
}

}  // namespace

int main(int argc, char** argv) {
    tw::GalleryScene::Register();

    CLI::App cli{"Tidewell - merge cars, earn coins, fight up the endless road."};
    bool headless = false;
    double seconds = 0;
    std::string screenshot, scene, sizeText;
    int frames = 3;
    bool software = false;
    cli.add_flag("--headless", headless, "Run the frame loop without a window");
    cli.add_option("--seconds", seconds, "Stop after this many seconds of (virtual, when headless) time")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", screenshot,
                   "Headless: run --frames frames, then write the screen to this PNG");
    cli.add_option("--frames", frames, "Frames to run before the screenshot")->check(CLI::Range(1, 100000));
    cli.add_option("--scene", scene, "Scene to start (default: Main, or the gallery when there is no game)");
    cli.add_option("--size", sizeText, "Screen size WxH (window default 540x960, headless 1080x1920)")
        ->check([](const std::string& text) {
            return ParseSize(text) ? std::string() : "expected WxH, e.g. 540x960";
        });
    cli.add_flag("--software", software, "Window: draw with SDL's software renderer");
    CLI11_PARSE(cli, argc, argv);

    if (scene.empty()) {
        scene = DefaultScene();
    }
    if (!tw::SceneManager::Has(scene)) {
        std::fprintf(stderr, "unknown scene '%s'\n", scene.c_str());
        return 2;
    }
    const std::optional<tw::Vector2Int> size = sizeText.empty() ? std::nullopt : ParseSize(sizeText);
    headless = headless || !screenshot.empty();

    if (headless) {
        auto frontEnd = std::make_unique<tw::HeadlessFrontEnd>(size.value_or(tw::Vector2Int{1080, 1920}));
        tw::HeadlessFrontEnd& headlessFrontEnd = *frontEnd;
        tw::Application app(std::move(frontEnd));
        tw::SceneManager::LoadScene(scene);
        if (!screenshot.empty()) {
            headlessFrontEnd.EnableRendering();
            for (int i = 0; i < frames; ++i) {
                app.Frame(headlessFrontEnd.WaitForNextFrame());
            }
            if (!headlessFrontEnd.Screenshot(app, screenshot)) {
                return 1;
            }
            std::printf("screenshot: %s (%dx%d, scene %s, %d frames)\n", screenshot.c_str(),
                        headlessFrontEnd.ScreenSize().x, headlessFrontEnd.ScreenSize().y, scene.c_str(),
                        frames);
            return 0;
        }
        app.Run(seconds > 0 ? seconds : 1.0);
        std::printf("headless run: %lld frames, %.2f s of game time, %zu objects\n",
                    static_cast<long long>(tw::Time::FrameCount()), tw::Time::GameTime(),
                    app.GetWorld().ObjectCount());
        return 0;
    }

    tw::SdlFrontEndOptions options;
    options.windowSize = size.value_or(options.windowSize);
    options.software = software;
    auto frontEnd = std::make_unique<tw::SdlFrontEnd>(options);
    if (!frontEnd->IsOpen()) {
        std::fprintf(stderr, "no window could be opened (see the log); try --headless\n");
        return 1;
    }
    tw::Application app(std::move(frontEnd));
    tw::SceneManager::LoadScene(scene);
    app.Run(seconds);
    return 0;
}
