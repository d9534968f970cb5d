/*
 * Turns a .gltf or .glb file into meshes, materials, textures, a node tree, skins and animation
 * clips, and builds game objects from them. GltfModel::fromFile lets tinygltf parse the bytes,
 * with callbacks that keep file reads in the model's folder and decode pictures into a shared
 * cache. GltfReader then fills the GltfModel in a fixed order: nodes, textures, meshes, skins,
 * animations, since later steps index what earlier ones stored. Positions, rotations and matrices
 * are mirrored in x on the way in. The first error ends the read, and the caller gets null and a
 * logged warning instead of a partial model.
 */
#include "platform/anim/GltfModel.h"
#include "platform/anim/MeshAsset.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/SkinnedMeshBuilder.h"
#include "platform/core/Core.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup {

namespace fs = std::filesystem;

namespace {

// glTF's axes to ours: x mirrored.
Vector3 mirrored(const Vector3& v) { return Vector3{-v.x, v.y, v.z}; }
// A rotation seen in a mirror keeps its turn about x and reverses its turns about y and z: 30
// degrees about y becomes -30, while 30 about x stays 30.
Quaternion mirrored(const Quaternion& q) { return Quaternion{q.x, -q.y, -q.z, q.w}; }
// Same result as S * m * S, where S is the identity with -1 in its first diagonal cell. Cells in
// row 0 or column 0 change sign, except (0,0), which would change twice. So the x translation at
// (0,3) flips and a scale on the diagonal stays.
Matrix4x4 mirrored(const Matrix4x4& m) {
    Matrix4x4 out = m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if ((r == 0) != (c == 0)) out(r, c) = -m(r, c);
    return out;
}

// Reads inside the model's folder only: a file may not name paths outside it.
struct FolderAccess {
    // Must be absolute and lexically normal, because inside compares paths part by part without
    // asking the disk. fromFile builds it that way.
    fs::path base;

    // Gives the full path for a name used in the model, or none when it leaves base. With base
    // /m/fox, "tex/a.png" becomes /m/fox/tex/a.png, while "../b.png" becomes /m/b.png, whose
    // relative form starts with ".." and is refused. An absolute name is accepted if it lies under
    // base. The file need not exist.
    std::optional<fs::path> inside(const std::string& name) const {
        const fs::path p = fs::path(name).is_absolute() ? fs::path(name) : base / name;
        const fs::path normal = p.lexically_normal();
        const fs::path rel = normal.lexically_relative(base);
        // An empty result means that no relative path exists, for instance between different
        // drives. It has to be tested first, since an empty path has no first part to look at.
        if (rel.empty() || *rel.begin() == "..") return std::nullopt;
        return normal;
    }
};

// Callback for tinygltf; user is the FolderAccess set in fromFile. The error_code form makes a
// failed lookup answer false instead of throwing through the parser.
bool fileExists(const std::string& name, void* user) {
    const auto p = static_cast<FolderAccess*>(user)->inside(name);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

// Names go back as written: joining them to the folder and judging them is left to
// FolderAccess::inside.
std::string expandPath(const std::string& path, void*) { return path; }

// A name outside the folder and a file that cannot be read end the same way: false, with a line
// added to err. The error text is appended, because tinygltf may already have written to it.
bool readWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& name, void* user) {
    const auto p = static_cast<FolderAccess*>(user)->inside(name);
    const auto bytes = p ? Files::readAll(*p) : std::nullopt;
    if (!bytes) {
        if (err) *err += "cannot read '" + name + "' beside the model\n";
        return false;
    }
    out->assign(bytes->begin(), bytes->end());
    return true;
}

// Fills the write slot of the callback set; each call reports failure and touches no file.
bool refuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are never written\n";
    return false;
}

// Pictures decode through our codec (PNG, JPEG), as RGBA8, each distinct file once: a
// model naming one picture many times holds one copy of its pixels.
struct Pictures {
    // The encoded bytes are kept beside the decoded pixels because they are the key by which
    // loadImage recognises a picture it has already decoded.
    struct Picture {
        std::string bytes;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
    };
    const tinygltf::Model* model = nullptr;  // the model being read: its buffers exist before its images
    std::vector<Picture> pictures;
    // Several images may hold the same number here. readTextures relies on that to give them one
    // shared texture.
    std::vector<int> ofImage;  // image index -> picture, -1 when it did not decode
    // Sum of width * height over the distinct pictures, held against kMaxModelPixels. A repeated
    // picture adds nothing, since it costs no further memory.
    int64_t pixels = 0;
};

// tinygltf calls this for an image once it has the encoded bytes. It looks for the same bytes in
// the cache, decodes them if they are new, and notes in ofImage which picture the image uses. The
// tinygltf image receives only size and format; the pixels stay in Pictures, where readTextures
// fetches them. Returning false reports the image as failed to the parser.
bool loadImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
               const unsigned char* bytes, int size, void* user) {
    auto& cache = *static_cast<Pictures*>(user);
    auto refuse = [&](const std::string& why) {
        if (err) *err += why + "\n";
        return false;
    };
    // Checked before the index is used as a size below, so ofImage cannot grow past kMaxImages
    // entries.
    if (index < 0 || index >= GltfModel::kMaxImages) return refuse("more than " + std::to_string(GltfModel::kMaxImages) + " pictures");
    // A picture inside a buffer: its view must lie in bytes that exist.
    if (image->bufferView >= 0) {
        const auto& views = cache.model->bufferViews;
        const auto& buffers = cache.model->buffers;
        const size_t v = static_cast<size_t>(image->bufferView);
        if (v >= views.size() || views[v].buffer < 0 || static_cast<size_t>(views[v].buffer) >= buffers.size())
            return refuse("a picture's buffer is missing");
        size_t end = 0;
        // The sum is checked for wrapping first: an offset near the top of size_t plus a small
        // length would come out as a small end and pass the comparison with the buffer's size.
        if (__builtin_add_overflow(views[v].byteOffset, views[v].byteLength, &end) ||
            end > buffers[static_cast<size_t>(views[v].buffer)].data.size())
            return refuse("a picture reaches past its buffer");
    }
    // Only a view of the caller's bytes, hence the copy into pic.bytes when the picture is kept. A
    // negative size counts as zero instead of turning into a huge length.
    const std::string_view data(reinterpret_cast<const char*>(bytes), static_cast<size_t>(std::max(size, 0)));
    // Gaps are filled with -1, so an image for which this function never succeeded reads as having
    // no picture.
    if (cache.ofImage.size() <= static_cast<size_t>(index)) cache.ofImage.resize(static_cast<size_t>(index) + 1, -1);
    int found = -1;
    // Stops at the first equal entry. Equal bytes are never stored twice, so there is at most one.
    for (size_t i = 0; i < cache.pictures.size() && found < 0; ++i)
        if (cache.pictures[i].bytes == data) found = static_cast<int>(i);
    if (found < 0) {
        ImageLimits limits;
        limits.maxSide = GltfModel::kMaxPictureSide;
        limits.maxPixels = GltfModel::kMaxPicturePixels;
        // Judged by the header before a pixel is decoded.
        if (const auto side = ImageCodec::readSize(data)) {
            // Widened to 64 bits before multiplying: 65536 by 65536 is 4294967296, which does not
            // fit in 32 bits.
            const int64_t n = int64_t(side->width) * side->height;
            if (side->width > limits.maxSide || side->height > limits.maxSide || n > limits.maxPixels)
                return refuse("a picture is larger than " + std::to_string(limits.maxSide) + " pixels a side or " +
                              std::to_string(limits.maxPixels) + " pixels");
            // Adds the sum so far, so a picture that would break the model's total is refused
            // before memory is spent on it.
            if (n + cache.pixels > GltfModel::kMaxModelPixels)
                return refuse("its pictures hold more than " + std::to_string(GltfModel::kMaxModelPixels) + " pixels");
        }
        // When the header gives no size, the checks above are skipped, and the limits passed here
        // are what bounds the decoder.
        auto decoded = ImageCodec::decode(data, limits);
        if (!decoded) return refuse("a picture of the model does not decode");
        // The total counts the size that was really decoded, not the one in the header, and so is
        // compared with the limit once more.
        cache.pixels += int64_t(decoded->width) * decoded->height;
        if (cache.pixels > GltfModel::kMaxModelPixels)
            return refuse("its pictures hold more than " + std::to_string(GltfModel::kMaxModelPixels) + " pixels");
        Pictures::Picture pic;
        pic.bytes.assign(data);
        pic.width = decoded->width;
        pic.height = decoded->height;
        pic.rgba.assign(decoded->pixels.begin(), decoded->pixels.end());
        cache.pictures.push_back(std::move(pic));
        // An index is kept, not a pointer, because a later push_back may move the pictures. The
        // reference below is taken only after the push for the same reason.
        found = static_cast<int>(cache.pictures.size()) - 1;
    }
    cache.ofImage[static_cast<size_t>(index)] = found;
    const Pictures::Picture& pic = cache.pictures[static_cast<size_t>(found)];
    image->width = pic.width;
    image->height = pic.height;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    return true;
}

