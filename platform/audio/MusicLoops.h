#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rp {

class AudioClip;

/// The two background music loops, composed in code: a chord pad, a bass line, an arpeggio, a tune and a
/// drum kit on a fixed tempo. Both are stereo and loop seamlessly.
namespace MusicLoops {

inline constexpr int kSampleRate = 44100;
/// Beats per minute and bars of each loop, for callers that sync to the beat (and for tests).
inline constexpr float kNormalTempo = 96.0f;
inline constexpr float kIntenseTempo = 132.0f;
inline constexpr int kBars = 4;

/// Channels, rate and frames of a loop, known before it is made: a loop can be played, and its
/// voice timed, while a worker still makes the samples.
struct LoopShape {
    int channels = 2;
    int frequency = kSampleRate;
    int frames = 0;
};
LoopShape NormalShape();
LoopShape IntenseShape();
/// A loop's interleaved samples alone, for a clip made ahead of them.
std::vector<float> NormalSamples();
std::vector<float> IntenseSamples();

/// Relaxed roaming music: A minor, kick on one and three, snare on two and four.
std::shared_ptr<const AudioClip> Normal(std::string name);
/// Chase and fight music: D minor, four-on-the-floor kick, sixteenth hats, a driving bass.
std::shared_ptr<const AudioClip> Intense(std::string name);

}  // namespace MusicLoops

}  // namespace rp
