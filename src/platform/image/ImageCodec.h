#pragma once
// PNG and JPEG files to and from Image. Every failure returns none and logs
// a line tagged "[Image]"; nothing is allocated for a picture beyond the
// limits, whatever its header claims.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/Image.h"

namespace zup {

enum class ImageFormat { Png, Jpeg };

/// Decoded pixels as a texture stores them: RGBA8 rows from the bottom one up.
struct PixelRows {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct ImageLimits {
    int maxSide = 16384;
    std::int64_t maxPixels = 64LL * 1024 * 1024;
};

class ImageCodec {
public:
    /// @name Encoding
    ///@{
    /// PNG file bytes (RGBA, 8 bits a channel); none for an invalid image.
    static std::optional<std::string> encodePng(const pixel::Image& image);
    /// JPEG file bytes at quality 1..100 (clamped); alpha is dropped. None for an invalid image.
    static std::optional<std::string> encodeJpeg(const pixel::Image& image, int quality);
    ///@}

    /// @name Decoding
    ///@{
    /// The file's format from its first bytes; none when neither PNG nor JPEG.
    static std::optional<ImageFormat> detectFormat(std::string_view bytes);
    /// Width and height from the header alone, without decoding pixels.
    static std::optional<ImageSize> readSize(std::string_view bytes);
    /// The whole picture as RGBA8; none when corrupt, truncated, of another
    /// format or beyond the limits.
    static std::optional<pixel::Image> decode(std::string_view bytes, const ImageLimits& limits = {});
    /// The picture scaled down (bilinear, aspect kept) so that its larger side
    /// is at most maxSide; smaller pictures come back at their own size. JPEG
    /// files are decoded at a reduced scale first, so large photos stay cheap.
    static std::optional<pixel::Image> decodeToLargestSide(std::string_view bytes, int maxSide,
                                                    const ImageLimits& limits = {});
    /// decode, with the rows turned bottom-up for a texture.
    static std::optional<PixelRows> decodeBottomUp(std::string_view bytes, const ImageLimits& limits = {});
    ///@}
};

}  // namespace zup
