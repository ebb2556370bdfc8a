/*
 * Converts records to and from JSON by walking each record's VisitMembers list, so a member is
 * named in one place for writing, throwing reads and validating reads. Write and Read handle lists
 * and pass single values to WriteOne and ReadOne, which call back for each member, so lists and
 * records nest to any depth. DataReader makes the same descent through ReadValue but carries the
 * member path along. Its entry points set location_ before descending, and ReportMember combines
 * that location with the path, so a location left from an earlier record would mislabel the
 * problems.
 */
#pragma once
// JSON for the data records, driven by each record's VisitMembers list.
//
// - to_json / from_json (found by argument-dependent lookup, so `json j = record;` and
//   `j.get<PlaneStaticData>()` work with nlohmann::json and ordered_json): members by
//   name, enumerations as numbers, a 3D point as {"x","y","z"}, floats written with their
//   shortest exact text (0.1f is written 0.1). A missing or null member keeps the zero
//   value; a member of the wrong type, or a number that does not fit its member (a
//   float for an int, 1e300 for a float), throws.
// - DataReader: the validating reader of the data documents. Instead of throwing it
//   reports every wrong, unknown or missing member (all but a record's OptionalMembers
//   must be given), every number too large for its member, and every wrong shape as a
//   DataProblem that names the document, record and member, and keeps reading.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/storage/JsonNumbers.h"
#include "game/Base.h"
#include "game/data/DataProblem.h"
#include "game/data/OrderedMap.h"

namespace game {

namespace detail {
// A visitor that does nothing. It exists so that DataRecord can test a VisitMembers call at
// compile time, and it accepts a member of any type.
struct MemberProbe {
    template <class T>
    void operator()(std::string_view, T&) const {}
};
}  // namespace detail

// True for a class whose static VisitMembers takes the record and a visitor. The readers and
// writers test this first; classes without it fall through to the branches for points, texts and
// lists.
template <class T>
concept DataRecord = std::is_class_v<T> && requires(T& record) {
    T::VisitMembers(record, detail::MemberProbe{});
};

// Limits the conversions to nlohmann's JSON types, ordered or not, so these templates do not
// compete for unrelated types.
template <class J>
concept BasicJson = nlohmann::detail::is_basic_json<J>::value;

namespace json_values {

// Floats keep the text a designer would have written: 0.1f becomes 0.1, not
// 0.10000000149011612.
inline double WidenForText(float value) {
    // Without a format, to_chars writes the shortest text that reads back as the same float, which
    // fits well within 32 characters.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Starts as the plain conversion because from_chars leaves its target unchanged when it fails.
    double widened = value;
    std::from_chars(buffer, written.ptr, widened);
    return widened;
}

// Declared ahead because WriteOne and Write call each other: a record may hold a list, and a list
// may hold records.
template <BasicJson J, class T>
J Write(const T& value);

template <BasicJson J, class T>
J WriteOne(const T& value) {
    if constexpr (DataRecord<T>) {
        J object = J::object();
        // Members are added in VisitMembers order. Ordered JSON keeps that order, while plain
        // nlohmann::json sorts them by name.
        T::VisitMembers(value, [&](std::string_view name, const auto& member) {
            object[std::string(name)] = Write<J>(member);
        });
        return object;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        J point = J::object();
        point["x"] = WidenForText(value.x);
        point["y"] = WidenForText(value.y);
        point["z"] = WidenForText(value.z);
        return point;
    } else if constexpr (std::is_same_v<T, float>) {
        return J(WidenForText(value));
    } else if constexpr (std::is_enum_v<T>) {
        return J(static_cast<std::underlying_type_t<T>>(value));
    } else {
        // Ints, bools, doubles and texts use the library's own conversion.
        return J(value);
    }
}

// Picks out std::vector at compile time, with any allocator, so that lists are handled before
// single values.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <BasicJson J, class T>
J Write(const T& value) {
    if constexpr (IsVector<T>::value) {
        // Starting from an explicit array makes an empty list come out as [] and not as null.
        J array = J::array();
        for (const auto& element : value) {
            array.push_back(Write<J>(element));
        }
        return array;
    } else {
        return WriteOne<J>(value);
    }
}

template <BasicJson J, class T>
void Read(const J& node, T& out);

// Changes only the record members the node gives, so the caller must supply a record already
// holding its defaults; from_json does this by resetting it first.
template <BasicJson J, class T>
void ReadOne(const J& node, T& out) {
    if constexpr (DataRecord<T>) {
        T::VisitMembers(out, [&](std::string_view name, auto& member) {
            const auto it = node.find(std::string(name));
            if (it != node.end() && !it->is_null()) {
                Read(*it, member);
            }
        });
    } else if constexpr (std::is_same_v<T, Vector3>) {
        // A missing axis becomes 0, so the whole point is replaced. value() throws when the node
        // is not an object.
        out = Vector3{node.value("x", 0.0f), node.value("y", 0.0f), node.value("z", 0.0f)};
    } else {
        out = tw::JsonNumbers::Read<T>(node);  // numbers only where they fit
    }
}

template <BasicJson J, class T>
void Read(const J& node, T& out) {
    if constexpr (IsVector<T>::value) {
        // Cleared first so that reading into a used list replaces its elements instead of adding
        // to them.
        out.clear();
        for (const auto& element : node) {
            // The element is created zeroed in the list and filled in place, so members its node
            // omits stay zero.
            Read(element, out.emplace_back());
        }
    } else {
        ReadOne(node, out);
    }
}

}  // namespace json_values

template <BasicJson J, DataRecord T>
void to_json(J& node, const T& record) {
    node = json_values::Write<J>(record);
}

template <BasicJson J, DataRecord T>
void from_json(const J& node, T& record) {
    // Without this reset, a member missing from the node would keep whatever the target held
    // before the read.
    record = T{};
    json_values::Read(node, record);
}

// The validating reader of data documents (ordered JSON, so map documents keep their
// document order).
class DataReader {
public:
    using Json = nlohmann::ordered_json;

