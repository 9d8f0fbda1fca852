#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "app/OutputFile.h"
#include "app/TraceSampler.h"
#include "app/WindowMemory.h"
#include "content/GameContent.h"
#include "content/scenes/SceneRegistry.h"
#include "core/PlayerSettings.h"
#include "core/WindowPreference.h"
#include "platform/app/Debug.h"
#include "platform/app/Engine.h"
#include "platform/app/Trace.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderService.h"

namespace {

// Every file the run will write is checked before it starts: a run of minutes must not end by
// saying its screenshot had nowhere to go, and the log must not make folders of its own.
bool OutputsWritable(const rp::LaunchOptions& options) {
    struct Output {
        const std::string& path;
        const char* what;
    };
    for (const Output& o : {Output{options.logPath, "log file"}, Output{options.tracePath, "trace file"},
                            Output{options.screenshotPath, "screenshot"}}) {
        std::string error;
        if (!o.path.empty() && !rp::CanWriteFile(o.path, o.what, error)) {
            std::fprintf(stderr, "ridgeport: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

int Run(const rp::LaunchOptions& options) {
    if (!OutputsWritable(options)) return 1;
    rp::EngineSettings settings;
    settings.headless = options.headless;
    settings.deterministic = options.headless || options.fixedDeltaTime.has_value();
    settings.seed = options.seed;
    settings.prefsPath = options.prefsPath;
    settings.log.filePath = options.logPath;
    rp::Engine engine(settings);
    if (!engine.log().fileOpen()) {
        std::fprintf(stderr, "ridgeport: cannot write the log file '%s'\n", options.logPath.c_str());
        return 1;
    }

    const rp::DataDirectory data = rp::FindDataDirectory();
    rp::GameContentLoad content = rp::LoadGameContent(data.path, options.seed);
    if (!content.content) {
        std::fprintf(stderr, "ridgeport: %s\n", content.error.c_str());
        return 2;
    }

    if (options.adSupply) content.content->ads.supply = *options.adSupply;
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
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    // A headless surface is the run's own, and a size asked for on the command line wins; any
    // other window comes back as the player left it.
    if (!options.headless && !options.windowSizeGiven) {
        const rp::StoredWindow stored = rp::WindowPreference::Load({window.width, window.height, false});
        window.fullscreen = stored.fullscreen;
        window.width = stored.width;
        window.height = stored.height;
    }
    std::string windowError;
    rp::RenderService* render = rp::RenderService::Open(engine, window, windowError);
    if (!render) {
        std::fprintf(stderr, "ridgeport: %s\n", windowError.c_str());
        return 1;
    }
    rp::AddServicesAfterRenderer(engine);
    engine.AddService<rp::WindowMemory>(render->window());
    rp::PlayerSettings::ApplyVolumes();
    if (script) engine.GetService<rp::InputSystem>()->PlayScript(*script);
    rp::TraceWriter* trace = nullptr;
    if (!options.tracePath.empty()) {
        engine.AddService<rp::TraceSampler>(engine);
        std::string error;
        trace = rp::TraceWriter::Open(engine, options.tracePath, error);
        if (!trace) {
            std::fprintf(stderr, "ridgeport: %s\n", error.c_str());
            return 1;
        }
    }

    rp::Debug::Log("Game data from '{}' ({})", data.path, data.origin);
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
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && elapsed >= *options.seconds) break;
        // With vsync the buffer swap already keeps the display's pace.
        if (!fixedDt && !render->window().vsyncActive()) {
            std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
        }
    }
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
    if (trace && !trace->Close()) {
        std::fprintf(stderr, "ridgeport: the trace file '%s' could not be written in full\n",
                     options.tracePath.c_str());
        return 1;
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
