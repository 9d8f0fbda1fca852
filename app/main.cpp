#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "content/scenes/SceneRegistry.h"
#include "platform/app/Engine.h"

namespace {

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

    rp::RegisterScenes(engine.scenes());
    std::string start = options.scene.empty() ? engine.scenes().NameOf(0) : options.scene;
    if (!engine.scenes().IsRegistered(start)) {
        std::fprintf(stderr, "ridgeport: there is no scene named '%s'\n", start.c_str());
        return 2;
    }
    engine.scenes().Load(start);

    // Headless runs are simulations: without --fixed-dt every frame lasts a 60th of a second.
    std::optional<float> fixedDt = options.fixedDeltaTime;
    if (!fixedDt && options.headless) fixedDt = 1.0f / 60.0f;

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frames = 0;
    double elapsed = 0.0;
    while (!engine.quitRequested()) {
        auto now = Clock::now();
        float measured = std::chrono::duration<float>(now - last).count();
        last = now;
        float dt = fixedDt ? *fixedDt : measured;
        engine.RunFrame(dt);
        ++frames;
        elapsed += dt;
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && elapsed >= *options.seconds) break;
        if (!fixedDt) std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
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
