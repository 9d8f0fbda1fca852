#include "content/scenes/StreetScene.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "ai/HumanAI.h"
#include "content/GameContent.h"
#include "content/city/CityLayers.h"
#include "content/city/CityRandom.h"
#include "content/prefabs/HumanTemplates.h"
#include "content/prefabs/StreetPickups.h"
#include "content/scenes/DirectStartAds.h"
#include "content/scenes/GameplayScene.h"
#include "core/SceneDetector.h"
#include "platform/app/Debug.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

/// Streams in the districts the street's people patrol, which the spawn's own volume alone would
/// leave out: the scene is for watching the crowd, not for walking to it.
class StreetStreaming : public Component {
public:
    std::vector<std::string> districts;

    void Start() override {
        for (SceneDetector* detector : FindObjectsOfType<SceneDetector>()) {
            if (std::find(districts.begin(), districts.end(), detector->sceneName) != districts.end())
                detector->LoadScene();
        }
    }
};

constexpr float kWaypointRadius = 0.5f;
/// Spawn points to choose from per person cast.
constexpr float kSpareSlots = 1.4f;
/// Metres around the player's spawn kept clear of people.
constexpr float kSpawnClearance = 2.0f;
/// Metres behind the player's spawn the street's own gun lies: inside its pickup's reach.
constexpr float kStartGunDistance = 1.0f;
/// Metres from the player's spawn to the nearest of the gang: a short walk, yet far enough that
/// he does not start out squeezing past the player on the sidewalk.
constexpr float kGangApart = 10.0f;

SceneObject& WaypointGroupObject(const WaypointGroup& g, Transform& parent) {
    SceneObject& group = SceneObject::Create(g.name, &parent);
    group.transform().SetPosition(g.points.front());
    for (std::size_t k = 0; k < g.points.size(); ++k) {
        SceneObject& point = SceneObject::Create(fmt::format("Waypoint {}", k), &group.transform());
        point.SetLayer(CityLayers::Waypoint);
        point.transform().SetPosition(g.points[k]);
        auto& sphere = point.AddComponent<SphereCollider>();
        sphere.SetRadius(kWaypointRadius);
        sphere.SetIsTrigger(true);
    }
    return group;
}

struct Slot {
    int group;
    int point;
};

class Casting {
public:
    /// `castSize` people will stand on the `groups`' points; they are drawn from the points
    /// nearest the player's spawn, a few more than are needed, so the street in view is busy
    /// rather than the whole neighbourhood thinly peopled.
    Casting(const CityLayout& city, std::vector<int> groups, int castSize, Transform& people, Transform& waypoints)
        : city_(city),
          groups_(std::move(groups)),
          people_(people),
          spawn_(city.playerSpawn.position),
          stream_(CityRandom::ForStage(city.settings.seed, "street people")) {
        for (int i = 0; i < static_cast<int>(groups_.size()); ++i) {
            const WaypointGroup& g = Group(i);
            objects_.push_back(&WaypointGroupObject(g, waypoints));
            for (int k = 0; k < static_cast<int>(g.points.size()); ++k) free_.push_back({i, k});
        }
        const Vector3 spawn = city.playerSpawn.position;
        // Nobody stands where the player is about to appear.
        std::erase_if(free_, [&](const Slot& s) {
            return (Point(s) - spawn).sqrMagnitude() < kSpawnClearance * kSpawnClearance;
        });
        std::stable_sort(free_.begin(), free_.end(), [&](const Slot& a, const Slot& b) {
            return (Point(a) - spawn).sqrMagnitude() < (Point(b) - spawn).sqrMagnitude();
        });
        const std::size_t keep = static_cast<std::size_t>(std::ceil(std::max(castSize, 0) * kSpareSlots));
        if (free_.size() > keep) free_.resize(keep);
    }

    int Draw(int count) { return stream_.RangeInclusive(0, count - 1); }

