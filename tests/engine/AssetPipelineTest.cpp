// The art and sound pipeline: every sprite the game loads by path exists (as the generated
// .svg or an artist's .png) and draws through SDL2_image, the loader the game uses; every
// sound exists as a well-formed WAV (generated at build time, or dropped into assets/).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Both roots are fixed by the build. Sprites are looked for under kAssets alone; kGenerated serves
// only as the fallback for WAV sounds.
const fs::path kAssets = TIDEWELL_DEFAULT_ASSETS_DIR;
const fs::path kGenerated = TIDEWELL_GENERATED_ASSETS_DIR;

// "prefix01" ... "prefixNN", the way numbered resources are named.
std::vector<std::string> Numbered(const std::string& prefix, int first, int last) {
    // Both ends are included and numbers below 10 get a leading zero: 1 to 40 gives "01" ... "09",
    // "10" ... "40", 40 paths. The list is empty when `first` is greater than `last`.
    std::vector<std::string> paths;
    for (int i = first; i <= last; ++i) {
        paths.push_back(prefix + (i < 10 ? "0" : "") + std::to_string(i));
    }
    return paths;
}

std::string ReadFile(const fs::path& file) {
    // Binary mode keeps every byte as stored, which the WAV size checks rely on. A file that
    // cannot be opened reads as an empty string, which the callers then report as a bad signature.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file that provides a sprite: an artist's .png wins over the generated .svg.
std::optional<fs::path> SpriteFile(const std::string& resource) {
    for (const char* extension : {".png", ".svg"}) {
        const fs::path file = kAssets / (resource + extension);
        if (fs::exists(file)) {
            return file;
        }
    }
    return std::nullopt;
}

bool HasVisiblePixel(SDL_Surface* surface) {
    // Converting to one known format puts alpha in the top byte of each 32-bit pixel, whatever the
    // loader returned. If the conversion fails the answer is false, and the caller reports the
    // sprite as drawing nothing.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        return false;
    }
    bool visible = false;
    for (int y = 0; y < argb->h && !visible; ++y) {
        // The pitch is the length of a row in bytes and can exceed width times four, so the row
        // start is found by byte arithmetic before the cast to pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            // Any alpha above zero counts: 0x01000000 gives 1 and is visible, while 0x00FFFFFF
            // gives 0 and is not, despite its white colour.
            if ((row[x] >> 24) != 0) {
                visible = true;
                // Leaves only the inner loop; the `!visible` condition then ends the outer one, so
                // the converted surface is still freed below.
                break;
            }
        }
    }
    SDL_FreeSurface(argb);
    return visible;
}

void ExpectSpritesLoad(const std::vector<std::string>& resources) {
    for (const std::string& resource : resources) {
        SCOPED_TRACE(resource);
        const std::optional<fs::path> file = SpriteFile(resource);
        // An ASSERT returns from this helper, so the first sprite that is missing or cannot be
        // decoded ends the check of its whole list. The EXPECT checks below let the loop go on and
        // the surface be freed.
        ASSERT_TRUE(file.has_value()) << "no .png or .svg under " << kAssets;
        SDL_Surface* surface = IMG_Load(file->string().c_str());
        ASSERT_NE(surface, nullptr) << IMG_GetError();
        EXPECT_GT(surface->w, 0);
        EXPECT_GT(surface->h, 0);
        EXPECT_TRUE(HasVisiblePixel(surface)) << "draws nothing";
        SDL_FreeSurface(surface);
    }
}

// Seconds is computed last and stays 0 when Problem is set; the other fields may already hold
// values by then, so Problem has to be checked first.
struct WaveInfo {
    std::string Problem;  // empty when the file is a valid PCM WAV
    int Channels = 0;
    int SampleRate = 0;
    int Bits = 0;
    double Seconds = 0;
};

// Reads four bytes, lowest first: 44 AC 00 00 (hex) gives 0xAC44, which is 44100. The casts
// through unsigned char stop bytes from 0x80 up being sign-extended where char is signed. The
// caller must make sure that at + 3 lies inside the string.
std::uint32_t Le32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

std::uint16_t Le16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