    // Keeps a reference to the problem list, which must outlive the reader. Problems are appended,
    // so several readers can share one list.
    DataReader(std::vector<DataProblem>& problems, std::string document)
        : problems_(problems), document_(std::move(document)) {}

    // A list document: an array of records.
    template <DataRecord Record>
    std::vector<Record> ReadList(const Json& document) {
        std::vector<Record> records;
        if (!document.is_array()) {
            ReportDocument("expected a JSON array of records, found " + Describe(document));
            return records;
        }
        records.reserve(document.size());
        for (std::size_t i = 0; i < document.size(); ++i) {
            // An element of the wrong shape still adds a zeroed record, so positions in the result
            // match positions in the document.
            records.push_back(ReadRecord<Record>(document[i], {}, int(i)));
        }
        return records;
    }

    // A map document: an object whose members are keys (text, or decimal integers)
    // holding arrays of records.
    template <class Key, DataRecord Record>
    OrderedMap<Key, std::vector<Record>> ReadMap(const Json& document) {
        OrderedMap<Key, std::vector<Record>> map;
        if (!document.is_object()) {
            ReportDocument("expected a JSON object of keys holding arrays of records, found " +
                           Describe(document));
            return map;
        }
        for (const auto& [keyText, list] : document.items()) {
            const std::optional<Key> key = ParseKey<Key>(keyText);
            // A key that cannot be parsed drops its whole entry; the list under it is not read, so
            // problems inside it are not reported.
            if (!key) {
                Report(keyText, -1, "", "", "the key is not a decimal integer");
                continue;
            }
            std::vector<Record> records;
            // A good key with a bad value is still stored, with an empty list.
            if (!list.is_array()) {
                Report(keyText, -1, "", "", "expected an array of records, found " + Describe(list));
            } else {
                for (std::size_t i = 0; i < list.size(); ++i) {
                    records.push_back(ReadRecord<Record>(list[i], keyText, int(i)));
                }
            }
            map.InsertOrAssign(*key, std::move(records));
        }
        return map;
    }

