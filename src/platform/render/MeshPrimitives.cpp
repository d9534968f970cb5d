/*
 * Generates the basic shapes as ready-to-use meshes with normals, UVs, tangents and bounds. Each
 * shape fills a Builder, either through grid() with a function that maps u and v to a surface
 * point, or by adding vertices and triangles directly. finish() then moves the arrays into a new
 * Mesh, after which the Builder is spent. Segment counts are clamped to a minimum before use, so
 * small or negative values still give a closed shape or a whole plane.
 */
#include "platform/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace zup {

namespace {

struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    // The three arrays grow together, which keeps normals and UVs at the vertex count that Mesh
    // requires.
    uint32_t add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    // Quad from corners seen from the front: bottom-left, top-left, top-right, bottom-right.
    void quad(uint32_t bl, uint32_t tl, uint32_t tr, uint32_t br) {
        // Two clockwise triangles that share the diagonal from bottom-left to top-right.
        indices.insert(indices.end(), {bl, tl, tr, bl, tr, br});
    }
    // A grid of (cols+1) x (rows+1) vertices produced by at(u, v) with u, v in 0..1;
    // u runs to the right and v upwards as seen from the outside.
    template <class At>
    void grid(int cols, int rows, At at) {
        // Offsetting by the vertices already present lets a grid follow other geometry. cols and
        // rows must be at least 1, as both are divisors below.
        const uint32_t first = static_cast<uint32_t>(positions.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c) {
                const float u = static_cast<float>(c) / static_cast<float>(cols);
                const float v = static_cast<float>(r) / static_cast<float>(rows);
                Vector3 p, n;
                at(u, v, p, n);
                add(p, n, Vector2{u, v});
            }
        const uint32_t stride = static_cast<uint32_t>(cols + 1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // With first 0 and 4 columns the stride is 5, so row 1, column 2 has corners 7,
                // 12, 13 and 8.
                const uint32_t bl = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
                quad(bl, bl + stride, bl + stride + 1, bl + 1);
            }
    }
    std::shared_ptr<Mesh> finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        // Must precede setTriangles, which refuses indices above 65535 in the 16-bit format.
        // Likewise vertices come before the streams checked against them, and tangents last, since
        // they need normals, UV0 and triangles.
        if (positions.size() > 0xFFFF) mesh->setIndexFormat(IndexFormat::UInt32);
        mesh->setVertices(std::move(positions));
        mesh->setNormals(std::move(normals));
        mesh->setUv(0, std::move(uvs));
        mesh->setTriangles(std::move(indices));
        mesh->recalculateTangents();
        return mesh;
    }
};

// Angle 0 lies at -z and a quarter turn at +x.
Vector3 onCircle(float angleRad, float radius, float y) {
    // Angle measured so that increasing it runs to the right seen from outside.
    return Vector3{std::sin(angleRad) * radius, y, -std::cos(angleRad) * radius};
}

}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube: return cube();
        case PrimitiveType::Sphere: return sphere();
        case PrimitiveType::Capsule: return capsule();
        case PrimitiveType::Cylinder: return cylinder();
        case PrimitiveType::Plane: return plane();
        case PrimitiveType::Quad: return quad();
    }
    // Reached when the value matches none of the cases, which an enum made by a cast can do.
    return cube();
}

std::shared_ptr<Mesh> MeshPrimitives::cube() {
    Builder b;
    struct Face {
        Vector3 normal, up;
    };
    const Face faces[] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}},
                          {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};
    // Every face gets its own four corners, 24 in all, because a shared corner could hold just one
    // normal. For the first face, (0,0,-1) x (0,1,0) gives right = (1,0,0).
    for (const Face& f : faces) {
        // Seen from outside (looking along -normal), right = normal x up in this left-handed world.
        const Vector3 right = Vector3::cross(f.normal, f.up);
        const Vector3 c = f.normal * 0.5f;
        const Vector3 r = right * 0.5f, u = f.up * 0.5f;
        const uint32_t bl = b.add(c - r - u, f.normal, {0, 0});
        const uint32_t tl = b.add(c - r + u, f.normal, {0, 1});
        const uint32_t tr = b.add(c + r + u, f.normal, {1, 1});
        const uint32_t br = b.add(c + r - u, f.normal, {1, 0});
        b.quad(bl, tl, tr, br);
    }
    return b.finish("Cube");
}

