/*
 * Tests the street scene, the human templates and the seeded casting against the real game
 * content. The parameterised fixture loads that content for one seed, registers the scenes and
 * lets each test load "Street" and step the world, after which positions and routes are compared
 * with the city layout the scene came from. The template tests build small worlds of one or two
 * humans instead and inspect their components or what a death leaves behind. The casting test
 * builds whole streets from several seeds and compares what can be seen of the people. Small
 * helpers answer the geometric questions and search the transform trees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include <fmt/format.h>

#include "ai/AIShootingSystem.h"
#include "ai/GangsterAI.h"
#include "ai/HumanAI.h"
#include "app/GameServices.h"
#include "content/GameContent.h"
#include "content/prefabs/HumanTemplates.h"
#include "content/scenes/SceneRegistry.h"
#include "content/scenes/StreetScene.h"
#include "core/Effect.h"
#include "core/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenRunner.h"
#include "player/Dollar.h"
#include "player/Health.h"
#include "player/HitDetectSystem.h"
#include "player/PickageItem.h"
#include "tests/support/TestWorld.h"
#include "weapons/AIWeapon.h"

namespace rp {
namespace {

using test::TestWorld;

// Crossings are kept in a list apart from the surfaces, so both have to be searched. A point on a
// crossing counts as walkway even though no sidewalk contains it.
bool OnWalkway(const CityLayout& city, const Vector3& p) {
    for (const CitySurface& s : city.surfaces) {
        if (s.kind == SurfaceKind::Sidewalk && s.area.Contains(p)) return true;
    }
    for (const Crossing& c : city.crossings) {
        if (c.area.Contains(p)) return true;
    }
    return false;
}

bool InsideBuilding(const CityLayout& city, const Vector3& p) {
    for (const Building& b : city.buildings) {
        if (b.footprint.Contains(p)) return true;
    }
    return false;
}

// Failure messages use this, so that a misplaced human can be looked up in the layout by name and
// coordinates.
std::string Where(const SceneObject& o) {
    const Vector3 p = o.transform().position();
    return fmt::format("{} at ({:.2f}, {:.2f}, {:.2f})", o.name(), p.x, p.y, p.z);
}

// The test parameter is the content seed. The content is declared before the world and so is
// destroyed after it, which keeps it alive for as long as the scenes registered from it can run. A
// failed load registers no scenes, so each test asserts on the content first.
class StreetScene : public ::testing::TestWithParam<std::uint64_t> {
protected:
    StreetScene() {
        AddServicesBeforeRenderer(world.engine());
        AddServicesAfterRenderer(world.engine());
        if (load.content) RegisterScenes(world.engine().scenes(), *load.content);
    }
    GameContentLoad load = LoadGameContent(FindDataDirectory().path, GetParam());
    TestWorld world{1.0f / 30.0f};
};

// The whole cast arrives, and once its districts have streamed in every human stands on the walking
// mesh, on a sidewalk or a crossing, never inside a building.
TEST_P(StreetScene, TheCastStandsOnTheSidewalksOfTheStreamedBlocks) {
    ASSERT_TRUE(load.content) << load.error;
    const CityLayout& city = load.content->city;
    SceneManager::LoadScene("Street");
    // Districts stream in over time, so the humans are judged only after six simulated seconds,
    // 180 steps of 1/30 s.
    world.Advance(6.0f);

    const auto humans = FindObjectsOfType<HumanAI>();
    int pedestrians = 0, gangsters = 0, armed = 0;
    for (HumanAI* ai : humans) {
        const SceneObject& o = ai->gameObject();
        if (o.name().starts_with("Pedestrian")) ++pedestrians;
        if (o.name().starts_with("Gangster")) ++gangsters;
        // Holstered while patrolling: the gun shows only for a chase or an attack.
        const bool holdsGun = o.GetComponentInChildren<AIWeapon>(true) != nullptr;
        // The child search is told to include inactive objects, since a holstered gun is hidden
        // and would otherwise be missed. The flag and the weapon must agree in both directions.
        EXPECT_EQ(ai->hasGun, holdsGun) << o.name();
        if (holdsGun) ++armed;

        const Vector3 p = o.transform().position();
        EXPECT_TRUE(o.GetComponent<NavMeshAgent>()->isOnNavMesh()) << Where(o);
        NavMeshHit hit;
        // Being on the mesh according to the agent is not enough: the mesh must also be found
        // within half a metre of where the body actually stands.
        EXPECT_TRUE(NavMesh::SamplePosition(p, hit, 0.5f)) << Where(o);
        EXPECT_TRUE(OnWalkway(city, p)) << Where(o);
        EXPECT_FALSE(InsideBuilding(city, p)) << Where(o);
        EXPECT_FALSE(ai->waypoints.empty()) << o.name();
    }
    EXPECT_EQ(pedestrians, 40);
    EXPECT_EQ(gangsters, 6);
    EXPECT_EQ(FindObjectsOfType<GangsterAI>().size(), 6u) << "missions tell gangsters by their type";
    EXPECT_EQ(armed, 2);
}

// Tells whether a point is on the roadway where nobody should walk. Crossings are tested first,
// and a hit there ends the search, because a crossing lies over a road. A negative inset grows the
// crossing and a positive one shrinks the road: a point 0.2 m outside a crossing still counts as
// on it, and one 0.2 m inside the road's edge does not yet count as on the road.
bool OnRoadOffCrossing(const CityLayout& city, const Vector3& p) {
    // Route corners hug the edges of the areas they round, so a crossing gets a hand's width of slack.
    constexpr float kSlack = 0.3f;
    for (const Crossing& c : city.crossings) {
        if (c.area.Inset(-kSlack).Contains(p)) return false;
    }
    for (const CitySurface& s : city.surfaces) {
        if (s.kind == SurfaceKind::Road && s.area.Inset(kSlack).Contains(p)) return true;
    }
    return false;
}

// To the sidewalk across the street a route walks to a crossing and back, never straight over.
TEST_P(StreetScene, RoutesCrossTheStreetOnlyAtCrossings) {
    ASSERT_TRUE(load.content) << load.error;
    const CityLayout& city = load.content->city;
    SceneManager::LoadScene("Street");
    world.Advance(6.0f);

    const Vector3 from = city.playerSpawn.position;
    // The target is a sidewalk's width plus 12 m away along negative x. That is only an estimate,
    // so it is snapped to the mesh within 3 m and then checked to be on a walkway; otherwise the
    // route might end somewhere that proves nothing.
    const Vector3 across = from + Vector3{-(city.settings.sidewalkWidth + 12.0f), 0.0f, 0.0f};
    NavMeshHit there;
    ASSERT_TRUE(NavMesh::SamplePosition(across, there, 3.0f));
    ASSERT_TRUE(OnWalkway(city, there.position)) << "the far sidewalk";
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(from, there.position, path));
    ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Walking straight over would make the route about as long as the direct distance, so
    // demanding more than twice that rules it out.
    EXPECT_GT(path.length(), 2.0f * Vector3::Distance(from, there.position)) << "a detour to the crossing";
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        const Vector3 a = path.corners[i - 1], b = path.corners[i];
        // Corners alone would miss a leg that cuts over the road, so each leg is sampled at most
        // 0.25 m apart. A 1 m leg gives 4 + 1 = 5 steps of 0.2 m. The added 1 also keeps the
        // divisor above zero when two corners coincide.
        const int steps = static_cast<int>(Vector3::Distance(a, b) / 0.25f) + 1;
        for (int k = 0; k <= steps; ++k) {
            const Vector3 p = Vector3::Lerp(a, b, static_cast<float>(k) / static_cast<float>(steps));
            ASSERT_FALSE(OnRoadOffCrossing(city, p))
                << fmt::format("on the road at ({:.2f}, {:.2f}) between corners {} and {}", p.x, p.z, i - 1, i);
        }
    }
}

// A pedestrian sent along the sidewalk straight through the spot where the player stands walks
// round him, and round the people in the way, instead of through them.
TEST_P(StreetScene, PedestriansWalkRoundThePlayerAndEachOther) {
    ASSERT_TRUE(load.content) << load.error;
    SceneManager::LoadScene("Street");
    world.Advance(6.0f);
    SceneObject* player = GameController::GetPlayer();
    ASSERT_NE(player, nullptr);
    const Vector3 at = player->transform().position();
    auto humans = FindObjectsOfType<HumanAI>();
    ASSERT_GE(humans.size(), 2u);
    // The two walk where the test sends them, not where their patrols would.
    for (HumanAI* h : {humans[0], humans[1]}) {
        h->CancelInvoke();
        h->SetEnabled(false);
    }
    NavMeshAgent& walker = *humans[0]->GetComponent<NavMeshAgent>();
    NavMeshAgent& other = *humans[1]->GetComponent<NavMeshAgent>();
    // Along z the walker starts at +6, the player stands at 0, the other pedestrian at -3 and the
    // goal is at -8. The straight 14 m line thus runs through both bodies, and reaching the goal
    // without a detour would bring the nearest distances close to zero.
    ASSERT_TRUE(walker.Warp(at + Vector3{0, 0, 6}));
    ASSERT_TRUE(other.Warp(at + Vector3{0, 0, -3}));
    ASSERT_TRUE(walker.SetDestination(at + Vector3{0, 0, -8}));
    float nearestPlayer = 1e9f, nearestOther = 1e9f;
    // 720 steps of 1/30 s are 24 seconds, in which 14 m plus the detours needs an average of
    // little more than 0.6 m/s. The minimum is taken on each frame, because a brush past would not
    // show in the final positions.
    for (int frame = 0; frame < 720; ++frame) {
        world.Step();
        const Vector3 p = walker.transform().position();
        const Vector3 toPlayer = p - player->transform().position();
        const Vector3 toOther = p - other.transform().position();
        // Distances are measured in the ground plane, so a difference in height between the two
        // origins cannot pass for clearance.
        nearestPlayer = std::min(nearestPlayer, std::hypot(toPlayer.x, toPlayer.z));
        nearestOther = std::min(nearestOther, std::hypot(toOther.x, toOther.z));
    }
    EXPECT_LT(Vector3::Distance(walker.transform().position(), at + Vector3{0, 0, -8}), 1.0f) << "got there";
    // Two bodies' radii (0.7 m) and some room: brushing past is not walking round.
    EXPECT_GT(nearestPlayer, 1.0f);
    EXPECT_GT(nearestOther, 1.0f);
}

// What a newcomer finds: a gun to take where he stands, and one of the gang within a short walk.
TEST_P(StreetScene, AGunLiesAtTheStartAndAGangsterPatrolsNearby) {
    ASSERT_TRUE(load.content) << load.error;
    const Vector3 spawn = load.content->city.playerSpawn.position;
    SceneManager::LoadScene("Street");
    // One step rather than a long advance, so that the gangsters are measured close to where the
    // scene placed them, before patrols can carry them far.
    world.Step();

    bool gunAtHand = false;
    for (PickageItem* offer : FindObjectsOfType<PickageItem>()) {
        // A pickup without an item does not count, even if it lies at the spawn.
        if (offer->item && Vector3::Distance(offer->transform().position(), spawn) < 1.2f) gunAtHand = true;
    }
    EXPECT_TRUE(gunAtHand) << "within the pickup's reach of the spawn";
    // The huge starting value makes the check fail when there is no gangster at all.
    float nearest = 1e9f;
    for (GangsterAI* g : FindObjectsOfType<GangsterAI>()) {
        nearest = std::min(nearest, Vector3::Distance(g->transform().position(), spawn));
    }
    EXPECT_LT(nearest, 35.0f) << "a short walk";
}

// Each of the four fixture tests runs once per seed, twelve runs in all, so a layout that happens
// to work for one seed is not enough.
INSTANTIATE_TEST_SUITE_P(Seeds, StreetScene, ::testing::Values(1u, 7u, 2024u));

// Everything the AI and the fights rely on is on the template, wired to its own rig.
Transform* FindDeep(Transform& t, std::string_view name) {
    if (t.gameObject().name() == name) return &t;
    for (Transform* c : t.children())
        if (Transform* found = FindDeep(*c, name)) return found;
    return nullptr;
}

// Returns the first gun of the catalogue, or null when the load fails or the catalogue is empty.
// The shared pointer keeps the gun alive after the local content is gone. EXPECT is used because
// ASSERT cannot return from a function that yields a value; the caller asserts on the result
// instead.
std::shared_ptr<GunInfo> CataloguePistol() {
    GameContentLoad load = LoadGameContent(FindDataDirectory().path, 1);
    EXPECT_TRUE(load.content) << load.error;
    if (!load.content || load.content->guns.empty()) return nullptr;
    return load.content->guns.front();
}

TEST(HumanTemplates, AHumanCarriesWhatTheAIAndTheFightsNeed) {
    const std::shared_ptr<GunInfo> pistol = CataloguePistol();
    ASSERT_TRUE(pistol && pistol->model);
    TestWorld world;
    world.Build("T", [&](Scene&) {
        Instantiate(HumanTemplates::Pedestrian(0));
        Instantiate(HumanTemplates::Gangster(0, pistol), {3, 0, 0});
    });
    for (HumanAI* ai : FindObjectsOfType<HumanAI>()) {
        SceneObject& o = ai->gameObject();
        EXPECT_NE(o.layer(), 8) << "off the player's layer";
        EXPECT_NE(o.layer(), 12) << "off the vehicle layer";
        ASSERT_NE(o.GetComponent<Health>(), nullptr);
        EXPECT_EQ(ai->health.get(), o.GetComponent<Health>());
        ASSERT_TRUE(ai->hitTransform);
        EXPECT_EQ(ai->hitTransform->name(), "Chest") << "shots aim at the chest";
        EXPECT_NE(o.GetComponent<CapsuleCollider>(), nullptr);
        EXPECT_NE(o.GetComponent<NavMeshAgent>(), nullptr);
        EXPECT_NE(o.GetComponent<Animator>(), nullptr);
        EXPECT_GT(ai->runSpeed, ai->walkSpeed);
        EXPECT_TRUE(ai->shootingSystem) << "every human answers the state machine's gunfire";
        EXPECT_TRUE(ai->dollarTemplate);
        EXPECT_TRUE(ai->bloodGrowingEffectTemplate);
        ASSERT_EQ(ai->hands.size(), 2u);
        for (const auto& hand : ai->hands) {
            ASSERT_TRUE(hand);
            EXPECT_EQ(hand->ignoreLayerIndex, o.layer()) << "fists never hurt their own kind";
            EXPECT_TRUE(hand->col && hand->col->isTrigger());
        }
    }
    SceneObject* gunner = nullptr;
    // Of the two humans only the gangster was given a pistol, so at most one is expected to match
    // here.
    for (HumanAI* ai : FindObjectsOfType<HumanAI>())
        if (ai->hasGun) gunner = &ai->gameObject();
    ASSERT_NE(gunner, nullptr);
    AIWeapon* weapon = gunner->GetComponentInChildren<AIWeapon>(true);
    ASSERT_NE(weapon, nullptr);
    // The gun must hang from the holder, and the holder from the right hand, so that it moves with
    // the arm.
    EXPECT_EQ(weapon->transform().parent()->gameObject().name(), HumanTemplates::kGunHolderName);
    EXPECT_EQ(weapon->transform().parent()->parent()->gameObject().name(), "RightHand");
    EXPECT_TRUE(weapon->bulletSpawnPoint) << "the muzzle found on the model";
    EXPECT_NE(weapon->gameObject().GetComponent<AudioSource>(), nullptr) << "shots have a source to sound from";
    EXPECT_EQ(weapon->gunInfo, pistol) << "the catalogue's gun, not a stand-in";
    EXPECT_EQ(gunner->GetComponent<HumanAI>()->shootingSystem->currentGun.get(), weapon) << "the gunfire uses it";
}

// A body leaves one note that blows away untaken and one pool that spreads and goes; the street's
// own notes are the same prefab but stay.
TEST(HumanTemplates, ADeathLeavesANoteThatBlowsAwayAndASpreadingPool) {
    TestWorld world;
    world.engine().AddService<TweenRunner>();
    world.Build("T", [](Scene&) { Instantiate(HumanTemplates::Pedestrian(0), {2, 0, 1}); });
    HumanAI& ai = *FindObjectsOfType<HumanAI>().front();
    ai.health->TakeDamage(nullptr, 1000);
    world.Step();
    // The count must be exactly one: a death handled twice would leave two notes.
    std::vector<Dollar*> notes = FindObjectsOfType<Dollar>();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->lifeSeconds, Dollar::kDroppedLifeSeconds);
    EXPECT_LT(Vector3::Distance(notes[0]->transform().position(), {2, 0, 1}), 0.01f);
    EXPECT_NE(notes[0]->GetComponent<Collider>(), nullptr) << "a trigger to walk into";
    std::vector<Effect*> pools = FindObjectsOfType<Effect>();
    ASSERT_EQ(pools.size(), 1u);
    Transform* disc = FindDeep(pools[0]->transform(), "Pool");
    ASSERT_NE(disc, nullptr);
    // The size is read after a single step, while the pool is still small, to have something to
    // compare the later size with.
    const float early = disc->localScale().x;
    world.Step(120);
    EXPECT_GT(disc->localScale().x, early * 2.0f) << "the pool spreads";
    EXPECT_LT(disc->localScale().y, 0.05f) << "a flat disc";
    // The default world is stepped here at 60 steps to the second. Waiting the note's full life
    // plus one second, on top of the 120 steps already taken, puts the check well past the moment
    // it should vanish.
    world.Step(static_cast<int>((Dollar::kDroppedLifeSeconds + 1.0f) * 60.0f));
    EXPECT_TRUE(FindObjectsOfType<Dollar>().empty()) << "an untaken note blows away";
    EXPECT_TRUE(FindObjectsOfType<Effect>().empty());
}

// Gangsters are told from passers-by at a glance: dark clothes under a cap or bandana.
TEST(HumanTemplates, GangstersWearDarkClothesAndAGangColour) {
    for (const auto& look : HumanTemplates::GangsterLooks()) {
        const Color& shirt = look.colors.shirt;
        // The three channels are summed, so the average must stay under 0.2. A shirt of (0.15,
        // 0.15, 0.15) gives 0.45 and passes.
        EXPECT_LT(shirt.r + shirt.g + shirt.b, 0.6f) << "dark clothes";
        EXPECT_TRUE(look.headwear == HumanTemplates::Headwear::Cap ||
                    look.headwear == HumanTemplates::Headwear::Bandana);
        // Red and blue count for the colour and green against it: pure red or pure blue scores 1,
        // pure green -1.
        EXPECT_GT(look.hat.r + look.hat.b - look.hat.g, 0.5f) << "a gang colour, not grey";
    }
}

// What a passer-by sees of someone: the shirt's colour, what is on the head, the height.
struct Seen {
    std::string name;
    Vector3 position;
    Color shirt;
    std::string headwear;
    float height = 0.0f;
    // The defaulted comparison covers each field, and the height is compared exactly, so one seed
    // has to reproduce the same number and not merely a close one.
    bool operator==(const Seen&) const = default;
};

// Loads the content and builds a separate world on each call, so two calls share no state through
// them and equal results must come from the seed. The cast is returned as plain values because the
// humans die with the local world. A failed load gives an empty list, which the caller's size
// check catches.
std::vector<Seen> CastOf(std::uint64_t seed) {
    GameContentLoad load = LoadGameContent(FindDataDirectory().path, seed);
    EXPECT_TRUE(load.content) << load.error;
    if (!load.content) return {};
    TestWorld world;
    AddServicesBeforeRenderer(world.engine());
    AddServicesAfterRenderer(world.engine());
    // The scene is built directly and read without advancing time, so the positions are those of
    // the casting and not of a patrol. The result keeps the search order, which therefore has to
    // be repeatable too.
    world.Build("Street", [&](Scene& s) { BuildStreetScene(s, *load.content); });
    std::vector<Seen> out;
    for (HumanAI* ai : FindObjectsOfType<HumanAI>()) {
        SceneObject& o = ai->gameObject();
        Seen seen{o.name(), o.transform().position(), {}, "", o.transform().localScale().y};
        if (Transform* chest = FindDeep(o.transform(), "ChestPart"))
            seen.shirt = chest->gameObject().GetComponent<MeshRenderer>()->material()->color;
        // If more than one of these parts is found, the last in this list is the one recorded.
        for (const char* hat : {"CapCrown", "Beanie", "LongHair", "Bandana"})
            if (FindDeep(o.transform(), hat)) seen.headwear = hat;
        out.push_back(seen);
    }
    return out;
}

// The street of one seed comes back the same; another seed casts it differently; and a street is
// not forty twins.
TEST(StreetCasting, TheSeedDecidesWhoStandsWhereInWhichLook) {
    const auto first = CastOf(3);
    // The 46 are the 40 pedestrians and 6 gangsters that the street scene is expected to hold.
    ASSERT_EQ(first.size(), 46u);
    EXPECT_EQ(first, CastOf(3));
    EXPECT_NE(first, CastOf(4));

    std::set<std::tuple<float, float, float>> shirts;
    std::set<std::string> headwear;
    std::set<float> heights;
    for (const Seen& s : first) {
        // Gangsters are left out, so the variety asked for below has to come from the pedestrians
        // themselves.
        if (!s.name.starts_with("Pedestrian")) continue;
        shirts.insert({s.shirt.r, s.shirt.g, s.shirt.b});
        headwear.insert(s.headwear);
        heights.insert(s.height);
    }
    EXPECT_GE(shirts.size(), 5u);
    EXPECT_GE(headwear.size(), 3u);
    EXPECT_GE(heights.size(), 4u);
}

}  // namespace
}  // namespace rp