WaveInfo ReadWave(const fs::path& file) {
    const std::string bytes = ReadFile(file);
    WaveInfo info;
    // The length test comes first so that the size field at offset 4 can be read. The header is 12
    // bytes: "RIFF", the size, "WAVE".
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        info.Problem = "not a RIFF/WAVE file";
        return info;
    }
    // The size field leaves out its own four bytes and the "RIFF" before it, hence the 8. A
    // 44144-byte file must say 44136; a truncated file or one with extra bytes at the end fails
    // here.
    if (Le32(bytes, 4) + 8 != bytes.size()) {
        info.Problem = "RIFF size does not match the file size";
        return info;
    }
    std::uint32_t dataBytes = 0;
    bool haveFormat = false;
    bool haveData = false;
    // Walks the chunks after the header, each with a 4-byte id and a 4-byte size before its
    // content. Chunks with other ids are stepped over, and the order of format and data does not
    // matter.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = Le32(bytes, at + 4);
        // Checked before the content is read, so the format fields below stay inside the file.
        if (at + 8 + size > bytes.size()) {
            info.Problem = "chunk '" + id + "' runs past the end";
            return info;
        }
        // The fields read here end at at + 23, the 16th content byte, so a shorter format chunk is
        // ignored and ends up reported as missing.
        if (id == "fmt " && size >= 16) {
            // Any other encoding leaves haveFormat false, so a compressed or floating-point file
            // fails with the same message as one without a format chunk.
            haveFormat = Le16(bytes, at + 8) == 1;  // PCM
            info.Channels = Le16(bytes, at + 10);
            info.SampleRate = static_cast<int>(Le32(bytes, at + 12));
            info.Bits = Le16(bytes, at + 22);
        } else if (id == "data") {
            haveData = true;
            dataBytes = size;
        }
        // Chunks start at even offsets, so an odd size is followed by one padding byte: a size of
        // 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || !haveData || info.SampleRate <= 0 || info.Channels <= 0 || info.Bits <= 0) {
        info.Problem = "missing PCM format or data chunk";
        return info;
    }
    // Data bytes divided by bytes per second: 44100 bytes at 22050 Hz, one channel and 16 bits
    // give 44100 / (22050 * 1 * 2) = 1 second.
    info.Seconds = static_cast<double>(dataBytes) / (info.SampleRate * info.Channels * (info.Bits / 8));
    return info;
}

// Checks a sound as the game will find it: a file dropped into assets/ replaces the
// generated one. Ogg files are only checked for their signature.
void ExpectSound(const std::string& resource, double minSeconds, double maxSeconds) {
    SCOPED_TRACE(resource);
    // The lookup order is .ogg in assets, .wav in assets, then the generated .wav. An Ogg file
    // ends the check here, so the limits on length, channels and rate hold for WAV files only.
    if (const fs::path ogg = kAssets / (resource + ".ogg"); fs::exists(ogg)) {
        EXPECT_EQ(ReadFile(ogg).substr(0, 4), "OggS");
        return;
    }
    fs::path wav = kAssets / (resource + ".wav");
    if (!fs::exists(wav)) {
        wav = kGenerated / (resource + ".wav");
    }
    ASSERT_TRUE(fs::exists(wav)) << "no sound at " << wav;
    const WaveInfo info = ReadWave(wav);
    // Has to stop here on a problem, because the remaining fields mean nothing for a file that
    // could not be parsed.
    ASSERT_EQ(info.Problem, "") << wav;
    EXPECT_EQ(info.Channels, 1);
    EXPECT_EQ(info.Bits, 16);
    EXPECT_TRUE(info.SampleRate == 22050 || info.SampleRate == 44100) << info.SampleRate;
    EXPECT_GE(info.Seconds, minSeconds);
    EXPECT_LE(info.Seconds, maxSeconds);
}

