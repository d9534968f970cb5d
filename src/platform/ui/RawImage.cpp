/*
 * Draws a texture as one quad and can size the rect to it.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/RectTransform.h"

namespace zup {

void RawImage::setNativeSize() {
    if (!texture_) return;
    RectTransform& rt = rectTransform();
    // Joined anchors span nothing, so sizeDelta is the whole size: 256 pixels at uv width 0.5 give
    // 128.
    rt.setAnchors(rt.anchorMin(), rt.anchorMin());
    rt.setSizeDelta({float(texture_->width()) * uvRect_.width, float(texture_->height()) * uvRect_.height});
}

void RawImage::populateMesh(UiMesh& mesh) const {
    mesh.clear();
    const Rect r = rectTransform().rect();
    mesh.addQuad(r.min(), r.max(), uvRect_.min(), uvRect_.max(), drawColor());
}

}  // namespace zup
