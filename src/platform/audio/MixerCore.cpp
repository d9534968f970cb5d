/*
 * Renders all running sources into one stereo block. mix() collects them, sorts them by priority
 * and passes each to mixSource(), which asks gains() for the target levels and adds the clip and
 * the one-shots to the output. Sources that are muted or beyond the voice limit only have their
 * time moved on. mix() holds the mutex from the pause check to the end, and the two private
 * methods rely on that.
 */
#include "platform/audio/MixerCore.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zup::detail {
namespace {

// Gain changes are spread over this many output frames (about 5 ms at 48 kHz).
constexpr int rampFrames = 256;

// Straight line from the old gains to the new ones, held at the new ones from length on. From 0 to
// 1 over 256 frames, frame 64 gets 0.25. The test against length also keeps a zero length from
// being divided by.
struct Ramp {
    float left0, right0, left1, right1;
    int length;
    float left(int f) const { return f >= length ? left1 : left0 + (left1 - left0) * float(f) / float(length); }
    float right(int f) const { return f >= length ? right1 : right0 + (right1 - right0) * float(f) / float(length); }
};

// Adds one clip into out from position on; returns false when a clip without
// loop has run out (position is then meaningless).
bool mixClip(const AudioClip& clip, double& position, double step, bool loop, const Ramp& ramp, float scale,
             float* out, int frames) {
    const float* d = clip.data().data();
    const int n = clip.samples();
    if (n < 1) return false;  // an empty clip has nothing to play, looping or not
    const int ch = clip.channels();
    // A mono clip feeds its one channel to both sides; of clips with more than two channels only
    // the first two are heard.
    const int right = ch > 1 ? 1 : 0;
    for (int f = 0; f < frames; ++f) {
        const int i = static_cast<int>(position);
        const float frac = static_cast<float>(position - i);
        // The neighbour used for interpolation: position 10.25 takes three quarters of frame 10
        // and one quarter of frame 11. At the last frame a loop blends into frame 0, so the seam
        // has no step, and other clips repeat the last frame instead of reading past the data.
        const int j = i + 1 < n ? i + 1 : (loop ? 0 : i);
        const float* a = d + size_t(i) * size_t(ch);
        const float* b = d + size_t(j) * size_t(ch);
        const float l = a[0] + (b[0] - a[0]) * frac;
        const float r = a[right] + (b[right] - a[right]) * frac;
        out[2 * f] += l * ramp.left(f) * scale;
        out[2 * f + 1] += r * ramp.right(f) * scale;
        position += step;
        if (position >= n) {
            if (!loop) return false;
            // Keeps the overshoot so that loops stay in time: with 100 frames, 100.5 becomes 0.5.
            // It also copes with a step longer than the whole clip.
            position = std::fmod(position, double(n));
        }
    }
    return true;
}

// Moves a voice on without mixing it (muted or beyond the voice limit).
bool advance(const AudioClip& clip, double& position, double step, bool loop, int frames) {
    position += step * frames;
    const double n = clip.samples();
    if (position < n) return true;
    if (!loop || n < 1) return false;
    position = std::fmod(position, n);
    return true;
}

}  // namespace