// offset + stride * (count - 1) + element: where the last element ends; none when it overflows.
std::optional<size_t> reachEnd(size_t offset, size_t stride, size_t count, size_t element) {
    // No elements means nothing past the offset is touched; without this test count - 1 would wrap
    // to a huge number.
    if (count == 0) return offset;
    size_t reach = 0, end = 0;
    // The last element needs only its own size, not a whole stride. Offset 12, stride 16, count 3
    // and element 12 give 12 + 32 + 12 = 56; using stride * count would give 60 and refuse a
    // tightly cut interleaved buffer.
    if (__builtin_mul_overflow(stride, count - 1, &reach) || __builtin_add_overflow(offset, reach, &end) ||
        __builtin_add_overflow(end, element, &end))
        return std::nullopt;
    return end;
}

}  // namespace

// Carries the state of one conversion from the parsed model g into out. Both are references and
// must outlive the reader. After an error out may be half filled, so it is only fit for use when
// error is still empty at the end.
struct GltfReader {
    const tinygltf::Model& g;
    GltfModel& out;
    // Empty means that all is well so far. An empty vector is also a valid result for zero
    // elements, so callers tell success from failure by this string.
    std::string error;
    // Has to be set before readTextures, which dereferences it without a test; fromFile passes it
    // when it builds the reader.
    const Pictures* pictures = nullptr;
    // Bytes read so far over every accessor: a file naming one accessor many times
    // cannot make us read it without end.
    size_t bytesRead = 0;

