#pragma once
// Shaders are looked up by name from a small library. Each names one of the
// device's programs plus its fixed state; effect shaders the renderer cannot
// draw faithfully exist as stand-ins whose supported() is false, so callers can
// fall back as they would on a device without them.

#include <string>
#include <vector>

#include "platform/render/PropertySheet.h"

namespace zup {

/// The device's GPU programs.
enum class ShaderProgram {
    Lit,           ///< lights, ambient, fog, base map, emission
    Unlit,         ///< base colour x base map (x vertex colour)
    Particles,     ///< unlit with vertex colour, for billboards, lines and trails
    Skybox,        ///< panoramic sky texture with rotation
    Blit,          ///< full-screen copy of _MainTex, tinted by _Color
    BlitAverage,   ///< full-screen blend of _MainTex into the target with weight _Weight
    YuvPack,       ///< packs _MainTex into planar YUV 4:2:0 rows (Y, then U, then V)
    WetFloor,      ///< wet asphalt mirroring _Pantul in screen space (_Pusat, _KuatButir)
    Gloss,         ///< lit highlights only, added on top (_Gloss, _Kuat, _F0, _Kilau, _Tajam, _BatasRefl)
    Ghost,         ///< see-through: _GhostColor facing the eye, _RimColor at the silhouette
    Outline,       ///< a silhouette moved _Lebar pixels along _Arah (x, y) on screen, in _Warna
    Bokeh,         ///< the photo's depth of field in five passes: 0 circle of confusion from depth
                   ///< (_Lensa, _Kuat, _SubjekTex), 1 prefilter (_CocTex), 2 blur of the prefilter's
                   ///< mips (_Ukuran), 3 composite (_BlurTex, _CocTex), 4 a mesh's view depth
    Raindrop       ///< full-screen copy of _MainTex bent by drops on the lens (_Kuat, _Hujan, _WaktuHujan,
                   ///< _Skala, _Bintik, _Rapat, _Arah; keyword NORMAL_BAGUS for the finer drop edges)
};

enum class BlendMode { Opaque, Alpha, Premultiplied, Additive, Multiply };
enum class CullMode { Back, Front, Off };

/// Default render queues, as the engine numbers them.
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
};

class Shader {
public:
    /// @name Library
    ///@{
    /// The named shader, or null (with a warning) when the library has none.
    static const Shader* find(const std::string& name);
    /// Adds or replaces a shader; returns the stored one.
    static const Shader* add(const Shader& shader);
    /// Registers name as a copy of an existing shader with its own supported flag;
    /// null when base is unknown.
    static const Shader* addStandIn(const std::string& name, const std::string& baseName, bool supported);
    /// Every shader name in the library, sorted.
    static std::vector<std::string> names();
    ///@}

    Shader() = default;
    Shader(std::string name, ShaderProgram program, BlendMode blend, int renderQueue);

    const std::string& name() const { return name_; }
    ShaderProgram program() const { return program_; }
    BlendMode blend() const { return blend_; }
    bool zWrite() const { return zWrite_; }
    CullMode cull() const { return cull_; }
    int renderQueue() const { return renderQueue_; }
    /// False for stand-ins the device draws with a plain fallback.
    bool supported() const { return supported_; }
    /// Declared properties with their defaults.
    const PropertySheet& defaults() const { return defaults_; }
    bool hasProperty(const std::string& name) const { return defaults_.has(name); }

    Shader& setZWrite(bool on) { zWrite_ = on; return *this; }
    Shader& setCull(CullMode c) { cull_ = c; return *this; }
    Shader& setSupported(bool s) { supported_ = s; return *this; }
    PropertySheet& mutableDefaults() { return defaults_; }
    /// A copy under another name with its own supported flag.
    Shader renamed(std::string name, bool supported) const {
        Shader s = *this;
        s.name_ = std::move(name);
        s.supported_ = supported;
        return s;
    }

private:
    std::string name_;
    ShaderProgram program_ = ShaderProgram::Unlit;
    BlendMode blend_ = BlendMode::Opaque;
    bool zWrite_ = true;
    CullMode cull_ = CullMode::Back;
    int renderQueue_ = RenderQueue::Geometry;
    bool supported_ = true;
    PropertySheet defaults_;
};

}  // namespace zup
