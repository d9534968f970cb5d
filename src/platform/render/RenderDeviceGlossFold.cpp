// Gloss layers drawn inside the draws of the surfaces they lie on.
//
// A gloss layer (ShaderProgram::Gloss) is a second, additive draw of an opaque surface: the
// same mesh, sub-mesh and matrix, passing the depth test where the surface is the nearest
// and writing no depth. Where the surface's own draw is plainly opaque and nothing blends
// between the two, adding the layer's colour in the surface's own fragment shows the same
// picture for a vertex pass and a blended pixel pass less: the layer keeps its lights (the
// same list), its fog, probe and ambient, its alpha, and takes its lights unshadowed, as its
// own draw does.

#include "platform/render/RenderDeviceImpl.h"

namespace zup {

namespace {

// What the layer lights with, which its surface's draw must light with too.
constexpr uint64_t SharedLighting =
    gl::VariantLit | gl::VariantFog | gl::VariantTrilight | gl::VariantLightMask | gl::VariantProbe | (0x3FFu << 16);
// Layer features the surface's draw does not carry for it.
constexpr uint64_t LayerOnly = gl::VariantBaseMap | gl::VariantVertexColor | gl::VariantAlphaClip | gl::VariantEmission |
                               gl::VariantEmissionMap | gl::VariantSkinned | gl::VariantBaked | gl::VariantShadows |
                               gl::VariantSoftShadows | gl::VariantLocalShadows | gl::VariantWetFloor | (7u << 28);
// Surface features under which the layer would show differently: holes cut by the alpha
// test, a skinned shape, a light map's lights.
constexpr uint64_t HostExcludes =
    gl::VariantAlphaClip | gl::VariantSkinned | gl::VariantBaked | gl::VariantGloss | gl::VariantGlossOver | gl::VariantWetFloor;

bool testsDepthAsLayer(const PropertySheet& v) {
    if (auto zt = v.findFloat("_ZTest"); zt && static_cast<int>(*zt) != 4) return false;  // LessEqual
    if (auto comp = v.findFloat("_StencilComp"); comp && static_cast<int>(*comp) != 0) return false;
    return true;
}

// An additive layer draw with the device's own blend, depth test and colour mask.
bool isLayer(const DrawItem& it) {
    if (!it.material || !it.material->shader() || it.material->shader()->program() != ShaderProgram::Gloss) return false;
    if (it.material->blendMode() != BlendMode::Additive) return false;
    const PropertySheet& v = it.material->values();
    if (v.findFloat("_SrcBlend") || v.findFloat("_DstBlend")) return false;
    if (auto z = v.findFloat("_ZWrite"); z && *z > 0.5f) return false;
    if (auto mask = v.findFloat("_ColorMask"); mask && static_cast<int>(*mask) != 15) return false;
    return testsDepthAsLayer(v);
}

bool canHost(const DrawItem& it) {
    return it.mesh && it.stream.empty() && !it.skin && !it.lightMap && !(it.variant & HostExcludes) &&
           (it.variant & gl::VariantLit) && it.material->shader()->program() == ShaderProgram::Lit &&
           testsDepthAsLayer(it.material->values());
}

bool sameSurface(const DrawItem& host, const DrawItem& layer) {
    return host.mesh == layer.mesh && host.subMesh == layer.subMesh && host.lod == layer.lod &&
           host.layer == layer.layer && host.mirrored == layer.mirrored &&
           std::memcmp(host.model.m, layer.model.m, sizeof host.model.m) == 0 && host.localLights == layer.localLights &&
           (host.variant & SharedLighting) == (layer.variant & SharedLighting) && host.probeTex == layer.probeTex &&
           host.probeIntensity == layer.probeIntensity &&
           materialCull(*host.material, *host.material->shader()) == materialCull(*layer.material, *layer.material->shader());
}

}  // namespace

void RenderDevice::Impl::foldGloss() {
    if (!glossFolding) return;
    size_t first = 0;  // the first draw past the opaque queues
    while (first < order.size() && isOpaqueQueue(items[order[first]].queue)) ++first;
    bool anyLayer = false;
    for (size_t k = first; k < order.size() && !anyLayer; ++k) anyLayer = isLayer(items[order[k]]);
    if (!anyLayer) return;
    glossHosts.clear();
    for (size_t k = 0; k < first; ++k) {
        const DrawItem& it = items[order[k]];
        // A blended draw among the opaque ones would see the layer's colour early.
        if (!hidesSky(it)) return;
        if (canHost(it)) glossHosts.push_back({it.mesh, order[k]});
    }
    if (glossHosts.empty()) return;
    std::sort(glossHosts.begin(), glossHosts.end());
    glossFolded.assign(items.size(), 0);
    bool folded = false;
    for (size_t k = first; k < order.size(); ++k) {
        const DrawItem& layer = items[order[k]];
        // Layers only add, so their order among themselves does not show; past anything
        // else blended they keep their own draws.
        if (!isLayer(layer)) break;
        if (!layer.mesh || (layer.variant & LayerOnly) || !(layer.variant & gl::VariantLit)) continue;
        auto host = std::lower_bound(glossHosts.begin(), glossHosts.end(), std::pair<const Mesh*, uint32_t>{layer.mesh, 0});
        for (; host != glossHosts.end() && host->first == layer.mesh; ++host) {
            DrawItem& h = items[host->second];
            if (h.glossOver || !sameSurface(h, layer)) continue;
            h.glossOver = &layer;
            h.variant |= gl::VariantGlossOver;
            glossFolded[order[k]] = 1;
            folded = true;
            ++stats.glossFolded;
            break;
        }
    }
    if (folded) std::erase_if(order, [this](uint32_t i) { return glossFolded[i] != 0; });
}

}  // namespace zup