    // The first byte of an accessor's elements after checking that every element lies in
    // its view and the view in its buffer; null (error set) otherwise. Null without error
    // for an accessor without a view (all zero).
    const unsigned char* elements(const tinygltf::Accessor& a, size_t element, size_t& stride) {
        // Tightly packed unless the view names a stride of its own further down. Elements are then
        // stepped by stride but read by element.
        stride = element;
        if (a.count > GltfModel::kMaxAccessorCount) {
            fail("an accessor holds more than " + std::to_string(GltfModel::kMaxAccessorCount) + " elements");
            return nullptr;
        }
        size_t values = 0;
        // Charged per call and by the values read, not by the stride: 1000 float vec3 add 12000.
        // Accessors without a view are charged as well, because floats still allocates zeros for
        // them.
        if (__builtin_mul_overflow(a.count, element, &values) ||
            __builtin_add_overflow(bytesRead, values, &bytesRead) || bytesRead > GltfModel::kMaxBytesRead) {
            fail("the model reads more than " + std::to_string(GltfModel::kMaxBytesRead) + " bytes of accessors");
            return nullptr;
        }
        // Comes after the count and byte checks, so an accessor that is all zeros obeys the same
        // limits as one with data.
        if (a.bufferView < 0) return nullptr;
        if (a.bufferView >= static_cast<int>(g.bufferViews.size())) {
            fail("a buffer view is missing");
            return nullptr;
        }
        const tinygltf::BufferView& view = g.bufferViews[static_cast<size_t>(a.bufferView)];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(g.buffers.size())) {
            fail("a buffer is missing");
            return nullptr;
        }
        const std::vector<unsigned char>& data = g.buffers[static_cast<size_t>(view.buffer)].data;
        if (view.byteStride) stride = view.byteStride;
        // With stride and element both 1 this is byteOffset + byteLength with an overflow check:
        // offset 100 and length 50 give 100 + 49 + 1 = 150.
        const auto viewEnd = reachEnd(view.byteOffset, 1, view.byteLength, 1);
        const auto accessorEnd = reachEnd(a.byteOffset, stride, a.count, element);
        // Two nested ranges: the view's end is measured from the buffer's start, the accessor's
        // end from the view's start. Both must hold for the pointer arithmetic below to stay
        // inside data.
        if (!viewEnd || *viewEnd > data.size() || !accessorEnd || *accessorEnd > view.byteLength) {
            fail("an accessor reaches past its buffer");
            return nullptr;
        }
        // Points into g's buffer, so it lives as long as g does. It need not be aligned for its
        // type, which is why the readers copy values out with memcpy.
        return data.data() + view.byteOffset + a.byteOffset;
    }

    // Every element of an accessor as floats (normalised integers scaled to 0..1
    // or -1..1); empty with error set when it reaches outside its buffer.
    std::vector<float> floats(int index, int& components) {
        // Zero on the early exit, so a caller comparing the component count also sees a mismatch.
        // The result is flat: element i, component c is at i * components + c.
        components = 0;
        if (index < 0 || index >= static_cast<int>(g.accessors.size())) return fail("an accessor is missing");
        const tinygltf::Accessor& a = g.accessors[static_cast<size_t>(index)];
        components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        // tinygltf answers -1 for types it does not know. Tested before the product becomes a
        // size_t, where a negative number would turn huge.
        if (components <= 0 || size <= 0) return fail("an accessor has an unknown type");
        if (a.sparse.isSparse) return fail("sparse accessors are not read");
        size_t stride = 0;
        const unsigned char* first = elements(a, static_cast<size_t>(components * size), stride);
        // A null pointer has two meanings here, refused or all zero, and only the error string
        // tells them apart. It has to be looked at before the null test below.
        if (!error.empty()) return {};
        // Allocated after elements has accepted the count and the byte budget, so the file cannot
        // ask for an unbounded block.
        std::vector<float> values(a.count * static_cast<size_t>(components), 0.0f);
        if (!first) return values;  // no view: all zero, as the format says
        for (size_t i = 0; i < a.count; ++i) {
            const unsigned char* p = first + i * stride;
            for (int c = 0; c < components; ++c) {
                const unsigned char* q = p + static_cast<size_t>(c * size);
                float v = 0;
                switch (a.componentType) {
                    case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, q, 4); break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = *q / (a.normalized ? 255.0f : 1.0f); break;
                    // Signed bytes run from -128 to 127, and -128 / 127 is about -1.008. The clamp
                    // brings it back to -1, so -128 and -127 mean the same. The signed short case
                    // does likewise with -32768.
                    case TINYGLTF_COMPONENT_TYPE_BYTE: {
                        const float s = static_cast<float>(static_cast<int8_t>(*q));
                        v = a.normalized ? std::max(s / 127.0f, -1.0f) : s;
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        uint16_t s;
                        std::memcpy(&s, q, 2);
                        v = s / (a.normalized ? 65535.0f : 1.0f);
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_SHORT: {
                        int16_t s;
                        std::memcpy(&s, q, 2);
                        v = a.normalized ? std::max(s / 32767.0f, -1.0f) : static_cast<float>(s);
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                        uint32_t s;
                        std::memcpy(&s, q, 4);
                        v = static_cast<float>(s);
                        break;
                    }
                    // Reached by signed 32-bit integers and doubles: tinygltf knows their sizes,
                    // so they pass the size test above, but they have no case here.
                    default: return fail("an accessor has an unknown component type");
                }
                values[i * static_cast<size_t>(components) + static_cast<size_t>(c)] = v;
            }
        }
        return values;
    }

    // Read as integers: 32-bit indices do not fit a float's mantissa.
    std::vector<uint32_t> indices(int index) {
        std::vector<uint32_t> out32;
        if (index < 0 || index >= static_cast<int>(g.accessors.size())) {
            fail("an index accessor is missing");
            return out32;
        }
        const tinygltf::Accessor& a = g.accessors[static_cast<size_t>(index)];
        // 0 stands for a type that cannot be an index, signed integers and floats included, and is
        // refused just below.
        const int size = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                         : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                         : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT   ? 4
                                                                                     : 0;
        if (!size || a.type != TINYGLTF_TYPE_SCALAR || a.bufferView < 0 ||
            a.bufferView >= static_cast<int>(g.bufferViews.size())) {
            fail("indices must be unsigned integers in a buffer");
            return out32;
        }
        size_t stride = 0;
        const unsigned char* first = elements(a, static_cast<size_t>(size), stride);
        if (!first) {
            // A null without an error must not pass, or readMesh would take the empty list for a
            // primitive that draws nothing.
            if (error.empty()) fail("indices must be unsigned integers in a buffer");
            return out32;
        }
        out32.reserve(a.count);
        for (size_t i = 0; i < a.count; ++i) {
            const unsigned char* p = first + i * stride;
            uint32_t v = 0;
            if (size == 1) v = *p;
            if (size == 2) {
                uint16_t s16;
                std::memcpy(&s16, p, 2);
                v = s16;
            }
            if (size == 4) std::memcpy(&v, p, 4);
            out32.push_back(v);
        }
        return out32;
    }

    // Keeps the first reason only, so faults that follow from it do not hide the cause. The empty
    // vector lets floats fail in one return statement; other callers ignore it.
    std::vector<float> fail(const std::string& why = "the model is malformed") {
        if (error.empty()) error = why;
        return {};
    }

    // Goes from a glTF texture to its image and then to the Texture2D made for that image, so
    // readTextures must have run. Returns null for a missing index or an image without a picture,
    // and material then leaves the map unset.
    std::shared_ptr<Texture2D> texture(int textureIndex) {
        if (textureIndex < 0 || textureIndex >= static_cast<int>(g.textures.size())) return nullptr;
        const tinygltf::Texture& t = g.textures[static_cast<size_t>(textureIndex)];
        if (t.source < 0 || t.source >= static_cast<int>(out.textures_.size())) return nullptr;
        std::shared_ptr<Texture2D> tex = out.textures_[static_cast<size_t>(t.source)];
        if (tex && t.sampler >= 0 && t.sampler < static_cast<int>(g.samplers.size())) {
            const tinygltf::Sampler& s = g.samplers[static_cast<size_t>(t.sampler)];
            // One wrap mode is set, taken from the horizontal setting. Whatever is neither clamp
            // nor mirrored becomes repeat, which is also glTF's default.
            tex->setWrapMode(s.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE     ? WrapMode::Clamp
                             : s.wrapS == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT ? WrapMode::Mirror
                                                                                : WrapMode::Repeat);
            // Only a nearest magnification filter changes anything; otherwise the trilinear mode
            // from readTextures stays.
            if (s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) tex->setFilterMode(FilterMode::Point);
        }
        return tex;
    }

    // Pushes one entry per image, null included, so that an image index is also an index into
    // textures_. Images with the same picture share one Texture2D, which carries the name of the
    // first of them.
    void readTextures() {
        std::vector<std::shared_ptr<Texture2D>> made(pictures->pictures.size());
        for (size_t i = 0; i < g.images.size(); ++i) {
            // ofImage can be shorter than the image list, as it grows only up to the highest image
            // that loadImage got to.
            const int k = i < pictures->ofImage.size() ? pictures->ofImage[i] : -1;
            if (k < 0) {
                out.textures_.push_back(nullptr);
                continue;
            }
            std::shared_ptr<Texture2D>& tex = made[static_cast<size_t>(k)];
            if (!tex) {
                const Pictures::Picture& im = pictures->pictures[static_cast<size_t>(k)];
                tex = std::make_shared<Texture2D>(im.width, im.height, true);
                const size_t row = static_cast<size_t>(im.width) * 4;
                std::vector<uint8_t> flipped(im.rgba.size());
                // Rows are stored in reverse order: in a picture four rows high, row 0 goes to row
                // 3 and row 1 to row 2. This belongs with the 1 - v in readMesh; changing only one
                // of the two would turn textures upside down.
                for (int y = 0; y < im.height; ++y)
                    std::copy_n(im.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row), row,
                                flipped.begin() +
                                    static_cast<std::ptrdiff_t>(static_cast<size_t>(im.height - 1 - y) * row));
                tex->loadRawTextureData(flipped);
                tex->setName(g.images[i].name);
                tex->setFilterMode(FilterMode::Trilinear);
                tex->apply();
            }
            out.textures_.push_back(tex);
        }
    }

    // Makes a new material on each call, so two primitives naming the same glTF material get
    // separate objects that share textures. A primitive without a material, or with an index out
    // of range, gets a plain "Lit" one.
    std::shared_ptr<Material> material(int index) {
        auto m = std::make_shared<Material>("Lit");
        if (index < 0 || index >= static_cast<int>(g.materials.size())) return m;
        const tinygltf::Material& src = g.materials[static_cast<size_t>(index)];
        m->setName(src.name);
        const auto& pbr = src.pbrMetallicRoughness;
        const auto& c = pbr.baseColorFactor;
        if (c.size() == 4)
            m->setColor("_BaseColor", Color{static_cast<float>(c[0]), static_cast<float>(c[1]),
                                            static_cast<float>(c[2]), static_cast<float>(c[3])});
        if (auto t = texture(pbr.baseColorTexture.index)) m->setTexture("_BaseMap", t);
        m->setFloat("_Metallic", static_cast<float>(pbr.metallicFactor));
        // Roughness and smoothness are opposites on a 0 to 1 scale: roughness 0.3 becomes
        // smoothness 0.7.
        m->setFloat("_Smoothness", 1.0f - static_cast<float>(pbr.roughnessFactor));
        const auto& e = src.emissiveFactor;
        // In glTF the factor multiplies the emissive texture, so a black factor means no glow
        // whatever the texture holds, and both can be left out.
        if (e.size() == 3 && (e[0] > 0 || e[1] > 0 || e[2] > 0)) {
            m->setColor("_EmissionColor", Color{static_cast<float>(e[0]), static_cast<float>(e[1]),
                                                static_cast<float>(e[2]), 1});
            if (auto t = texture(src.emissiveTexture.index)) m->setTexture("_EmissionMap", t);
        }
        // An opaque material matches neither branch and keeps the defaults of "Lit".
        if (src.alphaMode == "BLEND") {
            m->setFloat("_Surface", 1);
            m->setRenderQueue(RenderQueue::Transparent);
        } else if (src.alphaMode == "MASK") {
            m->enableKeyword("_ALPHATEST_ON");
            m->setFloat("_Cutoff", static_cast<float>(src.alphaCutoff));
        }
        if (src.doubleSided) m->setFloat("_Cull", 0);
        return m;
    }

    // Joins the primitives of one glTF mesh into a single Mesh: their vertices are laid end to
    // end, and primitive i becomes submesh i with material i. A first pass decides which vertex
    // streams the whole mesh has; the second fills them, so that each stream kept has one entry
    // per vertex.
    bool readMesh(const tinygltf::Mesh& src) {
        Mesh::Data d;
        // Starts from no submeshes, so that the position of a submesh equals that of its primitive
        // and its material.
        d.subMeshes.clear();
        std::vector<std::shared_ptr<Material>> mats;
        // Normals and tangents are kept only if all primitives have them, while the other streams
        // need just one primitive and are padded for the rest. With two primitives of which one
        // has NORMAL, the normals are dropped and computed for the whole mesh at the end.
        bool normals = true, uv0 = false, uv1 = false, uv2 = false, colors = false, skinned = false, tangents = true;
        for (const auto& prim : src.primitives) {
            uv0 = uv0 || prim.attributes.count("TEXCOORD_0");
            uv1 = uv1 || prim.attributes.count("TEXCOORD_1");
            uv2 = uv2 || prim.attributes.count("TEXCOORD_2");
            colors = colors || prim.attributes.count("COLOR_0");
            skinned = skinned || (prim.attributes.count("JOINTS_0") && prim.attributes.count("WEIGHTS_0"));
            normals = normals && prim.attributes.count("NORMAL");
            tangents = tangents && prim.attributes.count("TANGENT");
        }
        std::vector<std::string> shapeNames;
        // Blend shape names are not part of the core format; exporters commonly put them in the
        // mesh's extras as targetNames. An entry that is not a string gets its position instead,
        // such as "Shape2", and so does a shape past the end of the list.
        if (src.extras.Has("targetNames") && src.extras.Get("targetNames").IsArray()) {
            const tinygltf::Value& names = src.extras.Get("targetNames");
            for (size_t i = 0; i < names.ArrayLen(); ++i)
                shapeNames.push_back(names.Get(static_cast<int>(i)).IsString() ? names.Get(static_cast<int>(i)).Get<std::string>()
                                                                                : "Shape" + std::to_string(i));
        }
        size_t shapeCount = 0;
        // Primitives may differ in their number of targets, so the mesh takes the largest; those
        // with fewer get default deltas further down.
        for (const auto& prim : src.primitives) shapeCount = std::max(shapeCount, prim.targets.size());
        if (shapeCount > GltfModel::kMaxBlendShapes) {
            error = "a mesh has more than " + std::to_string(GltfModel::kMaxBlendShapes) + " blend shapes";
            return false;
        }
        d.blendShapes.resize(shapeCount);
        for (size_t s = 0; s < shapeCount; ++s)
            d.blendShapes[s].name = s < shapeNames.size() ? shapeNames[s] : "Shape" + std::to_string(s);

        for (const auto& prim : src.primitives) {
            auto pos = prim.attributes.find("POSITION");
            if (pos == prim.attributes.end()) {
                error = "a primitive has no positions";
                return false;
            }
            int n = 0;
            const std::vector<float> p = floats(pos->second, n);
            // The comma expression sets the message and yields false. An error already set by
            // floats is kept, since it names the nearer cause.
            if (!error.empty() || n != 3) return error.empty() ? (error = "positions must be vec3", false) : false;
            // Where this primitive's vertices start in the joined mesh. After one of 24 vertices
            // the next has first = 24, and its own index 5 ends up as 29.
            const size_t first = d.vertices.size();
            const size_t count = p.size() / 3;
            for (size_t i = 0; i < count; ++i) d.vertices.push_back(mirrored(Vector3{p[i * 3], p[i * 3 + 1], p[i * 3 + 2]}));
            // want components per vertex (colours may come with three, alpha 1).
            auto attribute = [&](const char* name, int want) -> std::vector<float> {
                // A missing attribute gives an empty vector and no error, and the loops below pad
                // it. One that is present must have an element for each position, or the read
                // fails.
                auto it = prim.attributes.find(name);
                if (it == prim.attributes.end()) return {};
                int k = 0;
                std::vector<float> v = floats(it->second, k);
                // Only colours may have fewer components than wanted. The k < least test also
                // comes before the division by k, so k cannot be zero there.
                const int least = std::string_view(name) == "COLOR_0" ? 3 : want;
                if (error.empty() && (k < least || v.size() / static_cast<size_t>(k) != count))
                    error = std::string(name) + " does not match the positions";
                if (!error.empty()) return {};
                // Rebuilds the values with exactly want components each: colour (0.2, 0.4, 0.6)
                // becomes (0.2, 0.4, 0.6, 1), and components beyond want are dropped.
                if (k != want) {  // COLOR_0 as vec3
                    std::vector<float> w;
                    for (size_t i = 0; i < count; ++i)
                        for (int c = 0; c < want; ++c)
                            w.push_back(c < k ? v[i * static_cast<size_t>(k) + static_cast<size_t>(c)] : 1.0f);
                    return w;
                }
                return v;
            };
            const std::vector<float> nrm = attribute("NORMAL", 3), tan = attribute("TANGENT", 4),
                                     t0 = attribute("TEXCOORD_0", 2), t1 = attribute("TEXCOORD_1", 2),
                                     t2 = attribute("TEXCOORD_2", 2),
                                     col = attribute("COLOR_0", 4), joints = attribute("JOINTS_0", 4),
                                     weights = attribute("WEIGHTS_0", 4);
            // One test after all the reads is enough, because fail keeps the first error and
            // nothing has used the vectors yet.
            if (!error.empty()) return false;
            for (size_t i = 0; i < count; ++i) {
                // If normals is still true here, this primitive has NORMAL with a matching count,
                // so nrm needs no test for being empty. The same holds for the tangents.
                if (normals) d.normals.push_back(mirrored(Vector3{nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]}));
                // The bitangent is cross(normal, tangent) * w. Mirroring both inputs reverses the
                // direction of a cross product relative to the mirrored result, so w changes sign
                // together with x; otherwise normal maps would be lit from the wrong side.
                if (tangents)
                    d.tangents.push_back(Vector4{-tan[i * 4], tan[i * 4 + 1], tan[i * 4 + 2], -tan[i * 4 + 3]});
                // v is turned over to match the reversed rows of the textures: 0.25 becomes 0.75.
                // Primitives without this set get a zero pair, which keeps the stream as long as
                // the vertices.
                if (uv0) d.uv[0].push_back(t0.empty() ? Vector2{} : Vector2{t0[i * 2], 1.0f - t0[i * 2 + 1]});
                if (uv1) d.uv[1].push_back(t1.empty() ? Vector2{} : Vector2{t1[i * 2], 1.0f - t1[i * 2 + 1]});
                if (uv2) d.uv[2].push_back(t2.empty() ? Vector2{} : Vector2{t2[i * 2], 1.0f - t2[i * 2 + 1]});
                if (colors)
                    d.colors.push_back(col.empty() ? Color::white()
                                                   : Color{col[i * 4], col[i * 4 + 1], col[i * 4 + 2], col[i * 4 + 3]});
                // A primitive lacking joints or weights still pushes a default BoneWeight per
                // vertex, so the entries of later primitives stay lined up with their vertices.
                // Joint numbers are at most 16 bits wide in glTF, so reading them through floats
                // loses nothing.
                if (skinned) {
                    BoneWeight bw;
                    for (size_t k = 0; k < 4 && !joints.empty() && !weights.empty(); ++k) {
                        bw.boneIndex[k] = static_cast<int>(joints[i * 4 + k]);
                        bw.weight[k] = weights[i * 4 + k];
                    }
                    d.boneWeights.push_back(bw);
                }
            }
            for (size_t s = 0; s < shapeCount; ++s) {
                BlendShape& shape = d.blendShapes[s];
                // Grown for each primitive, even one without this target, so both delta arrays
                // keep the length of the joined vertex list. Vertices the target does not mention
                // keep the default delta.
                shape.deltaVertices.resize(first + count);
                shape.deltaNormals.resize(first + count);
                if (s >= prim.targets.size()) continue;
                for (const char* which : {"POSITION", "NORMAL"}) {
                    auto it = prim.targets[s].find(which);
                    if (it == prim.targets[s].end()) continue;
                    int k = 0;
                    const std::vector<float> delta = floats(it->second, k);
                    // Deltas must be one vec3 per position. They are differences of positions or
                    // normals, and mirror the same way as those.
                    if (!error.empty() || k != 3 || delta.size() != count * 3) {
                        if (error.empty()) error = "a blend shape does not match the positions";
                        return false;
                    }
                    auto& into = std::string_view(which) == "POSITION" ? shape.deltaVertices : shape.deltaNormals;
                    for (size_t i = 0; i < count; ++i)
                        into[first + i] = mirrored(Vector3{delta[i * 3], delta[i * 3 + 1], delta[i * 3 + 2]});
                }
            }
            SubMesh sub;
            sub.topology = prim.mode == TINYGLTF_MODE_LINE ? MeshTopology::Lines
                           : prim.mode == TINYGLTF_MODE_POINTS ? MeshTopology::Points
                                                               : MeshTopology::Triangles;
            // -1 is tinygltf's value for an unset mode and counts as triangles, as glTF says. Line
            // loops and line strips are refused here together with triangle strips and fans,
            // before the topology chosen above is used.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != TINYGLTF_MODE_LINE &&
                prim.mode != TINYGLTF_MODE_POINTS && prim.mode != -1) {
                error = "strips and fans are not read";
                return false;
            }
            std::vector<uint32_t> idx;
            if (prim.indices >= 0) {
                idx = indices(prim.indices);
                if (!error.empty()) return false;
            } else {
                // Without indices the vertices are drawn in stored order, so the list is simply 0,
                // 1, 2 and so on.
                for (size_t i = 0; i < count; ++i) idx.push_back(static_cast<uint32_t>(i));
            }
            for (uint32_t& i : idx) {
                // Compared with this primitive's own count before the offset is added. Afterwards
                // a bad index could land on the vertices of another primitive and go unnoticed.
                if (i >= count) {
                    error = "an index points past its primitive's vertices";
                    return false;
                }
                i += static_cast<uint32_t>(first);
            }
            // Mirroring keeps how a face looks, so its counter-clockwise order stays
            // counter-clockwise on screen: turn it to our clockwise fronts.
            if (sub.topology == MeshTopology::Triangles)
                for (size_t t = 0; t + 2 < idx.size(); t += 3) std::swap(idx[t + 1], idx[t + 2]);
            sub.indices = std::move(idx);
            d.subMeshes.push_back(std::move(sub));
            // Pushed once per submesh, so materials and submeshes share their order.
            mats.push_back(material(prim.material));
        }
        auto mesh = std::make_shared<Mesh>(src.name);
        // 16-bit indices cannot address more vertices than this. The format is chosen before any
        // indices are handed to the mesh.
        if (d.vertices.size() > 65535) mesh->setIndexFormat(IndexFormat::UInt32);
        mesh->setVertices(std::move(d.vertices));
        if (normals) mesh->setNormals(std::move(d.normals));
        if (tangents) mesh->setTangents(std::move(d.tangents));
        if (colors) mesh->setColors(std::move(d.colors));
        if (uv0) mesh->setUv(0, std::move(d.uv[0]));
        if (uv1) mesh->setUv(1, std::move(d.uv[1]));
        if (uv2) mesh->setUv(2, std::move(d.uv[2]));
        if (skinned) mesh->setBoneWeights(std::move(d.boneWeights));
        for (BlendShape& s : d.blendShapes) mesh->addBlendShape(std::move(s));
        mesh->setSubMeshCount(static_cast<int>(d.subMeshes.size()));
        for (size_t s = 0; s < d.subMeshes.size(); ++s)
            mesh->setIndices(std::move(d.subMeshes[s].indices), d.subMeshes[s].topology, static_cast<int>(s));
        // Comes after the vertices and indices are set, since face normals are worked out from
        // both.
        if (!normals) mesh->recalculateNormals();
        mesh->recalculateBounds();
        // Both lists grow together, once per successful call, so a glTF mesh index is valid in
        // each of them. A failed mesh pushes nothing, and fromFile stops at it to keep later
        // indices from shifting.
        out.meshes_.push_back(mesh);
        out.materials_.push_back(std::move(mats));
        return true;
    }

    // Copies the nodes with mirrored transforms, links children to parents and proves that the
    // result is a forest. instantiate walks the tree without checks of its own, so what is refused
    // here is what keeps that walk finite.
    bool readNodes() {
        if (g.nodes.size() > GltfModel::kMaxNodes) {
            error = "more than " + std::to_string(GltfModel::kMaxNodes) + " nodes";
            return false;
        }
        // Sized in one go because a node may name children that come later in the list, and
        // because the reference n must stay valid through the loop.
        out.nodes_.resize(g.nodes.size());
        for (size_t i = 0; i < g.nodes.size(); ++i) {
            const tinygltf::Node& src = g.nodes[i];
            GltfModel::Node& n = out.nodes_[i];
            n.name = src.name.empty() ? "Node" + std::to_string(i) : src.name;
            // An index out of range becomes -1, meaning none. After this test the other steps use
            // n.mesh as an index without a check, which holds because fromFile gives up unless
            // each mesh was read.
            n.mesh = src.mesh >= 0 && src.mesh < static_cast<int>(g.meshes.size()) ? src.mesh : -1;
            n.skin = src.skin >= 0 && src.skin < static_cast<int>(g.skins.size()) ? src.skin : -1;
            // glTF stores a matrix column by column. After mirroring, columns 0 to 2 are the
            // scaled axes and column 3 is the position, and these are split into the separate
            // values a node holds.
            if (src.matrix.size() == 16) {
                Matrix4x4 m;
                for (int k = 0; k < 16; ++k) m.m[k] = static_cast<float>(src.matrix[static_cast<size_t>(k)]);
                m = mirrored(m);
                const Vector3 x{m(0, 0), m(1, 0), m(2, 0)}, y{m(0, 1), m(1, 1), m(2, 1)}, z{m(0, 2), m(1, 2), m(2, 2)};
                n.position = Vector3{m(0, 3), m(1, 3), m(2, 3)};
                // The length of each axis is its scale: a column (0, 2, 0) has scale 2 and
                // direction (0, 1, 0).
                n.scale = Vector3{x.magnitude(), y.magnitude(), z.magnitude()};
                // An axis of length zero has no direction, and dividing by it would give NaN or
                // infinity, so the node keeps its default rotation.
                if (n.scale.x > 0 && n.scale.y > 0 && n.scale.z > 0)
                    n.rotation = Quaternion::fromBasis(x / n.scale.x, y / n.scale.y, z / n.scale.z);
            } else {
                if (src.translation.size() == 3)
                    n.position = mirrored(Vector3{static_cast<float>(src.translation[0]),
                                                  static_cast<float>(src.translation[1]),
                                                  static_cast<float>(src.translation[2])});
                // Normalised because the numbers in a file are rounded and need not have length
                // one. Scale, next, is copied unmirrored, since mirroring leaves the diagonal of a
                // matrix alone.
                if (src.rotation.size() == 4)
                    n.rotation = Quaternion::normalize(mirrored(Quaternion{
                        static_cast<float>(src.rotation[0]), static_cast<float>(src.rotation[1]),
                        static_cast<float>(src.rotation[2]), static_cast<float>(src.rotation[3])}));
                if (src.scale.size() == 3)
                    n.scale = Vector3{static_cast<float>(src.scale[0]), static_cast<float>(src.scale[1]),
                                      static_cast<float>(src.scale[2])};
            }
            // A child must exist, differ from its node and have no parent yet. The last test also
            // catches a child listed twice, as the first mention has already set its parent.
            for (int c : src.children) {
                if (c < 0 || c >= static_cast<int>(g.nodes.size()) || c == static_cast<int>(i) ||
                    out.nodes_[static_cast<size_t>(c)].parent >= 0) {
                    error = "the node tree is malformed";
                    return false;
                }
                out.nodes_[static_cast<size_t>(c)].parent = static_cast<int>(i);
                n.children.push_back(c);
            }
        }
        // Roots are found by having no parent, in node order; the file's scene lists are not
        // consulted.
        for (size_t i = 0; i < out.nodes_.size(); ++i)
            if (out.nodes_[i].parent < 0) out.roots_.push_back(static_cast<int>(i));
        // With one parent each, a node that no root reaches sits on a loop. Walked with a
        // stack of our own: a deep chain must not run the thread's stack out.
        std::vector<std::pair<int, size_t>> open;
        for (int r : out.roots_) open.push_back({r, 1});
        size_t reached = 0;
        while (!open.empty()) {
            // Copied out of the stack, not referenced, because pop_back ends the entry and the
            // pushes below may reuse its place.
            const auto [k, depth] = open.back();
            open.pop_back();
            ++reached;
            // A root has depth 1, so a chain of exactly kMaxNodeDepth nodes is still accepted.
            if (depth > GltfModel::kMaxNodeDepth) {
                error = "the node tree is deeper than " + std::to_string(GltfModel::kMaxNodeDepth);
                return false;
            }
            for (int c : out.nodes_[static_cast<size_t>(k)].children) open.push_back({c, depth + 1});
        }
        // If node 0 is a root while 1 and 2 are each other's parent, the walk reaches 1 node of 3,
        // and the difference gives the loop away.
        if (reached != out.nodes_.size()) {
            error = "the node tree loops";
            return false;
        }
        return true;
    }

    // Needs the nodes for the joint range check and the finished meshes for their bind poses, so
    // it runs after both.
    bool readSkins() {
        for (const tinygltf::Skin& s : g.skins) {
            GltfModel::Skin skin;
            for (int j : s.joints) {
                // Checked here because instantiate uses joint numbers as indices without looking
                // again.
                if (j < 0 || j >= static_cast<int>(out.nodes_.size())) {
                    error = "a skin names a missing joint";
                    return false;
                }
                skin.joints.push_back(j);
            }
            // glTF lets a skin leave its bind matrices out, which means identity for each joint.
            std::vector<Matrix4x4> bind(skin.joints.size(), Matrix4x4::identity());
            if (s.inverseBindMatrices >= 0) {
                int k = 0;
                const std::vector<float> m = floats(s.inverseBindMatrices, k);
                // Exactly 16 floats per joint: bind[b] belongs to joints[b], and that pairing by
                // position is used again when the bones are attached.
                if (!error.empty() || k != 16 || m.size() != bind.size() * 16) {
                    if (error.empty()) error = "a skin's bind matrices do not match its joints";
                    return false;
                }
                for (size_t b = 0; b < bind.size(); ++b) {
                    std::copy(m.begin() + static_cast<std::ptrdiff_t>(b * 16),
                              m.begin() + static_cast<std::ptrdiff_t>(b * 16 + 16), bind[b].m);
                    bind[b] = mirrored(bind[b]);
                }
            }
            // The bind poses belong to the meshes drawn with this skin.
            for (const GltfModel::Node& n : out.nodes_)
                if (n.skin == static_cast<int>(out.skins_.size()) && n.mesh >= 0)
                    out.meshes_[static_cast<size_t>(n.mesh)]->setBindposes(bind);
            // Pushed last, since the loop above takes skins_.size() as the index of the skin being
            // read.
            out.skins_.push_back(std::move(skin));
        }
        return true;
    }

    // Keys of one channel with the sampler's interpolation as tangents.
    static std::vector<Keyframe> keysOf(const std::vector<float>& times, const std::vector<float>& values,
                                        const std::string& interpolation, size_t channel, size_t width) {
        // Takes one channel out of interleaved values, where a key holds width numbers. For
        // channel 2 of a rotation (width 4), key 3 is at 3 * 4 + 2 = 14. Cubic data has three
        // groups per key, in tangent, value and out tangent, so the same value is at (3 * 3 + 1) *
        // 4 + 2 = 42. The caller must have checked that values is long enough.
        std::vector<Keyframe> keys(times.size());
        const bool cubic = interpolation == "CUBICSPLINE";
        auto value = [&](size_t k) { return values[(cubic ? k * 3 + 1 : k) * width + channel]; };
        for (size_t k = 0; k < times.size(); ++k) {
            keys[k].time = times[k];
            keys[k].value = value(k);
        }
        for (size_t k = 0; k < times.size(); ++k) {
            if (cubic) {
                keys[k].inTangent = values[(k * 3) * width + channel];
                keys[k].outTangent = values[(k * 3 + 2) * width + channel];
            } else if (interpolation == "STEP") {
                // STEP holds a value until the next key; the infinite out tangent expresses that
                // jump.
                keys[k].outTangent = std::numeric_limits<float>::infinity();
            } else {
                // Linear keys take the slope of the segment on each side, which makes the curve
                // straight between them. With values 0, 2, 2 at times 0, 1, 3, the middle key
                // arrives with 2 and leaves with 0. The floor of 1e-6 prevents division by zero
                // when two keys share a time.
                const float before = k > 0 ? (value(k) - value(k - 1)) / std::max(times[k] - times[k - 1], 1e-6f) : 0;
                const float after =
                    k + 1 < times.size() ? (value(k + 1) - value(k)) / std::max(times[k + 1] - times[k], 1e-6f) : 0;
                // The first and last key have a segment on one side only and use its slope for
                // both tangents. A single key gets zero for both.
                keys[k].inTangent = k > 0 ? before : after;
                keys[k].outTangent = k + 1 < times.size() ? after : before;
            }
        }
        return keys;
    }

    // Makes one clip per animation and one curve per channel, or one per blend shape for weights.
    // It reads node names and the blend shapes of finished meshes, so it comes last.
    bool readAnimations() {
        for (size_t a = 0; a < g.animations.size(); ++a) {
            const tinygltf::Animation& src = g.animations[a];
            auto clip = std::make_shared<AnimationClip>(src.name.empty() ? "Clip" + std::to_string(a) : src.name);
            for (const tinygltf::AnimationChannel& ch : src.channels) {
                if (ch.target_node < 0 || ch.target_node >= static_cast<int>(out.nodes_.size()) || ch.sampler < 0 ||
                    ch.sampler >= static_cast<int>(src.samplers.size())) {
                    error = "an animation channel is malformed";
                    return false;
                }
                const tinygltf::AnimationSampler& s = src.samplers[static_cast<size_t>(ch.sampler)];
                int ki = 0, ko = 0;
                const std::vector<float> times = floats(s.input, ki);
                std::vector<float> values = floats(s.output, ko);
                if (!error.empty()) return false;
                const GltfModel::Node& node = out.nodes_[static_cast<size_t>(ch.target_node)];
                // Cubic samplers store three groups for each key, the others one; the size checks
                // below count with it.
                const size_t perKey = s.interpolation == "CUBICSPLINE" ? 3 : 1;
                if (ch.target_path == "weights") {
                    const int mesh = node.mesh;
                    // The file does not state the number of shapes, so it is derived: 6 linear
                    // values over 2 keys give 3 shapes, and so do 18 cubic values over 2 keys. A
                    // channel that does not divide evenly, or whose node has no mesh, is skipped
                    // without failing the model.
                    const size_t shapes = times.empty() ? 0 : values.size() / (times.size() * perKey);
                    if (mesh < 0 || shapes == 0 || values.size() != times.size() * perKey * shapes) continue;
                    const auto& meshShapes = out.meshes_[static_cast<size_t>(mesh)]->blendShapes();
                    for (size_t sh = 0; sh < shapes && sh < meshShapes.size(); ++sh) {
                        std::vector<float> scaled(values.size());
                        // The whole array is scaled, including the tangents of cubic data, so
                        // slopes and values stay in the same unit: 0.5 becomes 50.
                        for (size_t i = 0; i < values.size(); ++i) scaled[i] = values[i] * 100.0f;  // ours run 0..100
                        ClipCurve curve;
                        curve.path = node.name;
                        curve.property = ClipProperty::BlendShape;
                        curve.shape = meshShapes[sh].name;
                        curve.channels[0].setKeys(keysOf(times, scaled, s.interpolation, sh, shapes));
                        clip->setCurve(std::move(curve));
                    }
                    continue;
                }
                // A path that is none of the known ones is treated as three wide here and dropped
                // further down.
                const size_t width = ch.target_path == "rotation" ? 4 : 3;
                if (static_cast<size_t>(ko) != width || values.size() != times.size() * perKey * width) {
                    error = "an animation's values do not match its times";
                    return false;
                }
                // Mirrored like the nodes: positions negate x, rotations y and z.
                for (size_t i = 0; i < values.size(); i += width) {
                    // The loop steps by width over all groups, so cubic tangents are mirrored
                    // along with their values. Scale is left as it is, like the scale of a node.
                    if (ch.target_path == "translation") values[i] = -values[i];
                    if (ch.target_path == "rotation") {
                        values[i + 1] = -values[i + 1];
                        values[i + 2] = -values[i + 2];
                    }
                }
                ClipCurve curve;
                // The node's own name, which is also the name instantiate gives to its object.
                curve.path = node.name;
                curve.property = ch.target_path == "translation" ? ClipProperty::Position
                                 : ch.target_path == "rotation"  ? ClipProperty::Rotation
                                                                 : ClipProperty::Scale;
                if (ch.target_path != "translation" && ch.target_path != "rotation" && ch.target_path != "scale")
                    continue;
                for (size_t c = 0; c < width; ++c)
                    curve.channels[c].setKeys(keysOf(times, values, s.interpolation, c, width));
                clip->setCurve(std::move(curve));
            }
            out.clips_.push_back(clip);
        }
        return true;
    }
};

