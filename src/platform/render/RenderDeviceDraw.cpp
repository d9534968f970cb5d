// The camera pass: collecting, sorting and drawing the frame's renderers.

#include "platform/render/RenderDeviceImpl.h"

namespace zup {

// Appends one item per drawable sub-mesh, one per particle system and one per line or trail. Items
// hold bare pointers into the frame's renderers and materials, so the frame must stay unchanged
// until they are drawn. Particles and ribbons carry their triangles in the item's stream, already
// in world space.
void RenderDevice::Impl::collectItems(const SceneFrame& frame, const CameraData& cam, std::vector<DrawItem>& out) {
    const Vector3 camPos = cam.position;
    const Vector3 camRight = cam.rotation * Vector3::right();
    const Vector3 camUp = cam.rotation * Vector3::up();
    const float lodPixels = frame.quality.lodPixelError;
    const float pixelsAtUnit = lodPixelsAtUnitDistance(cam);
    for (const MeshRendererData* r : frame.renderers) {
        if (!r || (r->onlyCamera && r->onlyCamera != passCamera)) continue;
        if (!r->isVisibleFrom(cam)) {
            ++stats.renderersCulled;
            continue;
        }
        // Tested after visibility, so a renderer that only casts shadows is not counted as culled
        // unless it is out of view.
        if (r->shadowCastingMode == ShadowCastingMode::ShadowsOnly) continue;
        const Mesh* mesh = r->drawMesh();
        if (!mesh) continue;
        const auto& mats = r->sharedMaterials();
        const Bounds wb = r->bounds();
        // Screen pixels per mesh unit at the renderer's nearest point: how small it is drawn.
        // A figure skinned on the device has levels that simplify only what follows one bone
        // alone, so they hold in any pose; its bones may stretch it (the palette's largest
        // scale). Skinned on the processor it is remade every frame and keeps its one list.
        // Larger on screen than LodLargestPixels (LodLargestSkinnedPixels), shading and thin
        // shells would show what the error leaves out. A figure's culling box has room for its
        // swing (a hand's is five times the hand): how large it is drawn is its own mesh's size,
        // stretched by its bones, at the box's nearest point.
        const gl::GpuMesh* gpu = nullptr;
        float pixelsPerUnit = 0;
        const SkinnedMeshRendererData* skinned = r->asSkinned();
        if (lodPixels > 0 && (!skinned || skinned->skinsOnGpu())) {
            // The box is treated as a sphere and measured to its near side. With extents (3, 4, 0)
            // the radius is 5; a centre 20 away gives distance 15, and at 600 pixels per unit the
            // mesh spans 10 * 600 / 15 = 400 pixels. The floor at the near plane, at least 0.001,
            // keeps the division finite when the camera is inside the sphere. An orthographic view
            // does not shrink with distance, hence 1.
            const float radius = wb.extents.magnitude();
            const float distance = cam.projection == ProjectionMode::Orthographic
                                       ? 1.0f
                                       : std::max((wb.center - camPos).magnitude() - radius,
                                                  std::max(cam.nearClipPlane, 1e-3f));
            const float largest = skinned ? gl::LodLargestSkinnedPixels : gl::LodLargestPixels;
            const float across = skinned ? std::min(2 * radius, drawnAcross(*skinned, *mesh)) : 2 * radius;
            // When the mesh is drawn larger than this, gpu stays null and no coarser level is
            // picked for any of its sub-meshes.
            if (across * pixelsAtUnit / distance <= largest) {
                gpu = cache.mesh(*mesh);
                pixelsPerUnit = largestScale(r->localToWorld) * paletteStretch(skinned) * pixelsAtUnit / distance;
            }
        }
        // Sub-meshes and material slots are paired by index and the surplus of either is ignored:
        // three sub-meshes with two materials draw the first two.
        for (int s = 0; s < mesh->subMeshCount() && s < static_cast<int>(mats.size()); ++s) {
            const Material* m = mats[static_cast<size_t>(s)].get();
            if (!m || !m->shader()) continue;
            DrawItem it;
            it.mesh = mesh;
            it.subMesh = s;
            if (gpu && s < static_cast<int>(gpu->subMeshes.size()))
                it.lod = gl::pickMeshLod(gpu->subMeshes[static_cast<size_t>(s)].lods, pixelsPerUnit, lodPixels);
            it.model = r->localToWorld;
            it.material = m;
            it.slotBlock = r->slotBlock(s);
            it.rendererBlock = r->rendererBlock();
            it.queue = m->renderQueue();
            // Squared distance to the centre of the bounds. It is only compared with other squared
            // distances, so the root is not needed.
            it.distance = (wb.center - camPos).sqrMagnitude();
            it.sortingOrder = r->sortingOrder;
            it.layer = r->layer;
            it.receiveShadows = r->receiveShadows;
            it.bounds = wb;
            it.hasBounds = true;
            // Only device skinning sets skin; a figure skinned on the processor goes on as a plain
            // mesh.
            if (const SkinnedMeshRendererData* sk = r->asSkinned(); sk && sk->skinsOnGpu()) it.skin = sk;
            if (r->bakedLighting)
                if (auto baked = lightMaps.find(r); baked != lightMaps.end() && baked->second.tex)
                    it.lightMap = &baked->second;
            out.push_back(std::move(it));
        }
    }
    // Nine floats per vertex: position, colour, texture coordinate. drawItem divides the stream
    // length by this same nine, so the two must change together.
    auto push = [](std::vector<float>& v, const StreamVertex& s) {
        v.insert(v.end(), {s.p.x, s.p.y, s.p.z, s.c.r, s.c.g, s.c.b, s.c.a, s.uv.x, s.uv.y});
    };
    // The range check comes first because shifting a 32-bit mask by a negative count or by 32 and
    // more is undefined; such layers are simply not drawn.
    auto inMask = [&](int layer) { return layer >= 0 && layer < 32 && ((cam.cullingMask >> layer) & 1u); };
    for (const ParticleSystemData* ps : frame.particleSystems) {
        if (!ps || !ps->enabled || ps->particleCount() == 0 || !inMask(ps->layer)) continue;
        DrawItem it;
        it.material = ps->material ? ps->material.get() : defaultParticleMaterial.get();
        it.queue = it.material->renderQueue();
        it.layer = ps->layer;
        it.distance = (ps->localToWorld.multiplyPoint3x4(Vector3::zero()) - camPos).sqrMagnitude();
        // Back to front inside the system too, for alpha blending.
        std::vector<const Particle*> order;
        for (const Particle& p : ps->particles()) order.push_back(&p);
        std::sort(order.begin(), order.end(), [&](const Particle* a, const Particle* b) {
            return (ps->worldPosition(*a) - camPos).sqrMagnitude() > (ps->worldPosition(*b) - camPos).sqrMagnitude();
        });
        const bool stretch = ps->renderer.renderMode == ParticleRenderMode::Stretch;
        for (const Particle* p : order) {
            const Vector3 c = ps->worldPosition(*p);
            const float half = p->size * 0.5f;
            if (stretch) {
                // Along the velocity, as wide as the particle, turned to face the camera.
                Vector3 v = ps->main.simulationSpace == ParticleSimulationSpace::World
                                ? p->velocity
                                : ps->localToWorld.multiplyVector(p->velocity);
                // A particle almost at rest has no direction of its own and stands along the
                // camera's up axis. One flying straight at or away from the eye gives a cross
                // product near zero, so its side falls back to the camera's right.
                const float speed = v.magnitude();
                const Vector3 along = speed > 1e-5f ? v / speed : camUp;
                Vector3 side = Vector3::cross(along, c - camPos);
                side = side.sqrMagnitude() > 1e-10f ? side.normalized() * half : camRight * half;
                // Half the length, since the quad reaches both ways from the centre. Size 0.2,
                // lengthScale 2, speed 10 and velocityScale 0.05 give 0.5 * (0.4 + 0.5) = 0.45, so
                // a streak 0.9 long and 0.2 wide.
                const Vector3 u = along * (0.5f * (p->size * ps->renderer.lengthScale + speed * ps->renderer.velocityScale));
                const StreamVertex bl{c - side - u, p->color, {0, 0}}, tl{c - side + u, p->color, {0, 1}};
                const StreamVertex tr{c + side + u, p->color, {1, 1}}, br{c + side - u, p->color, {1, 0}};
                for (const StreamVertex* q : {&bl, &tl, &tr, &bl, &tr, &br}) push(it.stream, *q);
                continue;
            }
            const float a = p->rotation * Mathf::Deg2Rad;
            // The quad lies in the camera's plane and is turned within it: at 90 degrees its right
            // edge points along the camera's up and its top along the camera's left.
            const Vector3 r = (camRight * std::cos(a) + camUp * std::sin(a)) * half;
            const Vector3 u = (camUp * std::cos(a) - camRight * std::sin(a)) * half;
            const StreamVertex bl{c - r - u, p->color, {0, 0}}, tl{c - r + u, p->color, {0, 1}};
            const StreamVertex tr{c + r + u, p->color, {1, 1}}, br{c + r - u, p->color, {1, 0}};
            // Two triangles with the shared corners repeated, because streams are drawn without an
            // index buffer.
            for (const StreamVertex* v : {&bl, &tl, &tr, &bl, &tr, &br}) push(it.stream, *v);
        }
        out.push_back(std::move(it));
    }
    auto ribbonItem = [&](const std::vector<RibbonPoint>& pts, const Material* m, int layer) {
        // One point has no segment, and it would also make the divisor of the texture coordinate
        // below zero.
        if (pts.size() < 2 || !inMask(layer)) return;
        DrawItem it;
        it.material = m ? m : defaultLineMaterial.get();
        it.queue = it.material->renderQueue();
        it.layer = layer;
        Vector3 centre;
        for (const RibbonPoint& p : pts) centre += p.position;
        it.distance = (centre / static_cast<float>(pts.size()) - camPos).sqrMagnitude();
        std::vector<Vector3> sides(pts.size());
        for (size_t i = 0; i < pts.size(); ++i) {
            // The direction at a point runs from its previous to its next neighbour; an end point
            // stands in for the neighbour it lacks. Both segments that meet at a point use the
            // same side vector, so the ribbon has no gap at a bend.
            const Vector3 prev = pts[i == 0 ? 0 : i - 1].position;
            const Vector3 next = pts[i + 1 < pts.size() ? i + 1 : i].position;
            const Vector3 toCam = camPos - pts[i].position;
            sides[i] = Vector3::cross(next - prev, toCam).normalized() * (pts[i].width * 0.5f);
        }
        // The texture runs from 0 to 1 by point number, not by length: with five points the second
        // segment covers 0.25 to 0.5 however long it is.
        const float last = static_cast<float>(pts.size() - 1);
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const float u0 = static_cast<float>(i) / last, u1 = static_cast<float>(i + 1) / last;
            const StreamVertex a{pts[i].position - sides[i], pts[i].color, {u0, 0}};
            const StreamVertex b{pts[i].position + sides[i], pts[i].color, {u0, 1}};
            const StreamVertex c{pts[i + 1].position + sides[i + 1], pts[i + 1].color, {u1, 1}};
            const StreamVertex d{pts[i + 1].position - sides[i + 1], pts[i + 1].color, {u1, 0}};
            for (const StreamVertex* v : {&a, &b, &c, &a, &c, &d}) push(it.stream, *v);
        }
        out.push_back(std::move(it));
    };
    for (const LineRendererData* l : frame.lines)
        if (l && l->enabled) ribbonItem(l->ribbon(), l->material.get(), l->layer);
    for (const TrailRendererData* t : frame.trails)
        if (t && t->enabled) ribbonItem(t->ribbon(frame.time), t->material.get(), t->layer);
}

