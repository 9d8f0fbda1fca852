/*
 * Turns the running game into trace events. Cash events are written as they arrive, while the
 * state is gathered at the end of a frame by looking up the player, the UI and the scene objects
 * afresh. No scene object is held between frames, so a scene change leaves nothing stale here.
 * Whatever cannot be found stays null, or zero for the draw calls.
 */
#include "app/TraceSampler.h"

#include <optional>
#include <string>
#include <vector>

#include "ai/HumanAI.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/PreferenceKeys.h"
#include "missions/ObjectivesTracking.h"
#include "packages/vehicles/BikeControl.h"
#include "packages/vehicles/DriveVehicle.h"
#include "packages/vehicles/VehicleControl.h"
#include "platform/app/Engine.h"
#include "platform/app/Trace.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Objects.h"
#include "player/EquipingSystem.h"
#include "player/Health.h"
#include "player/ThirdPersonController.h"
#include "ui/HudTrace.h"
#include "ui/UIManager.h"
#include "weapons/GunInfo.h"
#include "weapons/GunName.h"
#include "weapons/Weapon.h"

namespace rp {

namespace {

// The catalogue name of the gun in the player's hand, or "fists" while none is.
std::string_view HeldWeapon(const SceneObject& player) {
    // currentSection counts from 1: with three slots, 1 to 3 read guns[0] to guns[2], while 0 or 4
    // gives "fists". An empty slot or a gun without gunInfo gives "fists" too.
    const EquipingSystem* guns = player.GetComponent<EquipingSystem>();
    if (!guns || guns->currentSection < 1 || guns->currentSection > guns->slotCount()) return "fists";
    const Weapon* gun = guns->guns[static_cast<std::size_t>(guns->currentSection - 1)].get();
    return gun && gun->gunInfo ? ToString(gun->gunInfo->data.gunName) : "fists";
}

}  // namespace

TraceSampler::TraceSampler(Engine& engine)
    : engine_(engine), render_(engine.GetService<RenderService>()), lastFrameEnd_(std::chrono::steady_clock::now()) {
    // The destructor removes this same object and method pair, so the event manager is not left
    // calling a destroyed sampler.
    EventManager::AddOnAddCashEventListener({this, &TraceSampler::OnAddCash});
}

TraceSampler::~TraceSampler() { EventManager::RemoveOnAddCashEventListener({this, &TraceSampler::OnAddCash}); }

void TraceSampler::OnAddCash(std::int32_t cashAmount) { Trace::Event("cash_added", {{"amount", cashAmount}}); }

void TraceSampler::EndOfFrame() {
    auto now = std::chrono::steady_clock::now();
    double milliseconds = std::chrono::duration<double, std::milli>(now - lastFrameEnd_).count();
    // Updated on every frame, not just the sampled ones, so "ms" covers one frame rather than the
    // ten between two state lines.
    lastFrameEnd_ = now;
    // Frame 20 writes a state line, frames 21 to 29 do not, and frame 30 does again.
    if (engine_.clock().frameCount % kFramesPerState == 0) WriteState(milliseconds);
}

void TraceSampler::WriteState(double frameMilliseconds) {
    SceneLoader& loader = engine_.scenes();
    std::vector<std::string> scenes;
    for (int i = 0; i < loader.sceneCount(); ++i) scenes.push_back(loader.GetSceneAt(i).name());

    // These are declared null up front and passed to the event in every case, so a state line has
    // the same fields with or without a player.
    TraceField position("position", nullptr), heading("heading", nullptr), speed("speed", nullptr),
        grounded("grounded", nullptr), health("health", nullptr), weapon("weapon", nullptr),
        vehicle("vehicle", nullptr);
    std::string phase;
    if (SceneObject* player = GameController::GetPlayer()) {
        position = {"position", player->transform().position()};
        heading = {"heading", player->transform().eulerAngles().y};
        if (auto* controller = player->GetComponent<ThirdPersonController>()) {
            speed = {"speed", controller->speed()};
            grounded = {"grounded", controller->Grounded};
        }
        if (auto* hitPoints = player->GetComponent<Health>()) health = {"health", hitPoints->stats.health};
        weapon = {"weapon", HeldWeapon(*player)};
        if (auto* drive = player->GetComponent<DriveVehicle>()) {
            if (drive->gettingOnCar) phase = std::string("car:") + ToString(drive->playerCarStatus);
            // Tested after the car, so the bike's text replaces the car's if both flags are set.
            if (drive->gettingOnBike) phase = std::string("bike:") + ToString(drive->playerBikeStatus);
            // The field only points at the text, which must outlive the line's writing.
            if (!phase.empty()) vehicle = {"vehicle", phase};
        }
    }
    const auto vehicles = FindObjectsOfType<VehicleControl>().size() + FindObjectsOfType<BikeControl>().size();
    // Declared outside the block because hud only points at this text, as vehicle does at phase.
    std::string layout;
    TraceField hud("hud", nullptr);
    if (const UIManager* ui = UIManager::Instance.get()) {
        layout = std::string(HudTrace::Name(ui->UIstate)) + ":" + std::string(HudTrace::Name(ui->UISubstate));
        hud = {"hud", layout};
    }
    TraceField tracker("tracker", nullptr);
    for (const ObjectivesTracking* t : FindObjectsOfType<ObjectivesTracking>()) {
        // The test is whether a distance is present, so 0 metres is still reported. The first
        // tracker that shows one ends the search.
        if (std::optional<int> metres = t->shownDistance()) {
            tracker = {"tracker", static_cast<std::int64_t>(*metres)};
            break;
        }
    }
    // Cash comes from the stored preference and reads 0 when the key has never been written.
    Trace::Event("state", {{"time_scale", engine_.clock().timeScale},
                           {"scenes", scenes},
                           position,
                           heading,
                           speed,
                           grounded,
                           health,
                           {"cash", PlayerPrefs::GetInt(PrefKey::Cash, 0)},
                           weapon,
                           vehicle,
                           hud,
                           {"humans", static_cast<std::int64_t>(FindObjectsOfType<HumanAI>().size())},
                           {"vehicles", static_cast<std::int64_t>(vehicles)},
                           {"draw_calls", render_ ? render_->stats().drawCalls : 0},
                           {"ms", frameMilliseconds},
                           tracker});
}

}  // namespace rp
