#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/DataReport.h"
#include "platform/app/DataValue.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace rp {

/// What a reader does with a field the file leaves out.
enum class Missing {
    KeepDefault,  ///< the value it was given stays
    Fail,         ///< the record is incomplete: an error at the object's line
};

class DataArray;

/// Typed reading of one object of a data file. Each reader returns false after recording the
/// first problem in the report, at the line of the field, so readers chain with &&:
///     "city.json:4: laneWidth must be a number"
///     "characters.json:9: character 1: price must be between 0 and 1000000000 (got -5)"
/// `label` ("character 1") starts every message about the object and the objects inside it.
class DataObject {
public:
    DataObject(const DataValue& object, DataReport& report, std::string label, Missing missing)
        : object_(object), report_(report), label_(std::move(label)), missing_(missing) {}

    /// `value` as an object, or nothing with "<what> must be an object" reported.
    static std::optional<DataObject> From(const DataValue& value, DataReport& report, std::string label,
                                          std::string_view what, Missing missing);

    /// Refuses the first key, in file order, that is not among `keys`: a misspelt field is never
    /// silently ignored. `noun` names such keys in the message ("unknown city setting").
    bool AllowOnly(std::initializer_list<std::string_view> keys, std::string_view noun = "field");

    /// Any number that fits a float.
    bool Number(std::string_view key, float& out);
    /// A whole number from `min` to `max`.
    bool Integer(std::string_view key, int min, int max, int& out);
    /// A whole number from 0 to 2^64 - 1, held exactly.
    bool Unsigned(std::string_view key, std::uint64_t& out);
    bool Text(std::string_view key, std::string& out);
    /// true or false, unquoted.
    bool Boolean(std::string_view key, bool& out);
    /// A colour written "#rrggbb" or "#rrggbbaa".
    bool Colour(std::string_view key, Color& out);
    /// A vector written [x, y, z].
    bool Vector(std::string_view key, Vector3& out);
    /// The object under `key`, read with the same label; nothing when it is wrong, or when it is
    /// left out (`present` tells which, for a field that may be left out).
    std::optional<DataObject> Object(std::string_view key, Missing missing, bool* present = nullptr);
    std::optional<DataArray> Array(std::string_view key, bool* present = nullptr);

    /// Records "<label>: <key> <problem>" at the key's line (the object's, when it is left out).
    bool Fail(std::string_view key, std::string_view problem);

private:
    // The field to read, or null: left out (an error only when fields are required).
    const DataValue* Field(std::string_view key, bool& ok);

    const DataValue& object_;
    DataReport& report_;
    std::string label_;
    Missing missing_;
};

/// Typed reading of one array of a data file.
class DataArray {
public:
    DataArray(const DataValue& array, DataReport& report, std::string label)
        : array_(array), report_(report), label_(std::move(label)) {}

    /// `value` as an array, or nothing with "<what> must be an array" reported.
    static std::optional<DataArray> From(const DataValue& value, DataReport& report, std::string label,
                                         std::string_view what);

    std::size_t size() const { return array_.items.size(); }
    bool empty() const { return array_.items.empty(); }
    /// Element `i` as an object labelled `label`, or nothing with "<label> must be an object".
    std::optional<DataObject> Object(std::size_t i, std::string label, Missing missing);
    /// Records "<label>: <problem>" at the array's line.
    bool Fail(std::string_view problem);

private:
    const DataValue& array_;
    DataReport& report_;
    std::string label_;
};

}  // namespace rp