// Paths are relative to the assets root and have no extension, since SpriteFile tries both. A
// sprite loaded by a fixed path is covered only if it is listed here.
const std::vector<std::string> kFixedSprites = {
    "UIAssets/Sprites/MainPanel/home_icon07",
    "UIAssets/Sprites/MainPanel/home_icon22",
    "UIAssets/Sprites/MainPanel/home_icon20",
    "UIAssets/Sprites/MainPanel/home_icon21",
    "UIAssets/Sprites/MainPanel/home_icon13",
    "UIAssets/Sprites/MainPanel/home_icon15",
    "UIAssets/Sprites/GiftBox/lucky_1",
    "UIAssets/Sprites/GiftBox/lucky_2",
    "UIAssets/Sprites/GiftBox/lucky_3",
    "UIAssets/Sprites/DiamondShopPanel/jewel_icon02",
    "UIAssets/Sprites/DiamondShopPanel/jewel_icon04",
    "UIAssets/Sprites/DiamondShopPanel/jewel_icon05",
    "UIAssets/Sprites/DiamondShopPanel/jewel_icon06",
    "UIAssets/Sprites/DiamondShopPanel/jewel_icon07",
    "UIAssets/Sprites/DiamondShopPanel/jewel_icon08",
    "UIAssets/Sprites/DiamondShopPanel/jewel_icon09",
    "UIAssets/Sprites/DiamondShopPanel/jewel_icon10",
    "UIAssets/Sprites/OfflinePanel/offline_icon01",
    "UIAssets/Sprites/TimePropPanel/time_icon02",
    "UIAssets/Sprites/TimePropPanel/time_icon03",
    "UIAssets/Sprites/TimePropPanel/time_icon04",
    "UIAssets/Sprites/Drones/DroneMat",
    "UIAssets/UIPrefabs/UIGray",
    "Effects/RawArts/effects_001_01",
    "Effects/RawArts/effects_001_03",
    "Effects/RawArts/effects_accelerate",
    "Effects/RawArts/effects_accelerate_01",
    "Effects/RawArts/effects_accelerate_02",
    "Effects/RawArts/effects_accelerate_03",
    "Effects/RawArts/effects_accelerate_04",
    "Effects/RawArts/effects_magnetic",
    "Effects/RawArts/effects_Attack",
    "Effects/RawArts/effects_Attack_Drone",
    "Effects/RawArts/effects_recover",
};

// These names are joined into sprite and sound file names, so spelling and case must match the
// files. A ninth type would require three more sprites and two more sounds.
const std::vector<std::string> kDroneTypes = {"Gatling",      "Shotgun", "Rocket",  "EMP",
                                              "Flamethrower", "Frozen",  "Thunder", "Cannon"};

}  // namespace

TEST(AssetPipeline, FixedPathSpritesLoad) {
    ExpectSpritesLoad(kFixedSprites);
}

TEST(AssetPipeline, BoardCarsLoadForEveryLevel) {
    ExpectSpritesLoad(Numbered("UIAssets/Sprites/Cars/car_", 1, 40));
}

TEST(AssetPipeline, FightCarsLoadForEveryLevel) {
    ExpectSpritesLoad(Numbered("UIAssets/Sprites/FightCars/car_", 1, 40));
}

TEST(AssetPipeline, EnemyLooksLoad) {
    ExpectSpritesLoad(Numbered("UIAssets/Sprites/FightCars/enemy_", 1, 12));
}

TEST(AssetPipeline, DronesLoad) {
    ExpectSpritesLoad(Numbered("UIAssets/Sprites/Drones/Drone_", 1, 8));
}

TEST(AssetPipeline, UpgradeShopIconsLoad) {
    std::vector<std::string> icons = Numbered("UIAssets/Sprites/ShopOthers/BarCounter_", 1, 10);
    // The two icon sets are joined into one list of 20, so a missing counter icon also ends the
    // check before the discounts.
    const std::vector<std::string> discounts = Numbered("UIAssets/Sprites/ShopOthers/Discount_", 1, 10);
    icons.insert(icons.end(), discounts.begin(), discounts.end());
    ExpectSpritesLoad(icons);
}

TEST(AssetPipeline, DroneShotSpritesLoadForEveryWeapon) {
    std::vector<std::string> sprites;
    for (const std::string& type : kDroneTypes) {
        for (const char* part : {"_Bullet", "_Muzzle", "_Hit"}) {
            // Builds names such as "Effects/Drone/EMP_Muzzle"; eight types with three parts each
            // make 24 sprites.
            sprites.push_back("Effects/Drone/" + type + part);
        }
    }
    ExpectSpritesLoad(sprites);
}

TEST(AssetPipeline, SoundEffectsAreShortValidWaves) {
    const char* effects[] = {"Audio/BtnClick",
                             "Audio/Goal",
                             "Audio/Merge",
                             "Audio/Merge_New",
                             "Audio/Swap",
                             "Audio/OpenBox",
                             "FightAssets/Audio/Dead",
                             "FightAssets/Audio/weapon_player",
                             "FightAssets/Audio/GuidedMissileWarning"};
    for (const char* effect : effects) {
        // The lower limit catches sounds that are empty or nearly so: at 22050 Hz, 0.02 seconds is
        // 441 samples. A failed ASSERT leaves only ExpectSound, so the remaining sounds are still
        // checked.
        ExpectSound(effect, 0.02, 5.0);
    }
}

