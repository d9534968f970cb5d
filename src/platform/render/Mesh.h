#pragma once
// A mesh built or rewritten at run time. Vertex streams are plain arrays; each
// sub-mesh is an index list drawn with its own material slot. Winding is
// clockwise seen from the front, as in the engine's left-handed world.

#include <array>
#include <cstdint>
#include <string>
#include <span>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/render/GpuResourceKey.h"

namespace zup {

enum class IndexFormat { UInt16, UInt32 };
enum class MeshTopology { Triangles, Lines, Points };

/// Up to four bone influences of one vertex.
struct BoneWeight {
    std::array<int, 4> boneIndex{0, 0, 0, 0};
    std::array<float, 4> weight{0, 0, 0, 0};
};

/// A named blend shape: per-vertex offsets at full weight (100).
struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaVertices;
    std::vector<Vector3> deltaNormals;
};

struct SubMesh {
    std::vector<uint32_t> indices;
    MeshTopology topology = MeshTopology::Triangles;
};

class Mesh {
public:
    static constexpr int UvChannels = 4;

    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    /// @name Vertex streams (empty, with an error logged, once the mesh is no longer readable)
    ///@{
    const std::vector<Vector3>& vertices() const;
    const std::vector<Vector3>& normals() const;
    const std::vector<Vector4>& tangents() const;
    const std::vector<Color>& colors() const;
    /// UV channel 0..3; channel out of range reads empty.
    const std::vector<Vector2>& uv(int channel) const;
    const std::vector<BoneWeight>& boneWeights() const;
    const std::vector<Matrix4x4>& bindposes() const;
    const std::vector<BlendShape>& blendShapes() const;
    int vertexCount() const { return static_cast<int>(data_.vertices.size()); }

    /// Setters return false (mesh unchanged) when not readable, or when the
    /// array length does not match the vertex count (empty clears the stream).
    /// Vertices alone leave the bounds as they were (fixed bounds of dynamic
    /// meshes stay put); setting indices re-measures them, as the engine does.
    bool setVertices(std::vector<Vector3> v);
    bool setNormals(std::vector<Vector3> n);
    bool setTangents(std::vector<Vector4> t);
    bool setColors(std::vector<Color> c);
    bool setUv(int channel, std::vector<Vector2> uv);
    bool setBoneWeights(std::vector<BoneWeight> w);
    bool setBindposes(std::vector<Matrix4x4> b);
    /// The same as the setters, copying into the mesh's own storage: no allocation once the
    /// streams are that long (meshes rewritten every change, as a shaped seat).
    bool copyVertices(const std::vector<Vector3>& v);
    bool copyNormals(const std::vector<Vector3>& n);
    bool copyTangents(const std::vector<Vector4>& t);
    bool copyUv(int channel, const std::vector<Vector2>& uv);
    /// Rewrites vertices [first, first + positions.size()) of every stream a span is given for
    /// (each empty or as long as positions; a stream it writes must be whole already). The device
    /// then re-sends only the rewritten range (ring buffers such as skid marks). False, unchanged,
    /// when the range or a length does not fit.
    bool writeVertices(int first, std::span<const Vector3> positions, std::span<const Vector3> normals,
                       std::span<const Vector4> tangents, std::span<const Color> colours);
    /// Adds a blend shape; false when the delta arrays do not match the vertex count.
    bool addBlendShape(BlendShape shape);
    /// Index of the named blend shape, -1 when absent.
    int blendShapeIndex(const std::string& name) const;
    ///@}

