/*
 * Checks what a hit does to a character: the hit points, the flinch and the cry after it, death,
 * listeners and trace lines. The fixture's body has an animator, a voice and short synthetic
 * clips, so results show up as animator parameters, the clip on the voice and the number of
 * sounding voices. With the hit reaction on, the cry waits for the flinch to end; tests that look
 * at the cry directly after a hit turn the reaction off.
 */
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidController.h"
#include "platform/app/Trace.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "player/Health.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;

// Builds a mono clip of constant samples at 1000 a second, so its length follows from the sample
// count: 0.5 s is 500 samples.
std::shared_ptr<const AudioClip> Tone(const char* name, float seconds) {
    const int rate = 1000;
    return AudioClip::Create(name, 1, rate, std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.1f));
}

/// A character with an animator, a voice and 100 hit points, low health at 20.
class HealthTest : public ::testing::Test {
protected:
    HealthTest() {
        AudioSettings quiet;
        quiet.preloadClips = false;
        audio = &world.engine().AddService<AudioSystem>(quiet);
        SceneObject& body = SceneObject::Create("Body");
        animator = &body.AddComponent<Animator>();
        animator->SetController(SharedHumanoidController());
        voice = &body.AddComponent<AudioSource>();
        voice->playOnAwake = false;
        health = &body.AddComponent<Health>();
        health->stats.health = health->stats.maxHealth = 100;
        health->stats.lowHealth = 20;
        // With a single clip in the list, the tests know which cry to expect.
        health->hurtSFX = {hurt};
        health->deathSFX = Tone("death", 0.5f);
    }
    bool Hurt() const { return animator->GetBool("Hurt"); }

    TestWorld world;
    AudioSystem* audio = nullptr;
    Animator* animator = nullptr;
    AudioSource* voice = nullptr;
    Health* health = nullptr;
    std::shared_ptr<const AudioClip> hurt = Tone("hurt", 0.3f);
};

TEST_F(HealthTest, TheHurtFlinchEndsAfter200MsOfRealTimeEvenWhilePaused) {
    SceneObject& attacker = SceneObject::Create("Attacker");
    health->TakeDamage(&attacker, 30);
    EXPECT_EQ(health->stats.health, 70);
    EXPECT_EQ(health->enemy.get(), &attacker);
    EXPECT_TRUE(Hurt());
    EXPECT_FALSE(voice->isPlaying());  // the cry follows the flinch

    // With the time scale at 0 only real time moves. At 0.15 s the flinch still holds, and at 0.25
    // s it is past its 200 ms.
    Time::SetTimeScale(0.0f);
    world.Advance(0.15f);
    EXPECT_TRUE(Hurt());
    world.Advance(0.1f);
    EXPECT_FALSE(Hurt());
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->clip, hurt);
}

TEST_F(HealthTest, ACryStillSoundingIsNotCutOffByTheNextHit) {
    health->useHitReaction = false;
    auto shout = Tone("shout", 1.0f);
    voice->clip = shout;
    voice->Play();
    health->TakeDamage(nullptr, 10);
    EXPECT_EQ(voice->clip, shout);

    // The shout lasts 1 s, so 1.1 s leaves the voice silent and the next hit is free to use it.
    world.Advance(1.1f);
    ASSERT_FALSE(voice->isPlaying());
    health->TakeDamage(nullptr, 10);
    EXPECT_EQ(voice->clip, hurt);
    EXPECT_TRUE(voice->isPlaying());
}

TEST_F(HealthTest, WithSoundOffNoCryPlays) {
    PlayerPrefs::SetInt("SFX_On", 0);
    // The reaction must be off for this check to mean anything: with it on, the voice would be
    // silent right after the hit whatever the sound setting.
    health->useHitReaction = false;
    health->TakeDamage(nullptr, 10);
    EXPECT_FALSE(voice->isPlaying());
}

