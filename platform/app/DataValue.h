#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rp {

/// One value of a parsed data file, with the line it stands on so that a reader can point at it.
struct DataValue {
    enum class Kind { Null, Boolean, Number, Text, Array, Object };

    Kind kind = Kind::Null;
    /// The 1-based line of the value; for a member of an object, the line of its key.
    int line = 0;
    /// For a member of an object, its key.
    std::string key;

    bool boolean = false;
    double number = 0;
    /// Written without a fraction or exponent and within 64 bits: `magnitude` holds it exactly
    /// (a seed of 2^64 - 1 does not survive a double).
    bool whole = false;
    bool negative = false;
    std::uint64_t magnitude = 0;
    std::string text;
    /// Elements of an array, or members of an object in the order of the file.
    std::vector<DataValue> items;

    /// The member under `name` of an object, or null.
    const DataValue* Find(std::string_view name) const {
        for (const DataValue& item : items) {
            if (item.key == name) return &item;
        }
        return nullptr;
    }
};

}  // namespace rp