    /// The spawn point of `group` (an index into the cast's groups) nearest the player's spawn
    /// but at least `apart` from it, that nobody was placed on: two starting on one point walk
    /// into each other. None when the group has no such point.
    std::optional<Slot> NearestPoint(int group, float apart) const {
        std::optional<Slot> best;
        float bestD2 = 0.0f;
        const WaypointGroup& g = Group(group);
        for (int k = 0; k < static_cast<int>(g.points.size()); ++k) {
            const float d2 = (Point({group, k}) - spawn_).sqrMagnitude();
            if (d2 < apart * apart || (best && d2 >= bestD2) || Taken({group, k})) continue;
            best = Slot{group, k};
            bestD2 = d2;
        }
        return best;
    }

    /// Puts a copy of `prefab` on a spawn point no one else took, walking its group onward.
    void Place(const Prefab& prefab, const std::string& name) {
        if (free_.empty()) {
            Debug::LogWarning("Street: every waypoint is taken; {} stays out", name);
            return;
        }
        const std::size_t at = static_cast<std::size_t>(Draw(static_cast<int>(free_.size())));
        const Slot slot = free_[at];
        free_[at] = free_.back();
        free_.pop_back();
        PlaceOn(prefab, name, slot);
    }

    /// Puts a copy of `prefab` on `slot`, walking its group onward.
    void PlaceOn(const Prefab& prefab, const std::string& name, const Slot& slot) {
        taken_.push_back(slot);
        const WaypointGroup& g = Group(slot.group);
        const std::size_t n = g.points.size();
        const Vector3& here = g.points[static_cast<std::size_t>(slot.point)];
        const Vector3& next = g.points[(static_cast<std::size_t>(slot.point) + 1) % n];
        // Off the middle line to either side, up to a quarter of the sidewalk's width, so people
        // do not stand in a queue one behind the other.
        const Vector3 across = Vector3::Cross(Vector3::up(), next - here).normalized();
        const float side = city_.settings.sidewalkWidth * 0.25f;
        const Vector3 standing = here + across * stream_.Range(-side, side);
        SceneObject& human = Instantiate(prefab, standing, Quaternion::LookRotation(next - here), &people_);
        human.SetName(name);
        HumanAI* ai = human.GetComponent<HumanAI>();
        if (!ai) return;
        SceneObject& group = *objects_[static_cast<std::size_t>(slot.group)];
        ai->waypointsParent = &group;
        ai->waypoints.clear();
        for (Transform* child : group.transform().children()) ai->waypoints.push_back(&child->gameObject());
        ai->currentDestinationIndex = static_cast<std::int32_t>((static_cast<std::size_t>(slot.point) + 1) % n);
        // A fixed cast to watch: nobody is sent back to a pool for walking out of range.
        ai->canBeDisabled = false;
    }

private:
    const WaypointGroup& Group(int i) const {
        return city_.waypointGroups[static_cast<std::size_t>(groups_[static_cast<std::size_t>(i)])];
    }

    bool Taken(const Slot& s) const {
        return std::any_of(taken_.begin(), taken_.end(),
                           [&](const Slot& t) { return t.group == s.group && t.point == s.point; });
    }

    const Vector3& Point(const Slot& s) const { return Group(s.group).points[static_cast<std::size_t>(s.point)]; }

    const CityLayout& city_;
    std::vector<int> groups_;
    Transform& people_;
    Vector3 spawn_;
    CityRandom stream_;
    std::vector<SceneObject*> objects_;
    std::vector<Slot> free_;
    std::vector<Slot> taken_;
};

/// The street's gangs carry the catalogue's pistol, or its first gun if it has none.
std::shared_ptr<GunInfo> GangGun(const std::vector<std::shared_ptr<GunInfo>>& guns) {
    for (const auto& gun : guns) {
        if (gun->data.gunName == GunName::Pistol) return gun;
    }
    return guns.empty() ? nullptr : guns.front();
}

}  // namespace

