#pragma once

namespace rp {

class GameManager;

/// The cut-scene speech bubble at the bottom of the screen, hidden until a story level speaks,
/// with its typewriter and OK button, and the voice-over's source; handed to `game`. It stands
/// on a canvas of its own over the HUD, since cut-scenes hide the HUD while it speaks.
void BuildSpeechBubble(GameManager& game);

}  // namespace rp
