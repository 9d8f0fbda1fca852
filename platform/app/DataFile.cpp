/*
 * Turns a JSON file into a tree of DataValue. Load reads the whole file into memory and hands the
 * text to Parse, where a Parser moves one position forward through it, with a method for each kind
 * of value. A method that meets a problem records it in the report with the current line and
 * returns false, and its callers pass that false straight up, so parsing stops at the first
 * mistake and the partial tree is dropped. Methods expect the position to be on their first
 * character, with spaces already skipped.
 */
#include "platform/app/DataFile.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include <fmt/format.h>

#include "platform/app/TextExcerpt.h"
#include "platform/math/Hex.h"

namespace rp::DataFile {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The four characters JSON counts as white space; others, such as a vertical tab, end up in an
// "expected ..." message.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsStructural(char c) { return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':' || c == '"'; }

// Writes one code point as 1 to 4 bytes: the lead byte holds the top bits, each further byte six
// more. U+20AC gives e2 82 ac. Escape passes no surrogates and nothing above 0x10ffff, so four
// bytes suffice.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// A recursive descent over JSON text that looks at every byte once. Recursion is bounded by
// kMaxDepth, so a hostile file can neither exhaust the stack nor make the work grow faster than
// the text.
class Parser {
public:
    Parser(std::string_view text, DataReport& report) : text_(text), report_(report) {}

