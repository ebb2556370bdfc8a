/*
 * Holds the steps of DataReader that need no record type: wording a found value, reading points
 * and ints, and spotting unknown members. The templates in the header descend through a record and
 * call down to these with the member path built so far. A failed check adds a problem through
 * ReportMember and leaves the target as it was, so reading goes on with the next value.
 */
#include "game/data/DataJson.h"

#include <algorithm>

namespace game {
namespace {

constexpr std::size_t maxQuotedLength = 40;

// The limit counts bytes: 40 are quoted whole, 41 become the first 40 and an ellipsis inside the
// quotes.
std::string Quote(const std::string& text) {
    if (text.size() <= maxQuotedLength) {
        return "\"" + text + "\"";
    }
    return "\"" + text.substr(0, maxQuotedLength) + "...\"";
}

}  // namespace

std::string DataReader::Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::string:
            return "the string " + Quote(value.get<std::string>());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + value.dump();
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        // Binary and discarded values are the kinds left over.
        default:
            return "an unreadable value";
    }
}

// Runs before the record's shape is checked, so any node must be accepted. An Id of 7 gives "7"; a
// missing Id, or one that is neither text nor number, gives an empty text.
std::string DataReader::RecordIdText(const Json& node) {
    if (!node.is_object()) {
        return "";
    }
    const auto it = node.find("Id");
    if (it == node.end()) {
        return "";
    }
    if (it->is_string()) {
        return it->get<std::string>();
    }
    if (it->is_number()) {
        return it->dump();
    }
    return "";
}

void DataReader::ReadPoint(const Json& node, Vector3& out, const std::string& path) {
    if (!node.is_object()) {
        ReportMember(path, "expected a point {\"x\", \"y\", \"z\"}, found " + Describe(node));
        return;
    }
    // An absent or null axis keeps the value already in the point and, unlike a record's missing
    // member, is not reported.
    const auto readAxis = [&](const char* axis, float& value) {
        const auto it = node.find(axis);
        if (it != node.end() && !it->is_null()) {
            ReadValue(*it, value, Join(path, axis));
        }
    };
    readAxis("x", out.x);
    readAxis("y", out.y);
    readAxis("z", out.z);
    ReportUnknownMembers(node, {"x", "y", "z"}, path);
}

// Writes out only on success. A number written as 5.0 is a float to the parser and is refused.
bool DataReader::ReadInt(const Json& node, int& out, const std::string& path, std::string_view expectation) {
    if (!node.is_number_integer()) {  // true for unsigned numbers as well
        ReportMember(path, std::string(expectation) + ", found " + Describe(node));
        return false;
    }
    // Unsigned numbers are compared unsigned: 18446744073709551615 fetched as a signed 64-bit
    // value would become -1 and pass the range test below.
    if (node.is_number_unsigned()) {
        const auto value = node.get<std::uint64_t>();
        if (value > std::uint64_t(std::numeric_limits<int>::max())) {
            ReportMember(path, "the number " + node.dump() + " is too large");
            return false;
        }
        out = int(value);
        return true;
    }
    const auto value = node.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        ReportMember(path, "the number " + node.dump() + " is out of range");
        return false;
    }
    out = int(value);
    return true;
}

void DataReader::ReportUnknownMembers(const Json& node, const std::vector<std::string_view>& known,
                                      const std::string& path) {
    for (const auto& [name, value] : node.items()) {
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            ReportMember(Join(path, name), "unknown member (misspelt? it would be ignored)");
        }
    }
}

}  // namespace game
