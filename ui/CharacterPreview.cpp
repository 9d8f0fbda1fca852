#include "ui/CharacterPreview.h"

#include "core/CharacterData.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/ui/Text.h"
#include "ui/CharacterSelection.h"

namespace rp {

void CharacterPreview::OnEnable() {
    if (SceneObject* s = stage.get()) s->SetActive(true);
    shown_ = nullptr;
}

void CharacterPreview::OnDisable() {
    // Its camera costs a pass every frame; behind the other menus nobody sees it.
    if (SceneObject* s = stage.get()) s->SetActive(false);
}

void CharacterPreview::Update() {
    // Followed each frame rather than by event: the screen shows the stored character on
    // opening without raising one.
    CharacterSelection* screen = selection.get();
    const CharacterData* data = screen ? screen->selectedCharacterData : nullptr;
    if (data != shown_) Show(data);
    // Real time: the stand keeps turning behind a popup, which stops the game's clock.
    if (SceneObject* t = stand.get()) t->transform().Rotate({0.0f, turnSpeed * Time::unscaledDeltaTime(), 0.0f});
}

void CharacterPreview::Show(const CharacterData* data) {
    shown_ = data;
    for (std::size_t id = 0; id < figures.size(); ++id) {
        if (SceneObject* f = figures[id].get()) f->SetActive(data && static_cast<int>(id) == data->CharacterID);
    }
    if (Text* name = nameText.get()) name->SetText(data ? data->CharacterName : "");
}

}  // namespace rp
