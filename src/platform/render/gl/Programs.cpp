/*
 * Holds the renderer's GLSL sources and turns them into linked programs whose uniform locations
 * and texture units are already looked up and fixed. The full-screen passes are linked up front by
 * build(), while surfaces, shadow casters, outlines and reduced colour grades are compiled on
 * first request and kept in caches by key. A key's bits and counts become #define lines ahead of a
 * shared source, so one text serves many feature sets. These programs go through link();
 * linkScreenPass() stands apart and hands its caller a bare program id to own. A variant that
 * fails is cached as empty and yields null from then on. Building, first requests and release()
 * need a current GL context, and release() ends the life of the pointers handed out.
 */
#include "platform/render/gl/Programs.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/gl/CameraEffects.h"
#include "platform/render/gl/LookPasses.h"
#include "platform/math/Vector3.h"

namespace zup::gl {

// Positions come from gl_VertexID alone: ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one
// triangle that covers the whole screen with no diagonal seam. It needs a draw of three vertices
// and no vertex attributes. vUv reaches 2 at the far corners but runs 0 to 1 over the visible
// part. Depth is 1.0, the far plane, so with depth testing on the pass shows only where the
// comparison accepts 1.0, such as less-or-equal against a cleared buffer.
const char* const FullscreenVertex = R"(#version 330 core
out vec2 vUv;
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

namespace {

// Per-camera constants, one block shared by every surface program (binding 0).
const char* frameBlock = R"(
layout(std140) uniform Frame {
    mat4 uView;
    mat4 uProj;
    mat4 uShadowMatrix[4];
    vec4 uCameraPos;
    vec4 uAmbientSky;      // w: 1 for the three-colour gradient
    vec4 uAmbientEquator;
    vec4 uAmbientGround;
    vec4 uFogColor;
    vec4 uFogParams;       // density, start, end, mode
    vec4 uShadowParams;    // strength, soft, texel size, cascades
    ivec4 uLightInfo;      // count, shadowed light (-1 none)
    vec4 uLightPos[8];     // w: 0 directional, 1 point, 2 spot
    vec4 uLightDir[8];     // w: range
    vec4 uLightColor[8];
    vec4 uLightSpot[8];    // cos outer, cos inner, first shadow layer (-1 none), shadow views (1 spot, 6 point)
    mat4 uLocalShadowMatrix[8];
};
)";

// The text has no #version line because compiled() puts the defines and the Frame block ahead of
// it. An instanced mat4 fills locations 8 to 11 and the mat3 12 to 14, which leaves 15 for the
// palette start. That start counts bones, so it is added before the times three: joint 2 with
// start 40 reads rows 126 to 128. When BAKED, the normal's largest component picks the light map
// layer: (0,-1,0) gives layer 3 with x and z as coordinates. The 1e-6 floor keeps a flat mesh from
// dividing by zero.
const char* surfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUv0;
#ifdef SKINNED
layout(location = 6) in vec4 aJoints;
layout(location = 7) in vec4 aWeights;
layout(std140) uniform Bones { vec4 uBones[MAX_BONES * 3]; };  // three rows a bone
#endif
#ifdef INSTANCED
layout(location = 8) in mat4 aModel;
layout(location = 12) in mat3 aNormalMatrix;
layout(location = 15) in float aPaletteStart;
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#endif
uniform vec4 uBaseMapSt;
#ifdef BAKED
// The light map's six layers face +x, -x, +y, -y, +z, -z of the mesh's own box.
uniform vec3 uBakeMin, uBakeSize;
out vec3 vLightUvw;
#endif
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
// The eye-space position, not its length: a length interpolated over a large face (a sea,
// a field) is far longer inside it than the true distance, and fogs the whole face.
out vec3 vViewPos;
#ifdef SHADOWS
out vec3 vShadow[CASCADES];
#endif
void main() {
#ifdef INSTANCED
    mat4 model = aModel;
    mat3 normalMatrix = aNormalMatrix;
#else
    mat4 model = uModel;
    mat3 normalMatrix = uNormalMatrix;
#endif
    vec4 local = vec4(aPosition, 1.0);
    vec3 normal = aNormal;
#ifdef SKINNED
#ifdef INSTANCED
    ivec4 j = ivec4(aJoints) + ivec4(int(aPaletteStart));
#else
    ivec4 j = ivec4(aJoints);
#endif
    // Rows are blended, three a bone: the bottom row only sums the weights. Most vertices
    // follow one or two bones: the bones are taken in a loop run up to the vertex's last
    // weighted one, since the software rasteriser runs both sides of an if for a whole batch
    // of vertices, and a loop's body once, but repeats a loop only while a vertex needs it.
    j *= 3;
#ifdef ONE_BONE
    // Every vertex follows its first bone alone at full weight: that bone's rows, as the loop
    // below gives them, without the loop and its choice of bone, which the software rasteriser
    // pays for on every vertex.
    vec4 r0 = uBones[j.x] * aWeights.x, r1 = uBones[j.x + 1] * aWeights.x, r2 = uBones[j.x + 2] * aWeights.x;
    float weight = aWeights.x;
#else
    vec4 r0 = vec4(0.0), r1 = vec4(0.0), r2 = vec4(0.0);
    float weight = 0.0;
    int last = aWeights.w > 0.0 ? 3 : (aWeights.z > 0.0 ? 2 : (aWeights.y > 0.0 ? 1 : 0));
    for (int b = 0; b <= last; ++b) {
        int at = b == 0 ? j.x : (b == 1 ? j.y : (b == 2 ? j.z : j.w));
        float w = b == 0 ? aWeights.x : (b == 1 ? aWeights.y : (b == 2 ? aWeights.z : aWeights.w));
        r0 += uBones[at] * w; r1 += uBones[at + 1] * w; r2 += uBones[at + 2] * w;
        weight += w;
    }
#endif
    local = vec4(dot(r0, local), dot(r1, local), dot(r2, local), weight * local.w);
    normal = vec3(dot(r0.xyz, normal), dot(r1.xyz, normal), dot(r2.xyz, normal));
#endif
    vec4 world = model * local;
    vec4 viewPos = uView * world;
    gl_Position = uProj * viewPos;
    vWorldPos = world.xyz;
#ifdef SHADOWS
    // The sun's projection is affine, so these interpolate exactly.
    for (int k = 0; k < CASCADES; ++k) vShadow[k] = (uShadowMatrix[k] * world).xyz;
#endif
    vNormal = normalMatrix * normal;
#ifdef BAKED
    vec3 q = (aPosition - uBakeMin) / max(uBakeSize, vec3(1e-6));
    vec3 an = abs(aNormal);
    if (an.x >= an.y && an.x >= an.z) vLightUvw = vec3(q.z, q.y, aNormal.x >= 0.0 ? 0.0 : 1.0);
    else if (an.y >= an.z) vLightUvw = vec3(q.x, q.z, aNormal.y >= 0.0 ? 2.0 : 3.0);
    else vLightUvw = vec3(q.x, q.y, aNormal.z >= 0.0 ? 4.0 : 5.0);
#endif
    vColor = aColor;
    vUv = aUv0 * uBaseMapSt.xy + uBaseMapSt.zw;
    vViewPos = viewPos.xyz;
}
)";

