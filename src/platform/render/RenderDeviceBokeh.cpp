// The published camera depth and the passes of the photo's own depth of field.
#include "platform/render/RenderDeviceImpl.h"

namespace zup {

// Keeps one depth texture for all cameras and remakes it only when the size changes, so cameras of
// differing sizes in one frame make it anew at each switch. A camera that did not ask, or an empty
// size, returns before anything is touched. The owner is set last, once the copy is issued, so a
// target that cannot be made does not become this camera's.
void RenderDevice::Impl::publishDepth(const CameraData& cam, GLuint readFbo, int w, int h) {
    if (!cam.depthTextureWanted || w < 1 || h < 1) return;
    if (!depthTexture || depthTexture->width() != w || depthTexture->height() != h) {
        depthTexture = std::make_shared<RenderTexture>(w, h, 0, RenderTextureFormat::Depth);
        depthTexture->setName("CameraDepth");
        depthTexture->setWrapMode(WrapMode::Clamp);
        depthTexture->setFilterMode(FilterMode::Point);
    }
    gl::GpuTarget* g = cache.target(*depthTexture);
    if (!g) return;
    // A copy, not a blit: the scene's depth and stencil buffer and this depth-only texture differ in format.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
    // This bind goes round bindTexture, so the cached record of unit 0 is marked Unknown below;
    // without that, a later draw could skip a bind it needs.
    glBindTexture(GL_TEXTURE_2D, g->color);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    state.textures[0] = GlStateCache::Unknown;
    depthOwner = &cam;
}

// Compares addresses only, so pass the same CameraData object that was drawn, not a copy. The
// returned texture is shared: the next camera of the same size writes over its pixels.
std::shared_ptr<RenderTexture> RenderDevice::cameraDepthTexture(const CameraData& camera) const {
    return impl_->depthOwner == &camera ? impl_->depthTexture : nullptr;
}

// Runs one of the full-screen passes 0 to 3; pass 4 takes scene geometry and belongs to
// drawViewDepth. A refused pass returns before any GL state changes.
bool RenderDevice::Impl::bokehBlit(const Texture* source, const Surface& out, const Material& m, int pass) {
    const gl::BokehProgram* p = bokeh.pass(pass);
    if (!p || pass > 3) return false;
    const GLuint tex = cache.bindable(source);
    glUseProgram(p->id);
    const Vector4 lensa = m.getVector("_Lensa"), kuat = m.getVector("_Kuat"), ukuran = m.getVector("_Ukuran");
    glUniform4f(p->lensa, lensa.x, lensa.y, lensa.z, lensa.w);
    glUniform4f(p->kuat, kuat.x, kuat.y, kuat.z, kuat.w);
    glUniform4f(p->ukuran, ukuran.x, ukuran.y, ukuran.z, ukuran.w);
    glUniform2f(p->srcSize, static_cast<float>(source ? source->width() : 1),
                static_cast<float>(source ? source->height() : 1));
    // Unit 1: the subject depth (pass 0) or the circle of confusion; unit 2: the blur.
    const std::shared_ptr<Texture> one = m.getTexture(pass == 0 ? "_SubjekTex" : "_CocTex");
    const std::shared_ptr<Texture> two = m.getTexture("_BlurTex");
    // Both textures are resolved before units 1 and 2 are filled, because the cache may bind
    // textures itself while it uploads.
    const GLuint unitOne = one ? cache.bindable(one.get()) : 0;
    const GLuint unitTwo = two ? cache.bindable(two.get()) : 0;
    glUniform1f(p->adaSubjek, pass == 0 && one ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, unitOne);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, unitTwo);
    glDisable(GL_BLEND);
    const gl::Program screen{p->id};
    copyInto(tex, out, Rect{0, 0, static_cast<float>(out.width), static_cast<float>(out.height)}, screen);
    // Units are emptied from 2 down so that unit 0 ends up active, which is where other code
    // expects to bind.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    state.invalidate();
    return true;
}

// Draws with the view's matrices, from both sides, and always with index range 0, whatever level
// the item carries.
void RenderDevice::Impl::drawViewDepth(const DrawItem& item, const CameraData& view) {
    const gl::BokehProgram* p = bokeh.pass(4);
    const gl::GpuMesh* g = item.mesh ? cache.mesh(*item.mesh) : nullptr;
    if (!p || !g || item.subMesh >= static_cast<int>(g->subMeshes.size()) ||
        !g->subMeshes[static_cast<size_t>(item.subMesh)].valid)
        return;
    glUseProgram(p->id);
    uploadMatrix(p->model, item.model);
    uploadMatrix(p->view, view.worldToCameraMatrix());
    uploadMatrix(p->proj, view.projectionMatrix());
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    const gl::GpuSubMesh& s = g->subMeshes[static_cast<size_t>(item.subMesh)];
    const gl::GpuIndexRange range = s.range(0);
    glBindVertexArray(g->vao);
    glDrawElements(s.mode, range.count, g->indexType, reinterpret_cast<const void*>(range.byteOffset));
    glBindVertexArray(0);
    glUseProgram(0);
    ++stats.drawCalls;
    state.invalidate();
}

}  // namespace zup