    /// @name Sub-meshes and indices
    ///@{
    int subMeshCount() const { return static_cast<int>(data_.subMeshes.size()); }
    /// Grows with empty sub-meshes or drops the last ones.
    void setSubMeshCount(int count);
    /// Indices of one sub-mesh; empty when out of range.
    const std::vector<uint32_t>& indices(int subMesh) const;
    MeshTopology topology(int subMesh) const;
    /// All triangle indices of every sub-mesh, in order.
    std::vector<uint32_t> triangles() const;
    /// Replaces one sub-mesh's indices. False (unchanged) when an index is past
    /// the vertex count, a triangle list is not a multiple of 3, the sub-mesh is
    /// out of range, or an index needs 32 bits while the format is 16-bit.
    /// Recalculates the bounds unless calculateBounds is false.
    bool setIndices(std::vector<uint32_t> indices, MeshTopology topology, int subMesh = 0,
                    bool calculateBounds = true);
    bool setTriangles(std::vector<uint32_t> triangles, int subMesh = 0, bool calculateBounds = true) {
        return setIndices(std::move(triangles), MeshTopology::Triangles, subMesh, calculateBounds);
    }
    /// Rewrites indices [first, first + values.size()) of one sub-mesh in place, bounds kept. False,
    /// unchanged, when the range is past the sub-mesh or an index past the vertices or the format.
    bool writeIndices(int subMesh, int first, std::span<const uint32_t> values);
    IndexFormat indexFormat() const { return data_.indexFormat; }
    /// False when switching to 16-bit while an index needs more.
    bool setIndexFormat(IndexFormat format);
    ///@}

    /// @name Bounds and derived data
    ///@{
    const Bounds& bounds() const { return data_.bounds; }
    /// Fixed bounds (a dynamic mesh that should not be re-measured).
    void setBounds(const Bounds& b) { data_.bounds = b; }
    void recalculateBounds();
    /// Smooth normals from triangle faces (area-weighted); vertices shared by index only.
    void recalculateNormals();
    /// Tangents from positions, normals and UV0; false when UV0 or normals are missing.
    bool recalculateTangents();
    /// Removes every stream and sub-mesh (stays readable).
    void clear();
    ///@}

    /// @name Upload
    ///@{
    bool isReadable() const { return readable_; }
    /// Marks the mesh for upload; with markNoLongerReadable the CPU streams
    /// become unavailable to callers (the device keeps its own copy).
    void uploadMeshData(bool markNoLongerReadable);
    /// Hint that the mesh changes often.
    void markDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }
    ///@}

    /// Everything the device uploads, readable or not.
    struct Data {
        std::vector<Vector3> vertices;
        std::vector<Vector3> normals;
        std::vector<Vector4> tangents;
        std::vector<Color> colors;
        std::array<std::vector<Vector2>, UvChannels> uv;
        std::vector<BoneWeight> boneWeights;
        std::vector<Matrix4x4> bindposes;
        std::vector<BlendShape> blendShapes;
        std::vector<SubMesh> subMeshes{1};
        IndexFormat indexFormat = IndexFormat::UInt16;
        Bounds bounds;
    };
    const Data& deviceData() const { return data_; }
    const GpuResourceKey& gpuKey() const { return key_; }
    /// Changes since version `base` that were only in-place writes: the vertices in
    /// [firstVertex, endVertex) and, when `indices`, index values. Holds while `version` is the key's.
    struct RangeChange {
        uint64_t base = 0, version = 0;
        int firstVertex = 0, endVertex = 0;
        bool indices = false;
    };
    const RangeChange& rangeChange() const { return range_; }
    uint64_t instanceId() const { return key_.id(); }

private:
    bool checkWritable(const char* what) const;
    template <class T>
    const T& readableOr(const T& value, const T& empty) const;
    template <class T>
    bool setStream(std::vector<T>& stream, std::vector<T> values, const char* what);
    template <class T>
    bool copyStream(std::vector<T>& stream, const std::vector<T>& values, const char* what);

    std::string name_;
    Data data_;
    bool readable_ = true;
    bool dynamic_ = false;
    void noteRange(int firstVertex, int endVertex, bool indices);

    GpuResourceKey key_;
    RangeChange range_;
};

}  // namespace zup