TEST(AssetPipeline, DroneSoundsExistForEveryWeapon) {
    for (const std::string& type : kDroneTypes) {
        // Gives names such as "FightAssets/Audio/DroneRocketFire", 16 sounds in all, with the same
        // limits as the other effects.
        ExpectSound("FightAssets/Audio/Drone" + type + "Fire", 0.02, 5.0);
        ExpectSound("FightAssets/Audio/Drone" + type + "Hit", 0.02, 5.0);
    }
}

TEST(AssetPipeline, MusicTracksAreLongLoops) {
    const char* tracks[] = {
        "Audio/BGM", "FightAssets/Audio/BGM/Fatality Racer", "FightAssets/Audio/BGM/Lets Rock",
        "FightAssets/Audio/BGM/Lets Rock (First Version)", "FightAssets/Audio/BGM/Unbreakable"};
    for (const char* track : tracks) {
        ExpectSound(track, 15.0, 120.0);
    }
}

namespace {

// True when `text` has the element `<name` followed by a space, '>' or '/'.
bool HasElement(const std::string& text, const std::string& name) {
    const std::string open = "<" + name;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        // The character after the name tells a whole name from a longer one: "<text>" matches
        // "text", "<textPath>" does not. At the end of the text '\0' stands in, which matches
        // nothing.
        const char next = at + open.size() < text.size() ? text[at + open.size()] : '\0';
        // A newline counts as well, for tags that put their attributes on the next line.
        if (next == ' ' || next == '>' || next == '/' || next == '\n') {
            return true;
        }
    }
    return false;
}

// The gradient tags whose box-relative coordinates are not written as percentages.
std::vector<std::string> GradientsWithBareCoordinates(const std::string& text) {
    std::vector<std::string> bad;
    for (const char* kind : {"<linearGradient", "<radialGradient"}) {
        for (std::size_t at = text.find(kind); at != std::string::npos; at = text.find(kind, at + 1)) {
            const std::string tag = text.substr(at, text.find('>', at) - at + 1);
            // With userSpaceOnUse the coordinates are in the drawing's own units, so plain numbers
            // are right and the tag is passed over.
            if (tag.find("userSpaceOnUse") != std::string::npos) {
                continue;
            }
            for (const char* name : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
                // The leading space makes the whole attribute name match, so " r=" is not found
                // inside a longer name ending in r. An attribute that is absent is accepted.
                const std::string attribute = std::string(" ") + name + "=\"";
                const std::size_t value = tag.find(attribute);
                if (value == std::string::npos) {
                    continue;
                }
                const std::size_t end = tag.find('"', value + attribute.size());
                // Looks at the last character of the value: x2="100%" passes, x2="1" is reported.
                // An empty value is reported too, because the character before its closing quote
                // is the opening one.
                if (end == std::string::npos || tag[end - 1] != '%') {
                    bad.push_back(tag);
                    // One bare coordinate is enough, so a tag is listed once however many it has.
                    break;
                }
            }
        }
    }
    return bad;
}

}  // namespace

// The game's loader (nanosvg) silently skips what it does not understand, so a sprite that
// uses text, filters, masks and the like shows up incomplete or blank. Box-relative gradient
// coordinates are only understood as percentages: "1" would be read as one pixel.
TEST(AssetPipeline, VectorSpritesStayWithinWhatTheLoaderDraws) {
    // Counts the files examined, so that a folder without any .svg fails the test instead of
    // passing with nothing checked.
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        const std::string text = ReadFile(entry.path());
        for (const char* element :
             {"text", "filter", "mask", "clipPath", "pattern", "use", "image", "style", "foreignObject"}) {
            // EXPECT and not ASSERT, so a single run lists the unsupported elements of all
            // sprites.
            EXPECT_FALSE(HasElement(text, element))
                << "uses <" << element << ">, which the loader does not draw";
        }
        // Covers the style attribute on any element; the `<style>` element is caught by the loop
        // above.
        EXPECT_EQ(text.find(" style=\""), std::string::npos) << "uses CSS styles";
        for (const std::string& tag : GradientsWithBareCoordinates(text)) {
            ADD_FAILURE() << "box-relative gradient without %: " << tag;
        }
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no vector sprites under " << kAssets;
}
