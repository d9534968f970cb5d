/*
 * Keeps the process-wide table of shaders by name, each with a program, blend mode, queue and
 * default properties. The table is filled with the built-in shaders the first time any lookup or
 * registration reaches library(). After that the static Shader functions take the library's mutex,
 * then read the map or store through put(). Callers receive pointers to the stored objects, and
 * these stay usable because entries are overwritten in place and never erased.
 */
#include "platform/render/Shader.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/log/Log.h"

namespace zup {

namespace {

// Sets colour, map and tiling under both naming schemes, _BaseColor/_BaseMap and _Color/_MainTex,
// so either set of names has a default. By the usual _ST convention, (1, 1, 0, 0) is a scale of
// one and no offset.
void addSurfaceDefaults(PropertySheet& p) {
    p.setColor("_BaseColor", Color::white());
    p.setColor("_Color", Color::white());
    p.setTexture("_BaseMap", nullptr);
    p.setTexture("_MainTex", nullptr);
    p.setVector("_BaseMap_ST", Vector4{1, 1, 0, 0});
    p.setVector("_MainTex_ST", Vector4{1, 1, 0, 0});
}

// The blend argument drives the rest: anything but Opaque gets _Surface 1 and depth writes off, so
// what lies behind a see-through surface is not hidden by its depth. _Blend stays 0 for additive
// shaders too; the mode itself is held by the Shader.
Shader makeLit(const std::string& name, BlendMode blend, int queue) {
    Shader s(name, ShaderProgram::Lit, blend, queue);
    PropertySheet& p = s.mutableDefaults();
    addSurfaceDefaults(p);
    p.setColor("_EmissionColor", Color::black());
    p.setTexture("_EmissionMap", nullptr);
    p.setFloat("_Metallic", 0.0f);
    p.setFloat("_Smoothness", 0.5f);
    p.setFloat("_Surface", blend == BlendMode::Opaque ? 0.0f : 1.0f);
    p.setFloat("_Blend", 0.0f);
    p.setFloat("_Cutoff", 0.5f);
    if (blend != BlendMode::Opaque) s.setZWrite(false);
    return s;
}

// Same rule for _Surface and depth writes as makeLit, but without the emission, metallic and
// smoothness defaults. The program is a parameter because particles and lines are built here as
// well.
Shader makeUnlit(const std::string& name, ShaderProgram program, BlendMode blend, int queue) {
    Shader s(name, program, blend, queue);
    addSurfaceDefaults(s.mutableDefaults());
    s.mutableDefaults().setFloat("_Surface", blend == BlendMode::Opaque ? 0.0f : 1.0f);
    if (blend != BlendMode::Opaque) s.setZWrite(false);
    return s;
}

// The mutex guards the map and the shaders in it. Each Shader lives in its own heap allocation, so
// inserting others does not move it.
struct Library {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Shader>> shaders;