    // A document that is a single record.
    template <DataRecord Record>
    Record ReadSingle(const Json& document) {
        Record record{};
        if (!document.is_object()) {
            ReportDocument("expected a JSON object, found " + Describe(document));
            return record;
        }
        // Clears the location a previous list or map read may have left, so problems here name
        // just the document and the member.
        location_ = {};
        ReadValue(document, record, "");
        return record;
    }

    static std::string Describe(const Json& value);

private:
    // The record being read, as ReportMember will name it. An index of -1 means no position in a
    // list.
    struct Location {
        std::string key;
        int index = -1;
        std::string id;
    };

    template <DataRecord Record>
    Record ReadRecord(const Json& node, std::string key, int index) {
        Record record{};
        // Set before the shape check so that even an element that is not an object is reported
        // with its key and position.
        location_ = {std::move(key), index, RecordIdText(node)};
        if (!node.is_object()) {
            ReportMember("", "expected a record (a JSON object), found " + Describe(node));
            return record;
        }
        ReadValue(node, record, "");
        return record;
    }

    static std::string RecordIdText(const Json& node);

    // Text keys are taken as they are. For int keys the whole text must be used up: "12" and "-3"
    // parse, while "", "12a", "+12" and "3000000000" give none.
    template <class Key>
    static std::optional<Key> ParseKey(const std::string& text) {
        if constexpr (std::is_same_v<Key, std::string>) {
            return text;
        } else {
            static_assert(std::is_same_v<Key, int>, "map documents are keyed by text or int");
            int value = 0;
            const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
                return std::nullopt;
            }
            return value;
        }
    }

    // Join("", "Offset") gives "Offset", and Join("Offset", "x") gives "Offset.x".
    static std::string Join(const std::string& path, std::string_view name) {
        return path.empty() ? std::string(name) : path + "." + std::string(name);
    }