// Level per side from volume, distance and direction. At distance 4 with minimum 1, the
// logarithmic mode gives 1 / 4 = 0.25, and the linear mode with maximum 5 gives (5 - 4) / (5 - 1)
// = 0.25. For a centred source with blend 0.5 that makes 0.5 + 0.5 * 0.25 = 0.625 of the volume.
void MixerCore::gains(const SourceState& s, float& left, float& right) const {
    const float blend = s.spatialBlend;
    float attLeft = 1, attRight = 1;
    if (blend > 0) {
        const Vector3 offset = s.position3d - listenerPosition;
        const float distance = offset.magnitude();
        // The floor avoids 0 / 0 when both distances are zero, and lifting the maximum to the
        // minimum keeps the bounds of std::clamp in order. If the two are equal, one of the linear
        // comparisons catches every distance before the division.
        const float minD = std::max(s.minDistance, 1e-4f);
        const float maxD = std::max(s.maxDistance, minD);
        float att = 1;
        if (s.rolloff == AudioRolloff::Linear) {
            att = distance <= minD ? 1.0f : (distance >= maxD ? 0.0f : (maxD - distance) / (maxD - minD));
        } else {
            att = minD / std::clamp(distance, minD, maxD);
        }
        // Linear pan that keeps a centred source at full level on both sides.
        const Vector3 ear = listenerRotation * Vector3::right();
        // x runs from -1 (left) to 1 (right); at 0.5 the left side drops to half and the right
        // stays full. A source at the listener's own position has no direction and counts as
        // centred.
        const float x = distance > 1e-4f ? std::clamp(Vector3::dot(offset / distance, ear), -1.0f, 1.0f) : 0.0f;
        attLeft = att * (1 - std::max(x, 0.0f));
        attRight = att * (1 - std::max(-x, 0.0f));
    }
    left = s.volume * ((1 - blend) + blend * attLeft);
    right = s.volume * ((1 - blend) + blend * attRight);
}

void MixerCore::mixSource(SourceState& s, bool audible, float* out, int frames) {
    float left = 0, right = 0;
    gains(s, left, right);
    // Negative stored gains mean a fresh start without a ramp. A block shorter than the ramp
    // shortens it, so that the next block can begin from the targets stored below.
    Ramp ramp{s.lastGainLeft < 0 ? left : s.lastGainLeft, s.lastGainRight < 0 ? right : s.lastGainRight, left, right,
              std::min(frames, rampFrames)};
    s.lastGainLeft = left;
    s.lastGainRight = right;
    const bool heard = audible && !s.mute;
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 in a 48000 Hz mix moves 0.91875
    // frames each time.
    auto stepFor = [this, &s](const AudioClip& c) { return double(s.pitch) * c.frequency() / sampleRate; };

    if (s.playing && s.clip) {
        const double step = stepFor(*s.clip);
        const bool more = heard ? mixClip(*s.clip, s.position, step, s.loop, ramp, 1.0f, out, frames)
                                : advance(*s.clip, s.position, step, s.loop, frames);
        if (!more) {
            s.playing = false;
            s.position = 0;
        }
    }
    // The predicate does the mixing as well as the removal: each one-shot is rendered or advanced
    // once, and dropped when it has run out. One-shots never loop, but follow the pitch and gains
    // of the source.
    std::erase_if(s.oneShots, [&](OneShot& o) {
        const double step = stepFor(*o.clip);
        return heard ? !mixClip(*o.clip, o.position, step, false, ramp, o.volumeScale, out, frames)
                     : !advance(*o.clip, o.position, step, false, frames);
    });
}

void MixerCore::mix(float* out, int frames) {
    // Cleared before the pause check, so a paused engine delivers silence and not old buffer
    // contents.
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    std::lock_guard<std::mutex> lock(mutex);
    if (paused) return;

    std::vector<SourceState*> active;
    for (const auto& s : sources) {
        const bool running = (s->playing && s->clip) || !s->oneShots.empty();
        // Paused sources take no place under the voice limit and their time stands still. A source
        // counts as one voice however many one-shots it carries.
        if (running && !s->paused) active.push_back(s.get());
    }
    // Beyond the voice limit the least important sources play on unheard.
    std::stable_sort(active.begin(), active.end(),
                     [](const SourceState* a, const SourceState* b) { return a->priority < b->priority; });
    // With a limit of 64, the first 64 in the sorted list are heard. The stable sort keeps equal
    // priorities in the order of sources, so the choice does not flicker between blocks.
    for (size_t i = 0; i < active.size(); ++i) mixSource(*active[i], int(i) < voiceLimit, out, frames);

    const float master = listenerVolume;
    // Volume comes before the clamp: a sum of 1.4 at volume 0.5 leaves as 0.7, undistorted.
    for (size_t i = 0; i < size_t(frames) * 2; ++i) out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
}

}  // namespace zup::detail
