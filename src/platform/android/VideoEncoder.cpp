/*
 * Encodes raw frames with FFmpeg and muxes the packets into an MP4. start() builds the whole
 * pipeline in a local State and stores it in state_ only when everything has opened, so a non-null
 * state_ means ready for frames. addFrame() copies the planes into one reused AVFrame, sends it to
 * the codec and lets drain() move finished packets to the muxer. finish() flushes the codec
 * through the same drain(), writes the trailer and drops the State; release() drops it without
 * these steps. The error text lives outside State, so it can still be read afterwards.
 */
#include "platform/android/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
}

#include <cstring>
#include <mutex>

namespace zup {

namespace {

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// Owns the FFmpeg objects. Members start null and the free functions accept that, so the
// destructor also cleans up a start() that stopped halfway.
struct VideoEncoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int width = 0;
    int height = 0;
    int fps = 0;
    // Starts at -1 so that stream frame 0 counts as rising.
    std::int64_t lastPts = -1;
    bool headerWritten = false;

    ~State() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format) {
            // avformat_free_context does not close the output file, so it is closed first, while
            // format is still there to reach it.
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

VideoEncoder::VideoEncoder() = default;
// Defined here, where State is complete, because the unique_ptr needs its destructor.
VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::started() const { return state_ != nullptr; }

bool VideoEncoder::fail(const std::string& message) {
    error_ = message;
    return false;
}

bool VideoEncoder::start(const std::filesystem::path& path, int width, int height, int fps, std::int64_t bitRate) {
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_ERROR); });  // the codec's banner is noise in our log
    // Runs before the checks, so even a refused start() ends the recording in progress.
    release();
    error_.clear();
    frames_ = 0;
    // Chroma planes are half as wide and half as high as luma, so both sizes must divide by two;
    // the width must also divide by four.
    if (width <= 0 || height <= 0 || width % 4 != 0 || height % 2 != 0)
        return fail("unsupported video size: " + std::to_string(width) + "x" + std::to_string(height));
    if (fps <= 0 || bitRate <= 0) return fail("invalid frame rate or bit rate");

    auto s = std::make_unique<State>();
    s->width = width;
    s->height = height;
    s->fps = fps;
    std::string file = path.string();
    int rc = avformat_alloc_output_context2(&s->format, nullptr, "mp4", file.c_str());
    if (rc < 0 || !s->format) return fail("muxer mp4: " + avError(rc));

    const AVCodec* encoder = avcodec_find_encoder_by_name("libx264");
    if (!encoder) encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) return fail("no video encoder available");
    s->codec = avcodec_alloc_context3(encoder);
    s->codec->width = width;
    s->codec->height = height;
    s->codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, so the codec's timestamps are the frame numbers that streamFrame()
    // gives.
    s->codec->time_base = AVRational{1, fps};
    s->codec->framerate = AVRational{fps, 1};
    s->codec->bit_rate = bitRate;
    // Puts at most two seconds between key frames: 60 frames at 30 fps.
    s->codec->gop_size = fps * 2;
    // The recorder's own thread takes the encoding off the frame; two codec threads keep up with
    // a large take without taking cores from a software rasteriser drawing the next frames.
    s->codec->thread_count = 2;
    // MP4 keeps the codec's parameter sets in the file header rather than in the packets. The flag
    // and the preset must be set before avcodec_open2, which reads them.
    if (s->format->oformat->flags & AVFMT_GLOBALHEADER) s->codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (std::strcmp(encoder->name, "libx264") == 0) av_opt_set(s->codec->priv_data, "preset", "ultrafast", 0);
    rc = avcodec_open2(s->codec, encoder, nullptr);
    if (rc < 0) return fail("cannot open encoder: " + avError(rc));

    s->stream = avformat_new_stream(s->format, nullptr);
    if (!s->stream) return fail("cannot create video stream");
    s->stream->time_base = s->codec->time_base;
    s->stream->avg_frame_rate = s->codec->framerate;
    // Copied after the codec is open, because opening it fills in the extra data that the header
    // needs.
    avcodec_parameters_from_context(s->stream->codecpar, s->codec);

    rc = avio_open(&s->format->pb, file.c_str(), AVIO_FLAG_WRITE);
    if (rc < 0) return fail("cannot open " + file + ": " + avError(rc));
    rc = avformat_write_header(s->format, nullptr);
    if (rc < 0) return fail("cannot write header: " + avError(rc));
    s->headerWritten = true;

    s->frame = av_frame_alloc();
    s->packet = av_packet_alloc();
    // av_frame_get_buffer sizes the planes from the format, width and height, so these come first.
    s->frame->format = AV_PIX_FMT_YUV420P;
    s->frame->width = width;
    s->frame->height = height;
    rc = av_frame_get_buffer(s->frame, 0);
    if (rc < 0) return fail("cannot allocate frame: " + avError(rc));
    state_ = std::move(s);
    return true;
}

