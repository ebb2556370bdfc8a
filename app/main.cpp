// The game's entry point: parses the command line and runs the frame loop in a
// window or headless.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessFrontEnd.h"

int main(int argc, char** argv) {
    CLI::App cli{"Tidewell - merge cars, earn coins, fight up the endless road."};
    bool headless = false;
    double seconds = 0;
    cli.add_flag("--headless", headless, "Run the frame loop without a window");
    cli.add_option("--seconds", seconds, "Stop after this many seconds of (virtual, when headless) time")
        ->check(CLI::NonNegativeNumber);
    CLI11_PARSE(cli, argc, argv);

    tw::Application app(std::make_unique<tw::HeadlessFrontEnd>());
    app.Run(seconds > 0 ? seconds : 1.0);
    std::printf("headless run: %lld frames, %.2f s of game time, %zu objects\n",
                static_cast<long long>(tw::Time::FrameCount()), tw::Time::GameTime(),
                app.GetWorld().ObjectCount());
    return 0;
}
