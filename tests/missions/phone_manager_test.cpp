#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/CitizenAIController.h"
#include "ai/RandomRunPoints.h"
#include "content/prefabs/HumanTemplates.h"
#include "content/prefabs/PhoneScreen.h"
#include "content/prefabs/PopupScreens.h"
#include "content/prefabs/Widgets.h"
#include "core/EventManager.h"
#include "core/SFXManager.h"
#include "missions/PhoneCallTimes.h"
#include "missions/PhoneManager.h"
#include "packages/minimap/MinimapItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Objects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/ai/HumanFixture.h"
#include "ui/GenericPopup.h"

namespace rp::test {
namespace {

/// Short, distinct delays, so each wait tells which delay scheduled the call.
PhoneCallTimes ShortTimes() {
    PhoneCallTimes t;
    t.firstCallReceiveTime = 2.0f;
    t.callAfterCheckpointIsComplete = 5.0f;
    t.callAfterDeclining = 7.0f;
    t.autoDeclineCallTimer = 3.0f;
    return t;
}

/// Counts the cash the game is told to add.
class CashRecorder : public Component {
public:
    std::vector<std::int32_t> amounts;
    void OnAddCash(std::int32_t amount) { amounts.push_back(amount); }
    void OnEnable() override { EventManager::AddOnAddCashEventListener({this, &CashRecorder::OnAddCash}); }
    void OnDisable() override { EventManager::RemoveOnAddCashEventListener({this, &CashRecorder::OnAddCash}); }
};

/// A street with the player, one run point 30 m up it, the message box, the music and, when
/// asked, a citizen pool of gangsters; the phone rings on a real call panel.
class PhoneTest : public HumanTest {
protected:
    static constexpr Vector3 kSpot{30, 0, 40};

    PhoneTest() {
        BakeGround();
        SpawnPlayer({30, 0, 10});
        SceneObject& points = SceneObject::Create("RunPoints");
        SceneObject::Create("RunPoint 1", &points.transform()).transform().SetPosition(kSpot);
        points.AddComponent<RandomRunPoints>();
        popup_ = BuildPopupScreens().popup;
        SceneObject& music = SceneObject::Create("SFXManager");
        music.AddComponent<AudioSource>();
        sfx_ = &music.AddComponent<SFXManager>();
        cash_ = &SceneObject::Create("Cash").AddComponent<CashRecorder>();
        hud_ = &Widgets::Canvas("HUD").transform();
    }

    /// A pool of `size` unarmed gangsters, made and waiting once this returns.
    CitizenAIController& Pool(int size) {
        SceneObject& o = SceneObject::Create("CitizenAIController");
        o.SetActive(false);
        auto& pool = o.AddComponent<CitizenAIController>();
        pool.humanAI = {HumanTemplates::Gangster(0, nullptr), HumanTemplates::Gangster(1, nullptr)};
        pool.humanPopulation = size;
        o.SetActive(true);
        world_.Advance(CitizenAIController::kCreateDelay + 0.1f * static_cast<float>(size) + 0.2f);
        EXPECT_EQ(pool.humanAIList.size(), static_cast<std::size_t>(size));
        return pool;
    }

    /// The phone, enabled once wired, as the scene data would have it; without a panel when
    /// `withPanel` is false.
    PhoneManager& Phone(bool withPanel = true) {
        SceneObject& o = SceneObject::Create("PhoneManager");
        o.SetActive(false);
        o.AddComponent<AudioSource>();
        PhoneManager& phone = o.AddComponent<PhoneManager>();
        phone.SetCallTimes(ShortTimes());
        if (withPanel) Wire(phone);
        phone.trackerTemplate = Prefab{"Tracker", [](SceneObject&) {}};
        phone.minimapItemTemplate = Prefab{"Mark", [](SceneObject& root) { root.AddComponent<MinimapItem>(); }};
        phone.checkpointAreaTemplate = Prefab{"Area", [](SceneObject&) {}};
        o.SetActive(true);
        return phone;
    }

    void Wire(PhoneManager& phone) {
        const PhoneCallPanel call = BuildPhoneCallPanel(*hud_);
        phone.phoneUI = call.panel;
        phone.attendCallButton = call.answer;
        phone.declineCallButton = call.decline;
    }

    bool Ringing(const PhoneManager& phone) const {
        SceneObject* panel = phone.phoneUI.get();
        return panel && panel->activeSelf();
    }

