// Light maps of still renderers: the ambient and the baked lights worked out once per
// texel of each face of the mesh's box, as the surface shader would light it (diffuse),
// and kept while nothing they came from changes.

#include "platform/render/RenderDeviceImpl.h"

namespace zup {

namespace {

// Keeps a six-layer texture of diffuse light for each still renderer and works it out again when a
// hash of its inputs changes. prepareLightMaps walks the frame's renderers, gets a key from
// bakeKey and passes a mismatch to bakeLightMap, which lights texel centres through lightShare and
// uploads them. The key and the bake have to agree on their inputs: a value the bake starts to
// read must also enter the key, or old maps stay in use. The bakes share lightMapTexels as
// scratch, so they run one after another, with the GL context current.
uint64_t mix(uint64_t h, const void* data, size_t bytes) { return hashBytes(h, data, bytes); }

// Hashes the raw bytes, so T must have no padding, whose stray values would change the key.
template <class T>
uint64_t mixValue(uint64_t h, const T& v) {
    return mix(h, &v, sizeof v);
}

// Relies on the four channels lying next to each other in memory from r on.
uint64_t mixColor(uint64_t h, const Color& c) { return mix(h, &c.r, 4 * sizeof(float)); }

uint64_t mixVector(uint64_t h, const Vector3& v) {
    const float f[3] = {v.x, v.y, v.z};
    return mix(h, f, sizeof f);
}

// The range test comes before the shift, as shifting a 32-bit mask by a negative count or by 32 or
// more is undefined.
bool lightsLayer(const LightData& l, int layer) {
    return layer >= 0 && layer < 32 && ((l.cullingMask >> layer) & 1u) && l.intensity > 0;
}

// The light the sun's shadow map is drawn for (prepareShadows picks it the same way).
const LightData* shadowedSun(const SceneFrame& frame) {
    if (frame.quality.shadows == ShadowQuality::Disable) return nullptr;
    for (const LightData* l : frame.lights)
        if (l && l->type == LightType::Directional && l->shadows != LightShadows::None && l->intensity > 0) return l;
    return nullptr;
}

uint64_t bakeKey(const SceneFrame& frame, const MeshRendererData& r, const Mesh& mesh) {
    uint64_t h = kHashSeed;
    h = mix(h, r.localToWorld.m, sizeof r.localToWorld.m);
    h = mixValue(h, r.layer);
    h = mixValue(h, mesh.gpuKey().id());
    h = mixValue(h, mesh.gpuKey().version());
    const RenderSettings& env = frame.environment;
    h = mixValue(h, env.ambientMode);
    for (const Color& c : {env.ambientLight, env.ambientSkyColor, env.ambientEquatorColor, env.ambientGroundColor})
        h = mixColor(h, c);
    h = mixValue(h, env.ambientIntensity);
    const LightData* sun = shadowedSun(frame);
    for (const LightData* l : frame.lights) {
        // The same filter as in bakeLightMap, so a light that adds nothing to this renderer can
        // change without causing a bake.
        if (!l || !l->baked || !lightsLayer(*l, r.layer)) continue;
        h = mixValue(h, l->type);
        h = mixVector(h, l->position);
        const float q[4] = {l->rotation.x, l->rotation.y, l->rotation.z, l->rotation.w};
        h = mix(h, q, sizeof q);
        h = mixColor(h, l->color);
        for (float f : {l->intensity, l->range, l->spotAngle, l->innerSpotAngle}) h = mixValue(h, f);
        // Which light is the sun decides the map's fourth channel, so switching shadows off must
        // change the key even when no light's own values do.
        h = mixValue(h, l == sun);
    }
    return h;
}

// What one light gives a point p facing n (diffuse, before the surface's colour).
float lightShare(const LightData& l, const Vector3& p, const Vector3& n, Vector3& towards) {
    if (l.type == LightType::Directional) {
        towards = l.direction().normalized() * -1.0f;
        return std::max(Vector3::dot(n, towards), 0.0f);
    }
    const Vector3 toLight = l.position - p;
    const float range = std::max(l.range, 1e-5f);
    const float d2 = toLight.sqrMagnitude();
    // Falls smoothly to zero at the range: with range 10 and distance 5 it is 1 - 25/100 = 0.75,
    // squared to 0.5625.
    const float window = std::max(1.0f - d2 / (range * range), 0.0f);
    float atten = window * window;
    // The floor avoids dividing by zero when p lies on the light; towards is then zero and so is
    // the share.
    const float d = std::max(std::sqrt(d2), 1e-5f);
    towards = toLight / d;
    if (l.type == LightType::Spot) {
        const float outer = std::cos(0.5f * l.spotAngle * Mathf::Deg2Rad);
        // With no inner angle set, the full-strength cone is 80% of the outer one: 48 degrees for
        // a 60 degree spot.
        const float innerAngle = l.innerSpotAngle > 0 ? l.innerSpotAngle : l.spotAngle * 0.8f;
        // Held just above the outer cosine so that the division for t never meets zero.
        const float inner = std::max(std::cos(0.5f * innerAngle * Mathf::Deg2Rad), outer + 1e-4f);
        const float c = Vector3::dot(toLight * -1.0f, l.direction().normalized()) / d;
        const float t = std::clamp((c - outer) / (inner - outer), 0.0f, 1.0f);
        atten *= t * t * (3 - 2 * t);
    }
    return atten * std::max(Vector3::dot(n, towards), 0.0f);
}

}  // namespace

void RenderDevice::Impl::prepareLightMaps(const SceneFrame& frame) {
    for (const MeshRendererData* r : frame.renderers) {
        if (!r || !r->bakedLighting || !r->isDrawable() || r->asSkinned()) continue;
        const Mesh* mesh = r->drawMesh();
        if (!mesh) continue;
        BakedLightMap& map = lightMaps[r];
        map.lastUse = frameCounter;
        const uint64_t key = bakeKey(frame, *r, *mesh);
        // A new entry has no texture yet, so the key alone cannot decide.
        if (map.tex && map.key == key) continue;
        map.key = key;
        bakeLightMap(frame, *r, map);
        ++stats.lightMapsBaked;
    }
    // Maps of renderers gone for a while are let go; a reused address is caught by the key.
    if (frameCounter % 256 == 0)
        std::erase_if(lightMaps, [this](auto& e) {
            // At frame 1024 a map last used at 424 stays (424 + 600 = 1024), while one from 423
            // goes.
            if (e.second.lastUse + 600 >= frameCounter) return false;
            if (e.second.tex) glDeleteTextures(1, &e.second.tex);
            return true;
        });
}

void RenderDevice::Impl::bakeLightMap(const SceneFrame& frame, const MeshRendererData& r, BakedLightMap& map) {
    const Bounds box = r.localBounds();
    map.min = box.min();
    map.size = box.size();
    constexpr int N = LightMapTexels;
    // Half a texel as a fraction of the face: how far the outermost texel centres lie from its
    // edge.
    map.inset = 0.5f / static_cast<float>(N);
    const Matrix4x4& m = r.localToWorld;
    // The inverse transpose keeps normals square to their faces even when the matrix skews the
    // box.
    const Matrix4x4 normals = m.inverse().transpose();
    const LightData* sun = shadowedSun(frame);
    const RenderSettings& env = frame.environment;
    lightMapTexels.assign(static_cast<size_t>(6 * N * N * 4), 0.0f);
    const Vector3 lo = box.min(), hi = box.max(), size = box.size();
    for (int layer = 0; layer < 6; ++layer) {
        // Layers run +x, -x, +y, -y, +z, -z: layer 3 gives axis 1 and sign -1.
        const int axis = layer / 2;
        const float sign = layer % 2 == 0 ? 1.0f : -1.0f;
        Vector3 nLocal;
        nLocal[axis] = sign;
        const Vector3 n = normals.multiplyVector(nLocal).normalized();
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i) {
                const float u = (static_cast<float>(i) + 0.5f) / N, v = (static_cast<float>(j) + 0.5f) / N;
                // The layer's (u, v) as the vertex shader reads them: +-x (z, y), +-y (x, z), +-z (x, y).
                Vector3 local;
                local[axis] = sign > 0 ? hi[axis] : lo[axis];
                const int ua = axis == 0 ? 2 : 0, va = axis == 1 ? 2 : 1;
                local[ua] = lo[ua] + u * size[ua];
                local[va] = lo[va] + v * size[va];
                const Vector3 p = m.multiplyPoint3x4(local);
                Color light = env.ambientFor(n.y);
                float sunShare = 0;
                for (const LightData* l : frame.lights) {
                    if (!l || !l->baked || !lightsLayer(*l, r.layer)) continue;
                    Vector3 towards;
                    const float share = lightShare(*l, p, n, towards);
                    light = light + l->color * (l->intensity * share);
                    // The sun's coloured light is already in the sum; this is its bare share,
                    // which stays zero if the sun is not baked or skips the layer.
                    if (l == sun) sunShare = share;
                }
                // Rows within layers, four floats a texel: if N were 8, layer 1, j 2, i 3 would
                // start at ((8 + 2) * 8 + 3) * 4 = 332.
                float* out = &lightMapTexels[static_cast<size_t>(((layer * N + j) * N + i) * 4)];
                out[0] = light.r;
                out[1] = light.g;
                out[2] = light.b;
                out[3] = sunShare;
            }
    }
    // A later bake reuses the texture name and replaces its contents.
    if (!map.tex) glGenTextures(1, &map.tex);
    glBindTexture(GL_TEXTURE_2D_ARRAY, map.tex);
    // Half floats keep light brighter than 1, which a plain 8-bit format would clamp.
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA16F, N, N, 6, 0, GL_RGBA, GL_FLOAT, lightMapTexels.data());
    // Only level 0 exists, and GL's default minifying filter would need mipmaps.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    state.invalidate();
}

}  // namespace zup