// Fixes everything the draws of a pass share: matrices, ambient, fog and the chosen lights. It
// reads shadow and localShadows, so the shadow work must be done before it, and it fills
// passDirLights, layerLightMask and the other pass fields that resolveSurface and pickLocalLights
// read, so it must run before them.
void RenderDevice::Impl::beginPass(const CameraData& cam, const RenderSettings& env, const SceneFrame& frame) {
    state.invalidate();
    FrameConstants& c = constants;
    // Starts from a fresh block so that lights or shadow matrices of the previous camera cannot
    // linger in slots this pass does not fill.
    c = FrameConstants{};
    const Matrix4x4 view = cam.worldToCameraMatrix(), proj = cam.projectionMatrix();
    std::copy(view.m, view.m + 16, c.view);
    std::copy(proj.m, proj.m + 16, c.proj);
    passViewProj = proj * view;
    passEye = cam.position;
    auto put = [](float* out, float a, float b, float c3, float d) {
        out[0] = a;
        out[1] = b;
        out[2] = c3;
        out[3] = d;
    };
    put(c.cameraPos, cam.position.x, cam.position.y, cam.position.z, 1);
    const bool tri = env.ambientMode == AmbientMode::Trilight;
    const Color sky = (tri ? env.ambientSkyColor : env.ambientLight) * env.ambientIntensity;
    const Color eq = env.ambientEquatorColor * env.ambientIntensity;
    const Color gr = env.ambientGroundColor * env.ambientIntensity;
    // The fourth component tells the shader whether the ambient has three tones; without them the
    // sky slot carries the single ambient light.
    put(c.ambientSky, sky.r, sky.g, sky.b, tri ? 1.0f : 0.0f);
    put(c.ambientEquator, eq.r, eq.g, eq.b, 0);
    put(c.ambientGround, gr.r, gr.g, gr.b, 0);
    const int fogMode =
        !env.fog ? 0 : (env.fogMode == FogMode::Linear ? 1 : (env.fogMode == FogMode::Exponential ? 2 : 3));
    put(c.fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b, env.fogColor.a);
    put(c.fogParams, env.fogDensity, env.fogStartDistance, env.fogEndDistance, static_cast<float>(fogMode));

    // The camera's lights, chosen once for the pass: directional lights first,
    // then the point and spot lights nearest the camera for their strength.
    lightPicks.clear();
    for (const LightData* l : frame.lights) {
        // Dark lights are dropped here, which also keeps the division by intensity below from
        // meeting zero.
        if (!l || l->intensity <= 0) continue;
        if (l->type == LightType::Directional) {
            // Scores of other lights are never below zero, so -1 puts each directional light ahead
            // of them.
            lightPicks.push_back({l, -1.0f});
            continue;
        }
        // The gap is how far the camera stands outside the light's range. A light 12 away with
        // range 10 and intensity 2 scores 2 / 2 = 1; a light whose range holds the camera scores
        // 0. Lower is better, and the stable sort keeps frame order between equals.
        const float gap = std::max(0.0f, (l->position - cam.position).magnitude() - l->range);
        lightPicks.push_back({l, gap / l->intensity});
    }
    std::stable_sort(lightPicks.begin(), lightPicks.end(),
                     [](const LightPick& a, const LightPick& b) { return a.score < b.score; });
    // Lights beyond MaxLights are left out of the whole pass, for every object. Light masks,
    // packed lists and the constants all index this shortened list.
    passLights = std::min(static_cast<int>(lightPicks.size()), gl::MaxLights);
    lightPicks.resize(static_cast<size_t>(passLights));
    // Grouped by kind for the shader's loops, the shadowed sun first.
    auto rank = [this](const LightPick& p) {
        // Putting the shadowed sun in a rank of its own places it at index 0 whenever it is in the
        // list. All directional lights then fill the indices below passDirLights, points follow
        // and spots come last; pickLocalLights relies on that layout.
        if (p.light == shadow.light) return 0;
        return p.light->type == LightType::Directional ? 1 : (p.light->type == LightType::Point ? 2 : 3);
    };
    std::stable_sort(lightPicks.begin(), lightPicks.end(),
                     [&](const LightPick& a, const LightPick& b) { return rank(a) < rank(b); });
    passShadowLight = -1;
    passLocalShadows = false;
    for (int k = 0; k < gl::MaxLocalShadowViews; ++k)
        std::copy(localMatrices[k].m, localMatrices[k].m + 16, c.localShadowMatrix[k]);
    int kinds[3] = {0, 0, 0};
    for (int i = 0; i < passLights; ++i) {
        const LightData& l = *lightPicks[static_cast<size_t>(i)].light;
        const Vector3 d = l.direction().normalized();
        const int kind = l.type == LightType::Directional ? 0 : (l.type == LightType::Point ? 1 : 2);
        ++kinds[kind];
        // The stored angles are full cone angles, so half of each goes to the cosine. A 60 degree
        // spot without an inner angle gets 48: outer is cos 30 = 0.866 and inner is cos 24 =
        // 0.914. The added 0.0001 keeps inner above outer even when both angles are equal, so the
        // fade between them never has zero width.
        const float outer = std::cos(0.5f * l.spotAngle * Mathf::Deg2Rad);
        const float innerAngle = l.innerSpotAngle > 0 ? l.innerSpotAngle : l.spotAngle * 0.8f;
        const float inner = std::max(std::cos(0.5f * innerAngle * Mathf::Deg2Rad), outer + 1e-4f);
        put(c.lightPos[i], l.position.x, l.position.y, l.position.z, static_cast<float>(kind));
        put(c.lightDir[i], d.x, d.y, d.z, l.range);
        // A first layer of -1 means that the light has no shadow views of its own.
        float firstLayer = -1, views = 0;
        for (const LocalShadow& ls : localShadows)
            if (ls.light == &l) {
                firstLayer = static_cast<float>(ls.firstLayer);
                views = static_cast<float>(ls.views);
            }
        put(c.lightColor[i], l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity,
            std::clamp(l.shadowStrength, 0.0f, 1.0f));
        put(c.lightSpot[i], outer, inner, firstLayer, views);
        if (firstLayer >= 0) passLocalShadows = true;
        // Stays -1 when the shadowed sun was not among the chosen lights; no surface then gets the
        // sun shadow variant.
        if (shadow.light && &l == shadow.light) passShadowLight = i;
    }
    passLightKey = gl::variantWithLights(0, kinds[0], kinds[1], kinds[2]);
    passDirLights = kinds[0];
    passTrilight = tri;
    // One bit per light of the pass. With three lights this is 7; a layer that the second light
    // leaves out gets mask 5, while one lit by all three gets 7 and is stored as -1.
    const int all = (1 << passLights) - 1;
    for (int layer = 0; layer < 32; ++layer) {
        int mask = 0;
        for (int i = 0; i < passLights; ++i)
            if ((lightPicks[static_cast<size_t>(i)].light->cullingMask >> layer) & 1u) mask |= 1 << i;
        layerLightMask[layer] = mask == all ? -1 : mask;  // -1: every light, no mask in the shader
    }
    c.lightInfo[0] = passLights;
    c.lightInfo[1] = passShadowLight;
    if (passShadowLight >= 0) {
        for (int k = 0; k < shadow.cascades; ++k)
            std::copy(shadow.matrices[k].m, shadow.matrices[k].m + 16, c.shadowMatrix[k]);
        put(c.shadowParams, shadow.strength, shadow.soft ? 1.0f : 0.0f, shadow.texel,
            static_cast<float>(shadow.cascades));
    }
    glBindBuffer(GL_UNIFORM_BUFFER, frameUbo);
    // The block is sent whole, so every field has to be written before this line; later changes to
    // constants do not reach the shader in this pass.
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameConstants), &c);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glBindBufferBase(GL_UNIFORM_BUFFER, gl::FrameBlockBinding, frameUbo);
}

