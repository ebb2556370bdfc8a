/*
 * Reads and writes small text files in the data folder, stored as Base64. Both directions first
 * resolve the name through FileIn, which throws for anything but a plain file name. Writing
 * encodes the text into a temporary file and renames that over the target. Reading keeps the
 * decoded content only when it is also valid UTF-8 and otherwise returns the content as it stands,
 * so a hand-written JSON file works too. Encoder and decoder share one alphabet, from which the
 * reverse table is built at compile time.
 */
#include "game/services/GameHelperFiles.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/core/Application.h"

namespace game::GameHelper {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> table{};
    // 0 is the value of the alphabet's first letter, so -1 has to mark a byte outside it. '='
    // stays at -1 as well, which makes DecodeBase64 refuse it wherever padding is not allowed.
    for (int& entry : table) {
        entry = -1;
    }
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = int(i);
    }
    return table;
}
constexpr std::array<int, 256> decodeTable = MakeDecodeTable();

// ReadUserDataText uses this to tell real decoded text from plain text that merely looks like
// Base64. As an example, E2 82 AC starts with the code 0x02, grows to 0x82 and then to 0x20AC,
// which is above the three-byte minimum of 0x800.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int continuation = 0;
        unsigned minimum = 0;
        unsigned code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            continuation = 1, minimum = 0x80, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            continuation = 2, minimum = 0x800, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            continuation = 3, minimum = 0x10000, code = lead & 0x07;
        } else {
            // A continuation byte without a lead (0x80 to 0xBF), or a byte from 0xF8 up.
            return false;
        }
        // The sequence's last byte is at i + continuation, so that index itself must be below the
        // size.
        if (i + std::size_t(continuation) >= text.size()) {
            return false;  // cut short
        }
        for (int k = 1; k <= continuation; ++k) {
            const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // The minimum refuses overlong forms: C0 80 gives code 0, below 0x80. The other tests
        // refuse codes past the end of Unicode, such as 0x110000 from F4 90 80 80, and the
        // surrogates.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += std::size_t(continuation) + 1;
    }
    return true;
}

// A plain file name: nothing built from outside input can reach another folder.
std::filesystem::path FileIn(std::string_view dataName) {
    const std::filesystem::path name(dataName);
    // The comparison with filename() refuses "a/b" as well as a leading or trailing slash. "." and
    // ".." equal their own filename, so they need tests of their own.
    if (dataName.empty() || name != name.filename() || name == "." || name == "..") {
        throw std::runtime_error("'" + std::string(dataName) + "' is not a plain file name");
    }
    return std::filesystem::path(DataPath()) / name;
}

}  // namespace

std::string DataPath() {
    const std::filesystem::path folder =
        tw::Application::HasCurrent() ? tw::Application::Current().DataDir() : tw::DefaultDataDir();
    std::string path = folder.generic_string();
    // The empty test has to come first, as back() on an empty string is undefined.
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string EncodeBase64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for input shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned group = unsigned(static_cast<unsigned char>(bytes[i])) << 16 |
                               unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                               unsigned(static_cast<unsigned char>(bytes[i + 2]));
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += alphabet[(group >> 6) & 63];
        text += alphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // One or two bytes are left, filled up with zero bits. The single byte 0x4D gives the indexes
    // 19 and 16 and then two '=', so the text is "TQ==".
    if (rest > 0) {
        unsigned group = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) {
            group |= unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += rest == 2 ? alphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    // Empty text passes and decodes to an empty string, not to none.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + std::size_t(k)];
            // '=' counts as padding only in the third and fourth place of the last group. The zero
            // stored for it keeps the group's other bits intact.
            if (c == '=' && last && k >= 2) {
                values[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) {
                return std::nullopt;  // a letter after padding
            }
            values[k] = decodeTable[static_cast<unsigned char>(c)];
            if (values[k] < 0) {
                return std::nullopt;
            }
        }
        const unsigned group = unsigned(values[0]) << 18 | unsigned(values[1]) << 12 |
                               unsigned(values[2]) << 6 | unsigned(values[3]);
        // Each '=' takes one byte off the group: "TQ==" gives the values 19, 16, 0, 0, so the
        // group is 0x4D0000 and, with a padding of 2, only 0x4D is kept.
        bytes += char((group >> 16) & 0xFF);
        if (padding < 2) {
            bytes += char((group >> 8) & 0xFF);
        }
        if (padding < 1) {
            bytes += char(group & 0xFF);
        }
    }
    return bytes;
}

std::optional<std::string> ReadUserDataText(std::string_view dataName) {
    const std::filesystem::path file = FileIn(dataName);
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        throw std::runtime_error("cannot open " + file.string());
    }
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw std::runtime_error("cannot read " + file.string());
    }
    // Both tests are needed, since some plain JSON is also valid Base64: "true" decodes to B6 BB
    // 9E, which is not UTF-8, so the raw text is returned. An object fails earlier, as '{' is not
    // in the alphabet.
    if (std::optional<std::string> decoded = DecodeBase64(content); decoded && IsValidUtf8(*decoded)) {
        return decoded;
    }
    return content;
}

void WriteUserDataText(std::string_view dataName, std::string_view text) {
    const std::filesystem::path file = FileIn(dataName);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        throw std::runtime_error("cannot create " + file.parent_path().string() + ": " + error.message());
    }
    // Written beside the file and renamed over it, so a crash never leaves half a file.
    const std::filesystem::path temporary = file.string() + ".part";
    {
        // The inner block ends the stream's life, and so closes the file, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::string encoded = EncodeBase64(text);
        // No line break is added: it would make the length no multiple of 4, and DecodeBase64
        // would refuse the content.
        out.write(encoded.data(), std::streamsize(encoded.size()));
        // Flushed before the test, as an error in writing buffered bytes would otherwise show only
        // when the stream closes, after the check.
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot replace " + file.string());
    }
}

}  // namespace game::GameHelper
