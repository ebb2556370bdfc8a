// Contact sheets of the game's sprites, rendered the way the game renders them.
//
// The game loads vector sprites through SDL2_image (nanosvg), so the sheets are drawn
// with the very same loader: what looks right here looks right in the game. Each sprite
// is loaded at its own pixel size, scaled to fit its cell and drawn over a checkerboard
// so that transparency and soft edges are easy to judge.
//
//   tidewell_art_preview [--cell N] [--columns N] [--scale F] [--bg light|dark] out.png file...
//   tidewell_art_preview --compose [--scale F] out.png layout.txt...
//
// With --scale the sprites keep their relative sizes (F times their pixel size, cells
// grow to fit); without it every sprite is fitted to the cell.
//
// --compose draws mock screens instead: each layout file is one screen, and the screens
// are put side by side. A layout holds one instruction per line ('#' starts a comment):
//   canvas <width> <height> <RRGGBB>     the screen size and its background
//   <sprite file> <centre x> <centre y> [scale]

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options {
    int Cell = 160;
    int Columns = 8;
    float Scale = 0.0f;
    bool DarkBackground = false;
    bool Compose = false;
    std::string Output;
    std::vector<std::string> Files;
};

struct Sprite {
    std::string Label;
    SDL_Surface* Surface = nullptr;
};

constexpr int kLabelHeight = 16;
constexpr int kPadding = 6;

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--cell" && hasValue) {
            options.Cell = std::max(16, std::atoi(argv[++i]));
        } else if (arg == "--columns" && hasValue) {
            options.Columns = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--scale" && hasValue) {
            options.Scale = static_cast<float>(std::atof(argv[++i]));
        } else if (arg == "--compose") {
            options.Compose = true;
        } else if (arg == "--bg" && hasValue) {
            options.DarkBackground = std::string(argv[++i]) == "dark";
        } else if (options.Output.empty()) {
            options.Output = arg;
        } else {
            options.Files.push_back(arg);
        }
    }
    return !options.Output.empty() && !options.Files.empty();
}

// The checkerboard shows where a sprite is transparent.
void FillChecker(SDL_Surface* sheet, bool dark) {
    const Uint32 a = dark ? SDL_MapRGB(sheet->format, 40, 44, 60) : SDL_MapRGB(sheet->format, 236, 236, 240);
    const Uint32 b = dark ? SDL_MapRGB(sheet->format, 52, 56, 74) : SDL_MapRGB(sheet->format, 214, 216, 224);
    constexpr int kSquare = 12;
    for (int y = 0; y < sheet->h; y += kSquare) {
        for (int x = 0; x < sheet->w; x += kSquare) {
            SDL_Rect square{x, y, kSquare, kSquare};
            SDL_FillRect(sheet, &square, ((x / kSquare + y / kSquare) % 2) ? a : b);
        }
    }
}

TTF_Font* OpenLabelFont() {
    const char* candidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
    for (const char* path : candidates) {
        if (std::filesystem::exists(path)) {
            if (TTF_Font* font = TTF_OpenFont(path, 11)) {
                return font;
            }
        }
    }
    return nullptr;
}

void DrawLabel(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y, int width,
               bool dark) {
    if (!font || text.empty()) {
        return;
    }
    const SDL_Color colour = dark ? SDL_Color{230, 230, 240, 255} : SDL_Color{30, 30, 50, 255};
    SDL_Surface* label = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (!label) {
        return;
    }
    SDL_Rect source{std::max(0, label->w - width), 0, std::min(label->w, width), label->h};
    SDL_Rect target{x + std::max(0, (width - label->w) / 2), y, source.w, source.h};
    SDL_BlitSurface(label, &source, sheet, &target);
    SDL_FreeSurface(label);
}

// The cell size a sprite needs: fitted cells are all alike, scaled cells follow the sprite.
SDL_Rect TargetSize(const Options& options, const SDL_Surface* surface) {
    if (options.Scale > 0.0f) {
        return {0, 0, std::max(1, static_cast<int>(surface->w * options.Scale)),
                std::max(1, static_cast<int>(surface->h * options.Scale))};
    }
    const float fit = std::min(static_cast<float>(options.Cell) / static_cast<float>(surface->w),
                               static_cast<float>(options.Cell) / static_cast<float>(surface->h));
    return {0, 0, std::max(1, static_cast<int>(surface->w * fit)),
            std::max(1, static_cast<int>(surface->h * fit))};
}

SDL_Surface* LoadArgb(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        std::fprintf(stderr, "cannot load %s: %s\n", file.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_BLEND);
    return argb;
}

