/*
 * Lets keys walk a list of buttons and press the chosen one. OnEnable puts the choice on the first
 * button and notes the frame; Update ignores keys on that frame, then moves or presses, and Show
 * redraws the scales after each change.
 */
#include "ui/MenuKeys.h"

#include "platform/input/TouchControls.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "ui/GenericPopup.h"

namespace rp {

void MenuKeys::OnEnable() {
    chosen = 0;
    openedFrame_ = Time::frameCount();
    Show();
}

void MenuKeys::Update() {
    const int count = static_cast<int>(buttons.size());
    if (count == 0 || Time::frameCount() == openedFrame_) return;
    // A box asked over the menu takes the player's answer; the menu behind it must not.
    if (GenericPopup* popup = GenericPopup::Instance.get(); popup && popup->PopupActivation()) return;
    int step = 0;
    if (TouchControls::GetKeyDown(KeyCode::DownArrow) || TouchControls::GetKeyDown(KeyCode::S)) step = 1;
    // Up is tested last, so it wins when both directions go down on one frame.
    if (TouchControls::GetKeyDown(KeyCode::UpArrow) || TouchControls::GetKeyDown(KeyCode::W)) step = -1;
    if (step != 0) {
        // Adding count before the second remainder keeps the index from going negative: with 3
        // buttons, up from 0 gives -1, then 2; down from 2 gives 3, then 0.
        chosen = ((chosen + step) % count + count) % count;
        Show();
    }
    if (TouchControls::GetKeyDown(KeyCode::Return) || TouchControls::GetKeyDown(KeyCode::Space)) {
        if (Button* b = buttons[static_cast<std::size_t>(chosen)].get()) b->Press();
    }
}

void MenuKeys::Show() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (Button* b = buttons[i].get()) {
            const float s = static_cast<int>(i) == chosen ? kChosenScale : 1.0f;
            b->transform().SetLocalScale({s, s, s});
        }
    }
}

}  // namespace rp
