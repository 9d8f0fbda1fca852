#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/StaticRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class AudioClip;
class AudioSource;
class Button;
class RectTransform;
class SceneObject;
class Text;

/// The game's one message box: a title, a body and one or two buttons, each with an optional
/// action. While it is up the game stands still (time scale 0). A press runs the caller's action
/// with the box still up, then closes it and lets the game go on.
class GenericPopup : public Component {
public:
    static StaticRef<GenericPopup> Instance;

    /// Label of a button shown without a text of its own.
    static constexpr const char* kDefaultButtonText = "OK";

    Ref<SceneObject> popup;
    Ref<Text> popupTitle_TMP;
    Ref<Text> bodyText_TMP;
    Ref<Button> btn1;
    Ref<Button> btn2;
    Ref<Button> btn3;
    Ref<AudioSource> audioSource;
    std::shared_ptr<const AudioClip> PopupInSound;
    std::shared_ptr<const AudioClip> PopupOutSound;
    // Layout references of the box's scene data; play does not read them.
    Ref<SceneObject> Popup;
    Ref<RectTransform> rect;
    Ref<RectTransform> rectBottomCenter;
    Ref<SceneObject> ButtonTemplate;

    /// Whether the box is showing.
    bool PopupActivation() const;
    /// False plays the out-sound and hides the box; true shows it.
    void SetPopupActivation(bool value);

    /// An empty text shows "OK" on the button; an empty action only closes the box.
    void ShowOneButtonPopup(const std::string& titleText, const std::string& bodyText, const std::string& buttonText,
                            std::function<void()> OnButtonClickAction);
    void ShowTwoButtonPopup(const std::string& titleText, const std::string& bodyText,
                            const std::string& firstButtonText, const std::string& secondButtonText,
                            std::function<void()> OnFirstButtonClickAction,
                            std::function<void()> OnSecondButtonClickAction);
    /// For a close control of the box: only the out-sound.
    void OnPopoupClose();

    void Awake() override;
    /// Return (the "Submit" button) answers a one-button box: with only one way on there is no
    /// wrong choice to make by key, and a player on the keyboard need not reach for the pointer.
    void Update() override;
    void OnDestroy() override;

private:
    /// Steps shared by both kinds of box before the buttons are set up.
    void Clear();
    void SetUpButton(Button* button, const std::string& text, std::function<void()> action);
    void Show(const std::string& titleText, const std::string& bodyText, int buttons);
    void Answer(std::uint64_t shown, const std::string& label, const std::function<void()>& action);
    void PlaySound(const std::shared_ptr<const AudioClip>& clip) const;

    /// Counts the boxes shown, so a press answers only the box it was set up for.
    std::uint64_t shows_ = 0;
    std::string title_;
    /// The time scale the first box found: a box over the revive screen must not set the world
    /// running while the player lies there.
    float resumeTimeScale_ = 1.0f;
    /// A box is up (or being replaced by the next one) and holds the game paused.
    bool holdsPause_ = false;
};

}  // namespace rp
