// The game's entry point: parses the command line, then runs the frame loop in a
// window or headless (with an optional screenshot), or runs the data check tool.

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
#include "engine/platform/PlayerFrontEnd.h"
#include "game/data/DataChecks.h"
#include "game/data/DataProblem.h"
#include "game/data/Texts.h"
#include "game/player/GameLauncher.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/FightScene.h"
#include "game/scenes/MainScene.h"

namespace {

// Command-line choices as CLI11 writes them straight into the members; main then settles scene,
// size and headless before RunHeadless or RunWindow reads them. By then scene names a registered
// scene, and size is either empty or within ParseSize's limits.
struct Options {
    bool headless = false;
    // Zero means no duration was given: RunHeadless turns it into one second, while RunWindow
    // hands it to Application::Run unchanged.
    double seconds = 0;
    std::string screenshot;
    int frames = 3;
    std::string scene;
    std::optional<tw::Vector2Int> size;
    bool software = false;
};

// "540x960" -> {540, 960}; nothing for anything else.
std::optional<tw::Vector2Int> ParseSize(const std::string& text) {
    int width = 0, height = 0;
    char separator = 0, extra = 0;
    // The fourth conversion exists only to catch trailing characters, so exactly three matches are
    // wanted: "540x960" gives 3, "540x960p" gives 4 and "540" gives 1. The lower bound of 16 also
    // rejects the negative numbers that %d accepts.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &separator, &height, &extra) != 3 ||
        (separator != 'x' && separator != 'X') || width < 16 || height < 16 || width > 8192 ||
        height > 8192) {
        return std::nullopt;
    }
    return tw::Vector2Int{width, height};
}

// The engine's gallery starts on its own; every scene of the game starts through the
// boot scene, so the launcher has loaded the data and the player state first.
void StartScene(const std::string& scene) {
    if (scene == tw::GalleryScene::Name) {
        tw::SceneManager::LoadScene(scene);
        return;
    }
    // Boot is only the way in, so asking for it by name means going on to the main scene; any
    // other name becomes the scene that boot leads to.
    game::BootScene::Load(scene == game::BootScene::Name ? std::string(game::Texts::SceneNameMain) : scene);
}

// A launch stopped by broken static data: the one line naming document, record and
// member, and exit code 2.
std::optional<int> LaunchFailure() {
    if (const auto& problem = game::GameLauncher::LaunchError()) {
        std::fprintf(stderr, "tidewell: cannot start: %s\n", problem->c_str());
        return 2;
    }
    return std::nullopt;
}

// Returns the process exit code: 0 on success, 1 when the screenshot fails, 2 when the launcher
// reports broken data.
int RunHeadless(const Options& options) {
    auto frontEnd = std::make_unique<tw::HeadlessFrontEnd>(options.size.value_or(tw::Vector2Int{1080, 1920}));
    // Taken before the pointer is moved into the application. The move hands over ownership but
    // leaves the object where it is, so the reference stays usable while the front end lives.
    tw::HeadlessFrontEnd& headless = *frontEnd;
    tw::Application app(std::move(frontEnd));
    StartScene(options.scene);
    if (const std::optional<int> failed = LaunchFailure()) {
        return *failed;
    }
    if (!options.screenshot.empty()) {
        // Only the screenshot path turns drawing on, and it does so before the first frame. This
        // path counts frames and ignores the seconds option.
        headless.EnableRendering();
        for (int i = 0; i < options.frames; ++i) {
            app.Frame(headless.WaitForNextFrame());
        }
        if (!headless.Screenshot(app, options.screenshot)) {
            return 1;
        }
        std::printf("screenshot: %s (%dx%d, scene %s, %d frames)\n", options.screenshot.c_str(),
                    headless.ScreenSize().x, headless.ScreenSize().y, options.scene.c_str(), options.frames);
        return 0;
    }
    app.Run(options.seconds > 0 ? options.seconds : 1.0);
    // Asked again because a launch error may be recorded while the frames run, after the first
    // check has passed.
    if (const std::optional<int> failed = LaunchFailure()) {
        return *failed;
    }
    std::printf("headless run: %lld frames, %.2f s of game time, %zu objects\n",
                static_cast<long long>(tw::Time::FrameCount()), tw::Time::GameTime(),
                app.GetWorld().ObjectCount());
    return 0;
}

