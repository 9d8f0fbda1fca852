#include "core/GameStatics.h"
#include "core/LoadingManager.h"

namespace rp {

// Kept apart from the loading screen's widgets: every scene change names its target here,
// including code that never shows a loading bar.
std::string& LoadingManager::sceneToLoad() {
    static std::string name;
    static const bool registered = RegisterGameStaticReset([] { name.clear(); });
    (void)registered;
    return name;
}

}  // namespace rp
