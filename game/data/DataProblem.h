#pragma once
// What is wrong with a static data document, said so that a designer can fix it: the
// document, the record (its position and id) and the member.
//
//   Datas/CarData: record 4 (id "Car_05"), member "DefaultPrice": expected a number, found the string "12k"
//
// The loader collects every problem it finds; a launch stops at the first document
// with problems (DataLoadError), `tidewell --check-data` prints them all.

#include <stdexcept>
#include <string>
#include <vector>

namespace game {

struct DataProblem {
    std::string Document;  // "Datas/CarData"
    std::string Key;       // the entry of a map document ("Drone_01"), empty for lists
    int RecordIndex = -1;  // position in the list (of that entry); -1: the document itself
    std::string RecordId;  // the record's Id as text, empty when it has none
    std::string Member;    // "BulletSpawnInfos[1][0].Offset.x", empty: the whole record
    std::string Message;

    std::string ToString() const;
    bool operator==(const DataProblem&) const = default;
};

// Thrown when the static data cannot be loaded. what() is one line naming the first
// problem (and how many more there are); Problems() has them all.
class DataLoadError : public std::runtime_error {
public:
    explicit DataLoadError(std::vector<DataProblem> problems);
    const std::vector<DataProblem>& Problems() const { return problems_; }

private:
    std::vector<DataProblem> problems_;
};

}  // namespace game