// Whether a point or spot light can light anything inside the box: its range sphere
// touches the box and, for a spot, the box's bounding sphere meets the cone (a test
// that errs on the lit side). A spot wider than a half turn lights behind itself too.
bool device_detail::lightReaches(const LightData& l, const Bounds& b) {
    const Vector3 d = l.position - b.center;
    // The gap between box and light along each axis, zero where the light is level with the box. A
    // light 5 from the centre along x with a half width of 2 is 3 away, so a range of 2.5 does not
    // reach.
    const Vector3 out{std::max(std::abs(d.x) - b.extents.x, 0.0f), std::max(std::abs(d.y) - b.extents.y, 0.0f),
                      std::max(std::abs(d.z) - b.extents.z, 0.0f)};
    if (out.sqrMagnitude() > l.range * l.range) return false;
    if (l.type != LightType::Spot || l.spotAngle >= 180) return true;
    const Vector3 axis = l.direction().normalized();
    const Vector3 v = b.center - l.position;
    const float along = Vector3::dot(v, axis);
    const float half = std::clamp(0.5f * l.spotAngle, 0.0f, 90.0f) * Mathf::Deg2Rad;
    const float across = (v - axis * along).magnitude();
    // Distance from the box centre to the cone's side, negative inside the cone. With a half angle
    // of 30 degrees, 10 along the axis and 8 off it, this is 6.93 - 5 = 1.93: a box of radius 2 is
    // lit, one of radius 1.5 is not. Behind the tip the figure comes out smaller than the true
    // distance, which is why the test errs on the lit side.
    return across * std::cos(half) - along * std::sin(half) <= b.extents.magnitude();
}

// Whether a point or spot light that reaches the box lights most of it: the box is small
// beside the light's reach (its radius within half the range).
bool device_detail::lightCovers(const LightData& l, const Bounds& b) {
    return b.extents.magnitude() <= 0.5f * l.range;
}

namespace {

// Hashes bit patterns, so 0 and -0 count as different, just as the memcmp in sameSheet sees them.
uint64_t hashFloats(uint64_t h, const float* f, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f[i], sizeof bits);
        h = hashMix(h, bits);
    }
    return h;
}

// A property's floats as stored (exact bits: the math types' == forgives small differences).
std::pair<const float*, size_t> floatsOf(const PropertyValue& v) {
    // Reads the members of a colour or vector as consecutive floats, so their order and packing
    // matter. A null pointer means that the value holds a texture. The pointer looks into the
    // sheet and is good only while the sheet is unchanged.
    if (const float* f = std::get_if<float>(&v)) return {f, 1};
    if (const Color* c = std::get_if<Color>(&v)) return {&c->r, 4};
    if (const Vector4* q = std::get_if<Vector4>(&v)) return {&q->x, 4};
    if (const Matrix4x4* m = std::get_if<Matrix4x4>(&v)) return {m->m, 16};
    return {nullptr, 0};
}

// Depends on the order in which the sheet lists its values, as sameSheet does. Equal entries in
// another order count as different, which costs a shared draw but never a wrong look.
uint64_t sheetHash(uint64_t h, const PropertySheet& sheet) {
    for (const auto& [name, value] : sheet.values()) {
        // The value's type goes in with the name, so a colour and a vector with the same numbers
        // hash apart.
        h = hashMix(h, std::hash<std::string>{}(name) + value.index());
        const auto [f, n] = floatsOf(value);
        // Textures count by address: two textures with equal pixels are still two values.
        h = f ? hashFloats(h, f, n) : hashMix(h, reinterpret_cast<uintptr_t>(std::get<std::shared_ptr<Texture>>(value).get()));
    }
    return h;
}

