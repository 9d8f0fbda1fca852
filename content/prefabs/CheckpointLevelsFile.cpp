/*
 * Reads the checkpoint levels from a file or a text and resolves the place names in them against
 * the city. Both entry points create a report and pass the parsed document to one reader, which
 * takes the levels in order and stops at the first fault. The helpers return false on a fault,
 * with the reason left in the report, and the caller then gets that reason instead of a list. The
 * result is therefore the whole list or none of it.
 */
#include "content/prefabs/CheckpointLevelsFile.h"

#include <fmt/format.h>

#include <array>
#include <string_view>
#include <utility>

#include "content/city/CityLayout.h"
#include "platform/app/DataFile.h"
#include "platform/app/DataObject.h"
#include "platform/app/TextExcerpt.h"

namespace rp {

namespace {

/// Room allowed around a run point, which has no measured room of its own: a sidewalk corner.
constexpr float kRunPointRoom = 4.0f;

// A new goal needs an entry here, its name in ReadGoal's message and a case in both switches of
// ReadLevel.
constexpr std::array<std::pair<std::string_view, CheckpointGoal>, 4> kGoals = {{
    {"fight", CheckpointGoal::Fight},
    {"item", CheckpointGoal::Item},
    {"hostage", CheckpointGoal::Hostage},
    {"vehicle", CheckpointGoal::Vehicle},
}};

// Gives the first match or null. The pointer leads into the city's own list, so it must not be
// kept beyond the city.
const MissionSpot* FindMissionSpot(const CityLayout& city, std::string_view name) {
    for (const MissionSpot& m : city.missionSpots)
        if (m.spot.name == name) return &m;
    return nullptr;
}

// Mission spots are searched first: if a run point has the same name, the mission spot wins, along
// with its measured radius.
std::optional<LevelSpot> FindSpot(const CityLayout& city, std::string_view name) {
    if (const MissionSpot* m = FindMissionSpot(city, name))
        return LevelSpot{m->spot.name, m->spot.position, m->spot.yaw, m->radius};
    for (const CitySpot& r : city.runPoints)
        if (r.name == name) return LevelSpot{r.name, r.position, r.yaw, kRunPointRoom};
    return std::nullopt;
}

// A missing or mistyped field has already failed in Text; this adds the refusal of an empty one,
// which would otherwise pass.
bool ReadText(DataObject& v, std::string_view key, std::string& out) {
    if (!v.Text(key, out)) return false;
    if (out.empty()) return v.Fail(key, "must be a non-empty text");
    return true;
}

bool ReadSpot(DataObject& v, std::string_view key, const CityLayout& city, LevelSpot& out) {
    std::string name;
    if (!ReadText(v, key, name)) return false;
    std::optional<LevelSpot> spot = FindSpot(city, name);
    if (!spot) return v.Fail(key, fmt::format("\"{}\" is not a spot of the city", TextExcerpt(name)));
    // Written only once the name is resolved, so a failed read leaves `out` as it was.
    out = std::move(*spot);
    return true;
}

bool ReadVehicleBay(DataObject& v, const CityLayout& city, LevelSpot& out) {
    std::string name;
    if (!ReadText(v, "vehicle", name)) return false;
    // Run points are not searched here, because only a mission spot can name a parking bay.
    const MissionSpot* m = FindMissionSpot(city, name);
    if (!m) return v.Fail("vehicle", fmt::format("\"{}\" is not a mission spot of the city", TextExcerpt(name)));
    // A negative index means no bay. The check must precede the cast below, which would turn -1
    // into a huge index.
    if (m->vehicleSpot < 0) return v.Fail("vehicle", fmt::format("\"{}\" has no parking bay", m->spot.name));
    const ParkingSpot& bay = city.parkingSpots[static_cast<std::size_t>(m->vehicleSpot)];
    // Half the bay's length serves as its room: a bay 5 long gives 2.5.
    out = LevelSpot{m->spot.name + " bay", bay.position, bay.yaw, bay.length * 0.5f};
    return true;
}

bool ReadGoal(DataObject& v, CheckpointGoal& out) {
    std::string name;
    if (!v.Text("goal", name)) return false;
    for (const auto& [text, goal] : kGoals) {
        if (text == name) {
            out = goal;
            return true;
        }
    }
    return v.Fail(
        "goal", fmt::format("must be \"fight\", \"item\", \"hostage\" or \"vehicle\" (got \"{}\")", TextExcerpt(name)));
}

bool ReadCheckpoint(DataObject& level, const CityLayout& city, CheckpointLevelPlan& out) {
    std::optional<DataObject> c = level.Object("checkpoint", Missing::Fail);
    // The chain stops at the first failure, so the report tells of the earliest fault. Zero
    // enemies is allowed, for a checkpoint without a fight.
    return c && c->AllowOnly({"at", "enemies", "areaDialogue", "endDialogue"}) &&
           ReadSpot(*c, "at", city, out.checkpoint) &&
           c->Integer("enemies", 0, CheckpointLevelsFile::kMaxEnemies, out.enemies) &&
           ReadText(*c, "areaDialogue", out.areaDialogue) && ReadText(*c, "endDialogue", out.endDialogue);
}

bool ReadLevel(DataArray& list, std::size_t index, const CityLayout& city, std::vector<CheckpointLevelPlan>& out) {
    std::optional<DataObject> v = list.Object(index, fmt::format("level {}", index + 1), Missing::Fail);
    if (!v) return false;
    CheckpointLevelPlan plan;
    // Levels are numbered by their place in the list, from 1, so reordering the file renumbers
    // them.
    plan.number = static_cast<int>(index) + 1;
    // Read before the other fields, because the goal decides which field names are allowed.
    if (!ReadGoal(*v, plan.goal)) return false;
    // Each goal names its own extra field and no other, so a level never carries a stray one.
    std::string_view extra;
    switch (plan.goal) {
        case CheckpointGoal::Fight:
            break;
        case CheckpointGoal::Item:
            extra = "item";
            break;
        case CheckpointGoal::Hostage:
            extra = "hostage";
            break;
        case CheckpointGoal::Vehicle:
            extra = "vehicle";
            break;
    }
    const bool allowed = extra.empty()
                             ? v->AllowOnly({"goal", "objective", "reward", "start", "checkpoint", "end"})
                             : v->AllowOnly({"goal", "objective", "reward", "start", "checkpoint", "end", extra});
    if (!allowed || !ReadText(*v, "objective", plan.objective) ||
        !v->Integer("reward", 1, CheckpointLevelsFile::kMaxReward, plan.reward) ||
        !ReadSpot(*v, "start", city, plan.start) || !ReadCheckpoint(*v, city, plan) ||
        !ReadSpot(*v, "end", city, plan.end)) {
        return false;
    }
    // The goal's own field is read after the common ones. A fight has none, and the plan's target
    // and bay keep their defaults.
    switch (plan.goal) {
        case CheckpointGoal::Fight:
            break;
        case CheckpointGoal::Item: {
            std::optional<DataObject> item = v->Object("item", Missing::Fail);
            if (!item || !item->AllowOnly({"name", "at"}) || !ReadText(*item, "name", plan.itemName) ||
                !ReadSpot(*item, "at", city, plan.target)) {
                return false;
            }
            break;
        }
        case CheckpointGoal::Hostage:
            if (!ReadSpot(*v, "hostage", city, plan.target)) return false;
            break;
        case CheckpointGoal::Vehicle:
            if (!ReadVehicleBay(*v, city, plan.vehicleBay)) return false;
            break;
    }
    // The start area would ask the player to begin again where he has to finish.
    if (plan.start.name == plan.end.name) return v->Fail("end", "must not be the level's start");
    // Reached only when all checks have passed, so a half-read level never enters the list.
    out.push_back(std::move(plan));
    return true;
}

CheckpointLevelsLoad Read(const std::optional<DataValue>& doc, DataReport& report, const CityLayout& city) {
    // The document could not be loaded or parsed, and the report already holds the reason.
    if (!doc) return {std::nullopt, report.error()};
    std::optional<DataObject> root = DataObject::From(*doc, report, "", "the level file", Missing::Fail);
    if (!root || !root->AllowOnly({"levels"})) return {std::nullopt, report.error()};
    std::optional<DataArray> list = root->Array("levels");
    if (!list) return {std::nullopt, report.error()};
    // An empty list is well formed but would leave story mode with nothing to play, so it counts
    // as a fault.
    if (list->empty()) {
        list->Fail("must hold at least one level");
        return {std::nullopt, report.error()};
    }
    std::vector<CheckpointLevelPlan> levels;
    for (std::size_t i = 0; i < list->size(); ++i)
        if (!ReadLevel(*list, i, city, levels)) return {std::nullopt, report.error()};
    // Success is a list with an empty error text.
    return {std::move(levels), {}};
}

}  // namespace

CheckpointLevelsLoad CheckpointLevelsFile::Load(const std::string& path, const CityLayout& city) {
    DataReport report(path);
    return Read(DataFile::Load(report), report, city);
}

// The source name stands in for the path in the report; from there the text goes through the same
// checks as a file.
CheckpointLevelsLoad CheckpointLevelsFile::Parse(const std::string& text, const std::string& sourceName,
                                                 const CityLayout& city) {
    DataReport report(sourceName);
    return Read(DataFile::Parse(text, report), report, city);
}

}  // namespace rp