// GLOSS without LIT draws the ghost and returns early; other surfaces build a base colour, light
// it if LIT, then add emission, fog and the gloss layer in that order. Directional lights are read
// from Frame slots 0 up to DIR_LIGHTS, local ones through uLocalLight. A light's falloff is (1 -
// d²/range²)²: at distance 5 of range 10 it is 0.75² = 0.5625, and it reaches zero at the range
// itself. Linear fog from 10 to 50 keeps (50 - 30) / 40 = half the surface's colour at distance
// 30; mode 0 leaves the colour alone.
const char* surfaceFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vViewPos;
uniform vec4 uBaseColor;
uniform float uAlphaClip;
#ifdef BASE_MAP
uniform sampler2D uBaseMap;
#endif
#if defined(GLOSS) && !defined(LIT)
uniform vec4 uGhostColor, uRimColor;
#endif
#if defined(GLOSS) || defined(GLOSS_OVER)
uniform float uGloss, uGlossKuat, uGlossF0, uGlossKilau, uGlossTajam, uGlossBatas;
// The clear coat's Schlick rim: how strongly it reflects where the surface is seen from v.
float glossFresnel(vec3 n, vec3 v) { return uGlossF0 + (1.0 - uGlossF0) * pow(1.0 - max(dot(n, v), 0.0), 5.0); }
// The coat's gathered light, scaled and capped as the layer draws it.
vec3 glossCapped(vec3 light) { return min(light * uGloss * uGlossKuat, vec3(uGlossBatas)); }
#endif
#ifdef GLOSS_OVER
// The gloss layer drawn over this surface, added in its own draw: the highlight's Schlick
// colour and its sum so far. It takes its lights unshadowed, as the layer's own draw does.
uniform float uGlossAlpha;
vec3 glossSpec, glossLight;
#endif
#ifdef WET_FLOOR
uniform vec4 uScreenRect;  // viewport x, y, width, height in pixels
uniform vec4 uPusat;       // centre x, ground y, centre z, radius
uniform float uGrain;
#endif
out vec4 outColor;
#ifdef FOG
vec3 applyFog(vec3 c, float d) {
    float f = 1.0;
    int mode = int(uFogParams.w);
    if (mode == 1) f = (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-5);
    else if (mode == 2) f = exp(-uFogParams.x * d);
    else if (mode == 3) { float k = uFogParams.x * d; f = exp(-k * k); }
    return mix(uFogColor.rgb, c, clamp(f, 0.0, 1.0));
}
#endif
#ifdef LIT
uniform vec4 uEmission;
uniform float uMetallic;
uniform float uSmoothness;
uniform int uLightMask;
#if POINT_LIGHTS + SPOT_LIGHTS > 0
uniform int uLocalLight[POINT_LIGHTS + SPOT_LIGHTS];  // pass light indices: this draw's points, then spots
#endif
#ifdef EMISSION_MAP
uniform sampler2D uEmissionMap;
#endif
#ifdef SHADOWS
uniform sampler2DArrayShadow uShadowMap;
in vec3 vShadow[CASCADES];
float shadowSample(vec3 c, float layer) {
#ifdef SOFT_SHADOWS
    // Two bilinear compares on a rotated grid, 0.6 texel out: a soft footprint
    // about three texels wide at half the cost of four taps.
    vec2 o = vec2(0.6, 0.3) * uShadowParams.z;
    float lit = 0.5 * (texture(uShadowMap, vec4(c.xy + o, layer, c.z)) +
                       texture(uShadowMap, vec4(c.xy - o, layer, c.z)));
#else
    float lit = texture(uShadowMap, vec4(c.xy, layer, c.z));
#endif
    return mix(1.0, lit, uShadowParams.x);
}
bool inCascade(vec3 c) { return c.x > 0.0 && c.x < 1.0 && c.y > 0.0 && c.y < 1.0 && c.z < 1.0; }
// The finest cascade whose box holds the point; lit outside them all.
float shadowFactor() {
    for (int k = 0; k < CASCADES; ++k)
        if (inCascade(vShadow[k])) return shadowSample(vShadow[k], float(k));
    return 1.0;
}
#endif
#ifdef BAKED
uniform sampler2DArray uLightMap;  // rgb: ambient and baked lights; a: the shadowed sun's N.L when baked
uniform float uBakeInset;          // half a texel: the edge texels' centres
in vec3 vLightUvw;
#endif
#ifdef LOCAL_SHADOWS
uniform sampler2DArrayShadow uLocalShadowMap;
// A spot light's one view, or the cube face of a point light's six that looks
// towards the point; lit outside the view.
float localShadow(int i) {
    int first = int(uLightSpot[i].z);
    if (first < 0) return 1.0;
    int layer = first;
    if (uLightSpot[i].w > 1.5) {
        vec3 d = vWorldPos - uLightPos[i].xyz;
        vec3 a = abs(d);
        int face = a.x >= a.y && a.x >= a.z ? (d.x >= 0.0 ? 0 : 1) : (a.y >= a.z ? (d.y >= 0.0 ? 2 : 3) : (d.z >= 0.0 ? 4 : 5));
        layer = first + face;
    }
    vec4 p = uLocalShadowMatrix[layer] * vec4(vWorldPos, 1.0);
    vec3 c = p.xyz / p.w;
    if (p.w <= 0.0 || c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    return mix(1.0, texture(uLocalShadowMap, vec4(c.xy, float(layer), c.z)), uLightColor[i].w);
}
#endif
#ifdef PROBE
uniform sampler2DArray uProbe;
uniform vec3 uProbeAxes[18];  // right, up, forward of each face's camera
uniform float uProbeIntensity;
vec3 probeColor(vec3 d) {
    int face = 0;
    float best = -2.0;
    for (int f = 0; f < 6; ++f) {
        float k = dot(d, uProbeAxes[f * 3 + 2]);
        if (k > best) { best = k; face = f; }
    }
    vec2 uv = vec2(dot(d, uProbeAxes[face * 3]), dot(d, uProbeAxes[face * 3 + 1])) / max(best, 1e-4);
    return texture(uProbe, vec3(uv * 0.5 + 0.5, float(face))).rgb;
}
#endif
vec3 ambientFor(vec3 n) {
#ifdef TRILIGHT
    return n.y >= 0.0 ? mix(uAmbientEquator.rgb, uAmbientSky.rgb, n.y)
                      : mix(uAmbientEquator.rgb, uAmbientGround.rgb, -n.y);
#else
    return uAmbientSky.rgb;
#endif
}
#if defined(GLOSS) || defined(GLOSS_OVER)
// The coat's share of the ambient light, by its rim.
vec3 glossAmbient(vec3 n, float fres) { return ambientFor(n) * fres * 0.25; }
#endif
float lightOn(int i) {
#ifdef LIGHT_MASK
    return float((uLightMask >> i) & 1);
#else
    return 1.0;
#endif
}
vec3 shade(vec3 n, vec3 v, vec3 l, vec3 radiance, vec3 diffuseColor, vec3 specColor, float shininess) {
    float ndl = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.1327;
    return (diffuseColor + specColor * spec) * radiance * ndl;
}
#ifdef GLOSS_OVER
// One light's share of the gloss layer drawn over this surface.
void addGloss(vec3 n, vec3 v, vec3 l, vec3 radiance) {
    glossLight += shade(n, v, l, radiance, vec3(0.0), glossSpec, uGlossTajam);
}
#endif
#if POINT_LIGHTS + SPOT_LIGHTS > 1
// One local light's share: slot k of the draw's list (its points first, then its spots) holds light i.
vec3 localLight(int k, int i, vec3 n, vec3 v, vec3 diffuseColor, vec3 specColor, float shininess) {
    vec3 toLight = uLightPos[i].xyz - vWorldPos;
    float range = max(uLightDir[i].w, 1e-5);
    float d2 = dot(toLight, toLight);
    float window = max(1.0 - d2 / (range * range), 0.0);
    float atten = window * window * lightOn(i);
    vec3 l;
    if (k < POINT_LIGHTS) {
        l = toLight * inversesqrt(max(d2, 1e-10));
    } else {
        float d = max(sqrt(d2), 1e-5);
        l = toLight / d;
        atten *= smoothstep(uLightSpot[i].x, uLightSpot[i].y, dot(-toLight, uLightDir[i].xyz) / d);
    }
#ifdef GLOSS_OVER
    addGloss(n, v, l, uLightColor[i].rgb * atten);
#endif
#ifdef LOCAL_SHADOWS
    atten *= localShadow(i);
#endif
    return shade(n, v, l, uLightColor[i].rgb * atten, diffuseColor, specColor, shininess);
}
#endif
#endif
void main() {
#if defined(GLOSS) && !defined(LIT)
    // The ghost: faint where the surface faces the eye, the rim colour along its silhouette.
    vec3 gn = normalize(vNormal);
    float facing = abs(dot(gn, normalize(uCameraPos.xyz - vWorldPos)));
    float rim = pow(1.0 - facing, 2.0);
    vec4 ghost = mix(uGhostColor, uRimColor, rim);
#ifdef FOG
    ghost.rgb = applyFog(ghost.rgb, length(vViewPos));
#endif
    outColor = ghost;
    return;
#endif
    vec4 base = uBaseColor;
#if defined(BASE_MAP) && !defined(WET_FLOOR)
    base *= texture(uBaseMap, vUv);
#endif
#ifdef VERTEX_COLOR
    base *= vColor;
#endif
#ifdef ALPHA_CLIP
    if (base.a < uAlphaClip) discard;
#endif
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos.xyz - vWorldPos);
#ifdef GLOSS
    // A clear-coat overlay: highlights only, a Schlick rim, added over the paint.
    vec3 diffuseColor = vec3(0.0);
    float fres = glossFresnel(n, v);
    vec3 specColor = vec3(fres * uGlossKilau);
    float shininess = uGlossTajam;
    vec3 color = glossAmbient(n, fres);
#else
    vec3 diffuseColor = base.rgb * (1.0 - uMetallic);
    vec3 specColor = mix(vec3(0.04), base.rgb, uMetallic) * uSmoothness;
    float shininess = exp2(10.0 * uSmoothness + 1.0);
#ifdef BAKED
    // The still light comes from the map; the sun's live shadow takes its share back out.
    vec4 baked = texture(uLightMap, vec3(clamp(vLightUvw.xy, vec2(uBakeInset), vec2(1.0 - uBakeInset)), vLightUvw.z));
    vec3 bakedLight = baked.rgb;
#ifdef SHADOWS
    if (baked.a > 0.0) bakedLight -= uLightColor[uLightInfo.y].rgb * baked.a * (1.0 - shadowFactor());
#endif
    vec3 color = diffuseColor * bakedLight;
#else
    vec3 color = ambientFor(n) * base.rgb;
#endif
#ifdef GLOSS_OVER
    // As the layer's own draw works it out (see the GLOSS branch above).
    float glossFres = glossFresnel(n, v);
    glossSpec = vec3(glossFres * uGlossKilau);
    glossLight = glossAmbient(n, glossFres);
#endif
#endif
    // One unrolled loop per light type, as many as the pass has: the shadowed
    // sun, when there is one, is directional light 0.
#if DIR_LIGHTS > 0
    for (int i = 0; i < DIR_LIGHTS; ++i) {
        float atten = lightOn(i);
#ifdef GLOSS_OVER
        addGloss(n, v, -uLightDir[i].xyz, uLightColor[i].rgb * atten);
#endif
#ifdef SHADOWS
        // Faces turned from the sun are unlit anyway: no shadow lookup for them.
        if (i == 0 && dot(n, -uLightDir[i].xyz) > 0.0) atten *= shadowFactor();
#endif
        color += shade(n, v, -uLightDir[i].xyz, uLightColor[i].rgb * atten, diffuseColor, specColor, shininess);
    }
#endif
#if POINT_LIGHTS + SPOT_LIGHTS == 1
    // One local light: shaded straight through, its window clamped to nothing outside its
    // range (and cone); a loop and a test of the light's reach cost more than it saves.
    {
        int i = uLocalLight[0];
        vec3 toLight = uLightPos[i].xyz - vWorldPos;
        float range = max(uLightDir[i].w, 1e-5);
        float d2 = dot(toLight, toLight);
        float window = max(1.0 - d2 / (range * range), 0.0);
        float atten = window * window * lightOn(i);
#if POINT_LIGHTS == 1
        vec3 l = toLight * inversesqrt(max(d2, 1e-10));
#else
        float d = max(sqrt(d2), 1e-5);
        vec3 l = toLight / d;
        atten *= smoothstep(uLightSpot[i].x, uLightSpot[i].y, dot(-toLight, uLightDir[i].xyz) / d);
#endif
#ifdef GLOSS_OVER
        addGloss(n, v, l, uLightColor[i].rgb * atten);
#endif
#ifdef LOCAL_SHADOWS
        atten *= localShadow(i);
#endif
        color += shade(n, v, l, uLightColor[i].rgb * atten, diffuseColor, specColor, shininess);
    }
#elif POINT_LIGHTS + SPOT_LIGHTS == 2 || defined(LIGHTS_COVER)
    // Two local lights, or more that all reach the whole draw: shaded straight through, as
    // one is. A room's pair of lamps reaches nearly every pixel, where the reach bits and the
    // loop below cost the software rasteriser more than the shading they spare; a constant
    // count unrolls, so each light's reads stay one for the whole block.
    for (int k = 0; k < POINT_LIGHTS + SPOT_LIGHTS; ++k) {
        int i = uLocalLight[k];
        color += localLight(k, i, n, v, diffuseColor, specColor, shininess);
    }
#elif POINT_LIGHTS + SPOT_LIGHTS > 2
    // Local lights: the cheap range (and cone) tests first, a bit for each light that
    // reaches the pixel, then the shading of those in a loop run while any bit is left.
    // The software rasteriser runs both sides of an if for a whole block of pixels, and
    // repeats a loop's body only while some pixel of the block still needs it: a block the
    // lamps reach one or two of shades one or two, not every light of the draw.
    int reach = 0;
    for (int k = 0; k < POINT_LIGHTS + SPOT_LIGHTS; ++k) {
        int i = uLocalLight[k];
        vec3 toLight = uLightPos[i].xyz - vWorldPos;
        float range = max(uLightDir[i].w, 1e-5);
        float d2 = dot(toLight, toLight);
        bool inside = d2 / (range * range) < 1.0;
        // Inside the outer cone: cos(angle) * d above the cone's cosine * d.
        if (k >= POINT_LIGHTS) inside = inside && dot(-toLight, uLightDir[i].xyz) > uLightSpot[i].x * sqrt(d2);
        if (inside) reach |= 1 << k;
    }
    for (int k = 0; reach != 0; ++k, reach >>= 1) {
        if ((reach & 1) != 0) {
#if POINT_LIGHTS + SPOT_LIGHTS == 1
            // One light: its reads stay one for the whole block.
            int i = uLocalLight[0];
#else
            int i = uLocalLight[k];
#endif
            color += localLight(k, i, n, v, diffuseColor, specColor, shininess);
        }
    }
#endif
#if defined(PROBE) && defined(GLOSS_OVER)
    vec3 probeSeen = probeColor(reflect(-v, n));
    color += probeSeen * specColor * uProbeIntensity;
    glossLight += probeSeen * glossSpec * uProbeIntensity;
#elif defined(PROBE)
    color += probeColor(reflect(-v, n)) * specColor * uProbeIntensity;
#endif
#ifdef GLOSS
    color = glossCapped(color);
#endif
#ifdef GLOSS_OVER
    vec3 glossColor = glossCapped(glossLight);
#endif
#ifdef EMISSION_MAP
    color += uEmission.rgb * texture(uEmissionMap, vUv).rgb;
#elif defined(EMISSION)
    color += uEmission.rgb;
#endif
#else
    vec3 color = base.rgb;
#endif
#ifdef WET_FLOOR
    // Wet asphalt: a dark grainy surface that mirrors more at grazing angles,
    // fading out toward the edge of its circle.
    vec3 refl = vec3(0.0);
#ifdef BASE_MAP
    // The mirror camera draws flipped left to right (it keeps the winding): flip back.
    vec2 suv = (gl_FragCoord.xy - uScreenRect.xy) / uScreenRect.zw;
    refl = texture(uBaseMap, vec2(1.0 - suv.x, suv.y)).rgb;
#endif
    float r = length(vWorldPos.xz - uPusat.xz) / max(uPusat.w, 1e-3);
    float fade = 1.0 - smoothstep(0.5, 1.0, r);
    float n = fract(sin(dot(floor(vWorldPos.xz * 30.0), vec2(12.9898, 78.233))) * 43758.5453);
    vec3 toEye = normalize(uCameraPos.xyz - vWorldPos);
    float fresnel = 0.3 + 0.7 * pow(1.0 - clamp(abs(toEye.y), 0.0, 1.0), 3.0);
    vec3 asphalt = vec3(0.045, 0.048, 0.055) * (1.0 + (n - 0.5) * 0.6 * uGrain);
    color = asphalt + refl * fresnel * (0.85 - 0.2 * n * uGrain);
    base.a = fade * 0.92;
#endif
#ifdef FOG
    color = applyFog(color, length(vViewPos));
#if defined(GLOSS_OVER)
    glossColor = applyFog(glossColor, length(vViewPos));
#endif
#endif
#ifdef GLOSS_OVER
    // Added as the layer's blend adds it: its colour by its alpha, this surface's alpha kept.
    color += glossColor * uGlossAlpha;
#endif
    outColor = vec4(color, base.a);
}
)";

