#pragma once

namespace rp {

class Scene;
struct GameContent;

/// The first scene of every run: the ads manager asks for consent on the first start, sets up
/// the advertisements and hands the run over to the scene after this one.
void BuildStartUpScene(Scene& scene, const GameContent& content);

}  // namespace rp
