#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "platform/time/Clock.h"
#include "platform/ui/Image.h"
#include "tests/hud/HudFixture.h"
#include "ui/Fader.h"

namespace rp {
namespace {

using test::Hud;

TEST(FaderColour, ChannelsPassThroughEightBitsRoundingHalfToEven) {
    struct Case {
        float in;
        float out;
    } cases[] = {{0.0f, 0.0f},
                 {1.0f, 1.0f},
                 {-0.5f, 0.0f},
                 {1.7f, 1.0f},
                 {0.5f, 128.0f / 255.0f},
                 {0.5f / 255.0f, 0.0f},
                 {1.5f / 255.0f, 2.0f / 255.0f},
                 {0.2f, 51.0f / 255.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Fader::EightBit(c.in), c.out) << c.in;
}

using FaderCover = Hud;

// The cover fades away once the city is in, in real time whatever the time scale, and then
// leaves the screen so it takes no touches meant for the HUD.
TEST_F(FaderCover, TheCityLoadingFadesTheCoverAwayAndRestartsTime) {
    Fader* fader = cover->GetComponentInParent<Fader>();
    ASSERT_NE(fader, nullptr);
    Time::SetTimeScale(0.0f);
    EventManager::InvokeOnEnvironmentLoadedEvent();
    EXPECT_TRUE(fader->Faded);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(cover->activeSelf());
    world.Advance(fader->FadeTime + 0.1f);
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_EQ(cover->GetComponent<Image>()->color.a, 0.0f);

    fader->SetFadeIn(true);
    EXPECT_FALSE(fader->IsFadedIn());
    world.Advance(fader->FadeTime + 0.1f);
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_EQ(cover->GetComponent<Image>()->color.a, 1.0f);
}

}  // namespace
}  // namespace rp
