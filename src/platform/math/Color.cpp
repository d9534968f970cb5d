/*
 * Converts float colours to and from bytes, html text and HSV, and blends them. Text parsing goes
 * through Color32: names are unpacked from 32-bit values, hex digits are gathered into bytes, and
 * both end in fromColor32. Writing takes the opposite path, quantising with toColor32 before the
 * hex digits are made, so channels outside 0..1 are lost in html text. The HSV functions work on
 * floats directly and can carry values above 1.
 */
#include "platform/math/Color.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace zup {

Color Color::lerp(const Color& a, const Color& b, float t) {
    return lerpUnclamped(a, b, Mathf::clamp01(t));
}

Color Color::lerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace {

// Clamping before scaling keeps the cast within 0..255. A channel of 0.5 scales to 127.5 and
// rounds to 128.
uint8_t toByte(float channel) {
    return static_cast<uint8_t>(Mathf::roundHalfEven(Mathf::clamp01(channel) * 255.0f));
}

// Returns -1 for a character that is not a hex digit, which fromHtml uses to reject the text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The names the engine's html parser knows, with their html values.
constexpr std::array<std::pair<std::string_view, uint32_t>, 22> kNamedColours{{
    {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},    {"blue", 0x0000FFFF},   {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF},  {"yellow", 0xFFFF00FF}, {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},   {"silver", 0xC0C0C0FF}, {"grey", 0x808080FF},
    {"black", 0x000000FF},     {"orange", 0xFFA500FF},  {"brown", 0xA52A2AFF},  {"maroon", 0x800000FF},
    {"green", 0x008000FF},     {"olive", 0x808000FF},   {"navy", 0x000080FF},   {"teal", 0x008080FF},
    {"aqua", 0x00FFFFFF},      {"magenta", 0xFF00FFFF},
}};

// Red is in the top byte and alpha in the lowest: 0xFFA500FF unpacks to 255, 165, 0, 255.
Color fromRgba32(uint32_t v) {
    return Color::fromColor32(Color32{static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                                      static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
}

std::string hexBytes(std::initializer_list<uint8_t> bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace

Color32 Color::toColor32() const {
    return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

Color Color::fromColor32(const Color32& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

std::optional<Color> Color::fromHtml(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string lower(text);
        // The lambda takes unsigned char because tolower is undefined for negative values, which a
        // plain char above 0x7F can have.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const auto& [name, value] : kNamedColours)
            if (name == lower) return fromRgba32(value);
        return std::nullopt;
    }
    const std::string_view hex = text.substr(1);
    int digits[8];
    // Decoding stops at eight digits to stay inside the array; longer text is then refused by the
    // switch. Only the digits decoded here are set, so each case must read no more than hex.size()
    // of them.
    for (size_t i = 0; i < hex.size() && i < 8; ++i)
        if ((digits[i] = hexDigit(hex[i])) < 0) return std::nullopt;
    switch (hex.size()) {
    case 3:
    case 4: {
        // Short form: each digit stands for itself twice (#F80 == #FF8800).
        uint8_t ch[4] = {0, 0, 0, 255};
        // Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88. With three digits
        // alpha keeps its 255.
        for (size_t i = 0; i < hex.size(); ++i) ch[i] = static_cast<uint8_t>(digits[i] * 17);
        return fromColor32({ch[0], ch[1], ch[2], ch[3]});
    }
    case 6:
    case 8: {
        uint8_t ch[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < hex.size() / 2; ++i) ch[i] = static_cast<uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
        return fromColor32({ch[0], ch[1], ch[2], ch[3]});
    }
    default:
        // Other lengths end here, including a lone "#" with no digits.
        return std::nullopt;
    }
}

std::string Color::toHtmlRGB(const Color& c) {
    const Color32 b = c.toColor32();
    return hexBytes({b.r, b.g, b.b});
}

std::string Color::toHtmlRGBA(const Color& c) {
    const Color32 b = c.toColor32();
    return hexBytes({b.r, b.g, b.b, b.a});
}

void Color::rgbToHsv(const Color& c, float& h, float& s, float& v) {
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float delta = mx - mn;
    v = mx;
    // A maximum of 0 would divide by zero, so black gets saturation 0.
    s = mx > 0.0f ? delta / mx : 0.0f;
    // Greys have no hue; 0 is reported and the divisions by delta below are avoided.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    // The wheel has six sectors, with red at 0, green at 2 and blue at 4; the other two channels
    // shift the result by up to one sector either way. For (1, 0, 0.5) the sector is -0.5, so h is
    // about -0.083 and wraps to 0.917.
    if (mx == c.r) sector = (c.g - c.b) / delta;
    else if (mx == c.g) sector = 2.0f + (c.b - c.r) / delta;
    else sector = 4.0f + (c.r - c.g) / delta;
    h = sector / 6.0f;
    if (h < 0.0f) h += 1.0f;
}

Color Color::hsvToRgb(float h, float s, float v, bool hdr) {
    Color out{v, v, v, 1.0f};
    if (s > 0.0f && v != 0.0f) {
        // Only the fraction of h counts, so 1.25 and -0.75 both mean 0.25.
        const float h6 = (h - std::floor(h)) * 6.0f;
        int sector = static_cast<int>(std::floor(h6));
        const float f = h6 - static_cast<float>(sector);
        // For a tiny negative h the fraction can round up to 1 and give sector 6, which must wrap
        // to 0.
        sector %= 6;
        // p is the lowest channel, q falls across the sector and t rises. Hue 0.25 with s and v at
        // 1 is sector 1 with f 0.5, so q is 0.5 and the result is (0.5, 1, 0).
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
        case 0: out = {v, t, p, 1}; break;
        case 1: out = {q, v, p, 1}; break;
        case 2: out = {p, v, t, 1}; break;
        case 3: out = {p, q, v, 1}; break;
        case 4: out = {t, p, v, 1}; break;
        default: out = {v, p, q, 1}; break;
        }
    }
    if (!hdr) {
        out.r = Mathf::clamp01(out.r);
        out.g = Mathf::clamp01(out.g);
        out.b = Mathf::clamp01(out.b);
    }
    return out;
}

Color Color::linear() const {
    return {Mathf::gammaToLinearSpace(r), Mathf::gammaToLinearSpace(g), Mathf::gammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::linearToGammaSpace(r), Mathf::linearToGammaSpace(g), Mathf::linearToGammaSpace(b), a};
}

Color32 Color32::lerp(const Color32& a, const Color32& b, float t) {
    t = Mathf::clamp01(t);
    // The bytes are promoted to int, so y - x may be negative. The cast truncates: halfway from 0
    // to 255 gives 127, where toColor32 would round to 128.
    auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

} // namespace zup
