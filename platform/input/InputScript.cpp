/*
 * Turns script text into a list of events sorted by time. Parse cuts the text into lines, strips
 * comments, splits each line with Words and checks it word by word through a LineParser; the first
 * bad line ends the parse with its message in `error`. Load reads a file and passes its text to
 * Parse, with the path as the name in messages.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/app/DataFile.h"
#include "platform/app/TextExcerpt.h"
#include "platform/input/AxisNames.h"

namespace rp {

namespace {

// The axes the game reads; the script may drive no other.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The words of a line; a word in double quotes may hold spaces ("Mouse X"). `unclosed` is set
// when the last quote is never closed.
std::vector<std::string_view> Words(std::string_view line, bool& unclosed) {
    // The words are views into `line`, so they live no longer than the script text.
    std::vector<std::string_view> out;
    unclosed = false;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        if (i == line.size()) break;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line, which ends the loop, so the flag
            // cannot be overwritten by a later word.
            unclosed = close == std::string_view::npos;
            const std::size_t end = unclosed ? line.size() : close;
            out.push_back(line.substr(i + 1, end - i - 1));
            i = unclosed ? end : end + 1;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        out.push_back(line.substr(start, i - start));
    }
    return out;
}

std::optional<double> Number(std::string_view w) {
    double v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // The whole word must be a number: "1.5s" is refused for what follows it, and "inf" and "nan",
    // which from_chars reads, for not being finite.
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Checks the words of one line by position. It refers to the caller's words and error string, so
// it lives for one pass of the loop. The checks return false once they have written the error, so
// callers chain them with || and stop at the first failure.
struct LineParser {
    std::string_view name;
    int line;
    const std::vector<std::string_view>& words;
    std::string& error;

    // An index past the last word is allowed and reads as the end of the line, which is how
    // missing words are reported.
    bool Fail(std::string_view expected, std::size_t index) {
        std::string found =
            index < words.size() ? fmt::format("'{}'", TextExcerpt(words[index])) : "the end of the line";
        error = fmt::format("{}:{}: expected {}, found {}", name, line, expected, found);
        return false;
    }
    // `out` is left alone on failure; both bounds are allowed values.
    bool Real(std::size_t index, std::string_view what, double lo, double hi, double& out) {
        auto v = index < words.size() ? Number(words[index]) : std::nullopt;
        if (!v || *v < lo || *v > hi) return Fail(what, index);
        out = *v;
        return true;
    }
    bool Fraction(std::size_t index, float& out) {
        double v = 0;
        if (!Real(index, "a screen fraction from 0 to 1", 0.0, 1.0, v)) return false;
        out = static_cast<float>(v);
        return true;
    }
    // Refuses surplus words: for "3 quit now", End(2) reports 'now'.
    bool End(std::size_t count) { return words.size() <= count || Fail("the end of the line", count); }
};

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view name, std::string& error) {
    InputScript script;
    int lineNo = 0;
    // A byte order mark would otherwise stick to the first word and spoil its number.
    std::size_t pos = DataFile::ByteOrderMarkLength(text);
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // One past the end marks the last line as done; a plain text.size() would still pass the
        // loop's test and repeat forever.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // Cut before the quotes are looked at, so a # inside a quoted word starts a comment too.
        if (std::size_t hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
        bool unclosed = false;
        std::vector<std::string_view> w = Words(raw, unclosed);
        // Blank lines are skipped after being counted, so messages keep the file's numbering.
        if (w.empty()) continue;

        LineParser p{name, lineNo, w, error};
        if (unclosed) {
            p.Fail("'\"' to close the quoted word", w.size());
            return std::nullopt;
        }
        Event e;
        e.line = lineNo;
        if (!p.Real(0, "a time in seconds (0 or more)", 0.0, 1e7, e.time)) return std::nullopt;
        // A line with just a time gets an empty verb and falls through to the last branch, which
        // reports the missing word.
        std::string_view verb = w.size() > 1 ? w[1] : std::string_view{};
        if (verb == "key") {
            e.kind = Kind::Key;
            if (w.size() < 3 || (w[2] != "down" && w[2] != "up")) {
                p.Fail("'down' or 'up'", 2);
                return std::nullopt;
            }
            e.down = w[2] == "down";
            auto key = w.size() > 3 ? KeyCodeFromName(w[3]) : std::nullopt;
            if (!key) {
                p.Fail("a key name such as Space, LeftShift, W or Escape", 3);
                return std::nullopt;
            }
            e.key = *key;
            if (!p.End(4)) return std::nullopt;
        } else if (verb == "axis") {
            e.kind = Kind::Axis;
            if (w.size() < 3 || std::find(kAxisNames.begin(), kAxisNames.end(), w[2]) == kAxisNames.end()) {
                p.Fail("an axis name: Horizontal, Vertical, \"Mouse X\" or \"Mouse Y\"", 2);
                return std::nullopt;
            }
            // Copied, because the word points into text that the script may outlive.
            e.axis = std::string(w[2]);
            double v = 0;
            if (!p.Real(3, "an axis value from -1 to 1", -1.0, 1.0, v) || !p.End(4)) return std::nullopt;
            e.value = static_cast<float>(v);
        } else if (verb == "tap") {
            e.kind = Kind::Tap;
            if (!p.Fraction(2, e.from.x) || !p.Fraction(3, e.from.y) || !p.End(4)) return std::nullopt;
            e.to = e.from;
        } else if (verb == "drag") {
            e.kind = Kind::Drag;
            double d = 0;
            if (!p.Fraction(2, e.from.x) || !p.Fraction(3, e.from.y) || !p.Fraction(4, e.to.x) ||
                !p.Fraction(5, e.to.y) || !p.Real(6, "a drag duration in seconds (0 or more)", 0.0, 1e5, d) ||
                !p.End(7)) {
                return std::nullopt;
            }
            e.duration = static_cast<float>(d);
        } else if (verb == "scroll") {
            e.kind = Kind::Scroll;
            double notches = 0;
            if (!p.Real(2, "mouse wheel notches from -20 to 20", -20.0, 20.0, notches) || !p.End(3)) {
                return std::nullopt;
            }
            e.value = static_cast<float>(notches);
        } else if (verb == "quit") {
            e.kind = Kind::Quit;
            if (!p.End(2)) return std::nullopt;
        } else {
            p.Fail("'key', 'axis', 'tap', 'drag', 'scroll' or 'quit'", 1);
            return std::nullopt;
        }
        script.events_.push_back(std::move(e));
    }
    // The player walks the list with one index, so times must rise. The stable sort keeps a key's
    // down before its up when both have the same time.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::string why;
    std::optional<std::string> text = DataFile::Read(path, why);
    if (!text) {
        error = fmt::format("cannot read the input script '{}': {}", path, why);
        return std::nullopt;
    }
    // The text dies on return; the events hold copies and do not point into it.
    return Parse(*text, path, error);
}

}  // namespace rp
