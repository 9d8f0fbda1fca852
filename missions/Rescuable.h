#pragma once

namespace rp {

/// A person a mission sends the player to reach (a hostage): the hostage trigger on that person
/// tells it the player has arrived. A component inherits it beside Component.
class Rescuable {
public:
    virtual void OnPlayerReached() = 0;

protected:
    ~Rescuable() = default;
};

}  // namespace rp