    // One value and nothing but space around it. An empty file fails in Value with "expected a
    // value, found the end of the file".
    std::optional<DataValue> Document() {
        pos_ = DataFile::ByteOrderMarkLength(text_);
        SkipSpace();
        DataValue root;
        if (!Value(root, 0)) return std::nullopt;
        SkipSpace();
        if (pos_ < text_.size()) {
            Expected("the end of the file");
            return std::nullopt;
        }
        return root;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Needs a character to be there: check AtEnd first, as indexing a view past its end is
    // undefined.
    char Peek() const { return text_[pos_]; }
    /// Steps over `c` when it comes next.
    bool Take(char c) {
        if (AtEnd() || Peek() != c) return false;
        ++pos_;
        return true;
    }

    // The one place where `line_` grows. That is enough because Text refuses a raw line break
    // inside quotes; anything new that steps over line breaks must count them too.
    void SkipSpace() {
        while (!AtEnd() && IsSpace(Peek())) {
            if (Peek() == '\n') ++line_;
            ++pos_;
        }
    }

    // What stands at the current place, quoted short: one structural character, or the run of
    // text up to the next space or structural character.
    std::string Found() const {
        if (AtEnd()) return "the end of the file";
        // Starting one past the current place makes the quote hold at least one character, which
        // is all a structural one needs. For `[tru, 1]` the message quotes 'tru'.
        std::size_t end = pos_ + 1;
        if (!IsStructural(Peek())) {
            while (end < text_.size() && !IsSpace(text_[end]) && !IsStructural(text_[end])) ++end;
        }
        return fmt::format("'{}'", TextExcerpt(text_.substr(pos_, end - pos_), 20));
    }

    // Returns false like every Fail, so callers can write `return Expected(...)`.
    bool Expected(std::string_view what) {
        return report_.Fail(line_, fmt::format("expected {}, found {}", what, Found()));
    }

    // `out` must be fresh: the branches set only what differs from a new DataValue, so false
    // leaves `boolean` alone and null leaves even the kind.
    bool Value(DataValue& out, int depth) {
        out.line = line_;
        if (AtEnd()) return Expected("a value");
        const char c = Peek();
        if (c == '{' || c == '[') {
            // The root comes in with depth 0, so 64 nested containers pass and the 65th is refused
            // before recursing into it.
            if (depth >= kMaxDepth) {
                return report_.Fail(line_, fmt::format("arrays and objects nested more than {} deep", kMaxDepth));
            }
            return c == '{' ? Object(out, depth + 1) : Array(out, depth + 1);
        }
        if (c == '"') {
            out.kind = DataValue::Kind::Text;
            return Text(out.text);
        }
        if (c == '-' || IsDigit(c)) return Number(out);
        if (Literal("true")) {
            out.kind = DataValue::Kind::Boolean;
            out.boolean = true;
            return true;
        }
        if (Literal("false")) {
            out.kind = DataValue::Kind::Boolean;
            return true;
        }
        if (Literal("null")) return true;
        return Expected("a value");
    }

    // Does not look at what follows the word: `trueish` is read as true, and the caller then
    // complains about 'ish'. A remainder shorter than the word compares unequal.
    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    bool Array(DataValue& out, int depth) {
        out.kind = DataValue::Kind::Array;
        ++pos_;
        SkipSpace();
        if (Take(']')) return true;
        while (true) {
            // The reference stays good while Value runs, because nested values are added to the
            // item's own list and not to this one.
            DataValue& item = out.items.emplace_back();
            if (!Value(item, depth)) return false;
            SkipSpace();
            if (Take(']')) return true;
            if (!Take(',')) return Expected("',' or ']'");
            // After a comma a value has to follow, so `[1,]` fails with "expected a value, found
            // ']'".
            SkipSpace();
        }
    }

    bool Object(DataValue& out, int depth) {
        out.kind = DataValue::Kind::Object;
        ++pos_;
        SkipSpace();
        if (Take('}')) return true;
        std::unordered_map<std::string, int> keyLines;
        while (true) {
            if (AtEnd() || Peek() != '"') return Expected("a key in double quotes");
            const int keyLine = line_;
            std::string key;
            if (!Text(key)) return false;
            // The second one is the mistake: an edit that added a key that was already there.
            auto [first, added] = keyLines.emplace(key, keyLine);
            if (!added) {
                return report_.Fail(
                    keyLine, fmt::format("\"{}\" is given twice (first on line {})", TextExcerpt(key), first->second));
            }
            SkipSpace();
            if (!Take(':')) return Expected("':' after the key");
            SkipSpace();
            DataValue& member = out.items.emplace_back();
            if (!Value(member, depth)) return false;
            member.key = std::move(key);
            // Replaces the line Value stored, so that complaints about a field point at its key
            // even when the value starts on a later line.
            member.line = keyLine;
            SkipSpace();
            if (Take('}')) return true;
            if (!Take(',')) return Expected("',' or '}'");
            SkipSpace();
        }
    }

    // Appends the decoded text to `out`, which callers pass in empty, and leaves the position
    // after the closing quote.
    bool Text(std::string& out) {
        const int startLine = line_;
        ++pos_;
        while (true) {
            if (AtEnd()) return report_.Fail(startLine, "text in double quotes is never closed");
            const char c = Peek();
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                if (!Escape(out)) return false;
                continue;
            }
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // count as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                return report_.Fail(line_, "a control character inside text (write a line break as \\n)");
            }
            // Copies a whole sequence at a time; a length of 0 marks bytes that do not form one.
            const std::size_t n = Utf8SequenceLength(text_.substr(pos_));
            if (n == 0) return report_.Fail(line_, "text that is not UTF-8");
            out.append(text_.substr(pos_, n));
            pos_ += n;
        }
    }

