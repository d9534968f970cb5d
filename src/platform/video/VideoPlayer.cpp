/*
 * Plays a video file into a render texture, decoding with FFmpeg on the calling thread. prepare()
 * opens the file and decodes frame 0, then reports through the main queue; play() before that is
 * remembered and carried out on completion. While playing, advance() moves a clock, decodes up to
 * the frame that is due and draws it. stop() and looping both rewind and decode frame 0 again, so
 * a held State normally has a frame ready to draw.
 */
#include "platform/video/VideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/phone/MainQueue.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup {

// Owns all FFmpeg objects of one opened file. The destructor copes with members still null, so
// open() can drop a half-built State at any step.
struct VideoPlayer::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* sws = nullptr;
    int stream = -1;
    double fps = 30;
    long index = -1;  ///< the decoded frame held in `frame`
    bool flushing = false;
    int swsW = 0, swsH = 0;
    std::vector<std::uint8_t> rgba;
    std::vector<Color32> pixels;
    std::unique_ptr<Texture2D> upload;

    ~State() {
        sws_freeContext(sws);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) avformat_close_input(&format);
    }
    // Flushing after the seek discards frames of the old position and lets a drained decoder take
    // packets again. The index returns to -1, so a decodeNext() must follow to make frame 0
    // current.
    bool rewind() {
        if (av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
        avcodec_flush_buffers(codec);
        flushing = false;
        index = -1;
        return true;
    }
};

namespace {

std::string avError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

}  // namespace

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() { *alive_ = false; }

int VideoPlayer::width() const { return state_ && state_->codec ? state_->codec->width : 0; }
int VideoPlayer::height() const { return state_ && state_->codec ? state_->codec->height : 0; }
double VideoPlayer::frameRate() const { return state_ ? state_->fps : 0; }

// Destroys the State at once, so a caller must not touch references into it afterwards. The
// handler runs later from the main queue, not inside the call that failed.
void VideoPlayer::fail(const std::string& message) {
    prepared_ = playing_ = playWhenPrepared_ = false;
    state_.reset();
    std::weak_ptr<bool> alive = alive_;
    Ref<VideoPlayer> self = this;
    MainQueue::shared().post([alive, self, message] {
        if (alive.expired() || !self.get()) return;
        if (self->errorReceived) self->errorReceived(*self.get(), message);
    });
}

bool VideoPlayer::open(std::string& error) {
    const std::string prefix = "file://";
    const std::string path = url.rfind(prefix, 0) == 0 ? url.substr(prefix.size()) : url;
    if (path.empty()) {
        error = "no url";
        return false;
    }
    auto s = std::make_unique<State>();
    int rc = avformat_open_input(&s->format, path.c_str(), nullptr, nullptr);
    if (rc < 0) {
        error = "cannot open " + path + ": " + avError(rc);
        return false;
    }
    if ((rc = avformat_find_stream_info(s->format, nullptr)) < 0) {
        error = "no stream info: " + avError(rc);
        return false;
    }
    const AVCodec* dec = nullptr;
    s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &dec, 0);
    if (s->stream < 0 || !dec) {
        error = "no video stream in " + path;
        return false;
    }
    AVStream* st = s->format->streams[s->stream];
    s->codec = avcodec_alloc_context3(dec);
    if (!s->codec || avcodec_parameters_to_context(s->codec, st->codecpar) < 0 || (rc = avcodec_open2(s->codec, dec, nullptr)) < 0) {
        error = "cannot open the decoder";
        return false;
    }
    // Falls back from the average rate to the stream's base rate, then to 30, so fps is above zero
    // wherever it is divided by. A rate of 30000/1001 gives about 29.97.
    const AVRational r = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
    s->fps = r.num > 0 && r.den > 0 ? av_q2d(r) : 30.0;
    s->frame = av_frame_alloc();
    s->packet = av_packet_alloc();
    // decodeNext() works on state_, so the State moves there before the first frame is tried. That
    // frame stays held as index 0.
    state_ = std::move(s);
    if (!decodeNext()) {
        error = "no frame in " + path;
        state_.reset();
        return false;
    }
    return true;
}

