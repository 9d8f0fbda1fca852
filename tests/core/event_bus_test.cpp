/*
 * Pins down how the event lists behind EventManager and UIEventManager behave when listeners are
 * added, removed and raised. Listener components write what they hear into one journal owned by
 * the fixture, so a test can compare both the calls and their order with a literal list. The early
 * tests cover duplicates, changes during a raise, copies, nesting, destruction and scene changes.
 * A generic round trip then takes each listed event through add, raise and remove, to show that
 * its operations work on its own list.
 */
#include <concepts>
#include <string>
#include <tuple>
#include <type_traits>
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
    // Points to the fixture's journal and does not own it. It has to be set before the first event
    // arrives, since Heard writes through it unchecked; MakeEar does this.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void Heard(const std::string& what) { journal->push_back(label + ":" + what); }
    void OnCash(std::int32_t amount) { Heard("cash " + std::to_string(amount)); }
    void OnDeath() { Heard("death"); }
    void OnCrosshair(bool active) { Heard(active ? "crosshair on" : "crosshair off"); }
    // Changes the list while that same list is being raised. The listener it builds equals the
    // registered one because object and method are the same.
    void OnDeathRemoveSelf() {
        Heard("death");
        EventManager::RemoveOnPlayerDeathEventListener({this, &Ear::OnDeathRemoveSelf});
    }
    // Raises a second event from inside the handler of the first.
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
    // Declared before the world and so destroyed after it, which keeps the pointers held by the
    // listeners valid while the world is torn down.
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

    // The first of these takes out the registration that is left, the second finds nothing and
    // must do no harm.
    EventManager::RemoveOnAddCashEventListener({&a, &Ear::OnCash});
    EventManager::RemoveOnAddCashEventListener({&a, &Ear::OnCash});  // not registered: nothing happens
    EXPECT_TRUE(EventManager::OnAddCash().empty());
}

// Registered as a, b, a. Removing the last a leaves a, b; removing the first would leave b, a, and
// the order in the journal tells the two apart.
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

// A raise works through the listeners present at its start. In the first raise a removes itself
// and the remover takes out b, yet b is still called. By the second raise only the remover is
// left; it writes nothing, and its attempt to remove b again has no effect.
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

// Lists change in place when nothing else holds them; a copied list must still be its own.
TEST_F(EventBus, ACopiedListChangesApartFromItsOriginal) {
    Ear& a = MakeEar("a");
    Ear& b = MakeEar("b");
    EventList<> original;
    original.Add({&a, &Ear::OnDeath});
    // Both lists hold a at this point. The copy then gains b and the original loses a, so the
    // original ends up empty and the copy holds a, b. Storage still shared between them would show
    // up in one of the two raises.
    EventList<> copy = original;
    copy.Add({&b, &Ear::OnDeath});
    original.Remove({&a, &Ear::OnDeath});
    original.Raise();
    EXPECT_TRUE(journal.empty());
    copy.Raise();
    EXPECT_THAT(journal, ElementsAre("a:death", "b:death"));
}

// The crosshair event is delivered before the handler that raised it returns, so the hud entry
// falls between the two deaths. A queue would give h1, h2 and then both hud entries.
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

// Two registrations of a minus one removal leave one in place when its object is destroyed. The
// step lets the destruction take effect, and the raise must then skip a and still reach b.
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
    // The listener's object has to outlive the scene change, or its silence would say nothing
    // about whether the registration was kept.
    DontDestroyOnLoad(a.gameObject());
    UIEventManager::AddOnUpdateCashEventListener({&a, &Ear::OnCash});
    SceneManager::LoadScene("Next");
    world.Step();
    UIEventManager::InvokeOnUpdateCashEvent(7);
    EXPECT_THAT(journal, ElementsAre("a:cash 7"));
}

/// Hears one event and keeps what it was given.
template <class... Args>
struct Probe : Component {
    int heard = 0;
    // Arguments are stored decayed, as values without reference or const, so they can still be
    // examined once the raise is over.
    std::tuple<std::decay_t<Args>...> last{};
    void Hear(Args... args) {
        ++heard;
        last = std::tuple<std::decay_t<Args>...>(args...);
    }
};

// One event through its own accessor and operations: the add lands in this event's list and in
// no other, the raise passes the payload on as given, the remove takes the registration out.
template <class... Args>
void ExpectRoundTrip(const char* event, EventList<Args...>& list, void (*add)(const Listener<Args...>&),
                     void (*remove)(const Listener<Args...>&), void (*invoke)(Args...),
                     std::type_identity_t<Args>... payload) {
    SCOPED_TRACE(event);
    auto& probe = SceneObject::Create(event).AddComponent<Probe<Args...>>();
    const Listener<Args...> ear{&probe, &Probe<Args...>::Hear};
    add(ear);
    // Expects exactly one entry, so the list must have been empty beforehand. An add wired to some
    // other event's list would leave this one at zero and stop here.
    ASSERT_EQ(list.size(), 1u);
    invoke(payload...);
    EXPECT_EQ(probe.heard, 1);
    // Some payloads have no equality, such as the std::function of OnDoorDetected. For those only
    // the number of calls is checked, as comparing them would not compile.
    if constexpr ((std::equality_comparable<std::decay_t<Args>> && ...)) {
        EXPECT_TRUE(probe.last == std::tuple<std::decay_t<Args>...>(payload...));
    }
    remove(ear);
    EXPECT_TRUE(list.empty());
    // Raised once more after the removal: the count has to stay at 1.
    invoke(payload...);
    EXPECT_EQ(probe.heard, 1);
}