    /// Steps to `seconds` from now, checking the phone stays quiet until just before.
    void ExpectRingAfter(PhoneManager& phone, float seconds) {
        world_.Advance(seconds - 0.25f);
        EXPECT_FALSE(Ringing(phone)) << "quiet until " << seconds << " s";
        world_.Advance(0.5f);
        EXPECT_TRUE(Ringing(phone)) << "rings at " << seconds << " s";
    }

    std::string PopupTitle() const {
        return popup_->PopupActivation() ? popup_->popupTitle_TMP->text() : std::string();
    }
    void PressPopup() { popup_->btn1->Press(); }

    /// Rings, answers, closes the briefing and waits for the gangsters.
    void AnswerAndWait(PhoneManager& phone) {
        world_.Advance(ShortTimes().firstCallReceiveTime + 0.1f);
        ASSERT_TRUE(Ringing(phone));
        phone.attendCallButton->Press();
        EXPECT_FALSE(Ringing(phone));
        EXPECT_EQ(PopupTitle(), "Mission Started");
        PressPopup();
        world_.Advance(PhoneManager::kSpawnDelay + 0.1f);
    }

    void Kill(HumanAI& ai) { ai.health->TakeDamage(player_, 1000); }

    GenericPopup* popup_ = nullptr;
    SFXManager* sfx_ = nullptr;
    CashRecorder* cash_ = nullptr;
    Transform* hud_ = nullptr;
};

// A call nobody answers hangs up by itself, and so does one declined: either way the next call
// comes after the decline delay, counted from the hang-up, and only once.
TEST_F(PhoneTest, AnUnansweredCallHangsUpAndTheNextComesAfterTheDeclineDelay) {
    struct Case {
        const char* name;
        bool pressDecline;
    };
    for (const Case c : {Case{"declined", true}, Case{"rang out", false}}) {
        SCOPED_TRACE(c.name);
        PhoneManager& phone = Phone();
        ExpectRingAfter(phone, ShortTimes().firstCallReceiveTime);
        if (c.pressDecline) {
            phone.declineCallButton->Press();
        } else {
            world_.Advance(ShortTimes().autoDeclineCallTimer - 0.5f);
            EXPECT_TRUE(Ringing(phone)) << "still ringing before the ring time ends";
            world_.Advance(0.3f);
        }
        EXPECT_FALSE(Ringing(phone));
        ExpectRingAfter(phone, ShortTimes().callAfterDeclining);
        EXPECT_TRUE(cash_->amounts.empty());
        Destroy(phone.gameObject());
        Destroy(*phone.phoneUI);
        world_.Step();
    }
}

// A call due while there is no panel to ring on is not the end of the phone: it tries again
// after the decline delay and rings once a panel is there.
TEST_F(PhoneTest, ACallDueWithNoPanelRingsLater) {
    PhoneManager& phone = Phone(false);
    world_.Advance(ShortTimes().firstCallReceiveTime + 0.1f);
    Wire(phone);
    EXPECT_FALSE(Ringing(phone));
    world_.Advance(ShortTimes().callAfterDeclining);
    EXPECT_TRUE(Ringing(phone));
}

// The whole mission: the gangsters the pool could give (at most four) wait at the spot until one
// is hurt, then all come; the last death, and only the last, brings the reward popup, which pays
// 200 to 300 once, on "Claim"; the next call follows the win delay.
class PhoneMissionTest : public PhoneTest, public ::testing::WithParamInterface<int> {};

TEST_P(PhoneMissionTest, KillingEveryGangsterPaysTheRewardOnceOnClaim) {
    const int poolSize = GetParam();
    const int expected = std::min(poolSize, 4);
    Pool(poolSize);
    PhoneManager& phone = Phone();
    AnswerAndWait(phone);

    ASSERT_EQ(phone.totalCheckpointEnemies, expected);
    ASSERT_EQ(phone.checkPointEnemies.size(), static_cast<std::size_t>(expected));
    for (const Ref<HumanAI>& e : phone.checkPointEnemies) {
        EXPECT_TRUE(e->gameObject().activeInHierarchy());
        EXPECT_EQ(e->State(), AIState::Alert);
        EXPECT_LT((e->transform().position() - kSpot).magnitude(), 6.0f) << "waits at the spot";
    }
    ASSERT_TRUE(phone.trackerTransfrom && phone.trackerTransfrom->activeSelf());
    EXPECT_EQ(phone.trackerTransfrom->transform().position(), kSpot);
    ASSERT_TRUE(phone.minimapItem && phone.minimapItem->gameObject().activeSelf());
    EXPECT_EQ(sfx_->gameSituation, GameSituation::Intense);

    phone.checkPointEnemies.front()->health->TakeDamage(player_, 1);
    for (const Ref<HumanAI>& e : phone.checkPointEnemies) EXPECT_EQ(e->State(), AIState::Chase);

    for (int i = 0; i < expected - 1; ++i) Kill(*phone.checkPointEnemies[static_cast<std::size_t>(i)]);
    EXPECT_EQ(phone.totalCheckpointEnemies, 1);
    EXPECT_FALSE(popup_->PopupActivation()) << "no reward before the last";
    Kill(*phone.checkPointEnemies.back());

    ASSERT_EQ(PopupTitle(), "Good work!");
    const std::string body = popup_->bodyText_TMP->text();
    const int amount = std::stoi(body.substr(std::string("You got ").size()));
    EXPECT_EQ(body, "You got " + std::to_string(amount) + " Cash");
    EXPECT_GE(amount, PhoneManager::kMinReward);
    EXPECT_LE(amount, PhoneManager::kMaxReward);
    EXPECT_TRUE(cash_->amounts.empty()) << "nothing paid before Claim";
    EXPECT_EQ(popup_->btn1->GetComponentInChildren<Text>()->text(), "Claim");
    PressPopup();
    EXPECT_EQ(cash_->amounts, std::vector<std::int32_t>{amount});
    EXPECT_FALSE(phone.trackerTransfrom->activeSelf());
    EXPECT_FALSE(phone.minimapItem->gameObject().activeSelf());
    EXPECT_EQ(sfx_->gameSituation, GameSituation::Normal);

    ExpectRingAfter(phone, ShortTimes().callAfterCheckpointIsComplete);
    EXPECT_EQ(cash_->amounts.size(), 1u) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(PoolSizes, PhoneMissionTest, ::testing::Values(2, 6));

// The pool hands the same humans out again: a gangster of the first mission, back for the
// second, must count once in the second, and his first death must not have left a handler on him.
TEST_F(PhoneTest, ASecondMissionCountsItsOwnDeathsOnly) {
    Pool(4);
    PhoneManager& phone = Phone();
    AnswerAndWait(phone);
    ASSERT_EQ(phone.totalCheckpointEnemies, 4);
    for (const Ref<HumanAI>& e : phone.checkPointEnemies) Kill(*e);
    PressPopup();
    // The bodies go back to the pool before the next call.
    world_.Advance(HumanAI::kDisableDelay + 0.1f);
    world_.Advance(ShortTimes().callAfterCheckpointIsComplete - HumanAI::kDisableDelay);
    ASSERT_TRUE(Ringing(phone));
    phone.attendCallButton->Press();
    PressPopup();
    world_.Advance(PhoneManager::kSpawnDelay + 0.1f);

    ASSERT_EQ(phone.totalCheckpointEnemies, 4);
    for (int i = 0; i < 3; ++i) Kill(*phone.checkPointEnemies[static_cast<std::size_t>(i)]);
    EXPECT_EQ(phone.totalCheckpointEnemies, 1);
    EXPECT_FALSE(popup_->PopupActivation());
    Kill(*phone.checkPointEnemies.back());
    EXPECT_EQ(PopupTitle(), "Good work!");
}

// With no gangster to be had, nothing is left to win: the mission ends at once with its reward,
// and the phone goes on ringing.
TEST_F(PhoneTest, AMissionThatGetsNoGangsterCompletesAtOnce) {
    struct Case {
        const char* name;
        bool pool;
    };
    for (const Case c : {Case{"no citizen pool", false}, Case{"every pooled human out", true}}) {
        SCOPED_TRACE(c.name);
        if (c.pool) {
            CitizenAIController& pool = Pool(2);
            Transform& street = SceneObject::Create("Corner").transform();
            while (pool.ActivateNewAI(street, true)) {
            }
        }
        PhoneManager& phone = Phone();
        AnswerAndWait(phone);
        EXPECT_EQ(phone.totalCheckpointEnemies, 0);
        ASSERT_EQ(PopupTitle(), "Good work!");
        PressPopup();
        ASSERT_EQ(cash_->amounts.size(), 1u);
        EXPECT_FALSE(phone.trackerTransfrom->activeSelf());
        EXPECT_EQ(sfx_->gameSituation, GameSituation::Normal);
        ExpectRingAfter(phone, ShortTimes().callAfterCheckpointIsComplete);
        phone.declineCallButton->Press();
        cash_->amounts.clear();
        Destroy(phone.gameObject());
        world_.Step();
    }
}

}  // namespace
}  // namespace rp::test
