#pragma once
// A glTF 2.0 model (".gltf" with embedded or neighbouring buffers, or ".glb")
// read into our meshes, materials, textures, skins and clips:
// Resources::load<GltfModel>("Models/Bike"), then instantiate() builds its
// node tree as objects. glTF's right-handed axes become ours by mirroring x,
// its counter-clockwise fronts our clockwise ones, and its texture rows (top
// first) ours (bottom first).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {

class AnimationClip;
class GameObject;
class Material;
class Mesh;
class Texture2D;
class Transform;

class GltfModel final : public Asset {
public:
    /// @name Limits of what one model file may ask for (a file over any is refused, logged)
    /// Far above the game's own models, which stay under a tenth of each.
    ///@{
    static constexpr size_t kMaxNodes = 65536;
    static constexpr size_t kMaxNodeDepth = 1024;
    static constexpr size_t kMaxAccessorCount = 4u << 20;
    /// Accessor bytes read over the whole model (repeated uses count each time).
    static constexpr size_t kMaxBytesRead = 256u << 20;
    static constexpr size_t kMaxBlendShapes = 256;
    static constexpr int kMaxImages = 256;
    static constexpr int kMaxPictureSide = 8192;
    static constexpr int64_t kMaxPicturePixels = 4096LL * 4096;
    /// Decoded pixels of all its distinct pictures together.
    static constexpr int64_t kMaxModelPixels = 4 * kMaxPicturePixels;
    ///@}

    struct Node {
        std::string name;
        int parent = -1;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale{1, 1, 1};
        int mesh = -1;
        int skin = -1;
        std::vector<int> children;
    };
    struct Skin {
        /// Nodes of the joints, in the order of the mesh's bind poses.
        std::vector<int> joints;
    };

    /// @name Reading
    ///@{
    /// Registers the loader with Resources (once).
    static void install();
    /// The model at a content path (installing the loader first), or null.
    static std::shared_ptr<GltfModel> load(const std::string& path);
    /// A model from a file; null (logged with "[Model]") when it is not a readable glTF.
    /// Buffers and pictures it names must lie in the file's folder or below it.
    static std::shared_ptr<GltfModel> fromFile(const std::string& file);
    ///@}

    const std::vector<Node>& nodes() const { return nodes_; }
    /// Nodes without a parent, in file order.
    const std::vector<int>& roots() const { return roots_; }
    /// One mesh per glTF mesh; each primitive is a sub-mesh.
    const std::vector<std::shared_ptr<Mesh>>& meshes() const { return meshes_; }
    /// The material of each sub-mesh of a mesh.
    const std::vector<std::shared_ptr<Material>>& meshMaterials(int mesh) const;
    const std::vector<Skin>& skins() const { return skins_; }
    const std::vector<std::shared_ptr<AnimationClip>>& clips() const { return clips_; }
    const std::vector<std::shared_ptr<Texture2D>>& textures() const { return textures_; }
    /// The first node of that name, or -1.
    int findNode(std::string_view name) const;

    /// Builds the node tree under parent (or as new roots): one object per node,
    /// named as the node, with a mesh renderer for a mesh or a skinned one (bones
    /// bound to the joints' objects) for a skinned mesh. Returns the object of the
    /// first root node (null for a model without nodes).
    GameObject* instantiate(Transform* parent = nullptr) const;

private:
    friend struct GltfReader;
    std::vector<Node> nodes_;
    std::vector<int> roots_;
    std::vector<std::shared_ptr<Mesh>> meshes_;
    std::vector<std::vector<std::shared_ptr<Material>>> materials_;
    std::vector<Skin> skins_;
    std::vector<std::shared_ptr<AnimationClip>> clips_;
    std::vector<std::shared_ptr<Texture2D>> textures_;
};

}  // namespace zup
