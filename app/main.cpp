// The game's entry point: parses the command line and runs the frame loop in a
// window or headless.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "game/data/DataChecks.h"
#include "game/data/DataProblem.h"
#include "game/player/GameLauncher.h"
#include "game/scenes/BootScene.h"

int main(int argc, char** argv) {
    CLI::App cli{"Tidewell - merge cars, earn coins, fight up the endless road."};
    bool headless = false;
    double seconds = 0;
    cli.add_flag("--headless", headless, "Run the frame loop without a window");
    cli.add_option("--seconds", seconds, "Stop after this many seconds of (virtual, when headless) time")
        ->check(CLI::NonNegativeNumber);
    std::string dataDir;
    auto* checkData =
        cli.add_option("--check-data", dataDir,
                       "Check every static data document under ASSETS_DIR (the folder holding Datas/) "
                       "and exit: 0 when all is well, 2 when there are problems")
            ->expected(0, 1)
            ->type_name("ASSETS_DIR");
    CLI11_PARSE(cli, argc, argv);
    if (checkData->count() > 0) {
        return game::RunDataCheckTool(dataDir.empty() ? TIDEWELL_DEFAULT_ASSETS_DIR : dataDir);
    }

    try {
        tw::Application app(std::make_unique<tw::HeadlessFrontEnd>());
        game::BootScene::Load();
        app.Run(seconds > 0 ? seconds : 1.0);
        if (const auto& problem = game::GameLauncher::LaunchError()) {
            std::fprintf(stderr, "tidewell: cannot start: %s\n", problem->c_str());
            return 2;
        }
        std::printf("headless run: %lld frames, %.2f s of game time, %zu objects\n",
                    static_cast<long long>(tw::Time::FrameCount()), tw::Time::GameTime(),
                    app.GetWorld().ObjectCount());
    } catch (const game::DataLoadError& error) {
        // Broken static data stops the launch with one line naming document, record and member.
        std::fprintf(stderr, "tidewell: cannot start: %s\n", error.what());
        return 2;
    }
    return 0;
}
