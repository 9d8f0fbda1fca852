/*
 * Builds the real wheel on a canvas and drives it with simulated touches, checking which section
 * number comes out, how the sections look and what their labels say. A touch goes through the UI
 * event system to a section, whose choice reaches a recording listener by way of UIEventManager.
 * The wheel starts hidden, so a test that touches it must first activate it and step a frame.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/prefabs/WeaponWheelPrefab.h"
#include "content/prefabs/Widgets.h"
#include "core/UIEventManager.h"
#include "core/UISFX.h"
#include "platform/app/Screen.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "tests/support/TestWorld.h"
#include "weapons/AIWeapon.h"
#include "weapons/GunInfo.h"
#include "weapons/WeaponSection.h"
#include "weapons/WeaponWheel.h"

namespace rp {
namespace {

// Shared by the whole process because the listener is a plain function with no fixture to write
// to. The fixture empties it before each test.
std::vector<std::int32_t>& Chosen() {
    static std::vector<std::int32_t> chosen;
    return chosen;
}
void RecordChoice(std::int32_t section) { Chosen().push_back(section); }

class WeaponWheelTest : public ::testing::Test {
protected:
    // The world and both services are member initialisers, so they exist before this body creates
    // objects and asks for clips.
    WeaponWheelTest() {
        Screen::SetSize(1920, 1080);
        Chosen().clear();
        UIEventManager::AddOnWeaponSectionEventListener(&RecordChoice);
        SceneObject& clicks = SceneObject::Create("UISFX");
        // The source must stay quiet until a click, or the voice count of 1 checked later would
        // include a sound from start-up.
        clicks.AddComponent<AudioSource>().playOnAwake = false;
        clicks.AddComponent<UISFX>().buttonClickSFX = audio.clips().Get(ClipLibrary::kButtonClick);
        wheel = &BuildWeaponWheel(Widgets::Canvas("HUD").transform());
    }
    // The listener is a free function, so it has to be taken off by hand or it would be registered
    // again by the next test.
    ~WeaponWheelTest() override { UIEventManager::RemoveOnWeaponSectionEventListener(&RecordChoice); }

    WeaponSection& Section(int i) { return *wheel->GetComponent<WeaponWheel>()->weaponSections[i].get(); }
    Vector2 CentreOf(int i) { return Section(i).GetComponent<RectTransform>()->pixelRect().center(); }
    // Press and release land on the same point, which makes a click; the step then lets the
    // frame's updates run before the test looks.
    void Touch(Vector2 at) {
        ui.PointerDown(0, at);
        ui.PointerUp(0, at);
        world.Step();
    }
    std::string Label(int i) { return Section(i).transform().Find("Label")->gameObject().GetComponent<Text>()->text(); }

    test::TestWorld world;
    AudioSystem& audio = world.engine().AddService<AudioSystem>();
    UiEventSystem& ui = world.engine().AddService<UiEventSystem>();
    SceneObject* wheel = nullptr;
};

TEST_F(WeaponWheelTest, ChoosingASectionHighlightsOnlyItClicksAndClosesTheWheel) {
    EXPECT_FALSE(wheel->activeSelf()) << "hidden until the HUD opens it";
    wheel->SetActive(true);  // the HUD's wheel button
    world.Step();
    ASSERT_EQ(wheel->GetComponent<WeaponWheel>()->weaponSections.size(),
              static_cast<std::size_t>(kWeaponWheelSections));

    Touch(CentreOf(2));
    EXPECT_EQ(Chosen(), std::vector<std::int32_t>{2});
    EXPECT_FALSE(wheel->activeSelf());
    EXPECT_EQ(audio.voiceCount(), 1) << "the button's click";
    // The loop covers the unchosen sections too, so a highlight left on a second section would
    // fail.
    for (int i = 0; i < kWeaponWheelSections; ++i) {
        const WeaponSection& s = Section(i);
        EXPECT_EQ(s._image->color, i == 2 ? s.selectedColor : s.deselectedColor) << "section " << i;
    }

    // Opened again, a touch in the corner of a round section's square chooses nothing.
    wheel->SetActive(true);
    world.Step();
    // Two units in from the corner is still inside the rectangle but outside the circle, so a
    // plain rectangle hit test would wrongly choose section 5.
    const Rect square = Section(5).GetComponent<RectTransform>()->pixelRect();
    Touch({square.x + 2.0f, square.y + 2.0f});
    EXPECT_EQ(Chosen(), std::vector<std::int32_t>{2});
    EXPECT_TRUE(wheel->activeSelf());
    Touch(CentreOf(0));
    EXPECT_EQ(Chosen(), (std::vector<std::int32_t>{2, 0})) << "the fists";
}

TEST_F(WeaponWheelTest, ASectionsNumberIsItsPlaceAmongItsSiblings) {
    // Moved before the wheel first opens, the last section becomes the first.
    Section(9).transform().SetSiblingIndex(0);
    wheel->SetActive(true);
    world.Step();
    // The list keeps its build order while the index follows the siblings: with 9 moved to the
    // front, 0 becomes 1 and 4 becomes 5.
    EXPECT_EQ(Section(9).index, 0);
    EXPECT_EQ(Section(0).index, 1);
    EXPECT_EQ(Section(4).index, 5);
    Touch(CentreOf(9));
    EXPECT_EQ(Chosen(), std::vector<std::int32_t>{0});
}

TEST_F(WeaponWheelTest, TheLabelsNameTheCarriedGunsAndEmptySlotsStayBlank) {
    auto gun = [](GunName n) {
        AIWeapon& weapon = SceneObject::Create(std::string(ToString(n))).AddComponent<AIWeapon>();
        weapon.gunInfo = std::make_shared<GunInfo>();
        weapon.gunInfo->data.gunName = n;
        return Ref<Weapon>(&weapon);
    };
    WeaponWheel& sections = *wheel->GetComponent<WeaponWheel>();
    // Guns fill the sections from 1 on, since 0 is the fists: the first gun goes to section 1, the
    // second to 2, and 3 onwards stay blank.
    sections.LabelSections({gun(GunName::AK47), gun(GunName::Shotgun)});
    EXPECT_EQ(Label(1), "AK47");
    EXPECT_EQ(Label(2), "Shotgun");
    for (int i = 3; i < kWeaponWheelSections; ++i) EXPECT_EQ(Label(i), "") << i;

    // A shorter list must also blank the slots it no longer reaches.
    sections.LabelSections({gun(GunName::M4)});
    EXPECT_EQ(Label(1), "M4");
    EXPECT_EQ(Label(2), "") << "a gun no longer carried leaves its slot";
    EXPECT_EQ(Section(0).transform().Find("Label"), nullptr) << "the fists need no name";
}

}  // namespace
}  // namespace rp