// Asks the decoder for a frame first and feeds it a packet only when it wants more, since one
// packet need not yield exactly one frame. Returns false at the end and on a decoding error alike.
// Needs a non-null state_.
bool VideoPlayer::decodeNext() {
    State& s = *state_;
    for (;;) {
        int rc = avcodec_receive_frame(s.codec, s.frame);
        if (rc == 0) {
            ++s.index;
            return true;
        }
        if (rc == AVERROR_EOF) return false;
        if (rc != AVERROR(EAGAIN)) return false;
        if (s.flushing) return false;
        rc = av_read_frame(s.format, s.packet);
        if (rc < 0) {
            // The null packet starts draining: frames still buffered in the decoder come out
            // before it reports the end.
            s.flushing = true;
            avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        // Packets of other streams, such as audio, are dropped. Each packet read is unreferenced,
        // or its buffer would leak.
        if (s.packet->stream_index == s.stream) avcodec_send_packet(s.codec, s.packet);
        av_packet_unref(s.packet);
    }
}

void VideoPlayer::prepare() {
    if (prepared_) return;
    std::string error;
    if (!open(error)) {
        fail(error);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    Ref<VideoPlayer> self = this;
    MainQueue::shared().post([alive, self] {
        VideoPlayer* p = alive.expired() ? nullptr : self.get();
        if (!p || !p->state_) return;
        // Set before the handler runs, so the handler can call play() and start at once.
        p->prepared_ = true;
        if (p->prepareCompleted) p->prepareCompleted(*p);
        if (p->playWhenPrepared_) p->play();
    });
}

void VideoPlayer::play() {
    if (!prepared_) {
        playWhenPrepared_ = true;
        // With a State already open, completion is still queued and will see the flag, so the file
        // is not opened twice.
        if (!state_) prepare();
        return;
    }
    playWhenPrepared_ = false;
    if (playing_) return;
    playing_ = true;
    // advance() draws only newly decoded frames, so frame 0, decoded while opening or stopping, is
    // drawn here.
    if (state_ && state_->index == 0 && clock_ == 0) draw();
}

void VideoPlayer::stop() {
    playing_ = playWhenPrepared_ = false;
    clock_ = 0;
    shown_ = 0;
    // At index 0 the first frame is already held. If rewinding fails the State is dropped, and the
    // next play() opens the file again.
    if (state_ && state_->index != 0) {
        if (!state_->rewind() || !decodeNext()) {
            state_.reset();
            prepared_ = false;
        }
    }
}

void VideoPlayer::update() { advance(Time::unscaledDeltaTime()); }

void VideoPlayer::advance(double dt) {
    if (!playing_ || !state_) return;
    clock_ += std::max(0.0, dt);
    State& s = *state_;
    // The small addition keeps rounding from holding a frame back: 0.1 s at 30 fps must give 3,
    // not 2.
    const long due = static_cast<long>(std::floor(clock_ * s.fps + 1e-6));
    bool fresh = false;
    while (s.index < due) {
        if (!decodeNext()) {
            // Frames decoded in this call before the end was met are still drawn below.
            if (!isLooping) {
                playing_ = false;
                break;
            }
            // Wrap round: the clock restarts where the last frame ended.
            const double length = static_cast<double>(s.index + 1) / s.fps;
            // The length is taken first because rewind() resets the index. With 90 frames at 30
            // fps it is 3 s, so a clock of 3.02 restarts at 0.02. One call wraps at most once.
            if (s.index < 0 || !s.rewind() || !decodeNext()) {
                fail("cannot loop " + url);
                return;
            }
            clock_ = std::max(0.0, clock_ - length);
            ++loops_;
            fresh = true;
            break;
        }
        fresh = true;
        // Late frames are decoded but only the newest one is drawn.
        if (!skipOnDrop && s.index < due) draw();
    }
    if (fresh) draw();
}

// Scales the held frame to the target's size, converts it to RGBA, flips it and blits it. Without
// a target or device nothing is drawn, though the clock and decoding carry on.
void VideoPlayer::draw() {
    State& s = *state_;
    RenderTexture* target = targetTexture.get();
    RenderDevice* device = RenderSystem::device();
    if (!target || !device || !s.frame || s.frame->width < 1) return;
    const int w = target->width(), h = target->height();
    // The scaler, buffers and upload texture are reused from frame to frame and rebuilt when the
    // target's size changes, or when no scaler could be made last time.
    if (!s.sws || s.swsW != w || s.swsH != h) {
        sws_freeContext(s.sws);
        s.sws = sws_getContext(s.frame->width, s.frame->height, static_cast<AVPixelFormat>(s.frame->format), w, h, AV_PIX_FMT_RGBA,
                               SWS_BILINEAR, nullptr, nullptr, nullptr);
        s.swsW = w;
        s.swsH = h;
        s.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
        s.pixels.assign(static_cast<size_t>(w) * h, Color32{});
        s.upload = std::make_unique<Texture2D>(w, h, false);
        s.upload->setName("VideoPlayerFrame");
    }
    if (!s.sws) return;
    std::uint8_t* dst[4] = {s.rgba.data(), nullptr, nullptr, nullptr};
    int stride[4] = {w * 4, 0, 0, 0};
    sws_scale(s.sws, s.frame->data, s.frame->linesize, 0, s.frame->height, dst, stride);
    // Our textures keep the bottom row first.
    for (int y = 0; y < h; ++y)
        std::memcpy(&s.pixels[static_cast<size_t>(h - 1 - y) * w], &s.rgba[static_cast<size_t>(y) * w * 4], static_cast<size_t>(w) * 4);
    s.upload->setPixels32(s.pixels);
    s.upload->apply(false);
    if (device->blit(s.upload.get(), target)) ++shown_;
}

}  // namespace zup
