#pragma once

#include <chrono>
#include <cstdint>

#include "platform/app/EngineService.h"

namespace rp {

class Engine;
class RenderService;

/// The state lines of a --trace: every tenth frame, what a scenario test or a bug report needs to
/// see of the game (scenes, the player, the stored cash, the renderer's cost), and the cash
/// events the bus carries. Added after the renderer, so a line counts that frame's draw calls,
/// and before the trace writer, so the writer sends a frame's lines out at that frame's end.
class TraceSampler : public EngineService {
public:
    static constexpr std::int64_t kFramesPerState = 10;

    explicit TraceSampler(Engine& engine);
    ~TraceSampler() override;
    TraceSampler(const TraceSampler&) = delete;
    TraceSampler& operator=(const TraceSampler&) = delete;

    void EndOfFrame() override;

private:
    void OnAddCash(std::int32_t cashAmount);
    void WriteState(double frameMilliseconds);

    Engine& engine_;
    RenderService* render_;
    // Wall time only ever reaches the "ms" field; nothing the game does reads it.
    std::chrono::steady_clock::time_point lastFrameEnd_;
};

}  // namespace rp