// The bone blend mirrors the loop in surfaceVertex; a change made in only one of them would pull a
// shadow away from the mesh that casts it. Attribute locations also match the surface stage, so
// the same vertex layouts can feed both. The light's matrix is a plain uniform here, since casters
// are compiled without the Frame block.
const char* depthVertex = R"(
layout(location = 0) in vec3 aPosition;
#ifdef SKINNED
layout(location = 6) in vec4 aJoints;
layout(location = 7) in vec4 aWeights;
layout(std140) uniform Bones { vec4 uBones[MAX_BONES * 3]; };  // three rows a bone
#endif
#ifdef INSTANCED
layout(location = 8) in mat4 aModel;
#else
uniform mat4 uModel;
#endif
uniform mat4 uLightViewProj;
void main() {
#ifdef INSTANCED
    mat4 model = aModel;
#else
    mat4 model = uModel;
#endif
    vec4 local = vec4(aPosition, 1.0);
#ifdef SKINNED
    ivec4 j = ivec4(aJoints) * 3;
    // As the surfaces skin: the bones in a loop up to the last weighted one.
    vec4 r0 = vec4(0.0), r1 = vec4(0.0), r2 = vec4(0.0);
    int last = aWeights.w > 0.0 ? 3 : (aWeights.z > 0.0 ? 2 : (aWeights.y > 0.0 ? 1 : 0));
    for (int b = 0; b <= last; ++b) {
        int at = b == 0 ? j.x : (b == 1 ? j.y : (b == 2 ? j.z : j.w));
        float w = b == 0 ? aWeights.x : (b == 1 ? aWeights.y : (b == 2 ? aWeights.z : aWeights.w));
        r0 += uBones[at] * w; r1 += uBones[at + 1] * w; r2 += uBones[at + 2] * w;
    }
    local = vec4(dot(r0, local), dot(r1, local), dot(r2, local), dot(aWeights, vec4(1.0)) * local.w);
#endif
    gl_Position = uLightViewProj * (model * local);
}
)";

