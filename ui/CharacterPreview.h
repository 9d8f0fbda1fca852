#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class CharacterData;
class CharacterSelection;
class Text;

/// The character screen's stand: the figure of the character the screen shows turns on it,
/// filmed by a camera of its own for the screen. The stand is up only while the screen is.
class CharacterPreview : public Component {
public:
    /// Degrees a second the stand turns.
    float turnSpeed = 40.0f;
    Ref<CharacterSelection> selection;
    /// The stand with its figures, camera and light, kept away from every other scene's view.
    Ref<SceneObject> stage;
    /// What turns.
    Ref<SceneObject> stand;
    /// One figure per character, by id.
    std::vector<Ref<SceneObject>> figures;
    /// The name of the character shown.
    Ref<Text> nameText;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show(const CharacterData* data);
    const CharacterData* shown_ = nullptr;
};

}  // namespace rp