    // Runs inside the initialisation of the static in library(), which C++ lets only one thread
    // perform, so it needs no lock. It must use put() and the map directly: calling Shader::find
    // or Shader::add from here would re-enter that initialisation.
    Library() {
        put(makeLit("Lit", BlendMode::Opaque, RenderQueue::Geometry));
        put(makeLit("Standard", BlendMode::Opaque, RenderQueue::Geometry));
        put(makeLit("Lit Transparent", BlendMode::Alpha, RenderQueue::Transparent));
        // Lit light added over what is already drawn (gloss overlays).
        put(makeLit("Lit Additive", BlendMode::Additive, RenderQueue::Transparent));
        put(makeUnlit("Unlit", ShaderProgram::Unlit, BlendMode::Opaque, RenderQueue::Geometry));
        put(makeUnlit("Unlit Transparent", ShaderProgram::Unlit, BlendMode::Alpha, RenderQueue::Transparent));
        put(makeUnlit("UI", ShaderProgram::Unlit, BlendMode::Alpha, RenderQueue::Transparent).setCull(CullMode::Off));
        put(makeUnlit("Particles", ShaderProgram::Particles, BlendMode::Alpha, RenderQueue::Transparent)
                .setCull(CullMode::Off));
        put(makeUnlit("Particles Additive", ShaderProgram::Particles, BlendMode::Additive, RenderQueue::Transparent)
                .setCull(CullMode::Off));
        put(makeUnlit("Lines", ShaderProgram::Particles, BlendMode::Alpha, RenderQueue::Transparent)
                .setCull(CullMode::Off));

        Shader sky("Skybox", ShaderProgram::Skybox, BlendMode::Opaque, RenderQueue::Background);
        sky.mutableDefaults().setTexture("_Tex", nullptr);
        sky.mutableDefaults().setColor("_Tint", Color::white());
        sky.mutableDefaults().setFloat("_Exposure", 1.0f);
        sky.mutableDefaults().setFloat("_Rotation", 0.0f);
        put(sky.setZWrite(false).setCull(CullMode::Off));

        Shader blit("Hidden/Blit", ShaderProgram::Blit, BlendMode::Opaque, RenderQueue::Overlay);
        blit.mutableDefaults().setTexture("_MainTex", nullptr);
        blit.mutableDefaults().setColor("_Color", Color::white());
        put(blit.setZWrite(false).setCull(CullMode::Off));

        Shader average("Hidden/BlitAverage", ShaderProgram::BlitAverage, BlendMode::Opaque, RenderQueue::Overlay);
        average.mutableDefaults().setTexture("_MainTex", nullptr);
        average.mutableDefaults().setFloat("_Weight", 1.0f);
        put(average.setZWrite(false).setCull(CullMode::Off));

        // The HD photo's running mean (weight _Bobot = 1 / k), pass 1 its finish.
        Shader rata("QalFoto/QalFotoRata", ShaderProgram::BlitAverage, BlendMode::Opaque, RenderQueue::Overlay);
        rata.mutableDefaults().setTexture("_MainTex", nullptr);
        // The second letter picks the default: _Bobot starts at 1, while _Tajam, _Jernih and
        // _Grain start at 0.
        for (const char* name : {"_Bobot", "_Tajam", "_Jernih", "_Grain"})
            rata.mutableDefaults().setFloat(name, name[1] == 'B' ? 1.0f : 0.0f);
        rata.mutableDefaults().setVector("_Langkah", Vector4{0, 0, 0, 0});
        put(rata.setZWrite(false).setCull(CullMode::Off));

        // The HD photo's own depth of field (passes in ShaderProgram::Bokeh).
        Shader bokeh("QalFoto/QalFotoBokeh", ShaderProgram::Bokeh, BlendMode::Opaque, RenderQueue::Overlay);
        for (const char* name : {"_MainTex", "_SubjekTex", "_CocTex", "_BlurTex"})
            bokeh.mutableDefaults().setTexture(name, nullptr);
        bokeh.mutableDefaults().setVector("_Lensa", Vector4{0.3f, 1000, 5, 0.2f});
        bokeh.mutableDefaults().setVector("_Kuat", Vector4{0.013f, 1.2f, 0, 0});
        bokeh.mutableDefaults().setVector("_Ukuran", Vector4{1, 1, 5, 1});
        put(bokeh.setZWrite(false).setCull(CullMode::Off));

        // Drops on the lens over the camera's picture (a copy of it in _MainTex).
        Shader tetes("ZupHujanLayar/ZupRaindropLayar", ShaderProgram::Raindrop, BlendMode::Opaque, RenderQueue::Overlay);
        tetes.mutableDefaults().setTexture("_MainTex", nullptr);
        for (const char* name : {"_Kuat", "_Hujan", "_WaktuHujan", "_Skala", "_Bintik", "_Rapat"})
            tetes.mutableDefaults().setFloat(name, 0.0f);
        tetes.mutableDefaults().setVector("_Arah", Vector4{0, 1, 0, 0});
        put(tetes.setZWrite(false).setCull(CullMode::Off));

        Shader yuv("Hidden/YuvPack", ShaderProgram::YuvPack, BlendMode::Opaque, RenderQueue::Overlay);
        yuv.mutableDefaults().setTexture("_MainTex", nullptr);
        put(yuv.setZWrite(false).setCull(CullMode::Off));

        // The game's own effect shaders, looked up by name: each draws as the
        // nearest program we have; unsupported ones let callers take their fallback.
        struct StandIn {
            const char* name;
            const char* base;
            bool supported;
        };
        const StandIn standIns[] = {
            {"ZupRekam/ZupRekamYuv", "Hidden/YuvPack", true},
            {"ZupKolong/ZupKolongGlow", "Particles Additive", true},
            {"ZupHujanLayar/ZupTetesLayar", "Unlit Transparent", false},
        };
        // Each base must already be registered above this loop, since at() throws for a missing
        // key. An unsupported entry is stored too, so looking it up gives a shader carrying that
        // flag and not null.
        for (const StandIn& s : standIns) {
            put(shaders.at(s.base)->renamed(s.name, s.supported));
        }

        // The queue value is 50 below Transparent, which sets it apart from the ordinary
        // transparent shaders.
        Shader basah("QalFoto/QalLantaiBasah", ShaderProgram::WetFloor, BlendMode::Alpha, RenderQueue::Transparent - 50);
        addSurfaceDefaults(basah.mutableDefaults());
        basah.mutableDefaults().setTexture("_Pantul", nullptr);
        basah.mutableDefaults().setVector("_Pusat", Vector4{0, 0, 0, 70});
        basah.mutableDefaults().setFloat("_KuatButir", 1.0f);
        put(basah.setZWrite(false).setCull(CullMode::Off));

        // The placement editor's outline: its materials' floats set depth test, stencil and colour mask.
        Shader sorot("ZUP/FitmentSorot", ShaderProgram::Outline, BlendMode::Additive, RenderQueue::Transparent);
        sorot.mutableDefaults().setColor("_Warna", Color::white());
        sorot.mutableDefaults().setFloat("_Lebar", 0.0f);
        sorot.mutableDefaults().setVector("_Arah", Vector4{1, 0, 0, 0});
        put(sorot.setZWrite(false).setCull(CullMode::Off));

        Shader ghost("ZUP/GhostPart", ShaderProgram::Ghost, BlendMode::Alpha, RenderQueue::Transparent);
        ghost.mutableDefaults().setColor("_GhostColor", Color{0.55f, 0.75f, 1.0f, 0.10f});
        ghost.mutableDefaults().setColor("_RimColor", Color{0.75f, 0.90f, 1.0f, 0.45f});
        put(ghost.setZWrite(false).setCull(CullMode::Off));

        Shader kilap("QalFoto/ZupFotoKinclong", ShaderProgram::Gloss, BlendMode::Additive, RenderQueue::AlphaTest + 100);
        addSurfaceDefaults(kilap.mutableDefaults());
        // The first pair spells out its type because the list's element type is deduced from it;
        // the bare braces after it convert to that type.
        for (const auto& [name, value] : {std::pair<const char*, float>{"_Gloss", 1.0f}, {"_Kuat", 1.0f}, {"_F0", 0.05f},
                                          {"_Kilau", 1.3f}, {"_Tajam", 256.0f}, {"_BatasRefl", 1.0f}})
            kilap.mutableDefaults().setFloat(name, value);
        // Culling is left at the Shader's own default here, unlike the other shaders built in
        // place above, which turn it off.
        put(kilap.setZWrite(false));
    }