// There is no colour output: depth is written by the pipeline itself. Nothing is discarded either,
// so an alpha-clipped surface drawn with this program casts the shadow of its full geometry.
const char* depthFragment = R"(
void main() {}
)";


// Each pixel is unprojected at the near and the far plane, and the difference is the view ray, so
// the camera's position cancels out. The ray is looked up in a latitude-longitude picture: +z
// lands at u 0.5, +x at 0.75, straight up at v 1. With uRotation 90 the ray +z is turned to -x and
// reads u 0.25. The clamp before asin matters because rounding can push a normalised component
// just past 1, where asin is undefined.
const char* skyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform sampler2D uSkyTex;
uniform int uHasTex;
uniform vec4 uTint;
uniform float uExposure;
uniform float uRotation;
out vec4 outColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    // Turning the sky by +rotation about y turns the lookup the other way.
    float r = radians(-uRotation);
    d = vec3(cos(r) * d.x + sin(r) * d.z, d.y, -sin(r) * d.x + cos(r) * d.z);
    vec3 c = uTint.rgb;
    if (uHasTex == 1) {
        vec2 uv = vec2(0.5 + atan(d.x, d.z) / 6.2831853, 0.5 + asin(clamp(d.y, -1.0, 1.0)) / 3.1415927);
        c *= texture(uSkyTex, uv).rgb;
    }
    outColor = vec4(c * uExposure, 1.0);
}
)";

// The tint multiplies alpha as well as colour, so a tint of all ones is a plain copy and a lower
// alpha fades the picture when blending is on.
const char* blitFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec4 uTint;
out vec4 outColor;
void main() { outColor = texture(uMainTex, vUv) * uTint; }
)";

// The photo's finishing pass: sharpening (uTajam), local contrast (uJernih)
// and film grain (uGrain), in that order; uSrcSize is the picture's size.
const char* photoFinishFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec2 uSrcSize;
uniform float uTajam;
uniform float uJernih;
uniform float uGrain;
out vec4 outColor;
vec3 at(vec2 d) { return texture(uMainTex, vUv + d / uSrcSize).rgb; }
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
    vec3 c = at(vec2(0.0));
    vec3 near = (at(vec2(1.0, 0.0)) + at(vec2(-1.0, 0.0)) + at(vec2(0.0, 1.0)) + at(vec2(0.0, -1.0))) * 0.25;
    vec3 wide = (at(vec2(6.0, 6.0)) + at(vec2(-6.0, 6.0)) + at(vec2(6.0, -6.0)) + at(vec2(-6.0, -6.0))) * 0.25;
    c += (c - near) * uTajam;
    c += (c - wide) * uJernih * 0.5;
    vec2 px = floor(vUv * uSrcSize);
    float g = hash(px) + hash(px + vec2(17.0, 31.0)) - 1.0;
    c += vec3(g) * uGrain;
    outColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Drops on the lens: cells of a grid that runs along the screen's up direction, each with a
// drop sliding down at its own pace and a trail of dots; each drop bends the picture behind it.
const char* raindropFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec2 uSrcSize;
uniform float uKuat, uHujan, uWaktu, uSkala, uBintik, uRapat, uBagus;
uniform vec2 uArah;
out vec4 outColor;
// Three numbers in 0..1 per cell from multiplies and fract alone: a sine per number costs
// the software rasteriser far more.
vec3 acak3(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * vec3(0.1031, 0.1030, 0.0973));
    q += dot(q, q.yxz + 33.33);
    return fract((q.xxy + q.yzz) * q.zyx);
}
// The bend (xy) and the drop's cover (z) of one grid of drops.
vec3 tetes(vec2 uv, float ukuran, float t, float benih) {
    vec2 grid = vec2(1.0, 2.0) / ukuran;
    vec2 p = uv * grid;
    float kolom = floor(p.x);
    p.y += t * (0.25 + acak3(vec2(kolom, benih)).x * 0.5);
    vec2 sel = floor(p);
    vec3 h = acak3(sel + benih * 17.0);
    if (h.x < 1.0 - uRapat * (0.6 + uHujan)) return vec3(0.0);
    vec2 f = fract(p) - 0.5;
    vec2 pusat = vec2((h.y - 0.5) * 0.6, (h.z - 0.5) * 0.5);
    vec2 d = (f - pusat) * vec2(1.0, 0.55);
    float r = length(d);
    float tepi = uBagus > 0.5 ? smoothstep(0.26, 0.18, r) : step(r, 0.22);
    float jejak = smoothstep(0.08, 0.0, abs(f.x - pusat.x)) * step(pusat.y, f.y) * (1.0 - f.y) * uBintik * 4.0;
    vec2 bengkok = d * tepi * 1.6 + vec2(0.0, jejak * 0.05);
    return vec3(bengkok, max(tepi, jejak * 0.5));
}
void main() {
    vec3 asli = texture(uMainTex, vUv).rgb;
    vec2 aspek = vec2(uSrcSize.x / max(uSrcSize.y, 1.0), 1.0);
    vec2 atas = length(uArah) > 0.001 ? normalize(uArah) : vec2(0.0, 1.0);
    vec2 kanan = vec2(atas.y, -atas.x);
    vec2 q = vUv * aspek;
    vec2 uv = vec2(dot(q, kanan), dot(q, atas));
    vec3 a = tetes(uv, 0.05 + uSkala * 0.12, uWaktu, 1.0);
    vec3 b = tetes(uv * 1.7 + 0.3, 0.04 + uSkala * 0.08, uWaktu * 1.3, 7.0);
    vec3 s = a + b * 0.7;
    float tutup = clamp(s.z * uKuat, 0.0, 1.0);
    // Most of the screen is dry glass: the picture as it is.
    if (tutup <= 0.0) {
        outColor = vec4(asli, 1.0);
        return;
    }
    vec2 bengkokLayar = (kanan * s.x + atas * s.y) / aspek;
    vec2 ambil = clamp(vUv - bengkokLayar * 0.12 * uKuat, vec2(0.0), vec2(1.0));
    vec3 warna = texture(uMainTex, ambil).rgb;
    warna = mix(asli, warna * 1.08 + 0.06, tutup);
    outColor = vec4(warna, 1.0);
}
)";

// Packs the source into planar YUV 4:2:0 (BT.601, limited range), one byte per
// channel of the RGBA8 target: Y rows, then U, then V; the first row in memory is
// the top of the picture.
const char* yuvFragment = R"(#version 330 core
uniform sampler2D uMainTex;
uniform vec2 uSrcSize;
out vec4 outColor;
vec3 srcAt(vec2 pixel) {
    vec2 uv = vec2(pixel.x / uSrcSize.x, 1.0 - pixel.y / uSrcSize.y);
    return texture(uMainTex, uv).rgb;
}
float luma(vec3 c) { return (16.0 + 65.481 * c.r + 128.553 * c.g + 24.966 * c.b) / 255.0; }
float chromaU(vec3 c) { return (128.0 - 37.797 * c.r - 74.203 * c.g + 112.0 * c.b) / 255.0; }
float chromaV(vec3 c) { return (128.0 + 112.0 * c.r - 93.786 * c.g - 18.214 * c.b) / 255.0; }
void main() {
    ivec2 t = ivec2(gl_FragCoord.xy);
    int w = int(uSrcSize.x), h = int(uSrcSize.y);
    vec4 o;
    if (t.y < h) {
        for (int k = 0; k < 4; ++k) o[k] = luma(srcAt(vec2(float(t.x * 4 + k) + 0.5, float(t.y) + 0.5)));
    } else {
        int quarter = h / 4;
        bool isU = t.y < h + quarter;
        int row = t.y - h - (isU ? 0 : quarter);
        int halfW = w / 2;
        for (int k = 0; k < 4; ++k) {
            int idx = (row * (w / 4) + t.x) * 4 + k;
            int cx = idx % halfW, cy = idx / halfW;
            vec3 c = srcAt(vec2(float(cx * 2) + 1.0, float(cy * 2) + 1.0));
            o[k] = isU ? chromaU(c) : chromaV(c);
        }
    }
    outColor = o;
}
)";