// Every event by the names its callers use, misspellings and the aim event's own naming included.
TEST_F(EventBus, EveryEventHasItsOwnListAndOperations) {
    using E = EventManager;
    using U = UIEventManager;
    SceneObject& thing = SceneObject::Create("thing");
    SceneObject* obj = &thing;
    const std::function<void()> getIn = [] {};
// Builds the three function names from the stem, so E with OnAim gives E::AddOnAimEventListener,
// E::RemoveOnAimEventListener and E::InvokeOnAimEvent. The list accessor is a separate argument
// because its name can differ from the stem, as OnOnAim does. __VA_OPT__ drops the comma for
// events without a payload.
#define RP_ROUND_TRIP(hub, list, stem, ...)                                                                \
    ExpectRoundTrip(#list, hub::list(), &hub::Add##stem##EventListener, &hub::Remove##stem##EventListener, \
                    &hub::Invoke##stem##Event __VA_OPT__(, ) __VA_ARGS__)
    RP_ROUND_TRIP(E, OnSetAdLog, OnSetAdLog);
    RP_ROUND_TRIP(E, OnPickItem, OnPickItem, nullptr);
    RP_ROUND_TRIP(E, OnItemDetected, OnItemDetected, nullptr, true);
    RP_ROUND_TRIP(E, OnDoorDetected, OnDoorDetected, true, getIn);
    RP_ROUND_TRIP(E, OnOnAim, OnAim, true);
    RP_ROUND_TRIP(E, OnFire, OnFire, true);
    RP_ROUND_TRIP(E, OnCrosshairActivation, OnCrosshairActivation, true);
    RP_ROUND_TRIP(E, OnPlayerSpawned, OnPlayerSpawned, obj);
    RP_ROUND_TRIP(E, OnPlayerDeath, OnPlayerDeath);
    RP_ROUND_TRIP(E, OnTargetDetected, OnTargetDetected, nullptr);
    RP_ROUND_TRIP(E, OnCheckpointComplete, OnCheckpointComplete);
    RP_ROUND_TRIP(E, OnSetUIState, OnSetUIState, UIState::Driving, UISubState::Shooting);
    RP_ROUND_TRIP(E, OnRecieveCall, OnRecieveCall);
    RP_ROUND_TRIP(E, OnDisarm, OnDisarm);
    RP_ROUND_TRIP(E, OnGamePause, OnGamePause, true);
    RP_ROUND_TRIP(E, OnPlayerInteracted, OnPlayerInteracted, obj, InteractionType::Exit);
    RP_ROUND_TRIP(E, OnInformAlertEnemies, OnInformAlertEnemies);
    RP_ROUND_TRIP(E, OnStartMission, OnStartMission);
    RP_ROUND_TRIP(E, OnEnteredLevelStartZone, OnEnteredLevelStartZone, nullptr);
    RP_ROUND_TRIP(E, OnMissionComplete, OnMissionComplete);
    RP_ROUND_TRIP(E, OnAddCash, OnAddCash, 40);
    RP_ROUND_TRIP(E, OnModifyMinimapHighlightItem, OnModifyMinimapHighlightItem, nullptr,
                  HighlightModificationType::Remove);
    RP_ROUND_TRIP(E, OnGotMissionVehicle, OnGotMissionVehicle, 3);
    RP_ROUND_TRIP(E, OnPlayerLowHealth, OnPlayerLowHealth);
    RP_ROUND_TRIP(E, OnPlayerRevived, OnPlayerRevived);
    RP_ROUND_TRIP(E, OnToggleSFX, OnToggleSFX, false);
    RP_ROUND_TRIP(E, OnChangeCamera, OnChangeCamera, obj);
    RP_ROUND_TRIP(E, OnEnvironmentLoaded, OnEnvironmentLoaded);
    RP_ROUND_TRIP(U, onCharacterSelected, OnCharacterSelected, nullptr);
    RP_ROUND_TRIP(U, onWeaponSection, OnWeaponSection, 2);
    RP_ROUND_TRIP(U, onUpdateCash, OnUpdateCash, 120);
    RP_ROUND_TRIP(U, OnUpdatePlayerHealthUI, OnUpdatePlayerHealthUI);
#undef RP_ROUND_TRIP
}

TEST_F(EventBus, FreeFunctionsAreListenersToo) {
    // Static because a lambda without captures cannot reach an ordinary local. It is reset below
    // since its value would otherwise carry over if the test is repeated in one process.
    static int heard;
    heard = 0;
    // The unary plus turns the lambda into a plain function pointer. The same pointer is passed to
    // add and remove, which is how the removal finds its registration; the total stays at 3 rather
    // than 6.
    auto count = +[](std::int32_t slot) { heard += slot; };
    UIEventManager::AddOnWeaponSectionEventListener(count);
    UIEventManager::InvokeOnWeaponSectionEvent(3);
    UIEventManager::RemoveOnWeaponSectionEventListener(count);
    UIEventManager::InvokeOnWeaponSectionEvent(3);
    EXPECT_EQ(heard, 3);
}

}  // namespace
}  // namespace rp