// One mock screen from a layout file, at `scale` of its canvas size.
SDL_Surface* ComposeScreen(const std::string& layout, float scale) {
    std::ifstream in(layout);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", layout.c_str());
        return nullptr;
    }
    SDL_Surface* screen = nullptr;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first;
        if (!(words >> first)) {
            continue;
        }
        if (first == "canvas") {
            int width = 0;
            int height = 0;
            unsigned colour = 0;
            words >> width >> height >> std::hex >> colour;
            SDL_FreeSurface(screen);
            screen = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width * scale),
                                                    static_cast<int>(height * scale), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(
                screen, nullptr,
                SDL_MapRGB(screen->format, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
            continue;
        }
        float x = 0.0f;
        float y = 0.0f;
        float size = 1.0f;
        if (!screen || !(words >> x >> y)) {
            std::fprintf(stderr, "%s:%d: expected 'canvas' first, then '<sprite> <x> <y> [scale]'\n",
                         layout.c_str(), lineNumber);
            continue;
        }
        words >> size;
        SDL_Surface* sprite = LoadArgb(first);
        if (!sprite) {
            continue;
        }
        const int w = static_cast<int>(sprite->w * size * scale);
        const int h = static_cast<int>(sprite->h * size * scale);
        SDL_Rect target{static_cast<int>(x * scale) - w / 2, static_cast<int>(y * scale) - h / 2, w, h};
        SDL_BlitScaled(sprite, nullptr, screen, &target);
        SDL_FreeSurface(sprite);
    }
    return screen;
}

int RunCompose(const Options& options) {
    const float scale = options.Scale > 0.0f ? options.Scale : 0.5f;
    std::vector<SDL_Surface*> screens;
    int width = 0;
    int height = 0;
    constexpr int kGap = 12;
    for (const std::string& layout : options.Files) {
        if (SDL_Surface* screen = ComposeScreen(layout, scale)) {
            width += screen->w + (screens.empty() ? 0 : kGap);
            height = std::max(height, screen->h);
            screens.push_back(screen);
        }
    }
    if (screens.empty()) {
        return 1;
    }
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 255, 255, 255));
    int x = 0;
    for (SDL_Surface* screen : screens) {
        SDL_Rect target{x, 0, screen->w, screen->h};
        SDL_BlitSurface(screen, nullptr, sheet, &target);
        x += screen->w + kGap;
        SDL_FreeSurface(screen);
    }
    const int saved = IMG_SavePNG(sheet, options.Output.c_str());
    SDL_FreeSurface(sheet);
    if (saved != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", options.Output.c_str(), IMG_GetError());
        return 1;
    }
    std::printf("%s: %zu screens\n", options.Output.c_str(), options.Files.size());
    return 0;
}

int Run(const Options& options) {
    std::vector<Sprite> sprites;
    for (const std::string& file : options.Files) {
        SDL_Surface* rgba = LoadArgb(file);
        if (!rgba) {
            continue;
        }
        std::string label = std::filesystem::path(file).stem().string();
        // Appended piece by piece: GCC 12 at -O3 warns falsely on the chained form.
        label += ' ';
        label += std::to_string(rgba->w);
        label += 'x';
        label += std::to_string(rgba->h);
        sprites.push_back({label, rgba});
    }
    if (sprites.empty()) {
        return 1;
    }

    int cellWidth = options.Cell;
    int cellHeight = options.Cell;
    for (const Sprite& sprite : sprites) {
        const SDL_Rect size = TargetSize(options, sprite.Surface);
        cellWidth = std::max(cellWidth, size.w);
        cellHeight = std::max(cellHeight, size.h);
    }
    const int columns = std::min<int>(options.Columns, static_cast<int>(sprites.size()));
    const int rows = (static_cast<int>(sprites.size()) + columns - 1) / columns;
    const int strideX = cellWidth + 2 * kPadding;
    const int strideY = cellHeight + 2 * kPadding + kLabelHeight;
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, columns * strideX, rows * strideY, 32, SDL_PIXELFORMAT_ARGB8888);
    FillChecker(sheet, options.DarkBackground);
    TTF_Font* font = OpenLabelFont();

    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        SDL_Rect target = TargetSize(options, sprites[i].Surface);
        target.x = column * strideX + kPadding + (cellWidth - target.w) / 2;
        target.y = row * strideY + kPadding + (cellHeight - target.h) / 2;
        SDL_BlitScaled(sprites[i].Surface, nullptr, sheet, &target);
        DrawLabel(sheet, font, sprites[i].Label, column * strideX, row * strideY + kPadding * 2 + cellHeight,
                  strideX, options.DarkBackground);
        SDL_FreeSurface(sprites[i].Surface);
    }
    if (font) {
        TTF_CloseFont(font);
    }
    const int saved = IMG_SavePNG(sheet, options.Output.c_str());
    SDL_FreeSurface(sheet);
    if (saved != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", options.Output.c_str(), IMG_GetError());
        return 1;
    }
    std::printf("%s: %zu sprites\n", options.Output.c_str(), sprites.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--cell N] [--columns N] [--scale F] [--bg light|dark] out.png file...\n"
                     "       %s --compose [--scale F] out.png layout.txt...\n",
                     argv[0], argv[0]);
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    const int result = options.Compose ? RunCompose(options) : Run(options);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return result;
}
