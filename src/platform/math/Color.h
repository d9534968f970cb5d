#pragma once
// Colours: Color is float RGBA (0..1, above 1 for HDR), Color32 is 8-bit RGBA.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zup {

struct Color32;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    /// @name Named colours
    ///@{
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    /// The engine's yellow is slightly warm, not pure (1, 1, 0).
    static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    ///@}

    /// @name Arithmetic (component-wise, alpha included)
    ///@{
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    /// Approximate, as vectors: squared distance below 1e-10.
    constexpr bool operator==(const Color& o) const {
        const float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
        return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
    }
    /// Component 0..3 (r, g, b, a); any other index reads a.
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    ///@}

    /// a..b at t clamped to 0..1.
    static Color lerp(const Color& a, const Color& b, float t);
    static Color lerpUnclamped(const Color& a, const Color& b, float t);

    /// @name Conversions
    ///@{
    /// Each channel clamped to 0..1, scaled by 255 and rounded half to even.
    Color32 toColor32() const;
    static Color fromColor32(const Color32& c);
    /// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (case-insensitive) or a named html colour
    /// ("red", "lightblue", "orange"...); nullopt for anything else.
    static std::optional<Color> fromHtml(std::string_view text);
    /// "RRGGBB", upper-case hex without '#'.
    static std::string toHtmlRGB(const Color& c);
    /// "RRGGBBAA", upper-case hex without '#'.
    static std::string toHtmlRGBA(const Color& c);
    /// Hue, saturation and value, each in 0..1.
    static void rgbToHsv(const Color& c, float& h, float& s, float& v);
    /// Opaque colour from hue, saturation and value in 0..1; without hdr the result is clamped to 0..1.
    static Color hsvToRgb(float h, float s, float v, bool hdr = true);
    ///@}

    /// Perceived brightness 0.299 r + 0.587 g + 0.114 b.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    /// sRGB to linear for r, g and b (alpha unchanged).
    Color linear() const;
    /// Linear to sRGB for r, g and b (alpha unchanged).
    Color gamma() const;
};

constexpr Color operator*(float s, const Color& c) { return c * s; }

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    Color toColor() const { return Color::fromColor32(*this); }
    static Color32 fromColor(const Color& c) { return c.toColor32(); }
    constexpr bool operator==(const Color32& o) const = default;
    /// Component-wise lerp, t clamped to 0..1.
    static Color32 lerp(const Color32& a, const Color32& b, float t);
};

} // namespace zup