    bool Escape(std::string& out) {
        ++pos_;
        if (AtEnd()) return report_.Fail(line_, "text in double quotes is never closed");
        const char c = Peek();
        // Steps past the letter before the switch, so that Hex4 starts on the first digit after
        // the u.
        ++pos_;
        switch (c) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return report_.Fail(line_, fmt::format("unknown escape '\\{}' in text", TextExcerpt({&c, 1})));
        }
        char32_t code = 0;
        if (!Hex4(code)) return false;
        // Surrogates are halves of a UTF-16 pair and have no UTF-8 form of their own, so one
        // without its partner is an error.
        if (code >= 0xdc00 && code <= 0xdfff) return report_.Fail(line_, "a lone low surrogate escape in text");
        if (code >= 0xd800 && code <= 0xdbff) {
            char32_t low = 0;
            if (text_.substr(pos_, 2) != "\\u") return report_.Fail(line_, "a high surrogate escape without its pair");
            pos_ += 2;
            if (!Hex4(low)) return false;
            if (low < 0xdc00 || low > 0xdfff) return report_.Fail(line_, "a high surrogate escape without its pair");
            code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
        }
        AppendUtf8(out, code);
        return true;
    }

    // Builds on the value in `code`, so it has to start at 0. The digits 00e9 give 0xe9; a text
    // that ends early counts as a wrong digit.
    bool Hex4(char32_t& code) {
        for (int i = 0; i < 4; ++i) {
            const int d = AtEnd() ? -1 : HexDigit(Peek());
            if (d < 0) return Expected("four hex digits after \\u");
            code = code * 16 + static_cast<char32_t>(d);
            ++pos_;
        }
        return true;
    }

    bool Digits() {
        if (AtEnd() || !IsDigit(Peek())) return Expected("a digit");
        while (!AtEnd() && IsDigit(Peek())) ++pos_;
        return true;
    }

    bool Number(DataValue& out) {
        const std::size_t start = pos_;
        out.kind = DataValue::Kind::Number;
        out.negative = Take('-');
        const std::size_t intStart = pos_;
        // A leading 0 ends the integer part: for `012` the number is 0 and the caller then
        // complains about '12'. A minus sign alone fails in Digits.
        if (!Take('0') && !Digits()) return false;
        const std::size_t intEnd = pos_;
        bool fraction = false;
        if (Take('.')) {
            fraction = true;
            if (!Digits()) return false;
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            ++pos_;
            // An exponent makes a number not whole, even where its value is: 1e3 can be read as a
            // float but not as an integer.
            fraction = true;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) ++pos_;
            if (!Digits()) return false;
        }
        const std::string_view token = text_.substr(start, pos_ - start);
        // The token has already passed the JSON grammar, so forms such as "inf" never get here;
        // what remains to fail is range, as with 1e999.
        auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out.number);
        if (ec != std::errc() || end != token.data() + token.size()) {
            return report_.Fail(line_,
                                fmt::format("the number {} is too large or too small to hold", TextExcerpt(token)));
        }
        if (!fraction) {
            out.whole = true;
            for (std::size_t i = intStart; i < intEnd && out.whole; ++i) {
                const auto digit = static_cast<std::uint64_t>(text_[i] - '0');
                // Tests before multiplying, so that no wrapped value is kept. For
                // 18446744073709551615 the last step compares 1844674407370955161 with an equal
                // limit and passes; ending in 6 instead, the limit is one lower and the number is
                // not whole. It then keeps only its approximate `number`.
                if (out.magnitude > (UINT64_MAX - digit) / 10) out.whole = false;
                out.magnitude = out.magnitude * 10 + digit;
            }
            if (!out.whole) out.magnitude = 0;
        }
        return true;
    }

    // A view into the caller's text, which has to outlive the parser.
    std::string_view text_;
    DataReport& report_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

std::size_t ByteOrderMarkLength(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    // A text shorter than the mark gives a shorter piece, which compares unequal.
    return text.substr(0, kMark.size()) == kMark ? kMark.size() : 0;
}

std::optional<std::string> Read(const std::string& path, std::string& error) {
    std::error_code ec;
    // Asked first because some systems let a directory be opened and fail only on reading. With
    // `ec` the call does not throw, and a missing path counts as no directory and gets its reason
    // from the open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = "it is a directory";
        return std::nullopt;
    }
    // Binary keeps the bytes as they are, including any carriage returns, which the parser skips
    // as space.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Checks the input only: an empty file sets the fail bit of `text`, not of `in`, and is
    // returned as an empty string.
    if (in.bad()) {
        error = "reading it failed";
        return std::nullopt;
    }
    return std::move(text).str();
}

std::optional<DataValue> Parse(std::string_view text, DataReport& report) { return Parser(text, report).Document(); }

std::optional<DataValue> Load(DataReport& report) {
    std::string why;
    std::optional<std::string> text = Read(report.source(), why);
    if (!text) {
        // The form without a line, since no text was read.
        report.Fail(fmt::format("cannot be read: {}", why));
        return std::nullopt;
    }
    return Parse(*text, report);
}

}  // namespace rp::DataFile
