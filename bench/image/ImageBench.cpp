// Encoding a 1920x1080 picture, as a photo or a screenshot is saved.

#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/image/ImageCodec.h"
#include "platform/image/ImageOps.h"

namespace {

using namespace zup;

// Smooth gradients with some texture, closer to a rendered frame than noise.
const pixel::Image& frame() {
    // Built on the first call and kept, so all the benchmarks here share one picture and later
    // calls only return a reference.
    static const pixel::Image image = [] {
        pixel::Image img = pixel::Image::filled(1920, 1080, 0, 0, 0);
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                std::uint8_t* p = img.at(x, y);
                // Spreads the columns over the full byte: x 0 gives 0, 960 gives 127 and 1919
                // gives 255. The rows do the same in the next channel.
                p[0] = static_cast<std::uint8_t>(x * 255 / 1919);
                p[1] = static_cast<std::uint8_t>(y * 255 / 1079);
                // The product of the waves stays within -1 and 1, so the value lies between 28 and
                // 228 and the cast can't wrap.
                p[2] = static_cast<std::uint8_t>(128 + 100 * std::sin(x * 0.05) * std::cos(y * 0.03));
            }
        }
        return img;
    }();
    return image;
}

void BM_EncodePng1080p(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ImageCodec::encodePng(frame()));
}
BENCHMARK(BM_EncodePng1080p)->Unit(benchmark::kMillisecond);

void BM_EncodeJpeg1080p(benchmark::State& state) {
    // Set by the Arg values at the registration: one run at 70, one at 95.
    const int quality = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ImageCodec::encodeJpeg(frame(), quality));
}
BENCHMARK(BM_EncodeJpeg1080p)->Arg(70)->Arg(95)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg1080pToLargestSide512(benchmark::State& state) {
    // Encoded before the loop, so only decoding is timed. The dereference needs the encoding to
    // have succeeded.
    const std::string jpeg = *ImageCodec::encodeJpeg(frame(), 95);
    for (auto _ : state) benchmark::DoNotOptimize(ImageCodec::decodeToLargestSide(jpeg, 512));
}
BENCHMARK(BM_DecodeJpeg1080pToLargestSide512)->Unit(benchmark::kMillisecond);

}  // namespace
