#include <gtest/gtest.h>

#include "tests/missions/StoryFixture.h"

namespace rp {
namespace {

using test::StoryTest;

struct TypedCase {
    const char* name;
    const char* text;
    std::vector<std::string> shown;  // the label after each character's wait
};

class Typed : public StoryTest, public ::testing::WithParamInterface<TypedCase> {};

// Every character is typed, the last one too, and the OK button only comes with the last; the
// bytes of one UTF-8 letter appear together.
TEST_P(Typed, TheWholeTextThenTheOkButton) {
    writer->speed = 0.095f;  // one character in each step of 0.1 s below
    writer->story = GetParam().text;
    flow->bubble->SetActive(true);
    const std::vector<std::string>& shown = GetParam().shown;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(writer->txt->text(), shown[i]) << "after " << i << " waits";
        EXPECT_EQ(okButton->gameObject().activeSelf(), i + 1 == shown.size());
        world.Advance(0.1f);
    }
    EXPECT_EQ(writer->txt->text(), GetParam().text);
    EXPECT_TRUE(okButton->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Typed,
    ::testing::Values(
        TypedCase{"EightCharacters", "Run now!", {"R", "Ru", "Run", "Run ", "Run n", "Run no", "Run now", "Run now!"}},
        TypedCase{"OneCharacter", "Y", {"Y"}},
        TypedCase{"Accented", "Caf\xc3\xa9!", {"C", "Ca", "Caf", "Caf\xc3\xa9", "Caf\xc3\xa9!"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(StoryTest, EachShowingTypesTheNewTextFromTheStart) {
    writer->story = "First speech.";
    flow->bubble->SetActive(true);
    world.Advance(1.0f);
    ASSERT_EQ(writer->txt->text(), "First speech.");
    flow->bubble->SetActive(false);

    writer->SetStory("Then the second.");
    flow->bubble->SetActive(true);
    EXPECT_EQ(writer->txt->text(), "T");
    EXPECT_FALSE(okButton->gameObject().activeSelf());
    world.Advance(1.0f);
    EXPECT_EQ(writer->txt->text(), "Then the second.");

    // A new text while the bubble is up starts over at once.
    writer->SetStory("Third.");
    EXPECT_EQ(writer->txt->text(), "T");
    world.Advance(1.0f);
    EXPECT_EQ(writer->txt->text(), "Third.");
    EXPECT_TRUE(okButton->gameObject().activeSelf());
}

}  // namespace
}  // namespace rp
