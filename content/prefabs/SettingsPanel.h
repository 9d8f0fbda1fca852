#pragma once

namespace rp {

class AudioSource;
class SceneObject;
class Transform;

/// The settings panel of the main menu, built inactive over the whole of `parent`: sound, look,
/// window and the controls of every device. `music` is the menu music the music switch stops.
SceneObject& BuildSettingsPanel(Transform& parent, AudioSource* music);

}  // namespace rp
