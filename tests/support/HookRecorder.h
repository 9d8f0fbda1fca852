/*
 * Turns lifecycle callbacks into text, so that a test can compare the order of hooks across
 * several components by giving them one journal and different labels.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace rp::test {

/// Writes "<label>.<hook>" into a shared journal for every lifecycle hook it receives.
class HookRecorder : public Component {
public:
    HookRecorder(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Label "a" and hook "Start" append "a.Start"; entries stand in call order.
    void Note(const char* hook) { journal_.push_back(label_ + "." + hook); }
    // Held by reference: the journal must outlive each recorder, as OnDestroy still writes to it.
    std::vector<std::string>& journal_;
    std::string label_;
};

}  // namespace rp::test
