/*
 * Falls back to true both without a current engine and without the service in it.
 */
#include "platform/app/Reachability.h"

#include "platform/app/Engine.h"

namespace rp {

bool Reachability::Internet() {
    Engine* engine = Engine::TryCurrent();
    Reachability* service = engine ? engine->GetService<Reachability>() : nullptr;
    return !service || service->reachable;
}

}  // namespace rp
