/*
 * Checks how text with colour tags becomes coloured runs and then placed glyphs. A table drives
 * ParseColorMarkup directly, a Text component shows the same parsing with richText on and off, and
 * the layout tests load a real font and inspect the pen positions that Layout returns. Expected
 * positions are worked out from the font's own metrics rather than fixed pixel numbers.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMarkup.h"
#include "tests/support/TestWorld.h"
#include "tests/ui/UiFixture.h"

namespace rp::test {
namespace {

const Color kBase = Color::white();
const Color kGold = Color::FromRGBA8(0xFF, 0xC8, 0x00);

TEST(ColorMarkup, ParsesIntoColouredRuns) {
    struct Case {
        std::string text;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", {{"plain", kBase}}},
        {"Do you want to buy\n <color=red> Rex</color> \nfor <color=green>500</color> cash",
         {{"Do you want to buy\n ", kBase},
          {" Rex", Color::red()},
          {" \nfor ", kBase},
          {"500", Color::green()},
          {" cash", kBase}}},
        {"<color=#FFC800>gold</color>!", {{"gold", kGold}, {"!", kBase}}},
        {"<color=#FF000080>half</color>", {{"half", Color::FromRGBA8(255, 0, 0, 128)}}},
        {"<COLOR=Red>shout</COLOR>", {{"shout", Color::red()}}},
        // Nested tags return to the outer colour.
        {"<color=red>a<color=green>b</color>c</color>",
         {{"a", Color::red()}, {"b", Color::green()}, {"c", Color::red()}}},
        // An unclosed tag colours the rest.
        {"x<color=red>y", {{"x", kBase}, {"y", Color::red()}}},
        // What is not a known tag stays as written.
        {"a <b> c", {{"a <b> c", kBase}}},
        {"<color=nope>x</color>", {{"<color=nope>x</color>", kBase}}},
        {"<color=#12>x", {{"<color=#12>x", kBase}}},
        {"1 < 2 </color>", {{"1 < 2 </color>", kBase}}},
        {"", {}},
    };
    // The source text is printed on failure, since the cases carry no names of their own.
    for (const Case& c : cases) EXPECT_EQ(ParseColorMarkup(c.text, kBase), c.runs) << c.text;
}

TEST(TextLabel, RichTextOffShowsTagsAsText) {
    TestWorld world;
    SceneObject& o = SceneObject::Create("Label");
    auto& t = o.AddComponent<Text>();
    t.color = Color::yellow();
    t.SetText("<color=red>x</color>");
    EXPECT_EQ(t.runs(), (std::vector<TextRun>{{"x", Color::red()}}));
    // The flag changes with no new SetText, so runs() must follow it: the same stored string now
    // comes back as one run in the label's yellow.
    t.richText = false;
    EXPECT_EQ(t.runs(), (std::vector<TextRun>{{"<color=red>x</color>", Color::yellow()}}));
}

class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        font = Font::Load(Font::kRegularPath, error);
        ASSERT_TRUE(font) << error;
    }
    // Distinct baselines, top to bottom.
    static std::vector<float> Lines(const std::vector<Text::PlacedGlyph>& glyphs) {
        // Sorted from the highest y down, because y grows upward here and the first line has the
        // largest. Glyphs count as one line only when their pen.y is exactly equal.
        std::set<float, std::greater<>> ys;
        for (const auto& g : glyphs) ys.insert(g.pen.y);
        return {ys.begin(), ys.end()};
    }
    std::unique_ptr<Font> font;
    TestWorld world;
};

TEST_F(TextLayout, BreaksAtNewlinesAndBetweenWordsToFitTheWidth) {
    SceneObject& o = SceneObject::Create("Label");
    auto& t = o.AddComponent<Text>();
    t.alignment = TextAnchor::UpperLeft;
    float wordWidth = font->MeasureWidth("word", 40);
    t.SetText("word word\nword");

    auto wide = t.Layout(*font, {0, 0, wordWidth * 4, 500}, 40);
    // Four word widths hold "word word", so just the newline breaks it.
    EXPECT_EQ(Lines(wide).size(), 2u);
    // Two words cannot fit in one and a half word widths, so the space becomes a break as well.
    auto narrow = t.Layout(*font, {0, 0, wordWidth * 1.5f, 500}, 40);
    ASSERT_EQ(Lines(narrow).size(), 3u);
    // Every line of left-aligned text starts at the left edge, and the space at a break is dropped.
    for (const auto& g : narrow) EXPECT_NE(g.codepoint, U' ');
    EXPECT_FLOAT_EQ(narrow.front().pen.x, 0.0f);
    EXPECT_NEAR(Lines(narrow)[0] - Lines(narrow)[1], font->lineHeight(40), 1e-3f);
    // The first line hangs from the top of the rect.
    EXPECT_NEAR(Lines(narrow)[0], 500 - font->ascent(40), 1e-3f);

    // With wrapping off, the same narrow rect leaves the newline as the sole break.
    t.wrap = false;
    EXPECT_EQ(Lines(t.Layout(*font, {0, 0, wordWidth * 1.5f, 500}, 40)).size(), 2u);
}

TEST_F(TextLayout, AlignmentCentresAndKeepsRunColours) {
    SceneObject& o = SceneObject::Create("Label");
    auto& t = o.AddComponent<Text>();
    t.SetText("ab<color=red>c</color>");
    float w = font->MeasureWidth("abc", 30);
    auto glyphs = t.Layout(*font, {100, 0, 400, 100}, 30);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_NEAR(glyphs[0].pen.x, 100 + (400 - w) / 2, 1e-3f);
    EXPECT_EQ(glyphs[0].color, Color::white());
    EXPECT_EQ(glyphs[2].color, Color::red());
}

TEST(FontFile, MissingFileIsAClearError) {
    std::string error;
    EXPECT_FALSE(Font::Load("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
}  // namespace rp::test