int RunWindow(const Options& options) {
    tw::SdlFrontEndOptions windowOptions;
    // Without a requested size, the default already held by the window options is kept.
    windowOptions.windowSize = options.size.value_or(windowOptions.windowSize);
    windowOptions.software = options.software;
    std::unique_ptr<tw::FrontEnd> frontEnd = tw::CreatePlayerFrontEnd(windowOptions);
    if (!frontEnd) {
        std::fprintf(stderr, "no window could be opened (see the log); try --headless\n");
        return 1;
    }
    tw::Application app(std::move(frontEnd));
    StartScene(options.scene);
    // Broken data stops the launch before the loop: in a browser the loop never returns.
    if (const std::optional<int> failed = LaunchFailure()) {
        return *failed;
    }
    app.Run(options.seconds);
    return LaunchFailure().value_or(0);
}

}  // namespace

int main(int argc, char** argv) {
    // Scenes are registered first because the SceneManager::Has check below rejects a name that is
    // not registered.
    tw::GalleryScene::Register();
    game::BootScene::Register();
    game::MainScene::Register();
    game::FightScene::Register();

    CLI::App cli{"Tidewell - merge cars, earn coins, fight up the endless road."};
    Options options;
    std::string sizeText;
    std::string dataDir;
    cli.add_flag("--headless", options.headless, "Run the frame loop without a window");
    cli.add_option("--seconds", options.seconds,
                   "Stop after this many seconds of (virtual, when headless) time")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", options.screenshot,
                   "Headless: run --frames frames, then write the screen to this PNG");
    cli.add_option("--frames", options.frames, "Frames to run before the screenshot")
        ->check(CLI::Range(1, 100000));
    cli.add_option(
        "--scene", options.scene,
        "Scene to start (default: the game from its first scene, Boot; Gallery: the engine's gallery)");
    cli.add_option("--size", sizeText, "Screen size WxH (window default 540x960, headless 1080x1920)")
        ->check([](const std::string& text) {
            // CLI11 takes an empty string from a validator as acceptance and any other text as the
            // error message.
            return ParseSize(text) ? std::string() : "expected WxH, e.g. 540x960";
        });
    cli.add_flag("--software", options.software, "Window: draw with SDL's software renderer");
    bool debugMenu = false;
    cli.add_flag("--debug-menu", debugMenu,
                 "Main scene: add the testers' debug menu (coins, clock, fight level, reset)");
    auto* checkData = cli.add_option("--check-data", dataDir,
                                     "Check every static data document under ASSETS_DIR (the folder holding "
                                     "Datas/) and exit: 0 when all is well, 2 when there are problems")
                          ->expected(0, 1)
                          ->type_name("ASSETS_DIR");
    // On a parse error or a help request this macro returns from main, so nothing below runs.
    CLI11_PARSE(cli, argc, argv);

    game::MainScene::EnableDebugMenu(debugMenu);
    // The count tells whether the option was given, since dataDir is empty both without the option
    // and when it comes without a folder. In the latter case the built-in default folder is
    // checked.
    if (checkData->count() > 0) {
        return game::RunDataCheckTool(dataDir.empty() ? TIDEWELL_DEFAULT_ASSETS_DIR : dataDir);
    }
    // With no scene given this becomes Boot, which StartScene in turn maps to the main scene.
    if (options.scene.empty()) {
        options.scene = std::string(game::BootScene::Name);
    }
    if (!tw::SceneManager::Has(options.scene)) {
        std::fprintf(stderr, "unknown scene '%s'\n", options.scene.c_str());
        return 2;
    }
    // The validator has already refused malformed text, so a non-empty sizeText yields a size
    // here. An empty one leaves the choice to each run mode's own default.
    options.size = sizeText.empty() ? std::nullopt : ParseSize(sizeText);
    // Asking for a screenshot implies headless, even without the flag.
    options.headless = options.headless || !options.screenshot.empty();

    // Data errors can arrive in two ways: recorded by the launcher and read through LaunchFailure,
    // or thrown to here. Both end in the same message form and exit code 2.
    try {
        return options.headless ? RunHeadless(options) : RunWindow(options);
    } catch (const game::DataLoadError& error) {
        // Broken static data stops the launch with one line naming document, record and member.
        std::fprintf(stderr, "tidewell: cannot start: %s\n", error.what());
        return 2;
    }
}
