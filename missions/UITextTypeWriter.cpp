/*
 * Types a story into a label from a routine. Enabling the object, or setting a story while it is
 * showing, restarts from an empty label with the button hidden; typing_ tells the restart whether
 * an earlier routine must be stopped first.
 */
#include "missions/UITextTypeWriter.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

namespace rp {

void UITextTypeWriter::Awake() { txt = GetComponent<Text>(); }

void UITextTypeWriter::OnEnable() { StartTyping(); }

void UITextTypeWriter::SetStory(std::string text) {
    story = std::move(text);
    if (gameObject().activeInHierarchy() && enabled()) StartTyping();
}

void UITextTypeWriter::StartTyping() {
    if (typing_) StopRoutine(routine_);
    if (Text* label = txt.get()) label->SetText("");
    if (SceneObject* ok = button.get()) ok->SetActive(false);
    typing_ = true;
    routine_ = StartRoutine(Type());
}

Routine UITextTypeWriter::Type() {
    // Works on a copy, since SetStory may replace story while this routine is waiting.
    const std::string text = story;
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        shown.push_back(text[i]);
        // The bytes of one UTF-8 character appear together: half a letter is not a letter.
        if (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) continue;
        if (Text* label = txt.get()) label->SetText(shown);
        // No wait follows the last character, so the button appears with it. An empty story skips
        // the loop and shows the button at once.
        if (i + 1 < text.size()) co_await Seconds(speed);
    }
    typing_ = false;
    if (SceneObject* ok = button.get()) ok->SetActive(true);
}

}  // namespace rp