// The colour pass's full-screen triangle. What depends on uniforms alone is worked out once
// at its corners and handed on flat, and the vignette's offset, affine in the position, is
// interpolated: a software rasteriser pays for every uniform a fragment reads, and for every
// step on them, on every pixel.
const char* gradeVertex = R"(#version 330 core
out vec2 vUv;
out vec2 vVignette;
flat out mat3 vBalance;  // white balance: to cone space, scaled, back
flat out vec4 vScales;  // exposure, contrast, saturation, the vignette's power
flat out vec3 vVignetteColor;
uniform vec2 uVignetteCenter;
uniform vec3 uVignetteParams;
uniform vec4 uVignetteColor;
uniform float uAspect;
uniform vec3 uBalance;
uniform float uPostExposure;
uniform float uContrast;
uniform float uSaturation;
const mat3 LIN_TO_LMS = mat3(0.390405, 0.0708416, 0.0231082, 0.549941, 0.963172, 0.128021, 0.00892632, 0.00135775, 0.936245);
const mat3 LMS_TO_LIN = mat3(2.85847, -0.210182, -0.0418120, -1.62879, 1.15820, -0.118169, -0.0248910, 0.000324281, 1.06867);
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    // The offset from the vignette's centre, scaled (its sign does not matter: it is squared).
    vec2 d = (vUv - uVignetteCenter) * uVignetteParams.x * 2.0;
    if (uVignetteParams.z > 0.5) d.x *= uAspect;
    vVignette = d;
    vBalance = LMS_TO_LIN * mat3(uBalance.x, 0.0, 0.0, 0.0, uBalance.y, 0.0, 0.0, 0.0, uBalance.z) * LIN_TO_LMS;
    vScales = vec4(exp2(uPostExposure), 1.0 + uContrast / 100.0, 1.0 + uSaturation / 100.0, uVignetteParams.y * 5.0 + 1e-4);
    vVignetteColor = uVignetteColor.rgb;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Compiled per set of steps the camera's volumes use (GradeStage bits as GRADE_* defines):
// a software rasteriser runs a uniform if's body on every pixel anyway, so a step left
// neutral is left out of the program instead.
const char* gradeFragment = R"(
in vec2 vUv;
in vec2 vVignette;
flat in mat3 vBalance;
flat in vec4 vScales;
flat in vec3 vVignetteColor;
#ifndef GRADE_AA
uniform sampler2D uMainTex;
#endif
uniform vec4 uColorFilter;
uniform float uHueShift;
uniform vec4 uSplitShadows;
uniform vec4 uSplitHighlights;
uniform vec4 uLift;
uniform vec4 uGamma;
uniform vec4 uGain;
uniform vec3 uMixerRed;
uniform vec3 uMixerGreen;
uniform vec3 uMixerBlue;
uniform sampler2D uBloomTex;
uniform vec2 uBloom;
uniform sampler2D uLutTex;
uniform float uLut;
out vec4 outColor;
vec3 softLight(vec3 a, vec3 b) {
    vec3 lo = 2.0 * a * b + a * a * (1.0 - 2.0 * b);
    vec3 hi = sqrt(a) * (2.0 * b - 1.0) + 2.0 * a * (1.0 - b);
    return mix(lo, hi, step(0.5, b));
}
vec3 rgbToHsv(vec3 c) {
    vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + 1e-10)), d / (q.x + 1e-10), q.x);
}
vec3 hsvToRgb(vec3 c) {
    vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
    return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}
void main() {
#ifdef GRADE_AA
    // Edges smoothed as the picture is read (before the depth of field's blend, which only
    // softens further): no graded copy for a separate pass to smooth.
    vec4 src = smoothEdges(vUv);
#else
    vec4 src = texture(uMainTex, vUv);
#endif
#ifdef GRADE_DOF_MERGE
    {
        float r = dofRadius(metres(vUv));
        if (r > 0.5) src = mix(src, texture(uBlur, vUv), bokehBlend(r));
    }
#endif
    vec3 c = src.rgb;
#ifdef GRADE_BLOOM
    c += texture(uBloomTex, vUv).rgb * uBloom.x;
#endif
#ifdef GRADE_EXPOSURE
    c *= vScales.x;
#endif
#ifdef GRADE_BALANCE
    c = vBalance * c;
#endif
#ifdef GRADE_CONTRAST
    c = (c - 0.5) * vScales.y + 0.5;
#endif
    c = max(c, 0.0);
#ifdef GRADE_FILTER
    c *= uColorFilter.rgb;
#endif
#ifdef GRADE_MIXER
    c = max(vec3(dot(c, uMixerRed), dot(c, uMixerGreen), dot(c, uMixerBlue)), 0.0);
#endif
#ifdef GRADE_SPLIT
    {
        vec3 g = pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2));
        float t = clamp(dot(g, vec3(0.2126, 0.7152, 0.0722)) + uSplitHighlights.a, 0.0, 1.0);
        g = softLight(g, mix(vec3(0.5), uSplitShadows.rgb, 1.0 - t));
        g = softLight(g, mix(vec3(0.5), uSplitHighlights.rgb, t));
        c = pow(max(g, 0.0), vec3(2.2)) + max(c - 1.0, 0.0);
    }
#endif
#ifdef GRADE_LIFT_GAIN
    c = uGain.rgb * (c + uLift.rgb * (1.0 - clamp(c, 0.0, 1.0)));
#endif
#ifdef GRADE_GAMMA
    c = sign(c) * pow(abs(c), uGamma.rgb);
#endif
#ifdef GRADE_HUE
    {
        vec3 hsv = rgbToHsv(c);
        hsv.x = fract(hsv.x + uHueShift / 360.0);
        c = hsvToRgb(hsv);
    }
#endif
#ifdef GRADE_SATURATION
    float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(l), c, vScales.z);
#endif
    c = max(c, 0.0);
#ifdef GRADE_TONEMAP_NEUTRAL
    {
        // Scenes are lit for the picture as it is: identity up to the knee, then the
        // brightest channel rolls off towards 1 (continuous in value and slope), the others
        // scaled with it so the hue holds, whitening slightly as it compresses.
        const float knee = 0.8;
        float peak = max(c.r, max(c.g, c.b));
        if (peak > knee) {
            const float d = 1.0 - knee;
            float rolled = 1.0 - d * d / (peak - knee + d);
            c *= rolled / peak;
            c = mix(c, vec3(rolled), 1.0 - 1.0 / (0.15 * (peak - rolled) + 1.0));
        }
    }
#endif
#ifdef GRADE_TONEMAP_ACES
    {
        // The fitted filmic curve (darker mid tones, a toe and a shoulder).
        vec3 x = c * 0.6;
        c = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
    }
#endif
#ifdef GRADE_LUT
    {
        // Exact texels blended by hand: filtered lookups on a full-screen pass pick footprints
        // from the picture's own colour changes and smear the strip at every edge. A raised mip
        // limit hands over a smaller first level, so texel indices scale to its size.
        ivec2 sz = textureSize(uLutTex, 0);
        vec3 g = clamp(c, 0.0, 1.0) * 15.0;
        ivec3 i0 = ivec3(floor(g));
        ivec3 i1 = min(i0 + 1, ivec3(15));
        vec3 f = g - vec3(i0);
        vec3 s[2];
        for (int k = 0; k < 2; ++k) {
            int z = k == 0 ? i0.z : i1.z;
            ivec2 a = ivec2((z * 16 + i0.x) * sz.x / 256, i0.y * sz.y / 16);
            ivec2 b = ivec2((z * 16 + i1.x) * sz.x / 256, i1.y * sz.y / 16);
            s[k] = mix(mix(texelFetch(uLutTex, a, 0).rgb, texelFetch(uLutTex, ivec2(b.x, a.y), 0).rgb, f.x),
                       mix(texelFetch(uLutTex, ivec2(a.x, b.y), 0).rgb, texelFetch(uLutTex, b, 0).rgb, f.x), f.y);
        }
        c = mix(c, mix(s[0], s[1], f.z), uLut);
    }
#endif
#ifdef GRADE_VIGNETTE
    {
        float f = pow(clamp(1.0 - dot(vVignette, vVignette), 0.0, 1.0), vScales.w);
        c *= mix(vVignetteColor, vec3(1.0), f);
    }
#endif
    outColor = vec4(c, src.a);
}
)";

