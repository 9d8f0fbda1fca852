#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/prefabs/VehicleModels.h"
#include "missions/TriggerType.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace rp {

/// A named spot of the city a level file puts something at, found in the city's layout.
struct StoryPlace {
    std::string spot;
    Vector3 position;
    float yaw = 0.0f;
};

/// The small script a step may carry besides (or instead of) its trigger.
enum class StoryScript { None, get_postion, obj_on, level_4_, oder, off_obje, mission_cmplt_panel };

/// One step of a level's chain: a volume at a spot.
struct StoryStep {
    std::string name;
    /// No kind: a volume that only carries a script (a mission-complete volume, say).
    std::optional<TriggerType> type;
    StoryPlace at;
    /// The box volume's size in metres; its floor lies just under the spot.
    Vector3 size{6.0f, 4.0f, 6.0f};
    /// Out of play until a script, an earlier step or the kill target brings it in.
    bool hidden = false;
    /// A person stands there (the first cut-scene's first child), gone when it fires.
    bool person = false;
    StoryScript script = StoryScript::None;
    /// The step the script reveals or takes away.
    std::string scriptTarget;
    /// Steps brought into play once this one has fired.
    std::vector<std::string> reveals;
};

struct StoryCar {
    StoryPlace at;
    CarStyle style = CarStyle::Sedan;
    Color paint = CarPaint::kRed;
    /// Comes in a few seconds after the level starts instead of waiting there.
    bool late = false;
};

/// One scripted story level as its data file gives it, every spot found in the city.
struct StoryLevel {
    /// The file it came from, for messages.
    std::string file;
    int levelIndex = 0;
    int reward = 0;
    /// Seconds per character of its speeches.
    float speechSpeed = 0.04f;
    /// Seconds the mission-complete screen stays up before the reward popup.
    int completeScreenTime = 3;
    StoryPlace start;
    std::vector<std::string> texts;
    std::optional<StoryCar> car;
    std::optional<StoryPlace> enemiesArea;
    std::optional<StoryPlace> secondEnemiesArea;
    int killTarget = 0;
    /// The step the kill target brings into play.
    std::string killTargetReveals;
    /// Where the cut-scene puts the player and points its camera.
    std::optional<StoryPlace> cutScene;
    /// Clip names of the voice-over, 0 and 1.
    std::vector<std::string> voiceOver;
    std::vector<StoryStep> steps;
};

}  // namespace rp
