#pragma once
// Built-in shapes with the engine's sizes: a unit cube, a sphere of radius 0.5,
// a capsule and a cylinder 2 high with radius 0.5, a 10 x 10 plane facing +y
// and a unit quad facing -z (towards a camera looking down +z).

#include <memory>

#include "platform/render/Mesh.h"

namespace zup {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

class MeshPrimitives {
public:
    /// A new mesh with normals, tangents and UV0.
    static std::shared_ptr<Mesh> create(PrimitiveType type);
    static std::shared_ptr<Mesh> cube();
    static std::shared_ptr<Mesh> sphere(int longitudeSegments = 24, int latitudeSegments = 16);
    static std::shared_ptr<Mesh> capsule(int segments = 24);
    static std::shared_ptr<Mesh> cylinder(int segments = 24);
    static std::shared_ptr<Mesh> plane(int segments = 10);
    static std::shared_ptr<Mesh> quad();
};

}  // namespace zup
