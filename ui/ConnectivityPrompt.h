#pragma once

namespace rp {

class Component;

/// The box that asks an offline player to connect, shared by every menu that needs the network.
/// Each "Connect" looks again a second later and, still offline, asks again; back online it only
/// goes away, and the player repeats what he was doing. The retry runs on the asking component's
/// timers, so a menu that goes away takes its retry with it.
class ConnectivityPrompt {
public:
    static constexpr float kRetrySeconds = 1.0f;
    static constexpr const char* kTitle = "Alert!";
    static constexpr const char* kButton = "Connect";
    static constexpr const char* kOfflineBody =
        "<color=red>Internet connection</color> is required to play the game. Turn On <color=green>WIFI or Mobile "
        "data</color> and press Connect to resume the game";
    static constexpr const char* kStillOfflineBody =
        "Sorry Could not connect to internet. Check your internet connection and try again";

    /// Whether the device is online now; when not, the box comes up and `owner` runs its retries.
    static bool CheckAndPrompt(Component& owner);

private:
    static void Prompt(Component& owner, const char* body);
    static void Retry(Component& owner);
};

}  // namespace rp
