/*
 * Turns a string with colour tags into coloured runs in one left-to-right scan. A stack of colours
 * starts with the base; an opening tag whose colour parses pushes, a closing tag pops, and the
 * text since the last accepted tag is emitted in the colour on top before that change.
 */
#include "platform/ui/TextMarkup.h"

#include <algorithm>
#include <cctype>

namespace rp {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Skips empty text and extends the last run when the colour is equal, so back-to-back tags make no
// empty runs and neighbouring runs differ in colour.
void Append(std::vector<TextRun>& runs, std::string_view text, const Color& color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text += text;
    } else {
        runs.push_back({std::string(text), color});
    }
}

}  // namespace

std::optional<Color> ParseMarkupColor(std::string_view value) {
    // The size check keeps a lone quote from counting as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#') return Color::FromHex(value);
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"red", Color::red()},     {"green", Color::green()},   {"blue", Color::blue()},      {"white", Color::white()},
        {"black", Color::black()}, {"yellow", Color::yellow()}, {"grey", Color::grey()},      {"gray", Color::grey()},
        {"cyan", {0, 1, 1, 1}},    {"magenta", {1, 0, 1, 1}},   {"orange", {1, 0.65f, 0, 1}}, {"clear", Color::clear()},
    };
    std::string lower = Lower(value);
    for (const Named& n : kNames) {
        if (n.name == lower) return n.color;
    }
    return std::nullopt;
}

std::vector<TextRun> ParseColorMarkup(std::string_view text, const Color& base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::size_t plainFrom = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::size_t close = text.find('>', i);
        // Without a '>' ahead no later tag can close either, so the rest goes out as plain text
        // below.
        if (close == std::string_view::npos) break;
        std::string_view tag = text.substr(i + 1, close - i - 1);
        std::string lowerTag = Lower(tag);
        bool handled = false;
        if (lowerTag.rfind("color=", 0) == 0) {
            if (auto c = ParseMarkupColor(tag.substr(6))) {
                Append(runs, text.substr(plainFrom, i - plainFrom), stack.back());
                stack.push_back(*c);
                handled = true;
            }
        } else if (lowerTag == "/color" && stack.size() > 1) {
            Append(runs, text.substr(plainFrom, i - plainFrom), stack.back());
            stack.pop_back();
            handled = true;
        }
        if (handled) {
            i = close + 1;
            plainFrom = i;
        } else {
            // Step one character, not past the '>': in "a <b <color=red>x" the first '<' pairs
            // with the real tag's '>', and that tag is only found by scanning on.
            ++i;
        }
    }
    Append(runs, text.substr(plainFrom), stack.back());
    return runs;
}

}  // namespace rp
