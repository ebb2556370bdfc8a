#pragma once
// Files and folders that cannot be written, for the tests of saves that cannot be
// written. Root ignores file permissions, so under root the part of a test that must
// meet them runs with the effective ids of an ordinary user ("nobody"), who is then
// given the test's folder.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace test_support {

// Takes away (or gives back) the write permission of one file or folder.
inline void SetWritable(const std::filesystem::path& path, bool writable) {
    using std::filesystem::perms;
    std::filesystem::permissions(
        path, perms::owner_write | perms::group_write | perms::others_write,
        writable ? std::filesystem::perm_options::add : std::filesystem::perm_options::remove);
}

// While it lives, file permissions hold for this process: under root the effective
// user and group become nobody's, and `folder` with everything in it becomes theirs.
class PermissionsHold {
public:
    explicit PermissionsHold(const std::filesystem::path& folder) {
        if (geteuid() != 0) {
            return;
        }
        GiveTo(folder, Nobody, Nobody);
        if (setegid(Nobody) != 0 || seteuid(Nobody) != 0) {
            throw std::runtime_error("cannot take the ids of an ordinary user");
        }
        dropped_ = true;
    }
    ~PermissionsHold() {
        if (dropped_) {
            // The saved ids are root's, so taking them back cannot fail.
            [[maybe_unused]] const int user = seteuid(0);
            [[maybe_unused]] const int group = setegid(0);
        }
    }
    PermissionsHold(const PermissionsHold&) = delete;
    PermissionsHold& operator=(const PermissionsHold&) = delete;

private:
    static constexpr uid_t Nobody = 65534;

    static void GiveTo(const std::filesystem::path& folder, uid_t user, gid_t group) {
        const auto give = [&](const std::filesystem::path& path) {
            if (lchown(path.c_str(), user, group) != 0) {
                throw std::runtime_error("cannot hand " + path.string() + " to an ordinary user");
            }
        };
        give(folder);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            give(entry.path());
        }
    }

    bool dropped_ = false;
};

}  // namespace test_support