// Returns the head of a grade's fragment source: the version line, one define per step in use, and
// the helper functions two of the steps call. The result must come first in the final text, since
// GLSL allows nothing but comments and blank space before #version.
std::string gradeDefines(uint32_t stages) {
    // The order of this table only sets the order of the defines. The order in which the steps run
    // is fixed by the #ifdef blocks in gradeFragment, so a new step needs both a row here and a
    // block there.
    static const std::pair<uint32_t, const char*> names[] = {
        {GradeBloom, "BLOOM"},     {GradeExposure, "EXPOSURE"}, {GradeBalance, "BALANCE"},
        {GradeContrast, "CONTRAST"}, {GradeFilter, "FILTER"},   {GradeMixer, "MIXER"},
        {GradeSplit, "SPLIT"},     {GradeLiftGain, "LIFT_GAIN"}, {GradeGamma, "GAMMA"},
        {GradeHue, "HUE"},         {GradeSaturation, "SATURATION"}, {GradeVignette, "VIGNETTE"},
        {GradeLut, "LUT"},         {GradeTonemapNeutral, "TONEMAP_NEUTRAL"}, {GradeTonemapAces, "TONEMAP_ACES"},
    };
    std::string out = "#version 330 core\n";
    for (const auto& [bit, name] : names)
        if (stages & bit) out += std::string("#define GRADE_") + name + "\n";
    // These two bits are not in the table because they bring code with them. gradeFragment calls
    // dofRadius, metres and bokehBlend without defining them, so the helper text has to stand
    // above the body, and uBlur is declared only for the programs that read it.
    if (stages & GradeDofMerge) out += "#define GRADE_DOF_MERGE\nuniform sampler2D uBlur;\n" + CameraEffects::depthOfFieldGlsl();
    // uMainTex is declared here, ahead of the smoothing functions, and gradeFragment leaves out
    // its own declaration when GRADE_AA is set. The two places must stay in step, or the sampler
    // is declared twice or not at all.
    if (stages & GradeAa) out += "#define GRADE_AA\nuniform sampler2D uMainTex;\n" + LookPasses::edgeSmoothingGlsl();
    return out;
}

// The outline: the mesh drawn flat in one colour, shifted on screen by a number of pixels
// along a direction, so copies shifted all round frame the silhouette.
const char* outlineVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform vec4 uScreenRect;  // viewport x, y, width, height in pixels
uniform vec4 uArah;
uniform float uLebar;
void main() {
    vec4 clip = uProj * (uView * (uModel * vec4(aPosition, 1.0)));
    clip.xy += uArah.xy * (2.0 * uLebar) / max(uScreenRect.zw, vec2(1.0)) * clip.w;
    gl_Position = clip;
}
)";

// The colour is written as given, alpha included, with no lighting or fog, so overlapping shifted
// copies drawn without blending merge into one even frame.
const char* outlineFragment = R"(
uniform vec4 uWarna;
out vec4 outColor;
void main() { outColor = uWarna; }
)";

