/*
 * Keeps the CPU side of textures and checks the layout of render targets. A Texture2D holds two
 * pixel buffers: the set calls edit pixels_, and apply() copies it to applied_, which is what
 * appliedPixels() hands out, so edits stay unseen there until apply() runs. Dropping readability
 * empties pixels_, which is why the pixel calls check readable_ first. A RenderTexture stores no
 * pixels, just a descriptor that has passed isValid(). Bumping key_ is how both kinds mark a
 * change.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace zup {

Texture2D::Texture2D(int width, int height, bool mipmaps) : mipmaps_(mipmaps) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32{0, 0, 0, 0});
    applied_ = pixels_;
}

// Built on the first call and kept for the rest of the run. Callers share the one object, so a
// change to it would show wherever it is used.
const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const std::shared_ptr<Texture2D> putih = [] {
        auto t = std::make_shared<Texture2D>(4, 4, false);
        t->setName("PutihBersama");
        // The 16 entries must match the 4x4 size, or setPixels32() would refuse them.
        t->setPixels32(std::vector<Color32>(16, Color32{255, 255, 255, 255}));
        t->apply();
        return t;
    }();
    return putih;
}

// Clamping repeats the edge pixels whatever the wrap mode says; getPixelBilinear() depends on this
// when its neighbours fall outside.
Color Texture2D::getPixel(int x, int y) const {
    if (!readable_) {
        Log::error("[Render] texture '" + name_ + "' is not readable");
        return Color::clear();
    }
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)].toColor();
}

Color Texture2D::getPixelBilinear(float u, float v) const {
    // The half-pixel shift puts texel centres on whole numbers. With width 4, u = 0.5 gives fx =
    // 1.5, an even mix of columns 1 and 2; u = 0 gives -0.5, whose columns -1 and 0 both clamp to
    // 0.
    const float fx = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(width_) - 0.5f;
    const float fy = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(height_) - 0.5f;
    // floor is needed because a plain cast would round -0.5 up to 0 and make tx negative.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const Color bottom = Color::lerp(getPixel(x0, y0), getPixel(x0 + 1, y0), tx);
    const Color top = Color::lerp(getPixel(x0, y0 + 1), getPixel(x0 + 1, y0 + 1), tx);
    return Color::lerp(bottom, top, ty);
}

void Texture2D::setPixel(int x, int y, const Color& c) {
    if (!readable_) {
        Log::error("[Render] texture '" + name_ + "' is not readable");
        return;
    }
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c.toColor32();
}

std::vector<Color32> Texture2D::getPixels32() const {
    if (!readable_) {
        Log::error("[Render] texture '" + name_ + "' is not readable");
        return {};
    }
    return pixels_;
}

// Goes through getPixels32(), so an unreadable texture logs there and yields an empty list.
std::vector<Color> Texture2D::getPixels() const {
    std::vector<Color> out;
    for (const Color32& c : getPixels32()) out.push_back(c.toColor());
    return out;
}

bool Texture2D::setPixels32(const std::vector<Color32>& pixels) {
    if (!readable_ || pixels.size() != pixels_.size()) {
        Log::error("[Render] setPixels on '" + name_ + "': " + std::to_string(pixels.size()) + " pixels for " +
                   std::to_string(width_) + "x" + std::to_string(height_) + (readable_ ? "" : " (not readable)"));
        return false;
    }
    pixels_ = pixels;
    return true;
}

// Converts to 8-bit colour first and leaves the size and readability checks to setPixels32().
bool Texture2D::setPixels(const std::vector<Color>& pixels) {
    std::vector<Color32> p;
    p.reserve(pixels.size());
    for (const Color& c : pixels) p.push_back(c.toColor32());
    return setPixels32(p);
}

bool Texture2D::loadRawTextureData(const std::vector<uint8_t>& rgba) {
    // Four bytes per pixel: a 2x2 texture takes exactly 16 bytes.
    if (rgba.size() != pixels_.size() * 4) {
        Log::error("[Render] raw data for '" + name_ + "' has " + std::to_string(rgba.size()) + " bytes");
        return false;
    }
    std::vector<Color32> p(pixels_.size());
    for (size_t i = 0; i < p.size(); ++i) p[i] = Color32{rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
    return setPixels32(p);
}

void Texture2D::apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    // The copy must come before the clear below, or the applied pixels would be lost along with
    // the editable ones.
    applied_ = pixels_;
    if (makeNoLongerReadable) {
        readable_ = false;
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
    key_.bump();
}

bool Texture2D::reinitialize(int width, int height) {
    if (!readable_) {
        Log::error("[Render] cannot resize '" + name_ + "': not readable");
        return false;
    }
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32{0, 0, 0, 0});
    key_.bump();
    return true;
}

bool RenderTexture::isValid(const RenderTextureDescriptor& d) {
    const bool samplesOk = d.msaaSamples == 1 || d.msaaSamples == 2 || d.msaaSamples == 4 || d.msaaSamples == 8;
    const bool depthOk = d.depthBits == 0 || d.depthBits == 16 || d.depthBits == 24 || d.depthBits == 32;
    return d.width >= 1 && d.height >= 1 && samplesOk && depthOk;
}

// A rejected descriptor is replaced by the default one, 256x256 with 24 depth bits and one sample,
// so a constructed target has a valid layout even after bad input.
RenderTexture::RenderTexture(const RenderTextureDescriptor& desc) {
    if (!setDescriptor(desc)) setDescriptor(RenderTextureDescriptor{});
}

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor{width, height, format, depthBits, 1, false, true}) {}

// All checks run before anything is written, so a failed call leaves the old layout and key
// untouched. A valid descriptor bumps the key even when it equals the current one.
bool RenderTexture::setDescriptor(const RenderTextureDescriptor& desc) {
    if (!isValid(desc)) {
        Log::error("[Render] invalid render texture " + std::to_string(desc.width) + "x" +
                   std::to_string(desc.height) + " samples " + std::to_string(desc.msaaSamples) + " depth " +
                   std::to_string(desc.depthBits));
        return false;
    }
    desc_ = desc;
    width_ = desc.width;
    height_ = desc.height;
    key_.bump();
    return true;
}

}  // namespace zup
