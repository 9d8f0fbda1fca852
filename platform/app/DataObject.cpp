/*
 * Reads fields out of a parsed DataValue tree into typed variables. A reader asks Field for the
 * key, checks kind and range, and writes `out` only once all checks have passed, so a failed or
 * left-out field leaves the caller's value untouched. Problems go to the shared DataReport with
 * the label in front. DataObject and DataArray hold references to the value and the report, so
 * both must outlive them and the readers made from them.
 */
#include "platform/app/DataObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/app/TextExcerpt.h"

namespace rp {

namespace {

std::string Prefixed(const std::string& label, std::string_view message) {
    return label.empty() ? std::string(message) : fmt::format("{}: {}", label, message);
}

// Checked before narrowing, because converting a double beyond float's range is undefined: 1e39 is
// refused, as float ends near 3.4e38.
bool IsFloat(const DataValue& v) {
    return v.kind == DataValue::Kind::Number && std::isfinite(v.number) &&
           std::fabs(v.number) <= static_cast<double>(std::numeric_limits<float>::max());
}

}  // namespace

std::optional<DataObject> DataObject::From(const DataValue& value, DataReport& report, std::string label,
                                           std::string_view what, Missing missing) {
    if (value.kind != DataValue::Kind::Object) {
        // The message uses `what` and not the label, which only starts messages about the object's
        // contents.
        report.Fail(value.line, fmt::format("{} must be an object", what));
        return std::nullopt;
    }
    return DataObject(value, report, std::move(label), missing);
}

bool DataObject::AllowOnly(std::initializer_list<std::string_view> keys, std::string_view noun) {
    for (const DataValue& item : object_.items) {
        if (std::find(keys.begin(), keys.end(), item.key) == keys.end()) {
            return report_.Fail(item.line,
                                Prefixed(label_, fmt::format("unknown {} \"{}\"", noun, TextExcerpt(item.key))));
        }
    }
    return true;
}

bool DataObject::Fail(std::string_view key, std::string_view problem) {
    const DataValue* v = object_.Find(key);
    // Looks the key up again to find its line, so callers need not pass the value along.
    return report_.Fail(v ? v->line : object_.line, Prefixed(label_, fmt::format("{} {}", key, problem)));
}

// Three outcomes: a value with `ok` true; null with `ok` true, meaning keep the default; null with
// `ok` false, the error already recorded. Readers therefore return `ok` on null without reporting
// again.
const DataValue* DataObject::Field(std::string_view key, bool& ok) {
    const DataValue* v = object_.Find(key);
    ok = v != nullptr || missing_ == Missing::KeepDefault;
    if (!ok) report_.Fail(object_.line, Prefixed(label_, fmt::format("missing field \"{}\"", key)));
    return v;
}

bool DataObject::Number(std::string_view key, float& out) {
    bool ok = false;
    const DataValue* v = Field(key, ok);
    if (!v) return ok;
    if (v->kind != DataValue::Kind::Number) return Fail(key, "must be a number");
    if (!IsFloat(*v)) return Fail(key, fmt::format("is too large a number (got {})", v->number));
    out = static_cast<float>(v->number);
    return true;
}

bool DataObject::Integer(std::string_view key, int min, int max, int& out) {
    bool ok = false;
    const DataValue* v = Field(key, ok);
    if (!v) return ok;
    // The parser marks only plain digits as whole, so 3.0 and 1e3 are refused here even though
    // their values are integers.
    if (v->kind != DataValue::Kind::Number || !v->whole) return Fail(key, "must be a whole number");
    // Any magnitude past this is out of range for every int; capped, it negates safely in 64 bits.
    constexpr std::uint64_t kBeyondAnyInt = std::uint64_t{1} << 40;
    const auto magnitude = static_cast<std::int64_t>(std::min(v->magnitude, kBeyondAnyInt));
    const std::int64_t value = v->negative ? -magnitude : magnitude;
    if (value < min || value > max) {
        // Prints the sign and the uncapped magnitude, so the message shows the number as the file
        // gives it.
        return Fail(
            key, fmt::format("must be between {} and {} (got {}{})", min, max, v->negative ? "-" : "", v->magnitude));
    }
    out = static_cast<int>(value);
    return true;
}

bool DataObject::Unsigned(std::string_view key, std::uint64_t& out) {
    bool ok = false;
    const DataValue* v = Field(key, ok);
    if (!v) return ok;
    // Lets -0 through as 0. The result comes from `magnitude` and not from the double, which is
    // exact only up to 2^53.
    if (v->kind != DataValue::Kind::Number || !v->whole || (v->negative && v->magnitude != 0)) {
        return Fail(key, "must be a whole number of 0 or more");
    }
    out = v->magnitude;
    return true;
}

bool DataObject::Text(std::string_view key, std::string& out) {
    bool ok = false;
    const DataValue* v = Field(key, ok);
    if (!v) return ok;
    if (v->kind != DataValue::Kind::Text) return Fail(key, "must be a text in double quotes");
    out = v->text;
    return true;
}

bool DataObject::Boolean(std::string_view key, bool& out) {
    bool ok = false;
    const DataValue* v = Field(key, ok);
    if (!v) return ok;
    if (v->kind != DataValue::Kind::Boolean) return Fail(key, "must be true or false");
    out = v->boolean;
    return true;
}

bool DataObject::Colour(std::string_view key, Color& out) {
    bool ok = false;
    const DataValue* v = Field(key, ok);
    if (!v) return ok;
    // A value that is not text and a text that is no colour end in the same message.
    std::optional<Color> colour = v->kind == DataValue::Kind::Text ? Color::FromHex(v->text) : std::nullopt;
    if (!colour) return Fail(key, "must be a colour written \"#rrggbb\" or \"#rrggbbaa\"");
    out = *colour;
    return true;
}

bool DataObject::Vector(std::string_view key, Vector3& out) {
    bool ok = false;
    const DataValue* v = Field(key, ok);
    if (!v) return ok;
    // The size is tested along with the elements, so the indexing below stays in bounds; an
    // element too large for a float also fails here.
    const bool shape = v->kind == DataValue::Kind::Array && v->items.size() == 3 &&
                       std::all_of(v->items.begin(), v->items.end(), IsFloat);
    if (!shape) return Fail(key, "must be a vector of three numbers written [x, y, z]");
    out = {static_cast<float>(v->items[0].number), static_cast<float>(v->items[1].number),
           static_cast<float>(v->items[2].number)};
    return true;
}

// `missing_` of this object decides whether the key itself may be left out; the `missing` passed
// in applies to the fields of the object returned.
std::optional<DataObject> DataObject::Object(std::string_view key, Missing missing, bool* present) {
    bool ok = false;
    const DataValue* v = Field(key, ok);
    // Set before the kind is checked: a wrong kind gives nothing with `present` true, a left-out
    // key nothing with `present` false.
    if (present) *present = v != nullptr;
    if (!v) return std::nullopt;
    if (v->kind != DataValue::Kind::Object) {
        Fail(key, "must be an object");
        return std::nullopt;
    }
    return DataObject(*v, report_, label_, missing);
}

std::optional<DataArray> DataObject::Array(std::string_view key, bool* present) {
    bool ok = false;
    const DataValue* v = Field(key, ok);
    if (present) *present = v != nullptr;
    if (!v) return std::nullopt;
    if (v->kind != DataValue::Kind::Array) {
        Fail(key, "must be an array");
        return std::nullopt;
    }
    // The key joins the label: under "character 1", messages about an array `items` start with
    // "character 1: items".
    return DataArray(*v, report_, Prefixed(label_, key));
}

std::optional<DataArray> DataArray::From(const DataValue& value, DataReport& report, std::string label,
                                         std::string_view what) {
    if (value.kind != DataValue::Kind::Array) {
        report.Fail(value.line, fmt::format("{} must be an array", what));
        return std::nullopt;
    }
    return DataArray(value, report, std::move(label));
}

// `i` must be below size(), as the index is not checked. The label is copied rather than moved
// because `what` is a view of the same string.
std::optional<DataObject> DataArray::Object(std::size_t i, std::string label, Missing missing) {
    return DataObject::From(array_.items[i], report_, label, label, missing);
}

bool DataArray::Fail(std::string_view problem) { return report_.Fail(array_.line, Prefixed(label_, problem)); }

}  // namespace rp
