#pragma once
// A fresh data folder per test, removed afterwards, and small file helpers for the
// stored-settings tests.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/harness/TempFolder.h"
#include "engine/storage/Settings.h"

namespace settings_test {

class TempFolder : public tw::TempFolder {
public:
    TempFolder() : tw::TempFolder("tidewell-settings") {}
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace settings_test
