#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/UIEventManager.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;
using ::testing::ElementsAre;

/// A listener component that records what it hears into a shared journal.
struct Ear : Component {
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void Heard(const std::string& what) { journal->push_back(label + ":" + what); }
    void OnCash(std::int32_t amount) { Heard("cash " + std::to_string(amount)); }
    void OnDeath() { Heard("death"); }
    void OnCrosshair(bool active) { Heard(active ? "crosshair on" : "crosshair off"); }
    void OnDeathRemoveSelf() {
        Heard("death");
        EventManager::RemoveOnPlayerDeathEventListener({this, &Ear::OnDeathRemoveSelf});
    }
    void OnDeathRaiseCrosshair() {
        Heard("death");
        EventManager::InvokeOnCrosshairActivationEvent(false);
    }
};

class EventBus : public ::testing::Test {
protected:
    Ear& MakeEar(const std::string& label) {
        Ear& e = SceneObject::Create(label).AddComponent<Ear>();
        e.journal = &journal;
        e.label = label;
        return e;
    }
    std::vector<std::string> journal;
    TestWorld world;
};

TEST_F(EventBus, DoubleRegistrationIsCalledTwiceAndOneRemovalLeavesOne) {
    Ear& a = MakeEar("a");
    EventManager::AddOnAddCashEventListener({&a, &Ear::OnCash});
    EventManager::AddOnAddCashEventListener({&a, &Ear::OnCash});
    EventManager::InvokeOnAddCashEvent(10);
    EXPECT_THAT(journal, ElementsAre("a:cash 10", "a:cash 10"));

    journal.clear();
    EventManager::RemoveOnAddCashEventListener({&a, &Ear::OnCash});
    EventManager::InvokeOnAddCashEvent(20);
    EXPECT_THAT(journal, ElementsAre("a:cash 20"));

    EventManager::RemoveOnAddCashEventListener({&a, &Ear::OnCash});
    EventManager::RemoveOnAddCashEventListener({&a, &Ear::OnCash});  // not registered: nothing happens
    EXPECT_TRUE(EventManager::OnAddCash().empty());
}

TEST_F(EventBus, RemovalDeletesTheMostRecentEqualRegistration) {
    Ear& a = MakeEar("a");
    Ear& b = MakeEar("b");
    EventManager::AddOnPlayerDeathEventListener({&a, &Ear::OnDeath});
    EventManager::AddOnPlayerDeathEventListener({&b, &Ear::OnDeath});
    EventManager::AddOnPlayerDeathEventListener({&a, &Ear::OnDeath});
    EventManager::RemoveOnPlayerDeathEventListener({&a, &Ear::OnDeath});
    EventManager::InvokeOnPlayerDeathEvent();
    EXPECT_THAT(journal, ElementsAre("a:death", "b:death"));
}

TEST_F(EventBus, ARaiseReachesEveryListenerItStartedWithWhateverHandlersChange) {
    struct Remover : Component {
        Ear* victim = nullptr;
        void Go() { EventManager::RemoveOnPlayerDeathEventListener({victim, &Ear::OnDeath}); }
    };
    Ear& a = MakeEar("a");
    Ear& b = MakeEar("b");
    auto& remover = SceneObject::Create("r").AddComponent<Remover>();
    remover.victim = &b;
    EventManager::AddOnPlayerDeathEventListener({&a, &Ear::OnDeathRemoveSelf});
    EventManager::AddOnPlayerDeathEventListener({&remover, &Remover::Go});
    EventManager::AddOnPlayerDeathEventListener({&b, &Ear::OnDeath});

    EventManager::InvokeOnPlayerDeathEvent();
    EXPECT_THAT(journal, ElementsAre("a:death", "b:death")) << "b was removed mid-raise, after it had started";

    journal.clear();
    EventManager::InvokeOnPlayerDeathEvent();
    EXPECT_TRUE(journal.empty()) << "the removals apply to later raises";
}

TEST_F(EventBus, NestedRaisesDispatchAtOnceInsideTheOuterOne) {
    Ear& human1 = MakeEar("h1");
    Ear& human2 = MakeEar("h2");
    Ear& hud = MakeEar("hud");
    EventManager::AddOnPlayerDeathEventListener({&human1, &Ear::OnDeathRaiseCrosshair});
    EventManager::AddOnPlayerDeathEventListener({&human2, &Ear::OnDeathRaiseCrosshair});
    EventManager::AddOnCrosshairActivationEventListener({&hud, &Ear::OnCrosshair});
    EventManager::InvokeOnPlayerDeathEvent();
    EXPECT_THAT(journal, ElementsAre("h1:death", "hud:crosshair off", "h2:death", "hud:crosshair off"));
}

TEST_F(EventBus, ADestroyedListenerIsNeverCalled) {
    Ear& a = MakeEar("a");
    Ear& b = MakeEar("b");
    EventManager::AddOnInformAlertEnemiesEventListener({&a, &Ear::OnDeath});
    EventManager::AddOnInformAlertEnemiesEventListener({&a, &Ear::OnDeath});
    EventManager::AddOnInformAlertEnemiesEventListener({&b, &Ear::OnDeath});
    EventManager::RemoveOnInformAlertEnemiesEventListener({&a, &Ear::OnDeath});
    Destroy(a.gameObject());
    world.Step();
    EventManager::InvokeOnInformAlertEnemiesEvent();
    EXPECT_THAT(journal, ElementsAre("b:death"));
}

TEST_F(EventBus, RegistrationsSurviveASceneChange) {
    world.engine().scenes().Register("Next", [](Scene&) {});
    Ear& a = MakeEar("a");
    DontDestroyOnLoad(a.gameObject());
    UIEventManager::AddOnUpdateCashEventListener({&a, &Ear::OnCash});
    SceneManager::LoadScene("Next");
    world.Step();
    UIEventManager::InvokeOnUpdateCashEvent(7);
    EXPECT_THAT(journal, ElementsAre("a:cash 7"));
}

TEST_F(EventBus, FreeFunctionsAreListenersToo) {
    static int heard;
    heard = 0;
    auto count = +[](std::int32_t slot) { heard += slot; };
    UIEventManager::AddOnWeaponSectionEventListener(count);
    UIEventManager::InvokeOnWeaponSectionEvent(3);
    UIEventManager::RemoveOnWeaponSectionEventListener(count);
    UIEventManager::InvokeOnWeaponSectionEvent(3);
    EXPECT_EQ(heard, 3);
}

}  // namespace
}  // namespace rp
