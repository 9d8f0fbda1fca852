/*
 * Checks how JSON data text is read, from raw parsing into a tree of values, through typed access
 * to the fields of an object, to the quoting of doubtful text for messages. ParseText and
 * ReadError boil each attempt down to a value or an error string, so most tests are tables pairing
 * an input with the message it must give. The line number is part of those messages, so a fault
 * reported at the wrong place fails a test as surely as one that is missed. Text is parsed from
 * memory except in the test of Load, which goes to the file system.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/app/DataFile.h"
#include "platform/app/DataObject.h"
#include "platform/app/TextExcerpt.h"

namespace rp {
namespace {

using ::testing::StartsWith;
using Kind = DataValue::Kind;

// `text` parsed as "f.json": the value, or the error line.
struct Parsed {
    std::optional<DataValue> value;
    std::string error;
};
// Each call makes its own report, so an error from one text cannot show up in the result of the
// next. "f.json" is only the label that messages begin with; no such file is opened.
Parsed ParseText(std::string_view text) {
    DataReport report("f.json");
    std::optional<DataValue> value = DataFile::Parse(text, report);
    return {std::move(value), report.error()};
}

TEST(DataFileParser, ReadsEveryKindOfValueWithItsLine) {
    Parsed p = ParseText(
        "\xEF\xBB\xBF{\n"
        "  \"name\": \"Caf\\u00e9 \\ud83d\\ude00 \\\"\\\\\\/\\t\",\n"
        "  \"list\": [1, -2.5e1, true, false, null,\n"
        "           {}],\n"
        "  \"seed\":\n"
        "    18446744073709551615,\n"
        "  \"big\": 18446744073709551616, \"zero\": -0\n"
        "}\n");
    ASSERT_TRUE(p.value) << p.error;
    const DataValue& root = *p.value;
    ASSERT_EQ(root.kind, Kind::Object);
    ASSERT_EQ(root.items.size(), 5u);
    EXPECT_EQ(root.items[0].text, "Caf\xC3\xA9 \xF0\x9F\x98\x80 \"\\/\t");
    const DataValue& list = *root.Find("list");
    EXPECT_EQ(list.line, 3);
    ASSERT_EQ(list.items.size(), 6u);
    EXPECT_TRUE(list.items[0].whole);
    // -2.5e1 is -25, yet it does not count as whole: a number written with a fraction and an
    // exponent is kept as a plain number even when its value is an integer.
    EXPECT_EQ(list.items[1].number, -25.0);
    EXPECT_FALSE(list.items[1].whole);
    EXPECT_TRUE(list.items[2].boolean);
    EXPECT_EQ(list.items[4].kind, Kind::Null);
    EXPECT_EQ(list.items[5].kind, Kind::Object);
    EXPECT_EQ(list.items[5].line, 4);
    const DataValue& seed = *root.Find("seed");
    EXPECT_EQ(seed.line, 5);  // the key's line, where a reader points
    // This is the largest 64-bit value. A double would round it up to 2^64, so the exact digits
    // have to come from `magnitude` and not from `number`.
    EXPECT_EQ(seed.magnitude, 18446744073709551615ull);
    EXPECT_FALSE(root.Find("big")->whole);  // past 64 bits: a number, no longer exact
    EXPECT_TRUE(root.Find("zero")->whole);
    // The sign is held apart from the magnitude, as an unsigned 0 could not show that the text
    // said -0.
    EXPECT_TRUE(root.Find("zero")->negative);
}

TEST(DataFileParser, MalformedTextNamesTheLineAndWhatWasExpected) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"", "f.json:1: expected a value, found the end of the file"},
        {"[1,\n]", "f.json:2: expected a value, found ']'"},
        {"{\"a\" 1}", "f.json:1: expected ':' after the key, found '1'"},
        {"{\"a\": 1\n\"b\": 2}", "f.json:2: expected ',' or '}', found '\"'"},
        {"{a: 1}", "f.json:1: expected a key in double quotes, found 'a'"},
        {"[1] [2]", "f.json:1: expected the end of the file, found '['"},
        {"[tru]", "f.json:1: expected a value, found 'tru'"},
        {"[-]", "f.json:1: expected a digit, found ']'"},
        {"[1.]", "f.json:1: expected a digit, found ']'"},
        {"\n\"never closed", "f.json:2: text in double quotes is never closed"},
        {"\"a\nb\"", "f.json:1: a control character inside text"},
        {"\"\\q\"", "f.json:1: unknown escape '\\q' in text"},
        {"\"\\u12\"", "f.json:1: expected four hex digits after \\u, found '\"'"},
        {"\"\\udc00\"", "f.json:1: a lone low surrogate escape in text"},
        {"\"\\ud800x\"", "f.json:1: a high surrogate escape without its pair"},
        {"\"\xff\"", "f.json:1: text that is not UTF-8"},
        {"[\n1e400]", "f.json:2: the number 1e400 is too large or too small to hold"},
        {"[-1e999]", "f.json:1: the number -1e999 is too large or too small to hold"},
        {"{\"a\": 1,\n \"b\": 2,\n \"a\": 3}", "f.json:3: \"a\" is given twice (first on line 1)"},
        // What stands at the fault is quoted short, with control bytes spelled out.
        {"[\x01" + std::string(100000, 'z') + "]", "f.json:1: expected a value, found '\\x01zzzzzzzzzzzzzzzzzzz...'"},
    };
    for (const Case& c : cases) {
        Parsed p = ParseText(c.text);
        EXPECT_FALSE(p.value) << c.text.substr(0, 40);
        // Only the start is compared, so a message may go on with more detail. The label is cut to
        // 40 bytes to keep a failure of the 100000-letter case readable.
        EXPECT_THAT(p.error, StartsWith(c.error)) << c.text.substr(0, 40);
    }
}

TEST(DataFileParser, NestingIsRefusedPastTheLimitWhereItIsPassed) {
    const int limit = DataFile::kMaxDepth;
    auto nested = [](int depth) { return std::string(depth - 1, '[') + "\n{}" + std::string(depth - 1, ']'); };
    EXPECT_TRUE(ParseText(nested(limit)).value);
    EXPECT_EQ(ParseText(nested(limit + 1)).error, "f.json:2: arrays and objects nested more than 64 deep");
    // A hostile depth is refused at the same place, without reading on.
    EXPECT_EQ(ParseText(std::string(1000000, '[')).error, "f.json:1: arrays and objects nested more than 64 deep");
}

TEST(DataFileReading, ADirectoryOrAMissingFileIsNamedWithTheReason) {
    // The report's label doubles as the path that Load reads. These messages carry no line number,
    // as no text was reached.
    DataReport dir("/tmp");
    EXPECT_FALSE(DataFile::Load(dir));
    EXPECT_EQ(dir.error(), "/tmp: cannot be read: it is a directory");
    DataReport missing("/nonexistent/f.json");
    EXPECT_FALSE(DataFile::Load(missing));
    EXPECT_EQ(missing.error(), "/nonexistent/f.json: cannot be read: No such file or directory");
}

// The object of `text` read by `read`, which gets a view labelled "thing" with required fields.
std::string ReadError(std::string_view text, const std::function<bool(DataObject&)>& read,
                      Missing missing = Missing::Fail) {
    DataReport report("f.json");
    std::optional<DataValue> value = DataFile::Parse(text, report);
    if (!value) return report.error();
    // The two labels serve different messages: "thing" goes in front of a fault in a field, while
    // "a thing" is the subject when the value is not an object at all, as the "[]" case shows.
    std::optional<DataObject> o = DataObject::From(*value, report, "thing", "a thing", missing);
    // What `read` returns decides the result: true gives the empty string that stands for success,
    // and false hands back what the report holds.
    if (o && read(*o)) return "";
    return report.error();
}

TEST(DataObjectReading, TypedFieldsAreReadOrRefusedAtTheirLine) {
    float number = 0;
    int integer = 0;
    std::uint64_t big = 0;
    std::string text;
    Color colour;
    Vector3 vector;
    bool flag = false;
    EXPECT_EQ(ReadError("{\"n\": 2.5, \"i\": -7, \"u\": 18446744073709551615, \"t\": \"Ray\","
                        " \"c\": \"#3358B080\", \"v\": [1, -2, 0.5], \"b\": true}",
                        [&](DataObject& o) {
                            // The chain stops at the first refusal, so the values after it would
                            // keep their starting ones. AllowOnly has to list every key in the
                            // text, or the extra one is refused as unknown.
                            return o.AllowOnly({"n", "i", "u", "t", "c", "v", "b"}) && o.Number("n", number) &&
                                   o.Integer("i", -10, 10, integer) && o.Unsigned("u", big) && o.Text("t", text) &&
                                   o.Colour("c", colour) && o.Vector("v", vector) && o.Boolean("b", flag);
                        }),
              "");
    EXPECT_TRUE(flag);
    EXPECT_EQ(number, 2.5f);
    EXPECT_EQ(integer, -7);
    EXPECT_EQ(big, 18446744073709551615ull);
    EXPECT_EQ(text, "Ray");
    // The colour text is read as red, green, blue, alpha, two hex digits each, so the final 80 is
    // the alpha.
    EXPECT_EQ(colour, Color::FromRGBA8(0x33, 0x58, 0xb0, 0x80));
    EXPECT_EQ(vector, (Vector3{1, -2, 0.5f}));

    struct Case {
        std::string text;
        // The readers capture the variables above by reference, so the table must not outlive this
        // test. After a refusal only the message is checked, not the variable.
        std::function<bool(DataObject&)> read;
        std::string error;
    };
    // Several cases pass the parser and fail only on the way to a narrower type: 1e39 fits a
    // double but not a float, which ends near 3.4e38. 18446744073709551615 must be compared with
    // the range before it is narrowed, as cutting it to an int would give -1 and the message would
    // show the wrong number. A missing field has no line of its own, so the line of its object is
    // given.
    const std::vector<Case> cases = {
        {"{\n\"n\": \"x\"}", [&](DataObject& o) { return o.Number("n", number); },
         "f.json:2: thing: n must be a number"},
        {"{\"n\": 1e39}", [&](DataObject& o) { return o.Number("n", number); },
         "f.json:1: thing: n is too large a number"},
        {"{\"i\": 1.5}", [&](DataObject& o) { return o.Integer("i", 0, 9, integer); },
         "f.json:1: thing: i must be a whole number"},
        {"{\"i\": -10}", [&](DataObject& o) { return o.Integer("i", 0, 9, integer); },
         "f.json:1: thing: i must be between 0 and 9 (got -10)"},
        {"{\"i\": 18446744073709551615}", [&](DataObject& o) { return o.Integer("i", 0, 9, integer); },
         "f.json:1: thing: i must be between 0 and 9 (got 18446744073709551615)"},
        {"{\"u\": -1}", [&](DataObject& o) { return o.Unsigned("u", big); },
         "f.json:1: thing: u must be a whole number of 0 or more"},
        {"{\"t\": 3}", [&](DataObject& o) { return o.Text("t", text); }, "f.json:1: thing: t must be a text"},
        {"{\"b\": \"true\"}", [&](DataObject& o) { return o.Boolean("b", flag); },
         "f.json:1: thing: b must be true or false"},
        {"{\"b\": 1}", [&](DataObject& o) { return o.Boolean("b", flag); }, "f.json:1: thing: b must be true or false"},
        {"{\"c\": \"#12345\"}", [&](DataObject& o) { return o.Colour("c", colour); },
         "f.json:1: thing: c must be a colour"},
        {"{\"v\": [1, 2]}", [&](DataObject& o) { return o.Vector("v", vector); },
         "f.json:1: thing: v must be a vector of three numbers"},
        {"{\"v\": [1, 2, \"3\"]}", [&](DataObject& o) { return o.Vector("v", vector); },
         "f.json:1: thing: v must be a vector of three numbers"},
        {"\n{\"a\": 1}", [&](DataObject& o) { return o.Number("n", number); }, "f.json:2: thing: missing field \"n\""},
        {"{\"a\": 1,\n \"b\\u001b\": 2}", [&](DataObject& o) { return o.AllowOnly({"a"}, "setting"); },
         "f.json:2: thing: unknown setting \"b\\x1b\""},
        {"{\"in\":\n {\"x\": []}}",
         [&](DataObject& o) {
             // The inner object keeps the outer label, so its fault still begins with "thing", but
             // the line is that of x itself.
             auto in = o.Object("in", Missing::Fail);
             return in && in->Number("x", number);
         },
         "f.json:2: thing: x must be a number"},
        {"{\"list\": {}}", [&](DataObject& o) { return o.Array("list").has_value(); },
         "f.json:1: thing: list must be an array"},
        {"{\"list\": [{}, 2]}",
         [&](DataObject& o) {
             // Elements go by the label passed here, without "thing" in front. Item 0 is an empty
             // object and passes even with Missing::Fail, because no field of it is asked for.
             auto list = o.Array("list");
             return list && list->size() == 2 && list->Object(0, "item 0", Missing::Fail) &&
                    list->Object(1, "item 1", Missing::Fail);
         },
         "f.json:1: item 1 must be an object"},
        {"[]", [&](DataObject&) { return true; }, "f.json:1: a thing must be an object"},
    };
    for (const Case& c : cases) EXPECT_THAT(ReadError(c.text, c.read), StartsWith(c.error)) << c.text;
}

TEST(DataObjectReading, AFieldLeftOutKeepsItsDefaultWhereThatIsAllowed) {
    float number = 4;
    bool present = true;
    EXPECT_EQ(ReadError(
                  "{}",
                  [&](DataObject& o) {
                      // Number succeeds without touching `number`, which stays 4. `present` starts
                      // as true, so finding it false proves that the call wrote it.
                      return o.Number("n", number) && !o.Object("inner", Missing::Fail, &present) && !present;
                  },
                  Missing::KeepDefault),
              "");
    EXPECT_EQ(number, 4.0f);
}

TEST(TextExcerpt, QuotesShortAndSpellsOutWhatATerminalWouldObey) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string shown;
    };
    // The limit counts characters, not bytes: with a limit of 2, two accented letters remain
    // although they take four bytes. Bytes C2 9B are valid UTF-8 but form a control character, so
    // they are spelled out too. That literal is split in two because C++ would otherwise read the
    // following "31" as part of the hex escape.
    const std::vector<Case> cases = {
        {"Horizontal", 32, "Horizontal"},
        {"abcdef", 3, "abc..."},
        {"a\nb\tc\r\x1b[2J\x7f", 32, "a\\nb\\tc\\r\\x1b[2J\\x7f"},
        {"Jos\xC3\xA9 \xE2\x82\xAC", 32, "Jos\xC3\xA9 \xE2\x82\xAC"},  // UTF-8 kept
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9..."},        // never cut inside a character
        {"\xC2\x9B"
         "31m",
         32, "\\xc2\\x9b31m"},                                        // a C1 control sequence introducer
        {"\xff\xC3(\xED\xA0\x80", 32, "\\xff\\xc3(\\xed\\xa0\\x80"},  // not UTF-8, a surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(TextExcerpt(c.text, c.max), c.shown);
}

}  // namespace
}  // namespace rp