TEST_F(HealthTest, DeathFiresTheDeadTriggerOnceAndLaterHitsChangeNothingButStillFlinch) {
    health->TakeDamage(nullptr, 120);
    EXPECT_TRUE(health->stats.isDead);
    EXPECT_TRUE(animator->GetTrigger("Dead"));
    EXPECT_EQ(audio->voiceCount(), 1);  // the death cry

    // Lets the first flinch run out, so the Hurt flag seen below comes from the second hit.
    // Clearing the trigger by hand makes a second firing visible, and health staying at 100 - 120
    // = -20 shows that the later 10 was not taken off.
    world.Advance(0.3f);
    animator->ResetTrigger("Dead");
    health->TakeDamage(nullptr, 10);
    EXPECT_EQ(health->stats.health, -20);
    EXPECT_FALSE(animator->GetTrigger("Dead"));
    EXPECT_TRUE(Hurt());
}

TEST_F(HealthTest, FillHealthRevivesAndTheCharacterCanDieAgain) {
    health->TakeDamage(nullptr, 150);
    health->FillHealth();
    EXPECT_EQ(health->stats.health, 100);
    EXPECT_FALSE(health->stats.isDead);
    animator->ResetTrigger("Dead");
    // Exactly 100 damage brings the health to 0, which already counts as dead.
    health->TakeDamage(nullptr, 100);
    EXPECT_TRUE(health->stats.isDead);
    EXPECT_TRUE(animator->GetTrigger("Dead"));
}

struct Listener {
    int damages = 0;
    void OnDamage(std::int32_t) { ++damages; }
};

TEST_F(HealthTest, DisablingDropsEveryDamageAndDeathListenerAndEnablingRestoresItsOwn) {
    Listener other;
    health->stats.onDamage.Add({&other, &Listener::OnDamage});
    // Disabling empties both lists, including entries added by others. Enabling brings back only
    // the component's own death listener, so an outside listener has to add itself again.
    health->SetEnabled(false);
    EXPECT_TRUE(health->stats.onDamage.empty());
    EXPECT_TRUE(health->stats.onDeath.empty());
    health->SetEnabled(true);
    EXPECT_TRUE(health->stats.onDamage.empty());
    EXPECT_EQ(health->stats.onDeath.size(), 1u);
}

TEST_F(HealthTest, WithoutAnimatorOrVoiceTheDamageStillLands) {
    SceneObject& bare = SceneObject::Create("Bare");
    Health& h = bare.AddComponent<Health>();
    h.hurtSFX = {hurt};
    h.TakeDamage(nullptr, 100);
    world.Step();
    EXPECT_TRUE(h.stats.isDead);
}

TEST_F(HealthTest, TheRunTraceNamesEveryHitThatLandsAndTheDeath) {
    test::TempDir dir;
    std::string path = (dir.path() / "run.jsonl").string(), error;
    TraceWriter* trace = TraceWriter::Open(world.engine(), path, error);
    ASSERT_NE(trace, nullptr) << error;
    SceneObject& attacker = SceneObject::Create("Attacker");
    health->TakeDamage(&attacker, 30);
    health->TakeDamage(nullptr, 80);
    health->TakeDamage(&attacker, 5);  // on a dead body: no hit lands
    // Closing comes before reading, so that the lines are complete in the file.
    ASSERT_TRUE(trace->Close());

    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The whole file is compared, so an extra line for the hit on the dead body would fail. Frame
    // and time are 0 because the world is never stepped, and the killing blow logs its damage (70
    // - 80 = -10) before the death.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  R"({"frame":0,"time":0,"type":"damage","target":"Body","source":"Attacker","amount":30,"health":70})",
                  R"({"frame":0,"time":0,"type":"damage","target":"Body","source":null,"amount":80,"health":-10})",
                  R"({"frame":0,"time":0,"type":"death","target":"Body","source":null})",
              }));
}

}  // namespace
}  // namespace rp
