#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "content/GameContent.h"
#include "content/scenes/SceneRegistry.h"
#include "core/GameController.h"
#include "platform/app/Debug.h"
#include "platform/app/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderService.h"
#include "platform/scene/SceneObject.h"

namespace {

// Where the player stands, in the log: a long scripted run reads it to tell a player who fell out
// of the city from one still walking its streets.
void LogPlayerPosition(const std::string& when) {
    if (rp::SceneObject* player = rp::GameController::GetPlayer()) {
        const rp::Vector3 p = player->transform().position();
        rp::Debug::Log("{}: the player is at ({:.2f}, {:.2f}, {:.2f})", when, p.x, p.y, p.z);
    }
}

int Run(const rp::LaunchOptions& options) {
    rp::EngineSettings settings;
    settings.headless = options.headless;
    settings.seed = options.seed;
    settings.prefsPath = options.prefsPath;
    settings.log.filePath = options.logPath;
    rp::Engine engine(settings);
    if (!engine.log().fileOpen()) {
        std::fprintf(stderr, "ridgeport: cannot write the log file '%s'\n", options.logPath.c_str());
        return 1;
    }

    rp::GameContentLoad content = rp::LoadGameContent(rp::DefaultDataDirectory(), options.seed);
    if (!content.content) {
        std::fprintf(stderr, "ridgeport: %s\n", content.error.c_str());
        return 2;
    }

    rp::RegisterScenes(engine.scenes(), *content.content);
    std::string start = options.scene.empty() ? engine.scenes().NameOf(0) : options.scene;
    if (!engine.scenes().IsRegistered(start)) {
        std::fprintf(stderr, "ridgeport: there is no scene named '%s'\n", start.c_str());
        return 2;
    }
    std::optional<rp::InputScript> script;
    if (!options.inputScriptPath.empty()) {
        std::string error;
        script = rp::InputScript::Load(options.inputScriptPath, error);
        if (!script) {
            std::fprintf(stderr, "ridgeport: %s\n", error.c_str());
            return 2;
        }
    }

    rp::AddServicesBeforeRenderer(engine);
    // The window and the 3D pass, before the UI that draws over it.
    rp::WindowSettings window;
    window.headless = options.headless;
    std::string windowError;
    rp::RenderService* render = rp::RenderService::Open(engine, window, windowError);
    if (!render) {
        std::fprintf(stderr, "ridgeport: %s\n", windowError.c_str());
        return 1;
    }
    rp::AddServicesAfterRenderer(engine);
    if (script) engine.GetService<rp::InputSystem>()->PlayScript(*script);

    engine.scenes().Load(start);

    // Headless runs are simulations: without --fixed-dt every frame lasts a 60th of a second.
    std::optional<float> fixedDt = options.fixedDeltaTime;
    if (!fixedDt && options.headless) fixedDt = 1.0f / 60.0f;

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frames = 0;
    double elapsed = 0.0;
    bool capturedLastFrame = false;
    while (!engine.quitRequested()) {
        auto now = Clock::now();
        float measured = std::chrono::duration<float>(now - last).count();
        last = now;
        float dt = fixedDt ? *fixedDt : measured;
        // Read back only the frame that will be the last; a run without a set length keeps
        // every frame, since any one may be the last.
        bool lastFrame =
            (options.frames && frames + 1 >= *options.frames) || (options.seconds && elapsed + dt >= *options.seconds);
        capturedLastFrame = !options.screenshotPath.empty() && (lastFrame || (!options.frames && !options.seconds));
        if (capturedLastFrame) render->RequestCapture();
        engine.RunFrame(dt);
        ++frames;
        elapsed += dt;
        // A minute mark of play time lets a long run's log line up with what watched it (memory,
        // a profiler) whatever the machine's pace.
        if (std::floor(elapsed / 60.0) > std::floor((elapsed - dt) / 60.0)) {
            LogPlayerPosition(fmt::format("Minute {} of play", static_cast<long>(elapsed / 60.0)));
        }
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && elapsed >= *options.seconds) break;
        // With vsync the buffer swap already keeps the display's pace.
        if (!fixedDt && !render->window().vsyncActive()) {
            std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
        }
    }
    LogPlayerPosition(fmt::format("The run ends after {} frames", frames));
    if (!options.screenshotPath.empty()) {
        // The run ended early (a script's quit, a closed window): draw where it stopped once more,
        // without moving time, so the picture shows the end of the run.
        if (!capturedLastFrame) {
            render->RequestCapture();
            engine.RunFrame(0.0f);
        }
        std::string error;
        if (!render->lastCapture().WritePng(options.screenshotPath, error)) {
            std::fprintf(stderr, "ridgeport: screenshot failed: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    rp::ParsedCommandLine parsed = rp::ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    return Run(*parsed.options);
}