uint64_t valuesHash(const Material& m) {
    uint64_t h = hashMix(kHashSeed, reinterpret_cast<uintptr_t>(m.shader()));
    h = hashMix(h, static_cast<uint64_t>(static_cast<int64_t>(m.renderQueue())));
    for (const std::string& k : m.keywords()) h = hashMix(h, std::hash<std::string>{}(k));
    return sheetHash(h, m.values());
}

uint64_t valuesHash(const MaterialPropertyBlock& b) { return sheetHash(0x84222325cbf29ce4ull, b.values()); }

bool sameSheet(const PropertySheet& a, const PropertySheet& b) {
    const auto& va = a.values();
    const auto& vb = b.values();
    if (va.size() != vb.size()) return false;
    // Both sheets are walked in step, which the size check above makes possible. Name and type are
    // compared first, so the float count taken from one side fits the other too.
    for (auto i = va.begin(), j = vb.begin(); i != va.end(); ++i, ++j) {
        if (i->first != j->first || i->second.index() != j->second.index()) return false;
        const auto [fa, n] = floatsOf(i->second);
        const auto fb = floatsOf(j->second).first;
        if (fa ? std::memcmp(fa, fb, n * sizeof(float)) != 0
               : std::get<std::shared_ptr<Texture>>(i->second) != std::get<std::shared_ptr<Texture>>(j->second))
            return false;
    }
    return true;
}

// Settles what an equal hash only suggests. All that valuesHash mixes in is compared here; a
// property added to one must be added to the other.
bool sameValues(const Material& a, const Material& b) {
    return a.shader() == b.shader() && a.renderQueue() == b.renderQueue() && a.keywords() == b.keywords() &&
           sameSheet(a.values(), b.values());
}

bool sameValues(const MaterialPropertyBlock& a, const MaterialPropertyBlock& b) {
    return sameSheet(a.values(), b.values());
}

// Points each item's T (through field) at the first of the items' Ts with the same values.
template <typename T, typename Field>
void shareEqual(std::vector<DrawItem>& items, std::vector<std::pair<uint64_t, uint32_t>>& twins, Field field) {
    // Equal hashes are brought together by sorting and then confirmed by comparing values. Pairs
    // sort by hash and then by item index, so the first item of a group is the one that the others
    // are pointed at. Only the items' pointers change; the renderers keep their own materials.
    twins.clear();
    for (uint32_t i = 0; i < items.size(); ++i)
        if (const T* v = items[i].*field; items[i].mesh && v) twins.push_back({valuesHash(*v), i});
    std::sort(twins.begin(), twins.end());
    for (size_t a = 0; a < twins.size();) {
        size_t b = a + 1;
        while (b < twins.size() && twins[b].first == twins[a].first) ++b;
        // Groups can hold different values whose hashes collide, so each entry is compared with
        // the earlier ones until one matches. For A, B, B2, where B2 equals B but not A, the third
        // item fails against A and then takes B's pointer.
        for (size_t k = a + 1; k < b; ++k) {
            const T*& mine = items[twins[k].second].*field;
            for (size_t j = a; j < k; ++j) {
                const T* earlier = items[twins[j].second].*field;
                // The same pointer is already shared, so there is nothing to compare.
                if (earlier == mine) break;
                if (sameValues(*earlier, *mine)) {
                    mine = earlier;
                    break;
                }
            }
        }
        a = b;
    }
}

}  // namespace

// Copies of a material or property block with the same values (one per renderer, as parts
// made from one template get) draw as the first of them, so identical parts go out as one
// instanced run.
void RenderDevice::Impl::shareEqualMaterials() {
    // Must run before the surface facts are looked up and the items are sorted, since both go by
    // address.
    shareEqual<Material>(items, materialTwins, &DrawItem::material);
    shareEqual<MaterialPropertyBlock>(items, materialTwins, &DrawItem::slotBlock);
    shareEqual<MaterialPropertyBlock>(items, materialTwins, &DrawItem::rendererBlock);
}

// The pass's point and spot lights that reach the draw, the strongest for their
// distance first, up to MaxObjectLights; a light that cannot reach it adds nothing,
// so leaving it out costs no look and saves its shading on every pixel. A draw with a
// light map has its baked lights (and the ambient) there and shades no directional light.
uint64_t RenderDevice::Impl::pickLocalLights(DrawItem& item) const {
    // Fills item.localLights and returns the variant bits for the light counts. The two belong
    // together: applyMaterial reads as many bytes of the list as the variant has point and spot
    // lights.
    const bool baked = item.lightMap != nullptr;
    int picked[gl::MaxLights];
    float score[gl::MaxLights];
    int n = 0;
    const int layerMask = item.layer >= 0 && item.layer < 32 ? layerLightMask[item.layer] : -1;
    // Directional lights sit below passDirLights and are shaded from the pass's list, so they are
    // not picked here.
    for (int i = passDirLights; i < passLights; ++i) {
        const LightData& l = *lightPicks[static_cast<size_t>(i)].light;
        if (!((layerMask >> i) & 1) || (baked && l.baked)) continue;
        if (item.hasBounds && !lightReaches(l, item.bounds)) continue;
        const Vector3 d = l.position - item.bounds.center;
        // The same score as in beginPass, but measured from the object's bounds instead of the
        // camera, so each object gets its own choice.
        const float gap = std::max(0.0f, d.magnitude() - item.bounds.extents.magnitude());
        picked[n] = i;
        score[n] = gap / std::max(l.intensity, 1e-4f);
        ++n;
    }
    // Strongest first, then back to pass order (points before spots) for the shader's loops.
    for (int a = 1; a < n; ++a)
        for (int b = a; b > 0 && score[b] < score[b - 1]; --b) {
            std::swap(score[b], score[b - 1]);
            std::swap(picked[b], picked[b - 1]);
        }
    // Cut while still sorted by strength: lights 3, 4 and 6 with scores 0.5, 0.1 and 0.3 and room
    // for two leave 4 and 6. The sort after this one goes by index, which also gives objects with
    // the same set of lights the same list, so they can share a draw.
    n = std::min(n, gl::MaxObjectLights);
    for (int a = 1; a < n; ++a)
        for (int b = a; b > 0 && picked[b] < picked[b - 1]; --b) std::swap(picked[b], picked[b - 1]);
    int points = 0;
    // One byte per light, unused bytes staying 0xFF. Lights 2 and 5 give 0x05 in the second byte
    // and 0x02 in the lowest. The 64 bits hold eight lights at most, so MaxObjectLights must not
    // exceed 8.
    uint64_t list = ~0ull;  // from the low byte up
    for (int k = 0; k < n; ++k) {
        if (lightPicks[static_cast<size_t>(picked[k])].light->type == LightType::Point) ++points;
        list &= ~(0xFFull << (8 * k));
        list |= static_cast<uint64_t>(picked[k]) << (8 * k);
    }
    item.localLights = list;
    uint64_t key = gl::variantWithLights(0, baked ? 0 : passDirLights, points, n - points);
    // Lights that each light most of the draw leave the shader's reach test little to spare.
    bool cover = n > 2 && item.hasBounds;
    for (int k = 0; k < n && cover; ++k) cover = lightCovers(*lightPicks[static_cast<size_t>(picked[k])].light, item.bounds);
    return cover ? key | gl::VariantLightsCover : key;
}

