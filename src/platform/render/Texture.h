#pragma once
// Textures the game creates: 2D textures from CPU pixels and render textures
// that live on the device. Pixel rows run bottom to top, as GL stores them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/GpuResourceKey.h"

namespace zup {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp, Mirror };
enum class TextureDimension { Tex2D, Cube };

class Texture {
public:
    virtual ~Texture() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    /// Sampling state applies at the next draw without re-uploading.
    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode f) { filter_ = f; }
    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode w) { wrap_ = w; }
    int anisoLevel() const { return aniso_; }
    void setAnisoLevel(int level) { aniso_ = level < 0 ? 0 : level; }
    virtual TextureDimension dimension() const { return TextureDimension::Tex2D; }

    const GpuResourceKey& gpuKey() const { return key_; }
    uint64_t instanceId() const { return key_.id(); }

protected:
    Texture() = default;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Repeat;
    int aniso_ = 1;
    GpuResourceKey key_;
};

/// An RGBA8 texture filled from the CPU. Changes reach the device on apply().
class Texture2D : public Texture {
public:
    /// Sizes below 1 become 1; pixels start clear (all zero).
    Texture2D(int width, int height, bool mipmaps = true);

    /// One plain white 4x4 texture shared by the whole game, for property blocks that
    /// must show a colour without its material's picture (the device keeps its own).
    static const std::shared_ptr<Texture2D>& whiteTexture();

    /// @name Pixels (bottom row first; reads of a non-readable texture return clear)
    ///@{
    /// Pixel at x, y clamped into the texture.
    Color getPixel(int x, int y) const;
    /// Bilinear sample at normalised u, v (clamped).
    Color getPixelBilinear(float u, float v) const;
    /// Out-of-range coordinates are ignored.
    void setPixel(int x, int y, const Color& c);
    std::vector<Color32> getPixels32() const;
    std::vector<Color> getPixels() const;
    /// False (unchanged) when the count is not width x height.
    bool setPixels32(const std::vector<Color32>& pixels);
    bool setPixels(const std::vector<Color>& pixels);
    /// Raw RGBA bytes, bottom row first; false when the size does not match.
    bool loadRawTextureData(const std::vector<uint8_t>& rgba);
    ///@}

    /// Sends the pixels to the device on its next use (mipmaps, when the texture has
    /// them, are always rebuilt there); with makeNoLongerReadable
    /// the CPU reads stop working (the device keeps its copy).
    void apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    /// New size; the content becomes undefined (cleared). False when not readable.
    bool reinitialize(int width, int height);
    bool isReadable() const { return readable_; }
    bool hasMipmaps() const { return mipmaps_; }

    /// For the device: the pixels as last applied.
    const std::vector<Color32>& appliedPixels() const { return applied_; }

private:
    bool readable_ = true;
    bool mipmaps_;
    std::vector<Color32> pixels_;
    std::vector<Color32> applied_;
};

enum class RenderTextureFormat {
    RGBA8,     ///< 8-bit unsigned normalised colour
    RGBAHalf,  ///< 16-bit float colour, blendable
    RGBAFloat, ///< 32-bit float colour
    RHalf,     ///< single-channel 16-bit float
    RFloat,    ///< single-channel 32-bit float
    Depth      ///< depth only (sampled as a depth texture)
};

struct RenderTextureDescriptor {
    int width = 256;
    int height = 256;
    RenderTextureFormat format = RenderTextureFormat::RGBA8;
    int depthBits = 24;      ///< 0, 16 or 24 (24 includes 8 stencil bits)
    int msaaSamples = 1;     ///< 1, 2, 4 or 8
    bool useMipMap = false;
    bool autoGenerateMips = true;
};

/// A colour (and optional depth) target on the device. Its content is only
/// reachable through the device's read-back.
class RenderTexture : public Texture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& desc);
    RenderTexture(int width, int height, int depthBits = 24,
                  RenderTextureFormat format = RenderTextureFormat::RGBA8);

    const RenderTextureDescriptor& descriptor() const { return desc_; }
    RenderTextureFormat format() const { return desc_.format; }
    int depthBits() const { return desc_.depthBits; }
    int msaaSamples() const { return desc_.msaaSamples; }
    bool useMipMap() const { return desc_.useMipMap; }

    /// Changes the layout; the device re-creates the target (content lost).
    /// False when the descriptor is invalid (size below 1, samples not 1/2/4/8,
    /// depth bits not 0/16/24).
    bool setDescriptor(const RenderTextureDescriptor& desc);
    /// Marks the content stale so the device re-allocates it on next use.
    void release() { key_.bump(); }

    static bool isValid(const RenderTextureDescriptor& desc);

private:
    RenderTextureDescriptor desc_;
};

}  // namespace zup
