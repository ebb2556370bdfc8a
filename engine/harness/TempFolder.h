#pragma once
// A fresh folder for one run driven through the harness (the data folder of a test, a
// benchmark or a tool), removed afterwards with the stored settings closed first.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/Settings.h"

namespace tw {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "tidewell") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        path_ = pattern;
    }
    ~TempFolder() {
        tw::Settings::Close();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Database() const { return path_ / tw::SettingsStore::FileName; }

    // Files in the folder whose name starts with `prefix`.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

private:
    std::filesystem::path path_;
};

}  // namespace tw