RenderDevice::Impl::SurfaceFacts RenderDevice::Impl::lookUpSurfaceFacts(const DrawItem& item) {
    // Reads through the property blocks as well as the material, so items that differ only in a
    // block can get different facts. The texture pointers own nothing and hold only while the
    // material or block keeps its textures.
    SurfaceFacts f;
    const Material& m = *item.material;
    const PropertyLookup l = lookupFor(m, item.slotBlock, item.rendererBlock);
    f.baseMap = l.texture({"_BaseMap", "_MainTex"}).get();
    f.alphaClip = m.isKeywordEnabled("_ALPHATEST_ON") || l.number({"_AlphaClip"}, 0.0f) > 0.5f;
    f.emissionMap = l.texture({"_EmissionMap"}).get();
    const Color e = l.color({"_EmissionColor"}, Color::black());
    f.emits = e.r > 0 || e.g > 0 || e.b > 0;
    f.mirrorView = l.texture({"_Pantul"}).get();
    return f;
}

const RenderDevice::Impl::SurfaceFacts& RenderDevice::Impl::surfaceFactsOf(const DrawItem& item) {
    // Keyed by the addresses of material and blocks, and looked up anew on first use in each pass.
    // Values changed between passes are therefore seen, and after shareEqualMaterials many items
    // are served by one lookup.
    SurfaceFacts& f = surfaceFacts[SurfaceKey{item.material, item.slotBlock, item.rendererBlock}];
    if (f.pass != surfacePass) {
        f = lookUpSurfaceFacts(item);
        f.pass = surfacePass;
    }
    return f;
}

// Turns material, lights and pass settings into the variant bits that choose the shader. The sort,
// the batching and applyMaterial all go by these bits, so they must be final before sorting.
void RenderDevice::Impl::resolveSurface(DrawItem& item, const SurfaceFacts& facts, const RenderSettings& env,
                                        const SceneFrame& frame) {
    const Material& m = *item.material;
    const ShaderProgram kind = m.shader()->program();
    uint64_t v = 0;
    item.baseMap = facts.baseMap;
    if (item.baseMap) v |= gl::VariantBaseMap;
    if (facts.alphaClip) v |= gl::VariantAlphaClip;
    if (env.fog) v |= gl::VariantFog;
    // Comes before pickLocalLights, which leaves out baked lights as soon as the item has a light
    // map; clearing it later would lose those lights.
    if (kind != ShaderProgram::Lit || item.skin) item.lightMap = nullptr;
    if (kind == ShaderProgram::Lit || kind == ShaderProgram::Gloss) {
        v |= gl::VariantLit | pickLocalLights(item);
        if (item.lightMap) v |= gl::VariantBaked;
        if (kind == ShaderProgram::Gloss) v |= gl::VariantGloss;
        if (passTrilight) v |= gl::VariantTrilight;
        // Local lights off for the layer are already left out; only a directional one needs the mask.
        const int dirBits = (1 << passDirLights) - 1;
        if (!item.lightMap && item.layer >= 0 && item.layer < 32 && (layerLightMask[item.layer] & dirBits) != dirBits)
            v |= gl::VariantLightMask;
        item.emissionMap = facts.emissionMap;
        // A map alone does not make a surface glow: with a black emission colour neither variant
        // is chosen.
        if (facts.emits) v |= item.emissionMap ? gl::VariantEmissionMap : gl::VariantEmission;
        if (item.receiveShadows && passLocalShadows) v |= gl::VariantLocalShadows;
        if (item.receiveShadows && passShadowLight >= 0) {
            v = gl::variantWithCascades(v | gl::VariantShadows, shadow.cascades);
            if (shadow.soft) v |= gl::VariantSoftShadows;
        }
        // A light-mapped surface is matte: its baked light has no highlight, so no reflection either.
        if (item.mesh && !item.lightMap) findProbe(item, frame);
        if (item.probeTex) v |= gl::VariantProbe;
    } else if (kind == ShaderProgram::Ghost) {
        // The gloss feature without lighting is the ghost look: normals and the eye only.
        v = (v & gl::VariantFog) | gl::VariantGloss;
    } else if (kind == ShaderProgram::WetFloor) {
        // The mirror view comes in _Pantul, sampled where the floor lands on screen.
        item.baseMap = facts.mirrorView;
        // Starts again from the fog bit alone, so the base map and clip bits found above are
        // dropped; the base map bit now stands for the mirror view.
        v = (v & gl::VariantFog) | gl::VariantWetFloor;
        if (item.baseMap) v |= gl::VariantBaseMap;
    } else if (kind == ShaderProgram::Outline) {
        v = 0;  // one flat colour: no map, fog or skin
    } else if (kind == ShaderProgram::Particles || !item.mesh) {
        v |= gl::VariantVertexColor;
    }
    // Added after the kinds are settled, because the ghost and wet floor branches overwrite the
    // bits collected before them.
    if (item.skin && kind != ShaderProgram::Outline) {
        v |= gl::VariantSkinned;
        const gl::GpuMesh* g = item.mesh ? cache.mesh(*item.mesh) : nullptr;
        if (g && item.subMesh >= 0 && item.subMesh < static_cast<int>(g->subMeshes.size()) &&
            g->subMeshes[static_cast<size_t>(item.subMesh)].oneBone)
            v |= gl::VariantOneBone;
    }
    item.variant = v;
    // A negative determinant means that the matrix turns the mesh inside out, as a scale of (-1,
    // 1, 1) does; applyMaterial then swaps which winding counts as the front.
    item.mirrored = item.mesh && determinant3(item.model) < 0;
}

namespace {

// Used for a gloss surface of its own and for a layer folded into another draw, so both get the
// same defaults. Locations a program lacks are -1, which OpenGL ignores.
void uploadGloss(const Program& p, const PropertyLookup& l) {
    glUniform1f(p.gloss, l.number({"_Gloss"}, 1.0f));
    glUniform1f(p.glossKuat, l.number({"_Kuat"}, 1.0f));
    glUniform1f(p.glossF0, l.number({"_F0"}, 0.05f));
    glUniform1f(p.glossKilau, l.number({"_Kilau"}, 1.3f));
    glUniform1f(p.glossTajam, l.number({"_Tajam"}, 256.0f));
    glUniform1f(p.glossBatas, l.number({"_BatasRefl"}, 1.0f));
}

}  // namespace

// A gloss-over draw's layer values: the gloss draw's own, with the alpha its blend adds by.
void RenderDevice::Impl::applyGlossOver(const DrawItem& gloss, const Program& p) {
    // Skips the upload when the program has no gloss values or already holds this layer's; the
    // three pointers in state remember whose they are.
    if (p.gloss < 0 || (state.glossMaterial == gloss.material && state.glossSlot == gloss.slotBlock &&
                        state.glossRenderer == gloss.rendererBlock))
        return;
    const PropertyLookup l = lookupFor(*gloss.material, gloss.slotBlock, gloss.rendererBlock);
    uploadGloss(p, l);
    glUniform1f(p.glossAlpha, l.color({"_BaseColor", "_Color", "_TintColor"}, Color::white()).a);
    state.glossMaterial = gloss.material;
    state.glossSlot = gloss.slotBlock;
    state.glossRenderer = gloss.rendererBlock;
}