std::vector<int> StreetWaypointGroups(const CityLayout& city, int count) {
    const Vector3 spot = city.playerSpawn.position;
    auto distance = [&](int gi) {
        const Vector3 c =
            city.blocks[static_cast<std::size_t>(city.waypointGroups[static_cast<std::size_t>(gi)].block)].area.center(
                spot.y);
        return (c - spot).sqrMagnitude();
    };
    std::vector<int> groups;
    for (int gi = 0; gi < static_cast<int>(city.waypointGroups.size()); ++gi) {
        if (!city.waypointGroups[static_cast<std::size_t>(gi)].points.empty()) groups.push_back(gi);
    }
    std::stable_sort(groups.begin(), groups.end(), [&](int a, int b) { return distance(a) < distance(b); });
    groups.resize(std::min(groups.size(), static_cast<std::size_t>(std::max(count, 0))));
    return groups;
}

void BuildStreetScene(Scene& scene, const GameContent& content, const StreetCast& cast) {
    BuildGameplayScene(scene, content);
    StartAdsOnDirectStart(content);
    const CityLayout& city = content.city;
    const std::vector<int> groups = StreetWaypointGroups(city, cast.blocks);

    SceneObject& street = SceneObject::Create("Street");
    StreetStreaming& streaming = street.AddComponent<StreetStreaming>();
    for (int gi : groups) {
        for (const Vector3& p : city.waypointGroups[static_cast<std::size_t>(gi)].points) {
            const int d = city.DistrictAt(p);
            if (d < 0) continue;
            const std::string& name = city.districts[static_cast<std::size_t>(d)].name;
            if (std::find(streaming.districts.begin(), streaming.districts.end(), name) == streaming.districts.end())
                streaming.districts.push_back(name);
        }
    }
    SceneObject& waypoints = SceneObject::Create("StreetWaypoints", &street.transform());
    SceneObject& people = SceneObject::Create("StreetPeople", &street.transform());
    Casting casting(city, groups, cast.pedestrians + cast.gangsters, people.transform(), waypoints.transform());

    const int pedestrianLooks = static_cast<int>(HumanTemplates::PedestrianLooks().size());
    for (int i = 0; i < cast.pedestrians; ++i) {
        casting.Place(HumanTemplates::Pedestrian(casting.Draw(pedestrianLooks)), fmt::format("Pedestrian {}", i + 1));
    }
    const std::shared_ptr<GunInfo> gun = GangGun(content.guns);
    if (!gun && cast.armedGangsters > 0) Debug::LogWarning("Street: the gun catalogue is empty; no gangster is armed");
    const int gangsterLooks = static_cast<int>(HumanTemplates::GangsterLooks().size());
    for (int i = 0; i < cast.gangsters; ++i) {
        const bool armed = gun && i < cast.armedGangsters;
        const Prefab gangster = HumanTemplates::Gangster(casting.Draw(gangsterLooks), armed ? gun : nullptr);
        const std::string name = fmt::format("Gangster {}", i + 1);
        // The last of the gang, unarmed, walks the block nearest the spawn a short walk away: a
        // newcomer meets the gang, and its fists before its guns.
        const std::optional<Slot> local = i == cast.gangsters - 1 && i >= cast.armedGangsters && !groups.empty()
                                              ? casting.NearestPoint(0, kGangApart)
                                              : std::nullopt;
        if (local) {
            casting.PlaceOn(gangster, name, *local);
        } else {
            casting.Place(gangster, name);
        }
    }
    // A gun at the player's heels, to answer the gang with.
    if (gun) {
        const CitySpot& spawn = city.playerSpawn;
        const Vector3 behind = Quaternion::Euler(0.0f, spawn.yaw, 0.0f) * Vector3::back();
        PlaceGunPickup({"StartGun", spawn.position + behind * kStartGunDistance, spawn.yaw}, gun, &street.transform());
    }
}

}  // namespace rp