std::shared_ptr<Mesh> MeshPrimitives::sphere(int longitudeSegments, int latitudeSegments) {
    const int cols = std::max(3, longitudeSegments), rows = std::max(2, latitudeSegments);
    Builder b;
    b.grid(cols, rows, [](float u, float v, Vector3& p, Vector3& n) {
        // Latitude runs from -90 to 90 degrees. The first and last columns coincide in space but
        // carry u = 0 and u = 1, so the texture does not wrap backwards across the seam. The same
        // holds for the capsule and the cylinder wall.
        const float lat = (v - 0.5f) * Mathf::PI;
        const float lon = u * 2.0f * Mathf::PI;
        n = onCircle(lon, std::cos(lat), std::sin(lat));
        // The normal has unit length, so half of it gives a sphere of diameter 1.
        p = n * 0.5f;
    });
    return b.finish("Sphere");
}

std::shared_ptr<Mesh> MeshPrimitives::capsule(int segments) {
    const int cols = std::max(3, segments);
    // 16 segments give 4 rows per cap and 9 rows in total. Vertex rows 4 and 5 both have latitude
    // 0, at y -0.5 and 0.5, and the straight side spans them; the ends reach y -1 and 1.
    const int capRows = std::max(2, cols / 4);
    const int rows = capRows * 2 + 1;
    Builder b;
    // Rows 0..capRows are the lower hemisphere, the middle row the straight side, the rest the upper one.
    b.grid(cols, rows, [capRows, rows](float u, float v, Vector3& p, Vector3& n) {
        const float row = v * static_cast<float>(rows);
        float lat, centreY;
        if (row <= static_cast<float>(capRows)) {
            lat = (row / static_cast<float>(capRows) - 1.0f) * Mathf::PI * 0.5f;
            centreY = -0.5f;
        } else {
            lat = ((row - static_cast<float>(capRows) - 1.0f) / static_cast<float>(capRows)) * Mathf::PI * 0.5f;
            centreY = 0.5f;
        }
        const float lon = u * 2.0f * Mathf::PI;
        n = onCircle(lon, std::cos(lat), std::sin(lat));
        p = n * 0.5f + Vector3{0, centreY, 0};
    });
    return b.finish("Capsule");
}

std::shared_ptr<Mesh> MeshPrimitives::cylinder(int segments) {
    const int cols = std::max(3, segments);
    Builder b;
    b.grid(cols, 1, [](float u, float v, Vector3& p, Vector3& n) {
        const float lon = u * 2.0f * Mathf::PI;
        n = onCircle(lon, 1.0f, 0.0f);
        p = onCircle(lon, 0.5f, v * 2.0f - 1.0f);
    });
    // The caps repeat the rim vertices, since the wall's normals point sideways and theirs up or
    // down.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? 1.0f : -1.0f;
        const Vector3 normal{0, y, 0};
        const uint32_t centre = b.add({0, y, 0}, normal, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(b.positions.size());
        // The rim's start is added again at the end, so a + 1 below needs no wrap-around.
        for (int i = 0; i <= cols; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(cols) * 2.0f * Mathf::PI;
            const Vector3 p = onCircle(a, 0.5f, y);
            // p.x and p.z lie within -0.5..0.5, which puts the UVs in 0..1 around the centre's
            // 0.5.
            b.add(p, normal, {0.5f + p.x, 0.5f + p.z});
        }
        for (int i = 0; i < cols; ++i) {
            const uint32_t a = first + static_cast<uint32_t>(i), c = a + 1;
            // The top cap is seen from above, the bottom one from below: opposite turns.
            if (cap == 0)
                b.indices.insert(b.indices.end(), {centre, c, a});
            else
                b.indices.insert(b.indices.end(), {centre, a, c});
        }
    }
    return b.finish("Cylinder");
}

// Covers 10 x 10 units around the origin whatever the segment count; more segments only make the
// grid finer.
std::shared_ptr<Mesh> MeshPrimitives::plane(int segments) {
    const int n = std::max(1, segments);
    Builder b;
    // Seen from above with +z up the screen: u runs along +x, v along +z.
    b.grid(n, n, [](float u, float v, Vector3& p, Vector3& nrm) {
        p = Vector3{(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f};
        nrm = Vector3::up();
    });
    return b.finish("Plane");
}

std::shared_ptr<Mesh> MeshPrimitives::quad() {
    Builder b;
    // One cell of 1 x 1 units, centred on the origin and facing -z.
    b.grid(1, 1, [](float u, float v, Vector3& p, Vector3& n) {
        p = Vector3{u - 0.5f, v - 0.5f, 0};
        n = Vector3::back();
    });
    return b.finish("Quad");
}

}  // namespace zup
