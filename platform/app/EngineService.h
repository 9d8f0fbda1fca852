#pragma once

namespace rp {

/// A subsystem the engine drives each frame (physics, navigation, animation, audio, rendering,
/// input). Each hook runs once per frame for every service, in registration order:
/// PollInput, then per fixed step FixedStep (after the components' FixedUpdate), AfterLateUpdate,
/// Render, and EndOfFrame after destruction and scene changes.
class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void PollInput() {}
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
};

}  // namespace rp
