/*
 * Drives cash notes, the HUD's cash counter and street guns through a stepped world and checks
 * what the player ends up with. Bodies are carried into triggers by setting their transforms, and
 * the world steps that follow let physics report the entry. A note announces its value as an
 * event, which a recording component collects in the note tests and the HUD turns into saved cash
 * in the counter tests. The gun tests add a city layout, a player with an empty holder and
 * injected key presses, then read the result from the equipment slots and a trace file.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/city/CityLayout.h"
#include "content/prefabs/PickupHud.h"
#include "content/prefabs/StreetPickups.h"
#include "content/prefabs/Widgets.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/PreferenceKeys.h"
#include "platform/app/Trace.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "player/Dollar.h"
#include "player/EquipingSystem.h"
#include "player/PickageItem.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"
#include "ui/PlayerUIStats.h"
#include "weapons/GunInfo.h"
#include "weapons/Weapon.h"
#include "weapons/hGun.h"

namespace rp {
namespace {

using test::TestWorld;

/// Every cash gain raised, in order.
class Wallet : public Component {
public:
    std::vector<std::int32_t> gains;
    // Subscribing and unsubscribing name the same object and method, so the pair added on enable
    // is the pair taken out on disable.
    void OnEnable() override { EventManager::AddOnAddCashEventListener({this, &Wallet::OnAddCash}); }
    void OnDisable() override { EventManager::RemoveOnAddCashEventListener({this, &Wallet::OnAddCash}); }

private:
    void OnAddCash(std::int32_t amount) { gains.push_back(amount); }
};

/// A street with physics at 50 Hz and bodies to carry into its triggers by their transforms.
class Street : public ::testing::Test {
protected:
    // The services are in place before the scene is built. With a step of 0.02 s, Step(3) covers
    // 0.06 s and Advance(9.9f) about 495 steps.
    Street() : world(0.02f) {
        world.engine().AddService<PhysicsWorld>();
        input = &world.engine().AddService<InputSystem>();
        world.Build("Street", [&](Scene&) { wallet = &SceneObject::Create("Wallet").AddComponent<Wallet>(); });
    }
    // A kinematic ball, tagged "Player" when it is one of the player's colliders.
    static SceneObject& Body(const char* name, const char* tag, Vector3 at) {
        SceneObject& o = SceneObject::Create(name);
        o.SetTag(tag);
        o.transform().SetPosition(at);
        o.AddComponent<SphereCollider>().SetRadius(0.3f);
        // Kinematic, so gravity and contacts leave the ball where the test puts it.
        o.AddComponent<Rigidbody>().SetIsKinematic(true);
        return o;
    }
    // A note's trigger of 0.8 m and a body's radius of 0.3 m touch once their centres are within
    // 1.1 m, so bodies starting 5 m away begin well outside.
    static SceneObject& Note(Vector3 at) {
        SceneObject& note = SceneObject::Create("CashNote");
        note.transform().SetPosition(at);
        SphereCollider& trigger = note.AddComponent<SphereCollider>();
        trigger.SetRadius(0.8f);
        trigger.SetIsTrigger(true);
        note.AddComponent<Dollar>();
        return note;
    }

    TestWorld world;
    InputSystem* input = nullptr;
    Wallet* wallet = nullptr;
};

// Both balls spend one step outside the note so that the move counts as an entry. At 0 and 0.2 m
// from its centre they then overlap the trigger in the same step, and a single gain shows that the
// second entry pays nothing.
TEST_F(Street, ANotePaysOnceWhenTwoOfThePlayersCollidersEnterInOneStep) {
    SceneObject& note = Note({0, 0, 0});
    SceneObject& capsule = Body("Capsule", "Player", {-5, 0, 0});
    SceneObject& hand = Body("Hand", "Player", {-5, 0, 2});
    world.Step();
    capsule.transform().SetPosition({0, 0, 0});
    hand.transform().SetPosition({0.2f, 0, 0});
    world.Step(3);

    ASSERT_EQ(wallet->gains.size(), 1u);
    const std::int32_t paid = wallet->gains[0];
    // The amount is not fixed, so 10, 20, 30, 40 and 50 all pass.
    EXPECT_TRUE(paid >= 10 && paid <= 50 && paid % 10 == 0) << paid;
    EXPECT_FALSE(note.activeSelf());
    EXPECT_TRUE(note.GetComponent<Dollar>()->Triggered);
}

TEST_F(Street, OnlyThePlayerTakesANote) {
    SceneObject& note = Note({0, 0, 0});
    SceneObject& walker = Body("Pedestrian", "Untagged", {-5, 0, 0});
    world.Step();
    walker.transform().SetPosition({0, 0, 0});
    world.Step(3);
    EXPECT_TRUE(wallet->gains.empty());
    EXPECT_TRUE(note.activeSelf());
}

TEST_F(Street, ADroppedNoteNotTakenIn10SecondsIsGoneAndAStreetNoteStays) {
    // Held through a Ref because the object is destroyed during the test: the Ref then tests
    // false, where a plain reference would dangle.
    Ref<SceneObject> dropped = &Note({0, 0, 0});
    SceneObject& lying = Note({10, 0, 0});
    // A lifetime of zero means the note does not expire, as its survival through the full 70 s
    // shows.
    lying.GetComponent<Dollar>()->lifeSeconds = 0.0f;
    // The two advances bracket the limit: at 9.9 s the note must still exist, at 10.1 s it must be
    // gone.
    world.Advance(9.9f);
    EXPECT_TRUE(dropped);
    world.Advance(0.2f);
    EXPECT_FALSE(dropped);
    world.Advance(60.0f);
    EXPECT_TRUE(lying.activeSelf());
}

/// The HUD's cash counter over a stored total.
class CashCounter : public ::testing::Test {
protected:
    // The stored total is written before the HUD is built, so the counter has it to read when it
    // starts. The label is fetched after the first step and is null until Open has run.
    void Open(std::int32_t stored) {
        PlayerPrefs::SetInt(PrefKey::Cash, stored);
        world.Build("Hud", [&](Scene&) {
            SceneObject& hud = Widgets::Canvas("HUD");
            BuildPickupHud(hud.transform());
        });
        world.Step();
        label = PlayerUIStats::Instance->cashText.get();
    }
    TestWorld world;
    Text* label = nullptr;
};

TEST_F(CashCounter, NinetyAndANoteOfThirtySaves120AndShowsIt) {
    Open(90);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "$90");
    // No step follows the event, so both the saved total and the label must change within the call
    // itself.
    EventManager::InvokeOnAddCashEvent(30);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKey::Cash, 0), 120);
    EXPECT_EQ(label->text(), "$120");
}

TEST_F(CashCounter, CashAddedWhileTheHudIsOffIsNotSaved) {
    Open(0);
    // Switching off the HUD's object takes the counter out of the event's reach, so the stored
    // total stays at 0 rather than becoming 50.
    PlayerUIStats::Instance->gameObject().SetActive(false);
    EventManager::InvokeOnAddCashEvent(50);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKey::Cash, 0), 0);
}

/// Free mode's street: one gun spot and one cash spot, the HUD, and a player who walks up.
class GroundPickup : public Street {
protected:
    // Two gun spots lie 20 m apart along Z and the gun list holds just a pistol, so both spots
    // offer the same weapon. The base fixture has already built the world and its services by the
    // time this body runs.
    GroundPickup() {
        city.pickups.push_back({PickupKind::Gun, {"GunPickup 1", {0, 0, 0}, 0.0f}});
        city.pickups.push_back({PickupKind::Gun, {"GunPickup 2", {0, 0, 20}, 0.0f}});
        auto pistol = std::make_shared<GunInfo>();
        pistol->data.gunName = GunName::Pistol;
        PlaceStreetPickups(city, {pistol});
        BuildPickupHud(Widgets::Canvas("HUD").transform());
        player = &Body("Player", "Player", {-6, 0, 0});
        SceneObject& holder = SceneObject::Create("GunHolder", &player->transform());
        equiping = &player->AddComponent<EquipingSystem>();
        equiping->gunHolder = &holder;
        GameController::AddPlayer(player);
        world.Step();
        // The order in which the search returns the spots is not relied on. Sorting by Z makes
        // spots[0] the one at the origin and spots[1] the one at Z = 20.
        for (PickageItem* spot : FindObjectsOfType<PickageItem>()) spots.push_back(spot);
        std::sort(spots.begin(), spots.end(), [](PickageItem* a, PickageItem* b) {
            return a->transform().position().z < b->transform().position().z;
        });
        EXPECT_EQ(spots.size(), 2u);
    }
    bool Offered() const {
        // A missing button and a hidden one both count as no offer; activeInHierarchy also catches
        // a button whose parent is switched off.
        SceneObject* button = FindObjectByName("PickItemButton");
        return button && button->activeInHierarchy();
    }
    // The player jumps straight to the target, so triggers lying between the two places are not
    // entered on the way.
    void WalkTo(Vector3 at) {
        player->transform().SetPosition(at);
        world.Step(2);
    }
    // The release gets a step of its own, so a later call is seen as a fresh press and not as a
    // key still held.
    void PressE() {
        input->InjectKey(KeyCode::E, true);
        world.Step();
        input->InjectKey(KeyCode::E, false);
        world.Step();
    }

    CityLayout city;
    SceneObject* player = nullptr;
    EquipingSystem* equiping = nullptr;
    std::vector<PickageItem*> spots;
};

TEST_F(GroundPickup, WalkingUpOffersTheGunAndTakingItPutsItInTheHand) {
    test::TempDir dir;
    std::string error;
    ASSERT_NE(TraceWriter::Open(world.engine(), (dir.path() / "trace.jsonl").string(), error), nullptr) << error;

    EXPECT_FALSE(Offered());
    WalkTo({0, 0, 0});
    EXPECT_TRUE(Offered());
    PressE();
    EXPECT_FALSE(Offered());
    ASSERT_EQ(equiping->slotCount(), 1);
    Weapon* gun = equiping->guns[0].get();
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(gun->gameObject().activeInHierarchy()) << "taking a gun puts it in the hand";
    // The gun sits at index 0 of the slots while its section is 1, so the two numbers differ by
    // one.
    EXPECT_EQ(equiping->currentSection, 1);
    // The gun in the hand and the one on the ground are separate objects: the first is active
    // while the second is marked as picked and hidden.
    PickableItem* lying = spots[0]->item.get();
    EXPECT_TRUE(lying->picked);
    EXPECT_FALSE(lying->gameObject().activeInHierarchy());
    EXPECT_FALSE(spots[0]->itemEffect->activeSelf()) << "the taken gun's highlight goes out";
    for (std::size_t i = 1; i < spots.size(); ++i)
        EXPECT_TRUE(spots[i]->itemEffect->activeSelf()) << "the guns still lying there keep theirs";

    // He has to leave the trigger and come back, since standing still would cause no new entry
    // that could bring the offer back.
    WalkTo({-6, 0, 0});
    WalkTo({0, 0, 0});
    EXPECT_FALSE(Offered()) << "a taken gun is not offered again";

    // The second pistol lies elsewhere; taking it adds no second slot.
    WalkTo({0, 0, 20});
    EXPECT_TRUE(Offered());
    PressE();
    EXPECT_EQ(equiping->slotCount(), 1);

    // The trace is closed before it is read, so that the file holds every line. The searches below
    // match raw text and so depend on the order of the fields.
    ASSERT_TRUE(world.engine().GetService<TraceWriter>()->Close());
    const std::string trace = test::ReadAll(dir.path() / "trace.jsonl");
    EXPECT_NE(trace.find(R"("type":"pickup","item":"Pistol","kind":"gun")"), std::string::npos) << trace;
    EXPECT_NE(trace.find(R"("type":"slot_chosen","section":1,"gun":"Pistol")"), std::string::npos) << trace;
}

// The walker starts outside the spot and is moved onto its centre, so only the missing player tag
// can keep the button hidden.
TEST_F(GroundPickup, APasserByOffersNothing) {
    SceneObject& walker = Body("Pedestrian", "Untagged", {-6, 0, 5});
    world.Step();
    walker.transform().SetPosition({0, 0, 0});
    world.Step(2);
    EXPECT_FALSE(Offered());
}

}  // namespace
}  // namespace rp
