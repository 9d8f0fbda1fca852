/*
 * Runs one shared box: the first button serves one-button boxes, the other two serve two-button
 * boxes. Both kinds go through Clear, then the button setup, then Show. That order matters,
 * because Clear drops the old listeners and advances the counter that the new listeners capture. A
 * press arrives in Answer, which runs the caller's action, closes the box and restores the time
 * scale saved when the pause began.
 */
#include "ui/GenericPopup.h"

#include <utility>

#include "core/SingleInstance.h"
#include "core/SoundSetting.h"
#include "platform/app/Trace.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/GameTimeScale.h"

namespace rp {

StaticRef<GenericPopup> GenericPopup::Instance;

namespace {
// The box's sounds stay off until the player has switched the sound effects on.
constexpr int kSoundDefault = 0;

// The label is the Text on the button's first child. Null when there is no child or it has no
// Text; the caller then leaves the label as it is, and the button still answers.
Text* LabelOf(Button& button) {
    Transform* first = button.transform().GetChild(0);
    return first ? first->gameObject().GetComponent<Text>() : nullptr;
}

void ShowButton(Button* button, bool value) {
    if (button) button->gameObject().SetActive(value);
}
}  // namespace

void GenericPopup::Awake() {
    audioSource = GetComponent<AudioSource>();
    ClaimInstance(Instance, *this);
}

void GenericPopup::Update() {
    Button* only = btn1.get();
    // A two-button box hides btn1, so the key does nothing there. The box itself is checked too,
    // since btn1 may be left set up from an earlier show.
    if (!only || !only->isActiveAndEnabled() || !PopupActivation()) return;
    if (TouchControls::GetButtonDown("Submit")) only->Press();
}

void GenericPopup::OnDestroy() { ReleaseInstance(Instance, *this); }

bool GenericPopup::PopupActivation() const {
    SceneObject* box = popup.get();
    return box && box->activeInHierarchy();
}

void GenericPopup::SetPopupActivation(bool value) {
    if (!value) PlaySound(PopupOutSound);
    if (SceneObject* box = popup.get()) box->SetActive(value);
}

void GenericPopup::OnPopoupClose() { PlaySound(PopupOutSound); }

void GenericPopup::ShowOneButtonPopup(const std::string& titleText, const std::string& bodyText,
                                      const std::string& buttonText, std::function<void()> OnButtonClickAction) {
    Clear();
    ShowButton(btn1.get(), true);
    ShowButton(btn2.get(), false);
    ShowButton(btn3.get(), false);
    SetUpButton(btn1.get(), buttonText, std::move(OnButtonClickAction));
    Show(titleText, bodyText, 1);
}

void GenericPopup::ShowTwoButtonPopup(const std::string& titleText, const std::string& bodyText,
                                      const std::string& firstButtonText, const std::string& secondButtonText,
                                      std::function<void()> OnFirstButtonClickAction,
                                      std::function<void()> OnSecondButtonClickAction) {
    Clear();
    ShowButton(btn1.get(), false);
    ShowButton(btn2.get(), true);
    ShowButton(btn3.get(), true);
    SetUpButton(btn2.get(), firstButtonText, std::move(OnFirstButtonClickAction));
    SetUpButton(btn3.get(), secondButtonText, std::move(OnSecondButtonClickAction));
    Show(titleText, bodyText, 2);
}

void GenericPopup::Clear() {
    for (Button* button : {btn1.get(), btn2.get(), btn3.get()}) {
        if (button) button->onClick.RemoveAllListeners();
    }
    // Makes presses meant for the previous box stale: a listener set up at 4 is ignored once the
    // count is 5.
    ++shows_;
    // Hiding first gives every box its out-sound, even when none was up.
    SetPopupActivation(false);
}

void GenericPopup::SetUpButton(Button* button, const std::string& text, std::function<void()> action) {
    if (!button) return;
    std::string label = text.empty() ? kDefaultButtonText : text;
    if (Text* t = LabelOf(*button)) t->SetText(label);
    // The count, label and action are held by value because the press comes long after this call
    // has returned. The count has to be the one Clear has just advanced.
    button->onClick.AddListener(
        [this, shown = shows_, label = std::move(label), action = std::move(action)] { Answer(shown, label, action); });
}

void GenericPopup::Show(const std::string& titleText, const std::string& bodyText, int buttons) {
    if (Text* t = popupTitle_TMP.get()) t->SetText(titleText);
    if (Text* t = bodyText_TMP.get()) t->SetText(bodyText);
    title_ = titleText;
    Trace::Event("popup_shown", {{"title", titleText}, {"body", bodyText}, {"buttons", buttons}});
    // Saved only when no box holds the pause yet. If box A finds 1 and its action opens box B,
    // time is already 0; saving again would store that 0 and the game would stay stopped after B
    // closes. B therefore keeps A's 1.
    if (!holdsPause_) resumeTimeScale_ = Time::timeScale();
    holdsPause_ = true;
    SetGameTimeScale(0.0f, "popup");
    PlaySound(PopupInSound);
    SetPopupActivation(true);
}

void GenericPopup::Answer(std::uint64_t shown, const std::string& label, const std::function<void()>& action) {
    // A press set up for an earlier box must neither run its action nor close the current box.
    if (shown != shows_) return;
    Trace::Event("popup_answered", {{"title", title_}, {"button", label}});
    if (action) action();
    // An action that opened a box of its own (an ad's "no ad available" alert) leaves that box
    // up: closing it here would hide it before the player could read it.
    if (shown != shows_) return;
    // Only the latest box gets this far. Hiding it and dropping the hold lets the next box save
    // the time scale afresh. A box opened over a stopped world saved 0, so closing it leaves that
    // world stopped.
    SetPopupActivation(false);
    holdsPause_ = false;
    // An action that set the time scale itself (Die lets the world go on) has the last word.
    if (Time::timeScale() == 0.0f) SetGameTimeScale(resumeTimeScale_, "popup");
}

void GenericPopup::PlaySound(const std::shared_ptr<const AudioClip>& clip) const {
    // One check covers both the in-sound and the out-sound; a missing clip is simply silent.
    if (!clip || StoredSoundSetting(kSoundDefault) == 0) return;
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(clip);
}

}  // namespace rp
