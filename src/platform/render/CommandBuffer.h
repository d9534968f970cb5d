/*
 * Stores each recording call as one variant value appended to a single vector, which the executor
 * reads back through commands(). Order is the only link between entries: a target or matrix change
 * is an entry of its own, placed before the draws meant to follow it. Recording touches no
 * graphics state. Meshes, textures and materials are held by shared pointer, while renderers are
 * held by raw pointer.
 */
#pragma once
// A recorded list of draws the device runs later in one go: chosen renderers
// drawn with one material into a target, meshes, clears and blits.

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Material.h"

namespace zup {

class Mesh;
class MeshRendererData;
class RenderTexture;
class Texture;

class CommandBuffer {
public:
    struct SetTarget {
        std::shared_ptr<RenderTexture> target;  ///< null = the screen
    };
    struct Clear {
        bool depth = true;
        bool color = true;
        Color value = Color::clear();
    };
    // Both matrices are copied, so moving the camera after recording does not alter the entry.
    struct SetViewProjection {
        Matrix4x4 view;
        Matrix4x4 projection;
    };
    struct DrawRenderer {
        const MeshRendererData* renderer = nullptr;
        std::shared_ptr<Material> material;  ///< null = the renderer's own material for the sub-mesh
        int subMesh = 0;
        int pass = 0;  ///< the material's pass
    };
    // Shares ownership of the mesh and material, so the caller may drop its own pointers before
    // the buffer runs. The material is not cloned: edits made to it before execution are visible
    // through this entry.
    struct DrawMesh {
        std::shared_ptr<Mesh> mesh;
        Matrix4x4 matrix;
        std::shared_ptr<Material> material;
        int subMesh = 0;
        // Held by value, unlike the material, so the caller can reuse or change its block after
        // recording.
        std::optional<MaterialPropertyBlock> block;
    };
    struct Blit {
        std::shared_ptr<Texture> source;
        std::shared_ptr<RenderTexture> dest;  ///< null = the screen
        std::shared_ptr<Material> material;
    };
    using Command = std::variant<SetTarget, Clear, SetViewProjection, DrawRenderer, DrawMesh, Blit>;

    std::string name;

    /// @name Recording
    ///@{
    void setRenderTarget(std::shared_ptr<RenderTexture> target) { commands_.push_back(SetTarget{std::move(target)}); }
    void clearRenderTarget(bool depth, bool color, const Color& value) {
        commands_.push_back(Clear{depth, color, value});
    }
    void setViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
        commands_.push_back(SetViewProjection{view, projection});
    }
    /// The renderer must outlive the buffer's execution.
    void drawRenderer(const MeshRendererData* renderer, std::shared_ptr<Material> material, int subMesh = 0,
                      int pass = 0) {
        commands_.push_back(DrawRenderer{renderer, std::move(material), subMesh, pass});
    }
    void drawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                  int subMesh = 0, std::optional<MaterialPropertyBlock> block = std::nullopt) {
        commands_.push_back(DrawMesh{std::move(mesh), matrix, std::move(material), subMesh, std::move(block)});
    }
    void blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> dest,
              std::shared_ptr<Material> material = nullptr) {
        commands_.push_back(Blit{std::move(source), std::move(dest), std::move(material)});
    }
    // Empties the recording and releases the shared resources it held; the name stays. To record a
    // clear of the target, use clearRenderTarget.
    void clear() { commands_.clear(); }
    ///@}

    const std::vector<Command>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }

private:
    std::vector<Command> commands_;
};

}  // namespace zup
