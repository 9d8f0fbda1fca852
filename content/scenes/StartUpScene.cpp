#include "content/scenes/StartUpScene.h"

#include "platform/scene/SceneObject.h"

namespace rp {

// The long-lived services of a run (advertising, consent) will live here; until they exist the
// scene holds only its root.
void BuildStartUpScene(Scene& /*scene*/) { SceneObject::Create("StartUp"); }

}  // namespace rp
