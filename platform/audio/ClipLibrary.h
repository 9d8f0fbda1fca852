#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rp {

class AudioClip;

/// The game's sounds by name. Nothing ships as a sound file: each clip is synthesized the first
/// time it is asked for, or ahead of time on worker threads (MakeAllInBackground, GenerateAll),
/// so that neither start-up nor the first gameplay frame waits for the music.
///
/// A clip is handed out whole, or with its length known ahead and its samples to follow: asking
/// for one that a worker is still making waits for it unless its length is known. Which clips
/// exist, and how long each is, therefore never depends on the workers' pace, and neither does
/// anything the game decides from a clip's length.
class ClipLibrary {
public:
    static constexpr std::string_view kPistolShot = "pistol_shot";
    static constexpr std::string_view kRifleShot = "rifle_shot";
    static constexpr std::string_view kShotgunShot = "shotgun_shot";
    static constexpr std::string_view kHeavyShot = "heavy_shot";
    static constexpr std::string_view kEmptyClick = "empty_click";
    static constexpr std::string_view kPunch1 = "punch_1";
    static constexpr std::string_view kPunch2 = "punch_2";
    static constexpr std::string_view kKick1 = "kick_1";
    static constexpr std::string_view kKick2 = "kick_2";
    static constexpr std::string_view kFootstep1 = "footstep_1";
    static constexpr std::string_view kFootstep2 = "footstep_2";
    static constexpr std::string_view kFootstep3 = "footstep_3";
    static constexpr std::string_view kFootstep4 = "footstep_4";
    static constexpr std::string_view kJump = "jump";
    static constexpr std::string_view kLanding = "landing";
    static constexpr std::string_view kHurt = "hurt";
    static constexpr std::string_view kDeath = "death";
    static constexpr std::string_view kCashPickup = "cash_pickup";
    static constexpr std::string_view kButtonClick = "button_click";
    static constexpr std::string_view kPopupIn = "popup_in";
    static constexpr std::string_view kPopupOut = "popup_out";
    static constexpr std::string_view kPhoneRing = "phone_ring";
    static constexpr std::string_view kMissionComplete = "mission_complete";
    static constexpr std::string_view kCarEngine = "car_engine";
    static constexpr std::string_view kCarImpact = "car_impact";
    static constexpr std::string_view kMusicNormal = "music_normal";
    static constexpr std::string_view kMusicIntense = "music_intense";

    ClipLibrary();
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    /// Every name the library knows, in a fixed order.
    static const std::vector<std::string_view>& Names();

    /// The clip called `name`: made now if nobody has started it, waited for if a worker is
    /// making it, except the music, which comes at once and brings its samples when they are made
    /// (AudioClip::ready); nullptr, with a warning in the log the first time, for a name the
    /// library does not know. Main thread only.
    std::shared_ptr<const AudioClip> Get(std::string_view name);
    /// Starts making every clip not made yet on up to `threads` workers (0: one per core) and
    /// returns at once. Only the first call starts a batch; later calls do nothing.
    void MakeAllInBackground(unsigned threads = 0);
    /// Makes every clip not made yet, on up to `threads` workers (0: one per core), and waits for
    /// them all. Returns the wall-clock seconds it took.
    double GenerateAll(unsigned threads = 0);
    /// Clips handed out or collected so far: a clip still on a worker, or finished there but not
    /// yet asked for, does not count, so the figure never depends on the workers' pace. The music,
    /// whose length is known ahead, counts from the start of a pass.
    std::size_t generatedCount() const { return clips_.size(); }

private:
    struct Batch;

    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::vector<std::string> warnedUnknown_;
    // Last, so its workers stop and join before anything they might still reach goes away.
    std::unique_ptr<Batch> batch_;
};

}  // namespace rp
