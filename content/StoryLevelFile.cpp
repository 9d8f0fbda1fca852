/*
 * Turns level files into StoryLevel values and rejects a bad one with a single message. Read does
 * the work for both entry points: it takes the top-level fields in turn, hands the car and the
 * steps to ReadCar and ReadStep, and finds named spots in the city through Place and Spot. Check
 * runs last, because a step may name one further down the list. One DataReport is passed along by
 * reference to hold the problem, and callers stop at the first helper that returns false.
 */
#include "content/StoryLevelFile.h"

#include <fmt/format.h>
#include <algorithm>
#include <filesystem>

#include "content/city/CityLayout.h"
#include "missions/LevelController.h"
#include "platform/app/DataFile.h"
#include "platform/app/DataObject.h"
#include "platform/app/TextExcerpt.h"
#include "platform/audio/ClipLibrary.h"

namespace rp {

namespace {

constexpr int kMaxReward = 1000000;
constexpr int kMaxKillTarget = 100;
constexpr int kMaxScreenTime = 30;
constexpr float kMaxVolume = 50.0f;
constexpr std::string_view kBayOf = "Bay of ";

// Enum values are kept as int so that the same two helpers serve both tables. The caller casts
// back to the enum its table was built from.
struct Named {
    const char* name;
    int value;
};
// StoryScript::None has no entry: a step gets it by leaving the script out, and writing "None" in
// a file is rejected.
constexpr Named kScripts[] = {
    {"get_postion", int(StoryScript::get_postion)}, {"obj_on", int(StoryScript::obj_on)},
    {"level_4_", int(StoryScript::level_4_)},       {"oder", int(StoryScript::oder)},
    {"off_obje", int(StoryScript::off_obje)},       {"mission_cmplt_panel", int(StoryScript::mission_cmplt_panel)}};
constexpr Named kStyles[] = {{"Hatchback", int(CarStyle::Hatchback)},
                             {"Sedan", int(CarStyle::Sedan)},
                             {"Van", int(CarStyle::Van)},
                             {"Taxi", int(CarStyle::Taxi)},
                             {"Police", int(CarStyle::Police)}};

template <std::size_t N>
std::string Choices(const Named (&table)[N]) {
    std::string out;
    for (const Named& n : table) out += fmt::format("{}\"{}\"", out.empty() ? "" : ", ", n.name);
    return out;
}

// Gives the entry whose name matches exactly, capitals included, or nullptr when there is none.
template <std::size_t N>
const Named* Find(const Named (&table)[N], const std::string& name) {
    for (const Named& n : table)
        if (name == n.name) return &n;
    return nullptr;
}

// The spots a level may name. Their counts follow the city's size settings, never its seed, so a
// level that fits one city of the game's settings fits them all.
std::optional<StoryPlace> Spot(const CityLayout& city, const std::string& name, std::string& why) {
    if (name == city.playerSpawn.name) return StoryPlace{name, city.playerSpawn.position, city.playerSpawn.yaw};
    for (const CitySpot& p : city.runPoints)
        if (p.name == name) return StoryPlace{name, p.position, p.yaw};
    // "Bay of MissionSpot 3" is looked up as "MissionSpot 3" and answered with the parking spot
    // tied to it. Only mission spots have bays: "Bay of RunPoint 1" matches nothing below and ends
    // in the message at the bottom.
    const bool bay = name.rfind(kBayOf, 0) == 0;
    const std::string mission = bay ? name.substr(kBayOf.size()) : name;
    for (const MissionSpot& m : city.missionSpots) {
        if (m.spot.name != mission) continue;
        if (!bay) return StoryPlace{name, m.spot.position, m.spot.yaw};
        // A negative index means the spot has no parking bay. It must be caught before the cast
        // below, which would turn it into a huge unsigned index.
        if (m.vehicleSpot < 0) {
            why = fmt::format("names \"{}\", which has no parking bay nearby", mission);
            return std::nullopt;
        }
        const ParkingSpot& p = city.parkingSpots[static_cast<std::size_t>(m.vehicleSpot)];
        return StoryPlace{name, p.position, p.yaw};
    }
    // A ramp is known by its place in the list, counted from 1: "Ramp 2" is ramps[1].
    for (std::size_t i = 0; i < city.ramps.size(); ++i)
        if (name == fmt::format("Ramp {}", i + 1)) return StoryPlace{name, city.ramps[i].position, city.ramps[i].yaw};
    why = fmt::format(
        "names no spot of the city (\"{}\"): use \"{}\", \"RunPoint 1\" to \"RunPoint {}\", \"MissionSpot 1\" to "
        "\"MissionSpot {}\" (or \"Bay of\" one), or \"Ramp 1\" to \"Ramp {}\"",
        TextExcerpt(name), city.playerSpawn.name, city.runPoints.size(), city.missionSpots.size(), city.ramps.size());
    return std::nullopt;
}

// Reads a spot's name under `key` and finds it in the city. `out` changes only on success. A name
// left empty matches no spot, so this also turns down a missing entry that the reader let pass.
bool Place(DataObject& v, std::string_view key, const CityLayout& city, StoryPlace& out) {
    std::string name;
    if (!v.Text(key, name)) return false;
    std::string why;
    std::optional<StoryPlace> p = Spot(city, name, why);
    if (!p) return v.Fail(key, why);
    out = *p;
    return true;
}

// Presence is asked of the raw document and not judged by an empty name, so an entry that is there
// but empty is still an error, while an absent one leaves `out` unset.
bool OptionalPlace(DataObject& v, const DataValue& doc, std::string_view key, const CityLayout& city,
                   std::optional<StoryPlace>& out) {
    if (!doc.Find(key)) return true;
    StoryPlace p;
    if (!Place(v, key, city, p)) return false;
    out = p;
    return true;
}

// A list of texts under `key`; `what` names one entry in messages.
bool Texts(const DataValue& object, std::string_view key, DataReport& report, const std::string& label,
           std::vector<std::string>& out) {
    const DataValue* list = object.Find(key);
    // An absent list is no error here and leaves `out` as it was. For a level's texts the gap
    // shows later, since Check asks for at least one entry.
    if (!list) return true;
    if (list->kind != DataValue::Kind::Array)
        return report.Fail(list->line, fmt::format("{}{} must be a list of texts", label, key));
    for (const DataValue& item : list->items) {
        if (item.kind != DataValue::Kind::Text)
            return report.Fail(item.line, fmt::format("{}{} must hold texts only", label, key));
        out.push_back(item.text);
    }
    return true;
}

// The flag tells a level without a car, which is fine, from a car entry that could not be read.
// The car is built in a local and stored at the end, so a failed read leaves out.car unset.
bool ReadCar(DataObject& level, const CityLayout& city, StoryLevel& out) {
    bool present = false;
    std::optional<DataObject> v = level.Object("car", Missing::KeepDefault, &present);
    if (!present) return true;
    if (!v || !v->AllowOnly({"at", "style", "paint", "late"})) return false;
    StoryCar car;
    std::string style = "Sedan";
    if (!Place(*v, "at", city, car.at) || !v->Text("style", style) || !v->Colour("paint", car.paint) ||
        !v->Boolean("late", car.late))
        return false;
    const Named* s = Find(kStyles, style);
    if (!s) return v->Fail("style", fmt::format("must be one of {}", Choices(kStyles)));
    car.style = static_cast<CarStyle>(s->value);
    out.car = car;
    return true;
}

// Reads step `i` and appends it to the level. Only rules that concern this step alone are tested
// here; the names it refers to wait for Check, when the whole chain is known. Messages count steps
// from 1.
bool ReadStep(DataArray& list, const DataValue& raw, std::size_t i, const CityLayout& city, DataReport& report,
              StoryLevel& out) {
    std::optional<DataObject> v = list.Object(i, fmt::format("step {}", i + 1), Missing::KeepDefault);
    if (!v || !v->AllowOnly({"name", "type", "at", "size", "hidden", "person", "script", "scriptTarget", "reveals"}))
        return false;
    StoryStep step;
    std::string type, script;
    if (!v->Text("name", step.name) || !v->Text("type", type) || !v->Text("script", script) ||
        !v->Vector("size", step.size) || !v->Boolean("hidden", step.hidden) || !v->Boolean("person", step.person) ||
        !v->Text("scriptTarget", step.scriptTarget))
        return false;
    if (step.name.empty()) return v->Fail("name", "must be a non-empty text");
    if (!Place(*v, "at", city, step.at)) return false;
    // Written as a negated range so that a side which is not a number fails too, as it would slip
    // through a test for too small or too large.
    for (float side : {step.size.x, step.size.y, step.size.z})
        if (!(side > 0.0f && side <= kMaxVolume))
            return v->Fail("size", fmt::format("must be three sides from above 0 to {} metres", kMaxVolume));
    if (!type.empty()) {
        // An empty type leaves step.type unset, which marks a volume that only carries a script. A
        // type that is given has to be a known one.
        step.type = TriggerTypeNamed(type);
        if (!step.type) return v->Fail("type", fmt::format("names no trigger kind (\"{}\")", TextExcerpt(type)));
    }
    if (!script.empty()) {
        const Named* s = Find(kScripts, script);
        if (!s) return v->Fail("script", fmt::format("must be one of {}", Choices(kScripts)));
        step.script = static_cast<StoryScript>(s->value);
    }
    // Every script but mission_cmplt_panel acts on another step: obj_on without a scriptTarget is
    // turned down, mission_cmplt_panel without one is accepted.
    const bool needsTarget = step.script != StoryScript::None && step.script != StoryScript::mission_cmplt_panel;
    if (needsTarget && step.scriptTarget.empty()) return v->Fail("script", "needs a scriptTarget: the step it acts on");
    // With neither a trigger kind nor a script the volume would have nothing to do.
    if (!step.type && step.script == StoryScript::None)
        return v->Fail("type", "is needed: a step without a script must have a trigger kind");
    // The list is read from the raw value, as Texts works on a DataValue. `raw` must therefore be
    // the same array that `list` wraps, or the index would point at another step.
    if (!Texts(raw.items[i], "reveals", report, fmt::format("step {}: ", i + 1), step.reveals)) return false;
    out.steps.push_back(std::move(step));
    return true;
}

// Which entry of the texts each step reads, walked in chain order as the level plays it.
int TextsNeeded(const StoryLevel& level) {
    // `task` is the index of the text for the current task and moves on as steps finish. `needed`
    // is the highest index read so far plus one, so it can be compared with the list's size. It
    // starts at 1 because entry 0 is always required.
    int task = 1;
    int needed = 1;
    for (const StoryStep& s : level.steps) {
        if (!s.type) continue;
        switch (*s.type) {
            case TriggerType::Level1Civilian:
                needed = std::max(needed, task + 1);
                break;
            case TriggerType::level_2_finsih_point:
            case TriggerType::level_3_final:
            case TriggerType::level_4_done:
            case TriggerType::level_5_done:
            case TriggerType::level_7_done:
                // These move on two entries before reading. From the start, task goes from 1 to 3,
                // so entry 3 is read and four texts are needed. The order of steps matters: a
                // level_3_finish_point takes task to 2 and a level_3_final after it to 4, which
                // makes five.
                task += 2;
                needed = std::max(needed, task + 1);
                break;
            case TriggerType::level_3_finish_point:
                task += 1;
                needed = std::max(needed, task + 1);
                break;
            case TriggerType::level_6_finish:
                task += 3;
                needed = std::max(needed, task + 1);
                break;
            case TriggerType::Level2pickup:
            case TriggerType::level_4_pickup:
            case TriggerType::level_5_pickup:
            case TriggerType::level_6_pickup:
            case TriggerType::level_7_pickup:
            case TriggerType::Level_8_pickup:
            case TriggerType::level_9_pick:
            case TriggerType::level_10_2nd_postion:
                // This group and the next read a fixed entry, 2 and 3, wherever they stand in the
                // chain, so they leave `task` alone.
                needed = std::max(needed, 3);
                break;
            case TriggerType::level_6_attack:
            case TriggerType::level_9_drop:
            case TriggerType::level_10_final_postion:
                needed = std::max(needed, 4);
                break;
            case TriggerType::level_8_final:
            case TriggerType::level_9_finish:
            case TriggerType::non:
                // These leave both counts as they are.
                break;
            default:  // the waves' popup
                // Any kind without a case of its own lands here and is taken to read entry 1. A
                // new kind that reads further needs its own case, or a level with too few texts
                // would pass.
                needed = std::max(needed, 2);
                break;
        }
    }
    return needed;
}

// Tells which kinds make enemiesArea mandatory. A kind that is not listed counts as needing none,
// so one that sends a wave there has to be added. level_10_2nd_postion is left out because Check
// ties it to the second area.
bool UsesFirstArea(TriggerType t) {
    switch (t) {
        case TriggerType::Level2EnemiesArea:
        case TriggerType::level_4:
        case TriggerType::level_5:
        case TriggerType::level_6:
        case TriggerType::level_7_start:
        case TriggerType::Level_8:
        case TriggerType::level_9:
        case TriggerType::level_10:
            return true;
        default:
            return false;
    }
}

// Cross-field rules: what one part of the level names must be there.
bool Check(DataObject& v, const StoryLevel& level) {
    // Names are looked up in the finished list, so a step may point forwards, backwards or at
    // itself.
    const auto named = [&](const std::string& name) {
        return std::any_of(level.steps.begin(), level.steps.end(), [&](const StoryStep& s) { return s.name == name; });
    };
    for (std::size_t i = 0; i < level.steps.size(); ++i) {
        const StoryStep& s = level.steps[i];
        // Looks at earlier steps only, so a pair is found once, at its second member: a name
        // shared by steps 2 and 5 is reported while step 5 is checked. Names must be unique
        // because the links between steps are by name.
        for (std::size_t j = 0; j < i; ++j)
            if (level.steps[j].name == s.name)
                return v.Fail("steps",
                              fmt::format("name \"{}\" is used by steps {} and {}", TextExcerpt(s.name), j + 1, i + 1));
        // Tested whether or not the step has a script, so a stray scriptTarget must name a real
        // step as well.
        if (!s.scriptTarget.empty() && !named(s.scriptTarget))
            return v.Fail("steps", fmt::format("step {}'s scriptTarget \"{}\" names no step", i + 1,
                                               TextExcerpt(s.scriptTarget)));
        for (const std::string& r : s.reveals)
            if (!named(r))
                return v.Fail("steps",
                              fmt::format("step {} reveals \"{}\", which names no step", i + 1, TextExcerpt(r)));
        if (s.type && UsesFirstArea(*s.type) && !level.enemiesArea)
            return v.Fail("enemiesArea", fmt::format("is needed: step {} sends a wave there", i + 1));
        if (s.type == TriggerType::level_10_2nd_postion && !level.secondEnemiesArea)
            return v.Fail("secondEnemiesArea", fmt::format("is needed: step {} sends a wave there", i + 1));
    }
    if (!level.killTargetReveals.empty() && !named(level.killTargetReveals))
        return v.Fail("killTargetReveals", fmt::format("names no step (\"{}\")", TextExcerpt(level.killTargetReveals)));
    // killTarget is 0 when the file leaves it out, so naming the step without giving a count is
    // caught here.
    if (!level.killTargetReveals.empty() && level.killTarget == 0)
        return v.Fail("killTargetReveals", "needs a killTarget above 0");
    // The message gives the count and the last index: with needed at 4 and three texts it asks for
    // 4 entries because entry 3 is read.
    const int needed = TextsNeeded(level);
    if (static_cast<int>(level.texts.size()) < needed)
        return v.Fail("texts", fmt::format("must hold {} entries: the level's steps read entry {} (got {})", needed,
                                           needed - 1, level.texts.size()));
    const auto& clips = ClipLibrary::Names();
    for (const std::string& clip : level.voiceOver)
        if (std::find(clips.begin(), clips.end(), clip) == clips.end())
            return v.Fail("voiceOver", fmt::format("names no sound (\"{}\")", TextExcerpt(clip)));
    return true;
}

// Builds one level from a parsed document, or from none when parsing failed. `number` is the level
// that the file has to be. Success gives a list of exactly one level, on which LoadAll relies when
// it takes the front.
StoryLevelsLoad Read(const std::optional<DataValue>& doc, DataReport& report, int number, const CityLayout& city) {
    // Takes the message at the moment of the call, so a problem has to be reported before failed()
    // is returned.
    const auto failed = [&] { return StoryLevelsLoad{std::nullopt, report.error()}; };
    if (!doc) return failed();
    std::optional<DataObject> v = DataObject::From(*doc, report, "", "a story level", Missing::KeepDefault);
    if (!v || !v->AllowOnly({"levelIndex", "reward", "speechSpeed", "completeScreenTime", "start", "texts", "car",
                             "enemiesArea", "secondEnemiesArea", "killTarget", "killTargetReveals", "cutScene",
                             "voiceOver", "steps"}))
        return failed();
    StoryLevel level;
    level.file = report.source();
    // A second view of the same object that fails on a missing entry. levelIndex, start and steps
    // are read through it and so are mandatory; the fields read through `v` keep their defaults
    // from StoryLevel.
    DataObject required(*doc, report, "", Missing::Fail);
    if (!required.Integer("levelIndex", 1, 10, level.levelIndex)) return failed();
    // Keeps a file that was copied or renamed from posing as another level: level_3.json with a
    // levelIndex of 4 is turned down.
    if (level.levelIndex != number) {
        v->Fail("levelIndex", fmt::format("must be {}, the file's own number", number));
        return failed();
    }
    // The chain stops at the first field that fails, so the order here decides which of several
    // problems is reported.
    if (!v->Integer("reward", 0, kMaxReward, level.reward) || !v->Number("speechSpeed", level.speechSpeed) ||
        !v->Integer("completeScreenTime", 0, kMaxScreenTime, level.completeScreenTime) ||
        !Place(required, "start", city, level.start) || !Texts(*doc, "texts", report, "", level.texts) ||
        !ReadCar(*v, city, level) || !OptionalPlace(*v, *doc, "enemiesArea", city, level.enemiesArea) ||
        !OptionalPlace(*v, *doc, "secondEnemiesArea", city, level.secondEnemiesArea) ||
        !v->Integer("killTarget", 0, kMaxKillTarget, level.killTarget) ||
        !v->Text("killTargetReveals", level.killTargetReveals) ||
        !OptionalPlace(*v, *doc, "cutScene", city, level.cutScene) ||
        !Texts(*doc, "voiceOver", report, "", level.voiceOver))
        return failed();
    // Negated for the same reason as the size test in ReadStep: a value that is not a number fails
    // as well.
    if (!(level.speechSpeed > 0.0f && level.speechSpeed <= 1.0f)) {
        v->Fail("speechSpeed", "must be from above 0 to 1 second a character");
        return failed();
    }
    std::optional<DataArray> steps = required.Array("steps");
    if (!steps) return failed();
    if (steps->empty()) {
        steps->Fail("steps must hold at least one step");
        return failed();
    }
    // Find cannot come back empty here, because the array of that name has just been read.
    for (std::size_t i = 0; i < steps->size(); ++i)
        if (!ReadStep(*steps, *doc->Find("steps"), i, city, report, level)) return failed();
    if (!Check(*v, level)) return failed();
    return {std::vector<StoryLevel>{std::move(level)}, {}};
}

}  // namespace

StoryLevelsLoad StoryLevelFile::Parse(const std::string& text, const std::string& sourceName, int number,
                                      const CityLayout& city) {
    // DataFile::Parse and Read share this report, so a syntax error noted by the first becomes the
    // message that Read returns for the missing document.
    DataReport report(sourceName);
    return Read(DataFile::Parse(text, report), report, number, city);
}

// Counts upwards until a file is missing and stops at the first bad one, whose message is returned
// in place of the levels already read.
StoryLevelsLoad StoryLevelFile::LoadAll(const std::string& dataDirectory, const CityLayout& city) {
    std::vector<StoryLevel> levels;
    for (int n = 1;; ++n) {
        const std::string path = fmt::format("{}/{}/level_{}.json", dataDirectory, kFolder, n);
        std::error_code ec;
        // The first file is not tested, so a missing level_1.json goes on to the loader and is
        // reported there. From the second on, a missing file ends the list.
        if (n > 1 && !std::filesystem::exists(path, ec)) break;
        DataReport report(path);
        StoryLevelsLoad one = Read(DataFile::Load(report), report, n, city);
        if (!one.levels) return one;
        levels.push_back(std::move(one.levels->front()));
    }
    // A gap in the numbers shows up here: with level_1 to level_4 and level_6 present, the loop
    // stops at 5, four levels are counted and the message points at level_5.json.
    if (levels.size() != static_cast<std::size_t>(kStoryLevelCount)) {
        return {std::nullopt, fmt::format("{}/{}/level_{}.json: the story has {} levels, one for each button of the "
                                          "level list, and this folder holds {}",
                                          dataDirectory, kFolder, levels.size() + 1, kStoryLevelCount, levels.size())};
    }
    return {std::move(levels), {}};
}

}  // namespace rp