    // Chooses the reading by the member's type at compile time. A single value that fails its
    // check is reported and keeps what it held, which is zero in the fresh records made by the
    // entry points.
    template <class T>
    void ReadValue(const Json& node, T& out, const std::string& path) {
        if constexpr (DataRecord<T>) {
            ReadRecordMembers(node, out, path);
        } else if constexpr (json_values::IsVector<T>::value) {
            if (!node.is_array()) {
                ReportMember(path, "expected an array, found " + Describe(node));
                return;
            }
            out.clear();
            out.reserve(node.size());
            for (std::size_t i = 0; i < node.size(); ++i) {
                // The position joins the path, so the first element of a list's second inner list
                // ends in "[1][0]". A bad element keeps its place with its initial value.
                ReadValue(node[i], out.emplace_back(), path + "[" + std::to_string(i) + "]");
            }
        } else if constexpr (std::is_same_v<T, Vector3>) {
            ReadPoint(node, out, path);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (node.is_boolean()) {
                out = node.template get<bool>();
            } else {
                ReportMember(path, "expected true or false, found " + Describe(node));
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (node.is_string()) {
                out = node.template get<std::string>();
            } else {
                ReportMember(path, "expected a string, found " + Describe(node));
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!node.is_number()) {
                ReportMember(path, "expected a number, found " + Describe(node));
                return;
            }
            // Read as a double first, so that 1e300 for a float is compared with the float's
            // largest value, about 3.4e38, before the cast. Whole numbers are accepted too.
            const double value = node.template get<double>();
            if (!std::isfinite(value) || std::abs(value) > double(std::numeric_limits<T>::max())) {
                ReportMember(path, "the number " + node.dump() + " is too large");
            } else {
                out = static_cast<T>(value);
            }
        } else if constexpr (std::is_enum_v<T>) {
            // Any number that fits an int passes here; whether it names a member of the
            // enumeration is a separate question, answered by IsDefinedEnumValue.
            int number = 0;
            if (ReadInt(node, number, path, "expected an enumeration number")) {
                out = static_cast<T>(number);
            }
        } else {
            // A record member of another type stops the build here until a branch for it is added.
            static_assert(std::is_same_v<T, int>,
                          "data members are int, float, double, bool, string, enums, "
                          "points, lists and records");
            ReadInt(node, out, path, "expected an integer");
        }
    }

    template <DataRecord T>
    void ReadRecordMembers(const Json& node, T& out, const std::string& path) {
        // Top-level records were checked by the caller; this catches a nested record of the wrong
        // shape.
        if (!node.is_object()) {
            ReportMember(path, "expected an object, found " + Describe(node));
            return;
        }
        // Both lists keep views of the names after VisitMembers returns, so the names must outlive
        // that call, as string literals do.
        std::vector<std::string_view> known;
        std::vector<std::string_view> missing;
        T::VisitMembers(out, [&](std::string_view name, auto& member) {
            known.push_back(name);
            const auto it = node.find(std::string(name));
            // A null counts as missing but its name is already in known, so it is not also
            // reported as unknown.
            if (it != node.end() && !it->is_null()) {
                ReadValue(*it, member, Join(path, name));
            } else if (!IsOptionalMember<T>(name)) {
                missing.push_back(name);
            }
        });
        // A misspelt member explains the missing one, so it is named first.
        ReportUnknownMembers(node, known, path);
        for (std::string_view name : missing) {
            ReportMember(Join(path, name), "the member is missing; the game needs its value");
        }
    }

    // Whether a record may leave the member out (its OptionalMembers list).
    template <DataRecord T>
    static bool IsOptionalMember(std::string_view name) {
        // Looks for the list at compile time. A record type that declares no OptionalMembers has
        // every member required.
        if constexpr (requires { T::OptionalMembers; }) {
            return std::find(std::begin(T::OptionalMembers), std::end(T::OptionalMembers), name) !=
                   std::end(T::OptionalMembers);
        } else {
            return false;
        }
    }

    void ReadPoint(const Json& node, Vector3& out, const std::string& path);
    bool ReadInt(const Json& node, int& out, const std::string& path, std::string_view expectation);
    void ReportUnknownMembers(const Json& node, const std::vector<std::string_view>& known,
                              const std::string& path);
    // Takes the key, position and id from location_, so it is right only while a record or single
    // document is being read. Map entry problems call Report directly with their own key.
    void ReportMember(const std::string& member, std::string message) {
        Report(location_.key, location_.index, location_.id, member, std::move(message));
    }
    void ReportDocument(std::string message) { Report("", -1, "", "", std::move(message)); }
    void Report(std::string key, int index, std::string id, std::string member, std::string message) {
        problems_.push_back(
            {document_, std::move(key), index, std::move(id), std::move(member), std::move(message)});
    }

    std::vector<DataProblem>& problems_;
    std::string document_;
    // Overwritten for each top-level record. Nested records leave it alone, since the member path
    // tells where they are.
    Location location_;
};

}  // namespace game

// A 3D point in JSON: {"x","y","z"}.
namespace nlohmann {
// Vector3 lives in namespace tw, where argument-dependent lookup does not find game's conversions,
// so the library's serializer is specialised for it.
template <>
struct adl_serializer<tw::Vector3> {
    template <class J>
    static void to_json(J& node, const tw::Vector3& point) {
        node = game::json_values::WriteOne<J>(point);
    }
    template <class J>
    static void from_json(const J& node, tw::Vector3& point) {
        game::json_values::ReadOne(node, point);
    }
};
}  // namespace nlohmann