    // Takes no lock itself: add() and addStandIn() call it with the mutex held, and std::mutex
    // cannot be locked twice by one thread. The argument is copied, so passing a temporary is
    // fine.
    const Shader* put(const Shader& s) {
        // Replacing keeps the object, so pointers handed out earlier stay valid.
        auto& slot = shaders[s.name()];
        // Registering a name again changes the shader for everyone already holding its pointer.
        if (slot)
            *slot = s;
        else
            slot = std::make_unique<Shader>(s);
        return slot.get();
    }
};

// Built on first use, so shaders can be looked up during the start-up of other static objects,
// whatever their order.
Library& library() {
    static Library lib;
    return lib;
}

}  // namespace

// Constructing a Shader does not register it; it can be found by name only once put() has stored a
// copy.
Shader::Shader(std::string name, ShaderProgram program, BlendMode blend, int renderQueue)
    : name_(std::move(name)), program_(program), blend_(blend), renderQueue_(renderQueue) {}

// An unknown name logs a warning and gives null. Names must match exactly, including case and any
// prefix such as "Hidden/".
const Shader* Shader::find(const std::string& name) {
    Library& lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    auto it = lib.shaders.find(name);
    if (it == lib.shaders.end()) {
        Log::warning("[Render] no shader named '" + name + "'");
        return nullptr;
    }
    return it->second.get();
}

// Returns the library's copy, not the argument, so later changes to the caller's object do not
// reach it.
const Shader* Shader::add(const Shader& shader) {
    Library& lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    return lib.put(shader);
}

const Shader* Shader::addStandIn(const std::string& name, const std::string& baseName, bool supported) {
    Library& lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    auto it = lib.shaders.find(baseName);
    if (it == lib.shaders.end()) {
        Log::warning("[Render] stand-in '" + name + "' names unknown shader '" + baseName + "'");
        return nullptr;
    }
    return lib.put(it->second->renamed(name, supported));
}

std::vector<std::string> Shader::names() {
    Library& lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    std::vector<std::string> out;
    for (const auto& [name, shader] : lib.shaders) out.push_back(name);
    return out;
}

}  // namespace zup
