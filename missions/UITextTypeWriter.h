#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace rp {

class Text;

/// Types the speech bubble's text one character at a time, then shows its OK button. It types
/// the whole of `story` each time the bubble is shown, and again when a new text arrives while
/// it is up, so a speech never shows the one before it or loses its last character.
class UITextTypeWriter : public Component {
public:
    UITextTypeWriter() { receivesFrameCalls_ = false; }

    /// The label on this object, taken when created.
    Ref<Text> txt;
    std::string story;
    /// Seconds per character, in game time.
    float speed = 0.04f;
    /// The OK button's object: hidden while typing, shown once the text is whole.
    Ref<SceneObject> button;

    /// Replaces the text; a bubble already showing starts typing it at once.
    void SetStory(std::string text);
    bool typing() const { return typing_; }

    void Awake() override;
    void OnEnable() override;
    /// A hidden bubble stops typing; it types afresh when shown again.
    void OnDisable() override { typing_ = false; }

private:
    void StartTyping();
    Routine Type();

    RoutineHandle routine_{};
    bool typing_ = false;
};

}  // namespace rp