// Brings uniforms, blending, textures and winding in line with the item, skipping what state says
// is already set. The program must be in use first, as uniforms go to the current one. Code that
// changes GL without telling state has to invalidate it, or a needed change is skipped here.
void RenderDevice::Impl::applyMaterial(const DrawItem& item, const Program& p) {
    const bool same = state.material == item.material && state.slotBlock == item.slotBlock &&
                      state.rendererBlock == item.rendererBlock;
    if (!same) {
        const Material& m = *item.material;
        const PropertyLookup l = lookupFor(m, item.slotBlock, item.rendererBlock);
        uploadColor(p.baseColor, l.color({"_BaseColor", "_Color", "_TintColor"}, Color::white()));
        const Vector4 st = l.vector({"_BaseMap_ST", "_MainTex_ST"}, Vector4{1, 1, 0, 0});
        // A location below zero means that this program does not use the value, so its lookup is
        // spared too.
        if (p.baseMapSt >= 0) glUniform4f(p.baseMapSt, st.x, st.y, st.z, st.w);
        if (p.alphaClip >= 0) glUniform1f(p.alphaClip, l.number({"_Cutoff"}, 0.5f));
        if (p.emission >= 0) uploadColor(p.emission, l.color({"_EmissionColor"}, Color::black()));
        if (p.metallic >= 0) glUniform1f(p.metallic, l.number({"_Metallic"}, 0.0f));
        if (p.smoothness >= 0) glUniform1f(p.smoothness, l.number({"_Smoothness", "_Glossiness"}, 0.5f));
        if (p.pusat >= 0) {
            const Vector4 c = l.vector({"_Pusat"}, Vector4{0, 0, 0, 70});
            glUniform4f(p.pusat, c.x, c.y, c.z, c.w);
        }
        if (p.grain >= 0) glUniform1f(p.grain, l.number({"_KuatButir"}, 1.0f));
        if (p.ghostColor >= 0) uploadColor(p.ghostColor, l.color({"_GhostColor"}, Color{0.55f, 0.75f, 1.0f, 0.1f}));
        if (p.rimColor >= 0) uploadColor(p.rimColor, l.color({"_RimColor"}, Color{0.75f, 0.9f, 1.0f, 0.45f}));
        if (p.outlineColor >= 0) uploadColor(p.outlineColor, l.color({"_Warna"}, Color::white()));
        if (p.outlineWidth >= 0) glUniform1f(p.outlineWidth, l.number({"_Lebar"}, 0.0f));
        if (p.outlineDir >= 0) {
            const Vector4 d = l.vector({"_Arah"}, Vector4{1, 0, 0, 0});
            glUniform4f(p.outlineDir, d.x, d.y, d.z, d.w);
        }
        // With a folded layer the gloss uniforms belong to that layer and are set by
        // applyGlossOver, not by the surface's own material.
        if (p.gloss >= 0 && !item.glossOver) uploadGloss(p, l);
        const BlendMode blend = m.blendMode();
        setBlend(blend);
        resetRenderState();
        // Follows the reset so that a state set by the last material does not carry over to one
        // that leaves it alone.
        applyRenderState(m, *m.shader(), blend, item.mesh != nullptr);
        state.material = item.material;
        state.slotBlock = item.slotBlock;
        state.rendererBlock = item.rendererBlock;
    }
    if (item.glossOver) applyGlossOver(*item.glossOver, p);
    // The cache may bind on unit 0 while it uploads: resolve every texture
    // first, then bind them all.
    const uint64_t binds = cache.textureBinds;
    const GLuint base = item.baseMap ? cache.bindable(item.baseMap) : 0;
    const GLuint emission = item.emissionMap ? cache.bindable(item.emissionMap) : 0;
    // A changed count means that the cache bound something itself, so the recorded texture of unit
    // 0 can no longer be relied on.
    if (cache.textureBinds != binds) state.textures[0] = GlStateCache::Unknown;
    if (item.baseMap) bindTexture(0, GL_TEXTURE_2D, base);
    if (item.emissionMap) bindTexture(1, GL_TEXTURE_2D, emission);
    // Each unit has a fixed use: 0 base map, 1 emission, 2 sun shadows, 3 probe, 4 local shadows
    // and 5 the light map bound in drawItem.
    if (item.variant & gl::VariantShadows) bindTexture(2, GL_TEXTURE_2D_ARRAY, shadowTex);
    if (item.variant & gl::VariantLocalShadows) bindTexture(4, GL_TEXTURE_2D_ARRAY, localShadowTex);
    if (item.variant & gl::VariantProbe) {
        bindTexture(3, GL_TEXTURE_2D_ARRAY, item.probeTex);
        if (state.probeIntensity != item.probeIntensity) {
            glUniform1f(p.probeIntensity, item.probeIntensity);
            state.probeIntensity = item.probeIntensity;
        }
    }
    if (p.screenRect >= 0) {
        GLint vp[4] = {0, 0, 1, 1};
        // Asks for the viewport in force now, so the rectangle fits whatever part of the target is
        // being drawn. A size of at least 1 keeps a division by it finite.
        glGetIntegerv(GL_VIEWPORT, vp);
        glUniform4f(p.screenRect, static_cast<float>(vp[0]), static_cast<float>(vp[1]),
                    static_cast<float>(std::max(vp[2], 1)), static_cast<float>(std::max(vp[3], 1)));
    }
    if (p.lightMask >= 0) {
        const int mask = item.layer >= 0 && item.layer < 32 ? layerLightMask[item.layer] : -1;
        if (state.lightMask != mask) {
            glUniform1i(p.lightMask, mask);
            state.lightMask = mask;
        }
    }
    if (p.localLights >= 0 && state.localLights != item.localLights) {
        const int n = gl::variantLights(item.variant, gl::LightKind::Point) +
                      gl::variantLights(item.variant, gl::LightKind::Spot);
        GLint list[gl::MaxLights] = {};
        // Unpacks what pickLocalLights packed, lowest byte first: a list ending in 0x0502 yields
        // lights 2 and 5. The count comes from the variant, so the 0xFF filler is not read.
        for (int k = 0; k < n && k < gl::MaxLights; ++k) list[k] = static_cast<GLint>((item.localLights >> (8 * k)) & 0xFF);
        if (n > 0) glUniform1iv(p.localLights, std::min(n, gl::MaxLights), list);
        state.localLights = item.localLights;
    }
    // Clockwise fronts in our left-handed world; a mirroring matrix turns them around.
    const GLenum front = item.mirrored ? GL_CCW : GL_CW;
    if (state.frontFace != front) {
        glFrontFace(front);
        state.frontFace = front;
    }
}