// Returns a reference, so an index out of range needs an empty list that outlives the call, hence
// the static one.
const std::vector<std::shared_ptr<Material>>& GltfModel::meshMaterials(int mesh) const {
    static const std::vector<std::shared_ptr<Material>> none;
    return mesh >= 0 && mesh < static_cast<int>(materials_.size()) ? materials_[static_cast<size_t>(mesh)] : none;
}

// A linear search that returns the lowest index when several nodes share the name, and -1 when
// none has it.
int GltfModel::findNode(std::string_view name) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns null, with a warning in the log, when the file cannot be read, parsed or converted.
// Calls do not share state, so reading the same file twice gives two separate models.
std::shared_ptr<GltfModel> GltfModel::fromFile(const std::string& file) {
    const fs::path path(file);
    FolderAccess access{fs::absolute(path.parent_path()).lexically_normal()};
    tinygltf::TinyGLTF loader;
    tinygltf::Model g;
    Pictures pictures;
    // Set before loading starts, because loadImage looks up buffers through it. The callbacks hold
    // pointers to g, pictures and access, locals that live until this function returns.
    pictures.model = &g;
    loader.SetImageLoader(loadImage, &pictures);
    loader.SetFsCallbacks(tinygltf::FsCallbacks{fileExists, expandPath, readWholeFile, refuseWrite, &access});
    std::string err, warn;
    const auto bytes = Files::readAll(path);
    bool ok = false;
    if (!bytes) {
        err = "cannot read the file";
    } else if (path.extension() == ".glb") {
        // The folder is passed along so that tinygltf can name the buffers and pictures stored
        // beside the model; those reads come back through readWholeFile.
        ok = loader.LoadBinaryFromMemory(&g, &err, &warn, reinterpret_cast<const unsigned char*>(bytes->data()),
                                         static_cast<unsigned int>(bytes->size()), access.base.string());
    } else {
        ok = loader.LoadASCIIFromString(&g, &err, &warn, bytes->data(), static_cast<unsigned int>(bytes->size()),
                                        access.base.string());
    }
    if (!ok) {
        Log::warning("[Model] " + file + " is not a readable glTF: " + err);
        return nullptr;
    }
    auto model = std::make_shared<GltfModel>();
    // Filled by position, so the order of GltfReader's first four fields matters. bytesRead keeps
    // its zero.
    GltfReader r{g, *model, {}, &pictures};
    // The tree first: a refused model makes no textures.
    bool good = r.readNodes();
    if (good) {
        // Before the meshes, because building a mesh makes its materials, and these look their
        // textures up in textures_.
        r.readTextures();
        for (const tinygltf::Mesh& m : g.meshes)
            if (!r.readMesh(m)) break;
    }
    // A mesh that failed leaves its reason in r.error, which stops the chain here. readSkins must
    // not run then, as it would index meshes that were never pushed.
    good = good && r.error.empty() && r.readSkins() && r.readAnimations();
    if (!good || !r.error.empty()) {
        Log::warning("[Model] " + file + ": " + r.error);
        return nullptr;
    }
    Log::info("[Model] read " + path.filename().string() + ": " + std::to_string(model->nodes_.size()) + " nodes, " +
              std::to_string(model->meshes_.size()) + " meshes, " + std::to_string(model->skins_.size()) +
              " skins, " + std::to_string(model->clips_.size()) + " clips");
    return model;
}

