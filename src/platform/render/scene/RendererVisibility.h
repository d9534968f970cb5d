#pragma once
// Whether a renderer is in view: enabled in an active object, not forced off,
// on a layer some enabled camera draws and inside that camera's frustum. It
// needs no render device, so headless runs judge visibility the same way.
namespace zup {

class MeshRenderer;
class SkinnedMeshRenderer;

class RendererVisibility {
public:
    static bool seen(const MeshRenderer& renderer);
    static bool seen(const SkinnedMeshRenderer& renderer);
};

}  // namespace zup
