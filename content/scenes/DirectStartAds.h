#pragma once

namespace rp {

struct GameContent;

/// A run started straight in a play scene skips the start-up scene that owns the ads manager.
/// This makes one for it, without the hand-over to the next scene, but only for a player who has
/// answered the consent already: the question belongs to the first start, not the middle of a
/// street, and without an answer nothing may be requested.
void StartAdsOnDirectStart(const GameContent& content);

}  // namespace rp