// Compiles one stage and returns its shader id, which the caller must delete. On failure it
// deletes the shader itself, puts the driver's log in error and returns 0; on success error is
// left as it was.
GLuint compile(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    // A null length array tells GL that the text is null-terminated. GL copies the text during the
    // call, so the source string need not outlive it.
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // A driver may report a log length of 0. The buffer then still holds one zeroed byte, so
        // reading it as a C string below gives an empty message instead of running off the end.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string("shader compile failed: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Links both stages into p and prepares everything that stays the same for the program's life. If
// a stage fails to compile, p is untouched; if linking fails, p.id still names the failed program
// and the caller has to delete it. compiled() and grade() do so at once, while build() leaves it
// in programs_ for release().
bool link(Program& p, const std::string& vs, const std::string& fs, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return false;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    // The vertex shader already exists at this point and no program holds it yet, so it has to be
    // deleted by hand before leaving.
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    // Deleting an attached shader only marks it: it stays alive as long as the program it is
    // attached to and goes when that program is deleted. Doing this before the status check covers
    // the failing path as well.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        error = std::string("program link failed: ") + log;
        return false;
    }
    // A name the program does not have, or that the linker dropped as unused, gives -1. One list
    // can therefore serve surfaces, casters and screen passes alike, and GL ignores a glUniform
    // call on location -1. Members of the Frame block have no location and are not looked up here.
    auto loc = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.model = loc("uModel");
    p.normalMatrix = loc("uNormalMatrix");
    p.baseColor = loc("uBaseColor");
    p.baseMap = loc("uBaseMap");
    // xy scales and zw shifts the texture coordinates: a u of 0.5 with scale 2 and offset 0.25
    // becomes 1.25. The emission map is read with the same transformed coordinates.
    p.baseMapSt = loc("uBaseMapSt");
    p.emission = loc("uEmission");
    p.emissionMap = loc("uEmissionMap");
    p.metallic = loc("uMetallic");
    // The highlight's exponent is 2^(10s + 1): smoothness 0 gives 2, 0.5 gives 64 and 1 gives
    // 2048. Smoothness also scales the specular colour, so a surface at 0 has no highlight at all.
    p.smoothness = loc("uSmoothness");
    // Alpha is tested after the map and the vertex colour are multiplied in. A pixel exactly at
    // the threshold stays; only a smaller alpha is discarded.
    p.alphaClip = loc("uAlphaClip");
    // Bit i stands for light i of the Frame arrays, not for a slot in the draw's own list: a mask
    // of 5 lets lights 0 and 2 through. It is read only in LIGHT_MASK variants; the others take
    // their lights at full weight.
    p.lightMask = loc("uLightMask");
    // The list must hold the points first and the spots after them, because a slot below
    // POINT_LIGHTS is shaded without a cone. With two points and one spot, slots 0 and 1 are
    // points and slot 2 is the spot. With more than two lights a bit is set for each slot in
    // reach: slots 0 and 2 give binary 101, and slot 1 is skipped. Looking up the bare array name
    // gives the location of element 0, from which the whole list can be set.
    p.localLights = loc("uLocalLight");
    // The sampler is of the comparing kind, so its texture needs depth comparison switched on and
    // a read returns how lit the point is. The strength then blends that towards 1: a read of 0.25
    // at strength 0.8 leaves 0.4 of the sun.
    p.shadowMap = loc("uShadowMap");
    // A point light takes six layers in a row, starting at the first layer given in its uLightSpot
    // entry: with first layer 2 and a pixel mostly below the lamp, face 3 is chosen and layer 5 is
    // read. The matrix array has eight entries, so one point light and two spots fill it.
    p.localShadowMap = loc("uLocalShadowMap");
    // Read by shadow casters alone. It has to be set again for each view drawn, be it a cascade, a
    // spot's view or one face of a point light.
    p.lightViewProj = loc("uLightViewProj");
    p.probe = loc("uProbe");
    p.probeAxes = loc("uProbeAxes");
    p.probeIntensity = loc("uProbeIntensity");
    // Shared by the wet floor and the outline, both of which need real pixels. The floor subtracts
    // xy from gl_FragCoord before dividing by the size, so a viewport that does not start at the
    // window's corner still finds the right place in the mirror picture.
    p.screenRect = loc("uScreenRect");
    // The floor keeps its full cover of 0.92 out to half the radius and fades to nothing at the
    // radius: with radius 8, that is from 4 to 8 units from the centre. Only x, z and w are read
    // by the shader.
    p.pusat = loc("uPusat");
    // The wet floor and the photo finishing pass both declare a uniform of this name. A program
    // has one or the other, so a single field serves both, each with its own scale of effect.
    p.grain = loc("uGrain");
    p.ghostColor = loc("uGhostColor");
    p.rimColor = loc("uRimColor");
    p.outlineColor = loc("uWarna");
    // The width is in pixels. Normalised coordinates span 2 across the viewport, so 3 pixels on a
    // width of 1200 shift by 2 * 3 / 1200 = 0.005; the shader multiplies by clip.w beforehand to
    // cancel the perspective divide, which keeps the outline equally wide at any distance.
    p.outlineWidth = loc("uLebar");
    // The outline declares this as a vec4 and the raindrop pass as a vec2. The location is looked
    // up alike for both, but the setter has to match the type of the program in use, since GL
    // rejects a glUniform call of the wrong size.
    p.outlineDir = loc("uArah");
    p.gloss = loc("uGloss");
    p.glossKuat = loc("uGlossKuat");
    // The coat's reflection seen head-on; it rises to 1 at grazing angles by the fifth power of
    // one minus the cosine. With 0.04, a surface seen at a cosine of 0.5 reflects 0.04 + 0.96 *
    // 0.03125 = 0.07.
    p.glossF0 = loc("uGlossF0");
    p.glossKilau = loc("uGlossKilau");
    p.glossTajam = loc("uGlossTajam");
    // The cap works on each colour channel after the two strength factors: gathered light of 2
    // with uGloss 0.5 and uGlossKuat 1.5 comes to 1.5, and a cap of 1.2 cuts it to 1.2. Fog and
    // uGlossAlpha are applied after the cap.
    p.glossBatas = loc("uGlossBatas");
    p.glossAlpha = loc("uGlossAlpha");
    p.mainTex = loc("uMainTex");
    // The blit multiplies all four channels by it, while the sky takes only the colour and writes
    // an alpha of 1.
    p.tint = loc("uTint");
    p.invViewProj = loc("uInvViewProj");
    p.rotation = loc("uRotation");
    // The sky's exposure is a plain factor, where 1 changes nothing. The grade's uPostExposure is
    // in stops instead, where 0 changes nothing and 1 doubles the light, so the two values cannot
    // stand in for each other.
    p.exposure = loc("uExposure");
    p.skyTex = loc("uSkyTex");
    p.hasTex = loc("uHasTex");
    // The size is the source picture's, not the target's. For the YUV pass a 640 by 480 picture
    // needs a target of 160 by 720, four bytes to a pixel: rows 0 to 479 hold Y, 480 to 599 U and
    // 600 to 719 V. The planes fill whole rows only when width and height are multiples of 4.
    p.srcSize = loc("uSrcSize");
    p.postExposure = loc("uPostExposure");
    // Contrast and saturation are percentages around 0. A contrast of 50 scales by 1.5 about the
    // middle grey of 0.5, so 0.7 becomes 0.8; a saturation of -100 leaves only the luminance.
    p.contrast = loc("uContrast");
    p.colorFilter = loc("uColorFilter");
    // In degrees, divided by 360 and wrapped by fract, so 390 acts as 30 and negative turns work
    // too.
    p.hueShift = loc("uHueShift");
    p.saturation = loc("uSaturation");
    p.vignetteColor = loc("uVignetteColor");
    p.vignetteCenter = loc("uVignetteCenter");
    // x is the strength, y the softness and z a switch for scaling by the aspect. With the centre
    // in the middle, x 0.5 and z 0, a corner lies at offset (0.5, 0.5), so 1 - 0.5 = 0.5 is left;
    // y 0.2 makes the power about 1 and the corner takes half the vignette's colour. The small
    // constant added to the power keeps it above zero.
    p.vignetteParams = loc("uVignetteParams");
    p.aspect = loc("uAspect");
    p.balance = loc("uBalance");
    p.splitShadows = loc("uSplitShadows");
    // The alpha of the highlights shifts the point where shadows give way to highlights. A colour
    // of 0.5 grey is neutral in both halves, since the soft light blend then returns its input.
    p.splitHighlights = loc("uSplitHighlights");
    // Lift works most on dark values and gain scales the result: a channel of 0.5 with lift 0.1
    // and gain 1.2 becomes 1.2 * (0.5 + 0.1 * 0.5) = 0.66.
    p.lift = loc("uLift");
    // The shader uses this as the exponent itself, not its inverse: 1 is neutral and 0.5 turns
    // 0.25 into 0.5, so smaller values brighten.
    p.gamma = loc("uGamma");
    p.gain = loc("uGain");
    // Each mixer vector is a row saying how much of the incoming red, green and blue makes up one
    // output channel; (1,0,0) here leaves red as it was. Negative sums are cut to zero.
    p.mixerRed = loc("uMixerRed");
    p.mixerGreen = loc("uMixerGreen");
    p.mixerBlue = loc("uMixerBlue");
    p.bloomTex = loc("uBloomTex");
    p.bloom = loc("uBloom");
    // The strip is read as 16 slices of 16 by 16 side by side, one slice per step of blue. A blue
    // of 0.5 falls at 7.5, so slices 7 and 8 are mixed half and half. Colours are clamped to 0..1
    // before the lookup, so this step loses anything brighter than 1 as far as uLut blends it in.
    p.lutTex = loc("uLutTex");
    p.lut = loc("uLut");
    p.lightMap = loc("uLightMap");
    p.bakeMin = loc("uBakeMin");
    p.bakeSize = loc("uBakeSize");
    // The lookup is clamped this far inside the layer on all four sides. For a layer 64 texels
    // wide it would be 1/128, which keeps filtering from reaching past the centre of the outermost
    // texel.
    p.bakeInset = loc("uBakeInset");
    // GLSL 3.30 has no binding qualifier for blocks, so the binding points are set through the
    // API. A program without the block, such as a shadow caster without Frame, gives
    // GL_INVALID_INDEX and is skipped. The assignment belongs to the program and holds until it is
    // linked again.
    const GLuint frame = glGetUniformBlockIndex(p.id, "Frame");
    if (frame != GL_INVALID_INDEX) glUniformBlockBinding(p.id, frame, FrameBlockBinding);
    // Bones exists only in skinned variants. Its array takes three vec4 a bone, 48 bytes under
    // std140, and the buffer bound at this point has to follow the same layout.
    const GLuint bones = glGetUniformBlockIndex(p.id, "Bones");
    if (bones != GL_INVALID_INDEX) glUniformBlockBinding(p.id, bones, BonesBlockBinding);
    // Fixed texture units: 0 base / main / sky, 1 emission, 2 sun shadows, 3 probe, 4 spot and point shadows,
    // 5 a grade's lookup strip or a surface's light map.
    glUseProgram(p.id);
    // A sampler's unit is kept by the program, so setting it once here is enough, and drawing code
    // only binds textures. glUniform1i acts on the current program, which is why the program was
    // made current first. The three names can share unit 0 because no program declares two of
    // them.
    for (GLint unit0 : {p.baseMap, p.mainTex, p.skyTex})
        if (unit0 >= 0) glUniform1i(unit0, 0);
    if (p.emissionMap >= 0) glUniform1i(p.emissionMap, 1);
    // Bloom shares unit 1 with the emission map: one belongs to the grade and the other to lit
    // surfaces, so they do not meet in one program. Whatever was bound there for surfaces must be
    // replaced before a grade with bloom is drawn.
    if (p.bloomTex >= 0) glUniform1i(p.bloomTex, 1);
    if (p.shadowMap >= 0) glUniform1i(p.shadowMap, 2);
    if (p.probe >= 0) glUniform1i(p.probe, 3);
    if (p.localShadowMap >= 0) glUniform1i(p.localShadowMap, 4);
    if (p.lutTex >= 0) glUniform1i(p.lutTex, 5);
    if (p.lightMap >= 0) glUniform1i(p.lightMap, 5);
    // The axes are the same for the whole life of the program, so they are uploaded once here.
    // Each face holds right, up and forward in turn, three floats each: the forward of face 2 sits
    // at (2 * 3 + 2) * 3 = 24 to 26. probeColor() in the fragment stage picks the face whose
    // forward is nearest the reflected ray, so this order has to match its indexing.
    if (p.probeAxes >= 0) {
        float axes[18 * 3];
        for (int face = 0; face < 6; ++face) {
            const Quaternion q = probeFaceTurn(face);
            const Vector3 axis[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
            for (int k = 0; k < 3; ++k) {
                axes[(face * 3 + k) * 3 + 0] = axis[k].x;
                axes[(face * 3 + k) * 3 + 1] = axis[k].y;
                axes[(face * 3 + k) * 3 + 2] = axis[k].z;
            }
        }
        glUniform3fv(p.probeAxes, 18, axes);
    }
    // Linking leaves no program current, whatever was bound before. Since a first request for a
    // variant can come in the middle of a frame, fetch the program first and bind it afterwards.
    glUseProgram(0);
    return true;
}

// Turns a variant key into the head of both shader stages. Flags become empty defines for #ifdef,
// while the light and cascade counts packed in the key become numbers, because the shaders use
// them in #if, as array sizes and as constant loop bounds.
std::string variantDefines(uint64_t key) {
    static const std::pair<uint64_t, const char*> names[] = {
        {VariantLit, "LIT"},           {VariantBaseMap, "BASE_MAP"},   {VariantVertexColor, "VERTEX_COLOR"},
        {VariantAlphaClip, "ALPHA_CLIP"}, {VariantFog, "FOG"},         {VariantShadows, "SHADOWS"},
        {VariantProbe, "PROBE"},       {VariantEmission, "EMISSION"},  {VariantEmissionMap, "EMISSION_MAP"},
        {VariantSkinned, "SKINNED"},   {VariantInstanced, "INSTANCED"}, {VariantLightMask, "LIGHT_MASK"},
        {VariantTrilight, "TRILIGHT"}, {VariantSoftShadows, "SOFT_SHADOWS"}, {VariantLocalShadows, "LOCAL_SHADOWS"},
        {VariantWetFloor, "WET_FLOOR"},    {VariantGloss, "GLOSS"},   {VariantBaked, "BAKED"},
        {VariantGlossOver, "GLOSS_OVER"}, {VariantLightsCover, "LIGHTS_COVER"}, {VariantOneBone, "ONE_BONE"},
    };
    // With skinning and instancing together, one bone block holds the palettes of several
    // instances and aPaletteStart picks an instance's own part. The array then has a different
    // length from that of a single skinned mesh, and the buffer bound for the draw must suit the
    // length chosen here.
    const bool windowed = (key & VariantSkinned) && (key & VariantInstanced);
    std::string out =
        "#version 330 core\n#define MAX_BONES " + std::to_string(windowed ? MaxInstancedBones : MaxBones) + "\n";
    out += "#define DIR_LIGHTS " + std::to_string(variantLights(key, LightKind::Directional)) + "\n";
    out += "#define POINT_LIGHTS " + std::to_string(variantLights(key, LightKind::Point)) + "\n";
    out += "#define SPOT_LIGHTS " + std::to_string(variantLights(key, LightKind::Spot)) + "\n";
    // GLSL does not allow an array of size zero. The floor of 1 keeps CASCADES valid for vShadow
    // and its loops even when a key carries no cascade count.
    out += "#define CASCADES " + std::to_string(std::max(1, variantCascades(key))) + "\n";
    for (const auto& [bit, name] : names)
        if (key & bit) out += std::string("#define ") + name + "\n";
    return out;
}

}  // namespace

