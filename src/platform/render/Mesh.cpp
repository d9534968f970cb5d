/*
 * Keeps a mesh's vertex streams and index lists in memory and signals changes to the device
 * through a version key. Setters check that the mesh is readable, validate the input, store it and
 * bump the key, so a refused call leaves the data as it was. In-place writes also pass through
 * noteRange, which records the touched range. Positions go in first, because per-vertex streams
 * and indices are checked against the vertex count; normals and tangents can then be derived from
 * what is stored.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace zup {

namespace {
// These empties live as long as the program, so getters can return a reference to one; a reference
// to a temporary would dangle.
const std::vector<Vector3> noVector3;
const std::vector<Vector4> noVector4;
const std::vector<Vector2> noVector2;
const std::vector<Color> noColor;
const std::vector<BoneWeight> noWeights;
const std::vector<Matrix4x4> noMatrices;
const std::vector<BlendShape> noShapes;
const std::vector<uint32_t> noIndices;

void warnNotReadable(const std::string& name) {
    Log::error("[Render] mesh '" + name + "' is not readable after its upload");
}
}  // namespace

// Returns a reference into the mesh's own storage, so nothing is copied. A later setter may
// replace or reallocate that storage: keep no iterators or pointers into it across a write.
template <class T>
const T& Mesh::readableOr(const T& value, const T& empty) const {
    if (readable_) return value;
    warnNotReadable(name_);
    return empty;
}

const std::vector<Vector3>& Mesh::vertices() const { return readableOr(data_.vertices, noVector3); }
const std::vector<Vector3>& Mesh::normals() const { return readableOr(data_.normals, noVector3); }
const std::vector<Vector4>& Mesh::tangents() const { return readableOr(data_.tangents, noVector4); }
const std::vector<Color>& Mesh::colors() const { return readableOr(data_.colors, noColor); }
const std::vector<Vector2>& Mesh::uv(int channel) const {
    // A bad channel reads as empty without a log line, unlike in setUv and copyUv.
    if (channel < 0 || channel >= UvChannels) return noVector2;
    return readableOr(data_.uv[static_cast<size_t>(channel)], noVector2);
}
const std::vector<BoneWeight>& Mesh::boneWeights() const { return readableOr(data_.boneWeights, noWeights); }
const std::vector<Matrix4x4>& Mesh::bindposes() const { return readableOr(data_.bindposes, noMatrices); }
const std::vector<BlendShape>& Mesh::blendShapes() const { return readableOr(data_.blendShapes, noShapes); }
const std::vector<uint32_t>& Mesh::indices(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return noIndices;
    return readableOr(data_.subMeshes[static_cast<size_t>(subMesh)].indices, noIndices);
}

// The readable flag guards writing as well as reading. Once uploadMeshData has cleared it, setters
// fail here until clear() sets it again.
bool Mesh::checkWritable(const char* what) const {
    if (readable_) return true;
    Log::error(std::string("[Render] cannot set ") + what + " of mesh '" + name_ + "': not readable");
    return false;
}

// Takes over the caller's buffer. An empty array passes the length check and removes the stream;
// otherwise the length must match, so 3 normals for 4 vertices are refused.
template <class T>
bool Mesh::setStream(std::vector<T>& stream, std::vector<T> values, const char* what) {
    if (!checkWritable(what)) return false;
    if (!values.empty() && values.size() != data_.vertices.size()) {
        Log::error(std::string("[Render] ") + what + " of mesh '" + name_ + "': " + std::to_string(values.size()) +
                   " values for " + std::to_string(data_.vertices.size()) + " vertices");
        return false;
    }
    stream = std::move(values);
    key_.bump();
    return true;
}

// Same checks as setStream, but assign() reuses the capacity the stream already has instead of
// swapping in another buffer.
template <class T>
bool Mesh::copyStream(std::vector<T>& stream, const std::vector<T>& values, const char* what) {
    if (!checkWritable(what)) return false;
    if (!values.empty() && values.size() != data_.vertices.size()) {
        Log::error(std::string("[Render] ") + what + " of mesh '" + name_ + "': " + std::to_string(values.size()) +
                   " values for " + std::to_string(data_.vertices.size()) + " vertices");
        return false;
    }
    stream.assign(values.begin(), values.end());
    key_.bump();
    return true;
}

bool Mesh::copyVertices(const std::vector<Vector3>& v) {
    if (!checkWritable("vertices")) return false;
    data_.vertices.assign(v.begin(), v.end());
    key_.bump();
    return true;
}

bool Mesh::copyNormals(const std::vector<Vector3>& n) { return copyStream(data_.normals, n, "normals"); }

bool Mesh::copyTangents(const std::vector<Vector4>& t) { return copyStream(data_.tangents, t, "tangents"); }

bool Mesh::copyUv(int channel, const std::vector<Vector2>& uv) {
    if (channel < 0 || channel >= UvChannels) {
        Log::error("[Render] UV channel " + std::to_string(channel) + " out of range");
        return false;
    }
    return copyStream(data_.uv[static_cast<size_t>(channel)], uv, "uv");
}

// The vertex count sets the length for the other streams, so there is nothing to compare it with
// here. After a change of count, set the other streams and the indices again, as they keep their
// old lengths.
bool Mesh::setVertices(std::vector<Vector3> v) {
    if (!checkWritable("vertices")) return false;
    data_.vertices = std::move(v);
    key_.bump();
    return true;
}

bool Mesh::setNormals(std::vector<Vector3> n) { return setStream(data_.normals, std::move(n), "normals"); }
bool Mesh::setTangents(std::vector<Vector4> t) { return setStream(data_.tangents, std::move(t), "tangents"); }
bool Mesh::setColors(std::vector<Color> c) { return setStream(data_.colors, std::move(c), "colours"); }
bool Mesh::setUv(int channel, std::vector<Vector2> uv) {
    if (channel < 0 || channel >= UvChannels) {
        Log::error("[Render] UV channel " + std::to_string(channel) + " out of range");
        return false;
    }
    return setStream(data_.uv[static_cast<size_t>(channel)], std::move(uv), "uv");
}
bool Mesh::setBoneWeights(std::vector<BoneWeight> w) {
    return setStream(data_.boneWeights, std::move(w), "bone weights");
}
// Bind poses belong to bones, so their number is not compared with the vertex count.
bool Mesh::setBindposes(std::vector<Matrix4x4> b) {
    if (!checkWritable("bind poses")) return false;
    data_.bindposes = std::move(b);
    key_.bump();
    return true;
}

// Position deltas are required, normal deltas may be empty. Names are not checked for duplicates;
// blendShapeIndex finds the shape added first.
bool Mesh::addBlendShape(BlendShape shape) {
    if (!checkWritable("blend shapes")) return false;
    const size_t n = data_.vertices.size();
    if (shape.deltaVertices.size() != n || (!shape.deltaNormals.empty() && shape.deltaNormals.size() != n)) {
        Log::error("[Render] blend shape '" + shape.name + "' does not match the vertex count of '" + name_ + "'");
        return false;
    }
    data_.blendShapes.push_back(std::move(shape));
    key_.bump();
    return true;
}

int Mesh::blendShapeIndex(const std::string& name) const {
    for (size_t i = 0; i < data_.blendShapes.size(); ++i)
        if (data_.blendShapes[i].name == name) return static_cast<int>(i);
    return -1;
}

void Mesh::setSubMeshCount(int count) {
    if (!checkWritable("sub-mesh count")) return;
    // A negative count becomes 0. Sub-meshes that remain keep their indices, and added ones start
    // as empty triangle lists.
    data_.subMeshes.resize(static_cast<size_t>(std::max(0, count)));
    key_.bump();
}

MeshTopology Mesh::topology(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return MeshTopology::Triangles;
    return data_.subMeshes[static_cast<size_t>(subMesh)].topology;
}

std::vector<uint32_t> Mesh::triangles() const {
    std::vector<uint32_t> all;
    if (!readable_) {
        warnNotReadable(name_);
        return all;
    }
    // Indices of all sub-meshes refer to the same vertex streams, so the lists are joined without
    // adding an offset.
    for (const SubMesh& s : data_.subMeshes)
        if (s.topology == MeshTopology::Triangles) all.insert(all.end(), s.indices.begin(), s.indices.end());
    return all;
}

bool Mesh::setIndices(std::vector<uint32_t> indices, MeshTopology topology, int subMesh, bool calculateBounds) {
    if (!checkWritable("indices")) return false;
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::error("[Render] sub-mesh " + std::to_string(subMesh) + " out of range in '" + name_ + "'");
        return false;
    }
    // Indices per primitive. Seven indices as triangles leave 7 % 3 = 1 and are refused; as points
    // they pass.
    const size_t per = topology == MeshTopology::Triangles ? 3 : (topology == MeshTopology::Lines ? 2 : 1);
    if (indices.size() % per != 0) {
        Log::error("[Render] index count " + std::to_string(indices.size()) + " does not fit the topology in '" +
                   name_ + "'");
        return false;
    }
    // max_element returns end() for an empty list, which must not be dereferenced, hence the 0.
    // Comparing the largest index covers the whole list.
    const uint32_t largest = indices.empty() ? 0 : *std::max_element(indices.begin(), indices.end());
    if (!indices.empty() && largest >= data_.vertices.size()) {
        Log::error("[Render] index " + std::to_string(largest) + " past the " +
                   std::to_string(data_.vertices.size()) + " vertices of '" + name_ + "'");
        return false;
    }
    // 65535 still fits and 65536 is refused. The format is not widened here, so call
    // setIndexFormat first for larger meshes.
    if (data_.indexFormat == IndexFormat::UInt16 && largest > 0xFFFF) {
        Log::error("[Render] index " + std::to_string(largest) + " needs the 32-bit index format in '" + name_ + "'");
        return false;
    }
    SubMesh& s = data_.subMeshes[static_cast<size_t>(subMesh)];
    s.indices = std::move(indices);
    s.topology = topology;
    if (calculateBounds) recalculateBounds();
    key_.bump();
    return true;
}

// While range_.version equals the key's version, nothing but in-place writes has bumped the key
// since base. A whole replacement bumps the key alone, so the two differ and the next write starts
// a new range. Writes to [10, 20) and then [30, 34) give [10, 34), with the base of the first
// write.
void Mesh::noteRange(int firstVertex, int endVertex, bool indices) {
    // A run of in-place writes since the last whole change widens one range.
    if (range_.version != key_.version()) range_ = RangeChange{key_.version(), 0, firstVertex, endVertex, false};
    // An empty incoming range changes no vertex bounds. An empty stored range is overwritten, not
    // widened: after an index write left 0..0, taking the minimum would pull the start down to
    // vertex 0.
    if (firstVertex < endVertex) {
        if (range_.firstVertex >= range_.endVertex) {
            range_.firstVertex = firstVertex;
            range_.endVertex = endVertex;
        } else {
            range_.firstVertex = std::min(range_.firstVertex, firstVertex);
            range_.endVertex = std::max(range_.endVertex, endVertex);
        }
    }
    range_.indices = range_.indices || indices;
    // The version is copied after the bump, which keeps range_ in step with the key so that the
    // next in-place write joins this run.
    key_.bump();
    range_.version = key_.version();
}

bool Mesh::writeVertices(int first, std::span<const Vector3> positions, std::span<const Vector3> normals,
                         std::span<const Vector4> tangents, std::span<const Color> colours) {
    if (!checkWritable("vertices")) return false;
    const size_t n = data_.vertices.size(), count = positions.size();
    // Normals without positions are refused, because count is then 0 and their length differs from
    // it.
    const auto fits = [&](size_t len, size_t streamLen) { return len == 0 || (len == count && streamLen == n); };
    // The sign is tested first, since a negative value would become a huge size_t. With 100
    // vertices, first 98 and 3 positions reach 101 and are refused.
    if (first < 0 || static_cast<size_t>(first) + count > n || !fits(normals.size(), data_.normals.size()) ||
        !fits(tangents.size(), data_.tangents.size()) || !fits(colours.size(), data_.colors.size())) {
        Log::error("[Render] vertex range " + std::to_string(first) + "+" + std::to_string(count) + " does not fit '" +
                   name_ + "'");
        return false;
    }
    // A stream not written may be empty: never offset into it.
    const auto put = [at = static_cast<std::ptrdiff_t>(first)](const auto& from, auto& to) {
        if (!from.empty()) std::copy(from.begin(), from.end(), to.begin() + at);
    };
    put(positions, data_.vertices);
    put(normals, data_.normals);
    put(tangents, data_.tangents);
    put(colours, data_.colors);
    noteRange(first, first + static_cast<int>(count), false);
    return true;
}

// Neither the index count nor the topology changes, so the multiple-of-3 rule of setIndices needs
// no second check.
bool Mesh::writeIndices(int subMesh, int first, std::span<const uint32_t> values) {
    if (!checkWritable("indices")) return false;
    const bool inMesh = subMesh >= 0 && subMesh < subMeshCount();
    std::vector<uint32_t>* indices = inMesh ? &data_.subMeshes[static_cast<size_t>(subMesh)].indices : nullptr;
    if (!indices || first < 0 || static_cast<size_t>(first) + values.size() > indices->size()) {
        Log::error("[Render] index range " + std::to_string(first) + "+" + std::to_string(values.size()) +
                   " does not fit sub-mesh " + std::to_string(subMesh) + " of '" + name_ + "'");
        return false;
    }
    const uint32_t limit = data_.indexFormat == IndexFormat::UInt16 ? 0x10000u : 0xFFFFFFFFu;
    // Checking the values before copying keeps a bad one in the middle from leaving the list
    // partly rewritten.
    for (uint32_t i : values)
        if (i >= data_.vertices.size() || i >= limit) {
            Log::error("[Render] index " + std::to_string(i) + " does not fit '" + name_ + "'");
            return false;
        }
    std::copy(values.begin(), values.end(), indices->begin() + static_cast<std::ptrdiff_t>(first));
    // The empty vertex range flags the indices as changed without adding vertices to send.
    noteRange(0, 0, true);
    return true;
}

bool Mesh::setIndexFormat(IndexFormat format) {
    if (!checkWritable("index format")) return false;
    // Narrowing is the case that can lose index values, so the scan is skipped when widening.
    if (format == IndexFormat::UInt16) {
        for (const SubMesh& s : data_.subMeshes)
            for (uint32_t i : s.indices)
                if (i > 0xFFFF) {
                    Log::error("[Render] mesh '" + name_ + "' has indices past 16 bits");
                    return false;
                }
    }
    data_.indexFormat = format;
    key_.bump();
    return true;
}

void Mesh::recalculateBounds() {
    if (data_.vertices.empty()) {
        data_.bounds = Bounds{};
        return;
    }
    // Starting from a real vertex instead of zero keeps the origin out of the box of a mesh that
    // lies away from it.
    Vector3 lo = data_.vertices[0], hi = data_.vertices[0];
    for (const Vector3& v : data_.vertices) {
        lo = Vector3::min(lo, v);
        hi = Vector3::max(hi, v);
    }
    data_.bounds.setMinMax(lo, hi);
}

// Sums the face normals at each vertex and normalises at the end. Corners with the same position
// but different indices stay separate, which keeps hard edges hard.
void Mesh::recalculateNormals() {
    if (!checkWritable("normals")) return;
    std::vector<Vector3> n(data_.vertices.size(), Vector3::zero());
    for (const SubMesh& s : data_.subMeshes) {
        if (s.topology != MeshTopology::Triangles) continue;
        for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
            const uint32_t a = s.indices[i], b = s.indices[i + 1], c = s.indices[i + 2];
            // setVertices can shorten the mesh after its indices were accepted, so they are
            // checked again and stale triangles skipped.
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            const Vector3& pa = data_.vertices[a];
            // Clockwise front faces in a left-handed world: (b - a) x (c - a) points out.
            const Vector3 face = Vector3::cross(data_.vertices[b] - pa, data_.vertices[c] - pa);
            // The cross product keeps its length, twice the triangle's area, so larger faces weigh
            // more. Corners (0,0,0), (0,1,0), (1,0,0) give (0,0,-1), towards a viewer on the -z
            // side.
            n[a] += face;
            n[b] += face;
            n[c] += face;
        }
    }
    for (Vector3& v : n) v = v.normalized();
    data_.normals = std::move(n);
    key_.bump();
}

// Finds the directions in which U and V grow on each triangle and sums them per vertex. Needs
// current normals and UV0; an empty mesh passes and gets empty tangents.
bool Mesh::recalculateTangents() {
    if (!checkWritable("tangents")) return false;
    const size_t count = data_.vertices.size();
    const std::vector<Vector2>& uv0 = data_.uv[0];
    if (uv0.size() != count || data_.normals.size() != count) {
        Log::error("[Render] tangents of mesh '" + name_ + "' need normals and UV0");
        return false;
    }
    std::vector<Vector3> tan(count, Vector3::zero()), bit(count, Vector3::zero());
    for (const SubMesh& s : data_.subMeshes) {
        if (s.topology != MeshTopology::Triangles) continue;
        for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
            const uint32_t a = s.indices[i], b = s.indices[i + 1], c = s.indices[i + 2];
            if (a >= count || b >= count || c >= count) continue;
            const Vector3 e1 = data_.vertices[b] - data_.vertices[a], e2 = data_.vertices[c] - data_.vertices[a];
            const float du1 = uv0[b].x - uv0[a].x, dv1 = uv0[b].y - uv0[a].y;
            const float du2 = uv0[c].x - uv0[a].x, dv2 = uv0[c].y - uv0[a].y;
            // Twice the signed UV area. Near zero, the UVs collapse to a line or point and give no
            // usable direction, and the division would blow up.
            const float det = du1 * dv2 - du2 * dv1;
            if (std::fabs(det) < 1e-12f) continue;
            const float r = 1.0f / det;
            // Solves e1 = t * du1 + bt * dv1 and e2 = t * du2 + bt * dv2. Edges (0,1,0) and
            // (1,1,0) with UV steps (0,1) and (1,1) give det -1, t (1,0,0) and bt (0,1,0).
            const Vector3 t = (e1 * dv2 - e2 * dv1) * r;
            const Vector3 bt = (e2 * du1 - e1 * du2) * r;
            for (uint32_t k : {a, b, c}) {
                tan[k] += t;
                bit[k] += bt;
            }
        }
    }
    std::vector<Vector4> out(count);
    for (size_t i = 0; i < count; ++i) {
        const Vector3& nrm = data_.normals[i];
        // Subtracts the part along the normal so that the tangent lies in the surface; this relies
        // on unit normals.
        Vector3 t = (tan[i] - nrm * Vector3::dot(nrm, tan[i])).normalized();
        if (t.sqrMagnitude() == 0) t = Vector3::cross(nrm, Vector3::up()).normalized();
        // Records the bitangent's side, which flips for mirrored UVs. Normal (0,0,-1) and t
        // (1,0,0) cross to (0,-1,0), against a bitangent of (0,1,0), so w is -1.
        const float w = Vector3::dot(Vector3::cross(nrm, t), bit[i]) < 0 ? -1.0f : 1.0f;
        out[i] = Vector4{t.x, t.y, t.z, w};
    }
    data_.tangents = std::move(out);
    key_.bump();
    return true;
}

// The defaults of Data leave one empty triangle sub-mesh and the 16-bit format, so setTriangles
// works on sub-mesh 0 straight away. The name and the dynamic flag stay.
void Mesh::clear() {
    data_ = Data{};
    readable_ = true;
    key_.bump();
}

// Passing false does not make an unreadable mesh readable again. The arrays are kept either way
// and stay reachable through deviceData().
void Mesh::uploadMeshData(bool markNoLongerReadable) {
    if (markNoLongerReadable) readable_ = false;
    key_.bump();
}

}  // namespace zup
