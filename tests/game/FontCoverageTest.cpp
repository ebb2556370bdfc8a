// Every character the game can show must be in the font: the texts written in the
// game's code (string literals under game/) and in the designer-edited documents. A
// character the font lacks would render as a box on a player's screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/render/TextEngine.h"

namespace {

const std::filesystem::path RepositoryRoot() {
    return std::filesystem::path(TIDEWELL_TEST_DATA_DIR).parent_path().parent_path();
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The contents of the string literals of a C++ source, comments skipped.
std::string StringLiterals(const std::string& source) {
    std::string literals;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) {
                break;
            }
        } else if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2);
            if (i == std::string::npos) {
                break;
            }
            ++i;
        } else if (source[i] == '\'') {
            i = source.find('\'', i + 1 + (source[i + 1] == '\\' ? 1 : 0));
        } else if (source[i] == '"') {
            for (++i; i < source.size() && source[i] != '"'; ++i) {
                if (source[i] == '\\') {
                    ++i;
                    continue;
                }
                literals += source[i];
            }
            literals += '\n';
        }
    }
    return literals;
}

// Every non-ASCII character of the text, each once.
std::set<std::string> NonAsciiCharacters(const std::string& text) {
    std::set<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (lead >= 0x80) {
            characters.insert(text.substr(i, length));
        }
        i += length;
    }
    return characters;
}

TEST(GameFontCoverage, EveryCharacterTheGameShowsIsInTheFont) {
    tw::TextEngine engine;
    ASSERT_TRUE(engine.HasFont())
        << "no CJK font: install fonts-wqy-microhei (tools/setup/debian-packages.txt)";

    std::map<std::string, std::string> whereSeen;  // character -> first file that uses it
    const std::filesystem::path root = RepositoryRoot();
    auto collect = [&](const std::filesystem::path& file, const std::string& text) {
        for (const std::string& character : NonAsciiCharacters(text)) {
            whereSeen.emplace(character, std::filesystem::relative(file, root).string());
        }
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "game")) {
        const auto extension = entry.path().extension();
        if (extension == ".cpp" || extension == ".h") {
            collect(entry.path(), StringLiterals(ReadFile(entry.path())));
        }
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "assets")) {
        if (entry.path().extension() == ".json") {
            collect(entry.path(), ReadFile(entry.path()));
        }
    }
    ASSERT_GT(whereSeen.size(), 150u) << "the scan found too few characters: is the repository root right?";

    for (const auto& [character, file] : whereSeen) {
        EXPECT_EQ(engine.MissingGlyphs(character), "")
            << "'" << character << "' in " << file << " (" << engine.FontPath() << ")";
    }
}

}  // namespace