// Draws a single item, either an uploaded mesh or a world-space stream. A missing program or an
// unusable sub-mesh skips the item without counting it.
void RenderDevice::Impl::drawItem(const DrawItem& item) {
    const ShaderProgram kind = item.material->shader()->program();
    if (kind == ShaderProgram::Skybox || kind == ShaderProgram::Blit || kind == ShaderProgram::BlitAverage ||
        kind == ShaderProgram::YuvPack || kind == ShaderProgram::Raindrop || kind == ShaderProgram::Bokeh)
        return;  // full-screen shaders have no surface pass
    const Program* p = kind == ShaderProgram::Outline ? programs.outline() : programs.surface(item.variant);
    if (!p) return;
    useProgram(*p);
    applyMaterial(item, *p);
    if (item.mesh) {
        const gl::GpuMesh* g = cache.mesh(*item.mesh);
        const bool drawable = g && item.subMesh < static_cast<int>(g->subMeshes.size()) &&
                              g->subMeshes[static_cast<size_t>(item.subMesh)].valid;
        if (!drawable) return;
        uploadMatrix(p->model, item.model);
        uploadNormalMatrix(p->normalMatrix, item.model);
        if (item.skin) bindBones(*item.skin);
        // Set for every such draw and not remembered in state, because each light map has its own
        // box and texture.
        if (const BakedLightMap* lm = item.lightMap; lm && p->lightMap >= 0) {
            bindTexture(5, GL_TEXTURE_2D_ARRAY, lm->tex);
            glUniform3f(p->bakeMin, lm->min.x, lm->min.y, lm->min.z);
            glUniform3f(p->bakeSize, lm->size.x, lm->size.y, lm->size.z);
            glUniform1f(p->bakeInset, lm->inset);
        }
        const gl::GpuSubMesh& s = g->subMeshes[static_cast<size_t>(item.subMesh)];
        const gl::GpuIndexRange range = s.range(item.lod);
        bindVao(g->vao);
        glDrawElements(s.mode, range.count, g->indexType, reinterpret_cast<const void*>(range.byteOffset));
        ++stats.drawCalls;
        if (s.mode == GL_TRIANGLES) stats.triangles += range.count / 3;
    } else if (!item.stream.empty()) {
        // Stream vertices are already in world space, so the model matrix must leave them where
        // they are.
        uploadMatrix(p->model, Matrix4x4::identity());
        uploadNormalMatrix(p->normalMatrix, Matrix4x4::identity());
        bindVao(streamVao);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
        // Gives the buffer new storage for each draw, so an earlier stream still being read by the
        // GPU is not overwritten.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(item.stream.size() * sizeof(float)), item.stream.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        // One particle is 54 floats: 6 vertices, 2 triangles.
        const GLsizei count = static_cast<GLsizei>(item.stream.size() / 9);
        glDrawArrays(GL_TRIANGLES, 0, count);
        ++stats.drawCalls;
        stats.triangles += count / 3;
    }
}

