#include "missions/StoryFlow.h"

namespace rp {

StaticRef<StoryFlow> StoryFlow::Instance;

}  // namespace rp
