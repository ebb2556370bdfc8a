#pragma once
// A shared call log for tests that check the order of engine callbacks.

#include <string>
#include <vector>

namespace testing_support {

struct CallLog {
    std::vector<std::string> entries;
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    void Clear() { entries.clear(); }
};

}  // namespace testing_support