// Items [first, first + count) share program, material, mesh and sub-mesh: one instanced draw.
void RenderDevice::Impl::drawBatch(size_t first, size_t count) {
    // first counts in sorted order, not in items. Material, lights and level are taken from this
    // one item for the whole run, which is why drawScene groups only items that agree on them.
    const DrawItem& item = items[order[first]];
    const Program* p = programs.surface(item.variant | gl::VariantInstanced);
    const gl::GpuMesh* g = cache.mesh(*item.mesh);
    if (!p || !g || item.subMesh >= static_cast<int>(g->subMeshes.size()) ||
        !g->subMeshes[static_cast<size_t>(item.subMesh)].valid)
        return;
    useProgram(*p);
    applyMaterial(item, *p);
    bindVao(g->vao);
    // Instance data lies in draw order with an entry for every item, single draws included, so the
    // position in order is also the instance number.
    bindInstances(static_cast<size_t>(first) * InstanceFloats);
    // The window starts at the first item's palette; each instance finds its own through the
    // offset stored in its instance data.
    if (item.skin)
        glBindBufferRange(GL_UNIFORM_BUFFER, gl::BonesBlockBinding, paletteUbo, paletteOffset(item.skin),
                          PaletteWindowBytes);
    const gl::GpuSubMesh& s = g->subMeshes[static_cast<size_t>(item.subMesh)];
    const gl::GpuIndexRange range = s.range(item.lod);
    glDrawElementsInstanced(s.mode, range.count, g->indexType, reinterpret_cast<const void*>(range.byteOffset),
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    if (s.mode == GL_TRIANGLES) stats.triangles += static_cast<int>(count) * (range.count / 3);
}

// Draws one item outside a scene, with an empty frame and so without any lights. beginPass reads
// the shadow fields, so they are set aside for that call and put back afterwards for later draws.
void RenderDevice::Impl::drawAlone(DrawItem& item, const CameraData& cam) {
    const SceneFrame empty;
    const Shadow kept = shadow;
    shadow = Shadow{};
    std::vector<LocalShadow> keptLocal;
    std::swap(keptLocal, localShadows);
    beginPass(cam, empty.environment, empty);
    shadow = kept;
    std::swap(keptLocal, localShadows);
    // Looks the facts up directly: surfaceFactsOf keeps them for a whole pass and would miss a
    // value changed between two immediate draws.
    resolveSurface(item, lookUpSurfaceFacts(item), empty.environment, empty);
    drawItem(item);
    bindVao(0);
    glUseProgram(0);
    state.invalidate();
}

// The dividing line between the two ways of drawing: up to it items are grouped to save state
// changes and may be batched, above it they go back to front one at a time.
bool device_detail::isOpaqueQueue(int queue) { return queue <= RenderQueue::AlphaTest + 50; }

// An opaque surface that writes depth, blends nothing and masks no colour: what it
// covers shows no sky, so the sky may be drawn after it, behind it.
bool device_detail::hidesSky(const DrawItem& it) {
    if (!isOpaqueQueue(it.queue) || !it.material || !it.material->shader()) return false;
    const Material& m = *it.material;
    if (m.blendMode() != BlendMode::Opaque || !m.shader()->zWrite()) return false;
    const PropertySheet& v = m.values();
    const auto src = v.findFloat("_SrcBlend"), dst = v.findFloat("_DstBlend");
    // Explicit blend factors count only when both are present; with one missing, the blend mode
    // checked above decides alone.
    if (src && dst && (static_cast<int>(*src) != 1 || static_cast<int>(*dst) != 0)) return false;
    if (auto z = v.findFloat("_ZWrite"); z && *z <= 0.5f) return false;
    // 15 has all four channel bits set, so anything less leaves part of the sky's colour showing.
    if (auto mask = v.findFloat("_ColorMask"); mask && static_cast<int>(*mask) != 15) return false;
    return true;
}

// Clears, collects and resolves the items, then sorts, groups and draws them. The steps build on
// each other: equal materials are shared before the sort compares addresses, variants are final
// before grouping, and instance data is uploaded before the first draw. What it collects stays in
// the members items, order and runs, so it cannot be nested.
void RenderDevice::Impl::drawScene(const SceneFrame& frame, const CameraData& cam, const RenderSettings& env,
                                   const Rect& viewport) {
    const GLint vx = static_cast<GLint>(viewport.x), vy = static_cast<GLint>(viewport.y);
    const GLsizei vw = static_cast<GLsizei>(viewport.width), vh = static_cast<GLsizei>(viewport.height);
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport but obeys the scissor, so this keeps a camera with a partial
    // view from wiping its neighbours.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    passViewport = Rect{static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(vw), static_cast<float>(vh)};
    // glClear also obeys the write masks; a mask left closed by an earlier material would keep old
    // depth or colour.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // A sky drawn full screen first is mostly painted over; once every opaque surface
    // is known to hide it, it goes after them instead, where nothing covers it.
    bool skyAfterOpaque = false;
    switch (cam.clearFlags) {
        case ClearFlags::Skybox:
            if (env.skybox && env.skybox->shader() && env.skybox->shader()->program() == ShaderProgram::Skybox) {
                // Colour is left uncleared because the sky paints every pixel that no surface
                // hides.
                glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                skyAfterOpaque = true;
            } else {
                glClearColor(env.skyColor.r, env.skyColor.g, env.skyColor.b, env.skyColor.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            }
            break;
        case ClearFlags::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case ClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
        case ClearFlags::Nothing: break;
    }
    items.clear();
    collectItems(frame, cam, items);
    shareEqualMaterials();
    if (skyAfterOpaque)
        for (const DrawItem& it : items)
            if (isOpaqueQueue(it.queue) && !hidesSky(it)) {
                // One opaque surface that does not hide the sky is enough: it may blend with or
                // leave what is behind it, so the sky has to be there first.
                skyAfterOpaque = false;
                drawSky(cam, env);
                break;
            }
    beginPass(cam, env, frame);
    // Entries of materials gone are dropped now and then; a reused address is looked up again.
    if (++surfacePass % 4096 == 0) surfaceFacts.clear();
    for (DrawItem& it : items) resolveSurface(it, surfaceFactsOf(it), env, frame);
    // Sorting indices instead of items is cheaper and leaves the items in place, so pointers to
    // them stay good.
    order.clear();
    for (uint32_t i = 0; i < items.size(); ++i) order.push_back(i);
    // Opaque surfaces by queue, then program, material and mesh so state changes
    // and instanced runs are few (near first inside a run); transparent ones back
    // to front within queue order.
    std::stable_sort(order.begin(), order.end(), [this](uint32_t ia, uint32_t ib) {
        const DrawItem &a = items[ia], &b = items[ib];
        if (a.queue != b.queue) return a.queue < b.queue;
        const bool ta = !isOpaqueQueue(a.queue), tb = !isOpaqueQueue(b.queue);
        if (ta != tb) return !ta;
        if (ta) {
            // Sorting order outranks distance, so a transparent item with a higher order is drawn
            // later even if it is farther away.
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return a.distance > b.distance;
        }
        // These address comparisons mean nothing in themselves; they only bring items that can
        // share a draw next to each other. A field compared by batchable but not here can split a
        // run, but not make a wrong one.
        if (a.variant != b.variant) return a.variant < b.variant;
        if (a.localLights != b.localLights) return a.localLights < b.localLights;
        if (a.material != b.material) return a.material < b.material;
        if (a.slotBlock != b.slotBlock) return a.slotBlock < b.slotBlock;
        if (a.rendererBlock != b.rendererBlock) return a.rendererBlock < b.rendererBlock;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
        if (a.lod != b.lod) return a.lod < b.lod;
        if (a.mirrored != b.mirrored) return b.mirrored;
        if (a.layer != b.layer) return a.layer < b.layer;
        // Rising palette offsets let a run's window start at its first item and reach forward over
        // the rest.
        if (a.skin || b.skin) return paletteOffset(a.skin) < paletteOffset(b.skin);  // neighbours share a window
        return a.distance < b.distance;
    });
    // After the sort, so the opaque surfaces keep their order.
    foldGloss();
    // Instances of a gloss-over run share the layer's values too.
    auto sameGlossOver = [](const DrawItem& a, const DrawItem& b) {
        // If either has no folded layer, they match only when both have none.
        if (!a.glossOver || !b.glossOver) return a.glossOver == b.glossOver;
        return a.glossOver->material == b.glossOver->material && a.glossOver->slotBlock == b.glossOver->slotBlock &&
               a.glossOver->rendererBlock == b.glossOver->rendererBlock;
    };
    auto batchable = [this, &sameGlossOver](const DrawItem& a, const DrawItem& b) {
        if ((a.skin || b.skin) && (!a.skin || !b.skin || !instancedSkinning)) return false;
        // Outlines have their own program, while drawBatch takes a surface program.
        if (a.material && a.material->shader() && a.material->shader()->program() == ShaderProgram::Outline) return false;
        // Each light map is its renderer's own.
        if (a.lightMap || b.lightMap) return false;
        // The run is drawn with state set once from its first item, so whatever applyMaterial sets
        // must be equal here. A new per-item value that does not travel in the instance data has
        // to be added to this test.
        return a.mesh && !a.stream.size() && isOpaqueQueue(a.queue) && a.queue == b.queue && a.mesh == b.mesh &&
               a.subMesh == b.subMesh && a.lod == b.lod && a.material == b.material && a.variant == b.variant &&
               a.localLights == b.localLights &&
               a.mirrored == b.mirrored && a.slotBlock == b.slotBlock && a.rendererBlock == b.rendererBlock &&
               a.probeTex == b.probeTex && a.probeIntensity == b.probeIntensity && a.layer == b.layer &&
               sameGlossOver(a, b);
    };
    // Runs of draws that go out as one: skinned runs also need every palette in
    // one window from the first.
    runs.clear();
    // Each run grows from its first item, and all others are compared with that one. A run that
    // stops leaves the next item to start its own, so every item lands in exactly one run.
    for (size_t i = 0; i < order.size();) {
        const DrawItem& first = items[order[i]];
        const GLintptr start = paletteOffset(first.skin);
        size_t n = 1;
        while (i + n < order.size() && batchable(first, items[order[i + n]])) {
            if (first.skin) {
                const DrawItem& next = items[order[i + n]];
                const GLintptr at = paletteOffset(next.skin);
                const GLintptr end =
                    at + static_cast<GLintptr>(next.skin->mesh->bindposes().size() * gl::BoneFloats * sizeof(float));
                // Suppose the window held 64 matrices and figures of 25 bones lay one after
                // another: the second ends at 50 and fits, the third would end at 75 and starts a
                // new run.
                if (start < 0 || at < start || end - start > PaletteWindowBytes) break;
            }
            ++n;
        }
        runs.push_back({i, n});
        i += n;
    }
    // Instance data of the whole pass goes up in one buffer, in draw order: model
    // matrix, normal matrix, and for skinned runs where each palette starts in
    // the run's window (in matrices).
    instanceData.clear();
    for (const auto& [firstIndex, count] : runs) {
        const GLintptr start = paletteOffset(items[order[firstIndex]].skin);
        for (size_t k = firstIndex; k < firstIndex + count; ++k) {
            const DrawItem& it = items[order[k]];
            const Matrix4x4& m = it.model;
            // Each instance takes 16 + 9 + 1 floats. This layout must agree with InstanceFloats
            // and with how bindInstances reads it.
            instanceData.insert(instanceData.end(), m.m, m.m + 16);
            // The inverse transpose keeps normals at right angles to the surface when the scale is
            // uneven.
            const Matrix4x4 inv = m.inverse().transpose();
            const float nm[9] = {inv(0, 0), inv(1, 0), inv(2, 0), inv(0, 1), inv(1, 1),
                                 inv(2, 1), inv(0, 2), inv(1, 2), inv(2, 2)};
            instanceData.insert(instanceData.end(), nm, nm + 9);
            const GLintptr at = paletteOffset(it.skin);
            // Bytes become whole matrices here: a palette starting 40 matrices after the run's
            // first is stored as 40. Unskinned items store 0.
            instanceData.push_back(it.skin && start >= 0
                                       ? static_cast<float>((at - start) / static_cast<GLintptr>(gl::BoneFloats * sizeof(float)))
                                       : 0.0f);
        }
    }
    uploadInstances();
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a layer drawn over the very same surface is not rejected.
    glDepthFunc(GL_LEQUAL);
    auto skyNow = [&] {
        // Clears the last material's states before the sky is drawn and forgets the cached ones
        // afterwards, since drawSky changes GL on its own. Depth testing is set up again for the
        // transparent items, and the flag is lowered so that the sky is drawn once.
        resetRenderState();
        glDisable(GL_BLEND);
        drawSky(cam, env, true);
        state.invalidate();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        skyAfterOpaque = false;
    };
    for (const auto& [firstIndex, count] : runs) {
        // Transparent items blend with what lies behind them, so the sky must be in place before
        // the first one. Runs are sorted by queue, so no opaque surface follows.
        if (skyAfterOpaque && !isOpaqueQueue(items[order[firstIndex]].queue)) skyNow();
        if (count > 1)
            drawBatch(firstIndex, count);
        else if (!drawInLightPieces(items[order[firstIndex]]))
            drawItem(items[order[firstIndex]]);
    }
    // Reached with the flag still up when the scene has no transparent items, or nothing at all.
    if (skyAfterOpaque) skyNow();
    bindVao(0);
    glUseProgram(0);
    state.invalidate();
    resetRenderState();
    glDisable(GL_BLEND);
    // Leaves a plain state for whatever draws next: a scissor or a closed depth mask left behind
    // would limit later clears and copies.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

}  // namespace zup
