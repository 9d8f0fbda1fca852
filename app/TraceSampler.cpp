#include "app/TraceSampler.h"

#include <string>
#include <vector>

#include "ai/HumanAI.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/PreferenceKeys.h"
#include "packages/vehicles/VehicleControl.h"
#include "platform/app/Engine.h"
#include "platform/app/Trace.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Objects.h"
#include "player/Health.h"
#include "player/ThirdPersonController.h"

namespace rp {

TraceSampler::TraceSampler(Engine& engine)
    : engine_(engine), render_(engine.GetService<RenderService>()), lastFrameEnd_(std::chrono::steady_clock::now()) {
    EventManager::AddOnAddCashEventListener({this, &TraceSampler::OnAddCash});
}

TraceSampler::~TraceSampler() { EventManager::RemoveOnAddCashEventListener({this, &TraceSampler::OnAddCash}); }

void TraceSampler::OnAddCash(std::int32_t cashAmount) { Trace::Event("cash_added", {{"amount", cashAmount}}); }

void TraceSampler::EndOfFrame() {
    auto now = std::chrono::steady_clock::now();
    double milliseconds = std::chrono::duration<double, std::milli>(now - lastFrameEnd_).count();
    lastFrameEnd_ = now;
    if (engine_.clock().frameCount % kFramesPerState == 0) WriteState(milliseconds);
}

void TraceSampler::WriteState(double frameMilliseconds) {
    SceneLoader& loader = engine_.scenes();
    std::vector<std::string> scenes;
    for (int i = 0; i < loader.sceneCount(); ++i) scenes.push_back(loader.GetSceneAt(i).name());

    TraceField position("position", nullptr), heading("heading", nullptr), speed("speed", nullptr),
        grounded("grounded", nullptr), health("health", nullptr);
    if (SceneObject* player = GameController::GetPlayer()) {
        position = {"position", player->transform().position()};
        heading = {"heading", player->transform().eulerAngles().y};
        if (auto* controller = player->GetComponent<ThirdPersonController>()) {
            speed = {"speed", controller->speed()};
            grounded = {"grounded", controller->Grounded};
        }
        if (auto* hitPoints = player->GetComponent<Health>()) health = {"health", hitPoints->stats.health};
    }
    // weapon, vehicle and hud stay null, and vehicles 0, until those parts of the game exist; the
    // README says so, for readers of traces written before them.
    Trace::Event("state", {{"time_scale", engine_.clock().timeScale},
                           {"scenes", scenes},
                           position,
                           heading,
                           speed,
                           grounded,
                           health,
                           {"cash", PlayerPrefs::GetInt(PrefKey::Cash, 0)},
                           {"weapon", nullptr},
                           {"vehicle", nullptr},
                           {"hud", nullptr},
                           {"humans", static_cast<std::int64_t>(FindObjectsOfType<HumanAI>().size())},
                           {"vehicles", static_cast<std::int64_t>(FindObjectsOfType<VehicleControl>().size())},
                           {"draw_calls", render_ ? render_->stats().drawCalls : 0},
                           {"ms", frameMilliseconds}});
}

}  // namespace rp
