#pragma once
// Plays a video file into a render texture: a "file://" URL, looping or
// once, without sound, late frames skipped. prepare() opens the file and
// finds the first frame; the prepared and error events arrive later on the
// main thread (through MainQueue). Headless runs decode too, so the target
// holds real pixels.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace zup {

class RenderTexture;

enum class VideoAudioOutputMode { None, Direct };

class VideoPlayer : public Behaviour {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    std::string url;
    bool playOnAwake = false;
    bool isLooping = false;
    bool skipOnDrop = true;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::None;
    std::shared_ptr<RenderTexture> targetTexture;

    std::function<void(VideoPlayer&)> prepareCompleted;
    std::function<void(VideoPlayer&, const std::string& message)> errorReceived;

    /// Opens the URL; the prepared or error event follows on the main thread.
    void prepare();
    /// Starts (preparing first when needed) or resumes.
    void play();
    /// Stops and rewinds; the target keeps its last picture.
    void stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    int width() const;
    int height() const;
    double frameRate() const;
    /// Frames drawn into the target since play, and how often the video wrapped round.
    long framesShown() const { return shown_; }
    int loops() const { return loops_; }

    /// Advances playback by dt seconds (update() does it with the unscaled frame time).
    void advance(double dt);
    void update() override;
    void onDisable() override { stop(); }

private:
    struct State;
    bool open(std::string& error);
    bool decodeNext();
    void draw();
    void fail(const std::string& message);

    std::unique_ptr<State> state_;
    bool prepared_ = false, playing_ = false, playWhenPrepared_ = false;
    double clock_ = 0;
    long shown_ = 0;
    int loops_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zup