// Links a caller's fragment text with the shared full-screen triangle, for passes that keep their
// own uniforms. The text must bring its own #version line and may read vUv and vNdc. The caller
// owns the returned id, looks up its locations and sets its samplers, which start at unit 0. On
// failure the program is deleted here, 0 is returned and error holds the log.
GLuint linkScreenPass(const std::string& fragment, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, FullscreenVertex, error);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, v);
    glAttachShader(prog, f);
    glLinkProgram(prog);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(prog, sizeof log, nullptr, log);
        error = std::string("program link failed: ") + log;
        glDeleteProgram(prog);
        return 0;
    }
    return prog;
}

// Gives the turn of the camera for one layer of the reflection probe. link() derives the shader's
// axes from it, so the faces must be rendered with these same turns, or reflections read the wrong
// layer or a twisted one. Face 4 is the unturned camera; face 5 and any number outside 0 to 4 get
// the half turn.
Quaternion probeFaceTurn(int face) {
    switch (face) {
        case 0: return Quaternion::euler(0, 90, 0);
        case 1: return Quaternion::euler(0, -90, 0);
        case 2: return Quaternion::euler(-90, 0, 0);
        case 3: return Quaternion::euler(90, 0, 0);
        case 4: return Quaternion::identity();
        default: return Quaternion::euler(0, 180, 0);
    }
}

// Links the fixed passes, then tries the simplest surfaces and caster, and stops at the first
// failure with the reason in error. Programs made before a failure stay in place until release()
// is called. It must succeed before grade() is asked for the full set of steps, which is served
// from the table filled here.
bool Programs::build(std::string& error) {
    const std::string header = "#version 330 core\n";
    struct Source {
        PassProgram which;
        std::string vs, fs;
    };
    // Each entry is stored by its enum value, so the order of rows does not matter. The grade
    // built here has the GradeAll steps only; the lookup strip, edge smoothing, depth of field
    // merge and tone maps sit outside that set and compile on demand in grade().
    const Source sources[] = {
        {PassProgram::Skybox, FullscreenVertex, skyFragment},
        {PassProgram::Blit, FullscreenVertex, blitFragment},
        {PassProgram::YuvPack, FullscreenVertex, yuvFragment},
        {PassProgram::Raindrop, FullscreenVertex, raindropFragment},
        {PassProgram::PhotoFinish, FullscreenVertex, photoFinishFragment},
        {PassProgram::ColorGrade, gradeVertex, gradeDefines(GradeAll) + gradeFragment},
    };
    for (const Source& s : sources)
        if (!link(programs_[static_cast<size_t>(s.which)], s.vs, s.fs, error)) return false;
    // The plainest surfaces, so a broken driver shows at creation rather than mid-frame.
    for (uint64_t key : {static_cast<uint64_t>(VariantLit), uint64_t{0}})
        if (!surface(key)) {
            // surface() reports failure only as null; the driver's text was left in lastError_ by
            // compiled(), so it is copied out for the caller.
            error = lastError_;
            return false;
        }
    // Key 0 is the caster with neither bones nor instancing. It uses a separate pair of sources,
    // so the surfaces having compiled says nothing about it.
    if (!shadowCaster(0)) {
        error = lastError_;
        return false;
    }
    return true;
}

// Finds a variant in the given cache or compiles it on first use, which can stall the frame that
// asks. The pointer returned stays good while other variants are added, because an unordered_map
// does not move its elements when it grows; it ends when release() clears the cache. A null result
// means there is nothing to draw with.
const Program* Programs::compiled(std::unordered_map<uint64_t, Program>& cache, uint64_t key, const char* vs,
                                  const char* fs, bool withFrame) {
    auto it = cache.find(key);
    // An entry with id 0 is a variant that failed earlier. Answering null from the cache keeps a
    // broken one from being compiled and logged again for each draw that wants it.
    if (it != cache.end()) return it->second.id ? &it->second : nullptr;
    // Both stages get the same defines, so what the vertex stage writes, such as
    // vShadow[CASCADES], agrees in presence and size with what the fragment stage reads. The
    // defines come before the Frame block because they start with the #version line.
    const std::string defines = variantDefines(key);
    const std::string frame = withFrame ? frameBlock : "";
    Program p;
    std::string error;
    if (!link(p, defines + frame + vs, defines + frame + fs, error)) {
        lastError_ = error;
        Log::error("[Render] surface variant " + std::to_string(key) + " unusable: " + error);
        // The id is non-zero only if the failure came at linking; a stage that would not compile
        // leaves no program behind. Resetting p afterwards keeps the deleted id out of the cache,
        // where release() would delete it a second time.
        if (p.id) glDeleteProgram(p.id);
        p = Program{};
    }
    // The assignment yields the element inside the map, so the address returned is that of the
    // cached copy and not of the local p. Copying a Program copies the id alone; deletion is done
    // by hand, so the local going out of scope frees nothing.
    Program& stored = cache[key] = p;
    return stored.id ? &stored : nullptr;
}

const Program* Programs::surface(uint64_t key) {
    return compiled(surfaces_, key, surfaceVertex, surfaceFragment, true);
}

// Only skinning and instancing change the caster, so the other bits and the counts are masked off:
// a lit, fogged, skinned surface and a plain skinned one share a single caster. No Frame block is
// added, as the light's matrix arrives as its own uniform.
const Program* Programs::shadowCaster(uint64_t key) {
    return compiled(casters_, key & (VariantSkinned | VariantInstanced), depthVertex, depthFragment, false);
}

// Returns the grade with just the given steps compiled in. Bits outside the known set are dropped
// first, so they cannot split the cache into equal programs. Zero is a valid request: what remains
// copies the picture and cuts negative values to zero.
const Program* Programs::grade(uint32_t stages) {
    stages &= GradeAll | GradeDofMerge | GradeLut | GradeAa | GradeTonemapNeutral | GradeTonemapAces;
    // The comparison is for exactly GradeAll. The same steps plus the lookup strip, for example,
    // are a different program and go through the cache below.
    if (stages == GradeAll) return &programs_[static_cast<size_t>(PassProgram::ColorGrade)];
    auto it = grades_.find(stages);
    if (it != grades_.end()) return it->second.id ? &it->second : nullptr;
    Program p;
    std::string error;
    if (!link(p, gradeVertex, gradeDefines(stages) + gradeFragment, error)) {
        lastError_ = error;
        Log::error("[Render] colour grade variant " + std::to_string(stages) + " unusable: " + error);
        if (p.id) glDeleteProgram(p.id);
        p = Program{};
    }
    // link() knows nothing of these two samplers, so their units are set here, on the blur and
    // depth units that CameraEffects defines for its deferred merge. link() has left program 0
    // current, hence the bind and unbind around the calls. A name missing from the program gives
    // -1, which glUniform1i ignores.
    if (p.id && (stages & GradeDofMerge)) {
        glUseProgram(p.id);
        glUniform1i(glGetUniformLocation(p.id, "uBlur"), CameraEffects::DeferredMerge::BlurUnit);
        glUniform1i(glGetUniformLocation(p.id, "uDepth"), CameraEffects::DeferredMerge::DepthUnit);
        glUseProgram(0);
    }
    Program& stored = grades_[stages] = p;
    return stored.id ? &stored : nullptr;
}

// There is a single outline program, kept under key 0 in a cache of its own so that it cannot be
// taken for the surface with key 0. It needs the Frame block for uView and uProj. With no flags
// set it reads positions only, so the mesh is drawn without its bones applied.
const Program* Programs::outline() { return compiled(outlines_, 0, outlineVertex, outlineFragment, true); }

// Deletes all programs held here and empties the caches. The GL context that made them must still
// be current, and pointers from the cached lookups must not be used afterwards. The fixed entries
// are reset to empty, so calling this twice is harmless and build() can fill them again.
void Programs::release() {
    for (Program& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
        p = Program{};
    }
    // The braced list works because the four caches have the same type. A new cache has to be
    // added here as well, or its programs outlive this call.
    for (auto* cache : {&surfaces_, &casters_, &outlines_, &grades_}) {
        for (auto& [key, p] : *cache)
            if (p.id) glDeleteProgram(p.id);
        // Clearing also forgets the variants that had failed, so they are compiled afresh if asked
        // for again.
        cache->clear();
    }
}

}  // namespace zup::gl