bool VideoEncoder::drain(bool flushing) {
    State& s = *state_;
    for (;;) {
        int rc = avcodec_receive_packet(s.codec, s.packet);
        // EAGAIN means the codec wants more input, which is the normal end after a frame; many
        // frames may go in before the first packet comes out. When flushing, the end is
        // AVERROR_EOF.
        if (rc == AVERROR(EAGAIN) || (flushing && rc == AVERROR_EOF)) return true;
        if (rc < 0) return fail("encode: " + avError(rc));
        // Writing the header may change the stream's time base, so codec ticks are converted. At
        // 30 fps, with a stream base of 1/15360, tick 1 becomes 512.
        av_packet_rescale_ts(s.packet, s.codec->time_base, s.stream->time_base);
        s.packet->stream_index = s.stream->index;
        // The muxer takes over the packet's reference and leaves it blank, so the same packet
        // serves the next round.
        rc = av_interleaved_write_frame(s.format, s.packet);
        if (rc < 0) return fail("cannot write frame: " + avError(rc));
    }
}

bool VideoEncoder::addFrame(const std::uint8_t* data, std::size_t size, std::int64_t ptsMicros) {
    if (!state_) return fail("encoder not started");
    State& s = *state_;
    const std::size_t expected = frameBytes(s.width, s.height);
    if (!data || size != expected)
        return fail("frame size " + std::to_string(size) + " is not " + std::to_string(expected));
    // Presentation times are in microseconds; the stream counts frames.
    std::int64_t pts = streamFrame(ptsMicros, s.fps);
    // At 30 fps, 33333 µs gives (999990 + 500000) / 1000000 = frame 1, while 16000 µs gives frame
    // 0 and is refused if frame 0 was taken. Negative times need their own test: -10000 µs also
    // rounds to frame 0.
    if (ptsMicros < 0 || pts <= s.lastPts) return fail("presentation time not rising: " + std::to_string(ptsMicros));

    // The codec may still hold a reference to the previous picture's buffer; this gives the frame
    // a fresh one in that case, so the copy does not overwrite it.
    int rc = av_frame_make_writable(s.frame);
    if (rc < 0) return fail("frame: " + avError(rc));
    const std::size_t lumaSize = static_cast<std::size_t>(s.width) * s.height;
    // For 640x480 the luma takes 307200 bytes, U starts there and V at 384000. Rows are copied one
    // by one because linesize may be larger than the plane's width.
    const std::uint8_t* planes[3] = {data, data + lumaSize, data + lumaSize + lumaSize / 4};
    const int widths[3] = {s.width, s.width / 2, s.width / 2};
    const int heights[3] = {s.height, s.height / 2, s.height / 2};
    for (int p = 0; p < 3; ++p)
        for (int row = 0; row < heights[p]; ++row)
            std::memcpy(s.frame->data[p] + static_cast<std::ptrdiff_t>(row) * s.frame->linesize[p],
                        planes[p] + static_cast<std::ptrdiff_t>(row) * widths[p], static_cast<std::size_t>(widths[p]));
    s.frame->pts = pts;
    rc = avcodec_send_frame(s.codec, s.frame);
    if (rc < 0) return fail("encode: " + avError(rc));
    if (!drain(false)) return false;
    s.lastPts = pts;
    ++frames_;
    return true;
}

bool VideoEncoder::finish() {
    if (!state_) return fail("encoder not started");
    State& s = *state_;
    // A null frame tells the codec that no more input follows, which makes it give out the
    // pictures it still holds.
    int rc = avcodec_send_frame(s.codec, nullptr);
    bool ok = rc >= 0 ? drain(true) : fail("flush: " + avError(rc));
    if (ok) {
        rc = av_write_trailer(s.format);
        if (rc < 0) ok = fail("cannot write trailer: " + avError(rc));
    }
    if (ok && s.format->pb) {
        // Closing flushes buffered output, so a write error can first show up here. The call also
        // nulls pb, which keeps ~State from closing it again.
        rc = avio_closep(&s.format->pb);
        if (rc < 0) ok = fail("cannot close file: " + avError(rc));
    }
    state_.reset();
    return ok;
}

void VideoEncoder::release() { state_.reset(); }

}  // namespace zup