// Registers the loader for both extensions, once per run. The flag is set before the work, so a
// nested call returns at once.
void GltfModel::install() {
    static bool done = false;
    if (done) return;
    done = true;
    Resources::registerLoader<GltfModel>({".gltf", ".glb"}, [](const std::string& file) -> std::shared_ptr<Asset> {
        return fromFile(file);
    });
    MeshAsset::install();
}

// Installs first, so the loader is registered by the time Resources is asked for the model, even
// if nobody called install before.
std::shared_ptr<GltfModel> GltfModel::load(const std::string& path) {
    install();
    return Resources::load<GltfModel>(path);
}

// Creates one object per node under parent, then adds the renderers in a second pass. Meshes and
// materials are shared with the model and with its other instances, not copied. Returns the object
// of the first root; further roots become its siblings under the same parent. A model without
// nodes gives null.
GameObject* GltfModel::instantiate(Transform* parent) const {
    // Indexed by node number, so that joints and renderers can find the object made for a node.
    std::vector<GameObject*> made(nodes_.size(), nullptr);
    // Parents before children, in file order, without recursion.
    std::vector<std::pair<int, Transform*>> open;
    // Pushed in reverse because the stack hands out the last entry first: roots 0 and 4 go in as
    // 4, 0 and come out as 0, 4. The children below are treated the same way.
    for (auto r = roots_.rbegin(); r != roots_.rend(); ++r) open.push_back({*r, parent});
    while (!open.empty()) {
        const auto [index, under] = open.back();
        open.pop_back();
        const Node& n = nodes_[static_cast<size_t>(index)];
        GameObject* go = GameObject::create(n.name, under);
        go->transform().setLocalPosition(n.position);
        go->transform().setLocalRotation(n.rotation);
        go->transform().setLocalScale(n.scale);
        made[static_cast<size_t>(index)] = go;
        // A child is pushed only after its parent's object exists, as it needs that Transform to
        // be created under.
        for (auto c = n.children.rbegin(); c != n.children.rend(); ++c) open.push_back({*c, &go->transform()});
    }
    // Renderers once every object exists, so skins find their joints.
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        if (n.mesh < 0 || !made[i]) continue;
        const std::shared_ptr<Mesh>& mesh = meshes_[static_cast<size_t>(n.mesh)];
        const auto& mats = materials_[static_cast<size_t>(n.mesh)];
        // A skin without joints leaves the bind poses empty, and the mesh is then drawn as a plain
        // one.
        if (n.skin >= 0 && !mesh->bindposes().empty()) {
            auto* r = made[i]->addComponent<SkinnedMeshRenderer>();
            std::vector<Transform*> bones;
            // The bones follow the order of the skin's joints, because the bind poses and the bone
            // indices stored in the vertices count in that order.
            for (int j : skins_[static_cast<size_t>(n.skin)].joints)
                bones.push_back(made[static_cast<size_t>(j)] ? &made[static_cast<size_t>(j)]->transform() : nullptr);
            SkinnedMeshes::attach(*r, mesh, bones);
            r->setSharedMaterials(mats);
            SkinnedMeshes::refreshBounds(*r, 0.25f);
        } else {
            made[i]->addComponent<MeshFilter>()->sharedMesh = mesh;
            made[i]->addComponent<MeshRenderer>()->setSharedMaterials(mats);
        }
    }
    // roots_ is in node order, so this is the root with the lowest index.
    return roots_.empty() ? nullptr : made[static_cast<size_t>(roots_.front())];
}

}  // namespace zup
