#include "platform/render/gl/HeadlessContext.h"

#include <dlfcn.h>
#include <epoxy/egl.h>
#include <link.h>

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace zup::gl {

namespace {

std::string eglErrorText(const char* step) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " (EGL error 0x%04x)", static_cast<unsigned>(eglGetError()));
    return std::string(step) + buf;
}

EGLDisplay openSurfacelessDisplay() {
    // The surfaceless platform needs neither a window system nor a render node.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        return eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

// EGL keeps one display per process and does not count initialisations, so the
// contexts count themselves: the last one to go terminates the display, which
// stops the software driver's threads. Left running to exit, those threads
// race the leak checker and the exit handlers.
// The shared objects loaded now, by path.
std::set<std::string> loadedObjects() {
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name) static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            return 0;
        },
        &names);
    return names;
}

// Terminating the display unloads the driver, which the next device would load
// again (it is large), and leaves what the driver never freed to a leak report
// that can no longer name it: what the first initialisation loaded stays.
void keepLoaded(const std::set<std::string>& before) {
    for (const std::string& name : loadedObjects())
        if (!before.count(name)) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

std::mutex& displayMutex() {
    static std::mutex m;
    return m;
}
int liveContexts = 0;

}  // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::create(std::string& error) {
    std::lock_guard<std::mutex> lock(displayMutex());
    if (!epoxy_has_egl()) {
        error = "no EGL library";
        return nullptr;
    }
    EGLDisplay display = openSurfacelessDisplay();
    if (display == EGL_NO_DISPLAY) {
        error = eglErrorText("no EGL display");
        return nullptr;
    }
    static bool driverKept = false;
    const std::set<std::string> before = driverKept ? std::set<std::string>{} : loadedObjects();
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = eglErrorText("eglInitialize failed");
        return nullptr;
    }
    if (!driverKept) {
        keepLoaded(before);
        driverKept = true;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = eglErrorText("desktop OpenGL not available through EGL");
        if (liveContexts == 0) eglTerminate(display);
        return nullptr;
    }
    const EGLint attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                              EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLConfig config = EGL_NO_CONFIG_KHR;
    if (!epoxy_has_egl_extension(display, "EGL_KHR_no_config_context") &&
        !epoxy_has_egl_extension(display, "EGL_MESA_configless_context")) {
        const EGLint want[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
        EGLint count = 0;
        if (!eglChooseConfig(display, want, &config, 1, &count) || count < 1) {
            error = eglErrorText("no EGL config for OpenGL");
            if (liveContexts == 0) eglTerminate(display);
            return nullptr;
        }
    }
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attribs);
    if (context == EGL_NO_CONTEXT) {
        error = eglErrorText("no OpenGL 3.3 core context");
        if (liveContexts == 0) eglTerminate(display);
        return nullptr;
    }
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
        error = eglErrorText("eglMakeCurrent failed");
        eglDestroyContext(display, context);
        if (liveContexts == 0) eglTerminate(display);
        return nullptr;
    }
    std::unique_ptr<HeadlessContext> ctx(new HeadlessContext());
    ctx->display_ = display;
    ctx->context_ = context;
    ++liveContexts;
    return ctx;
}

HeadlessContext::~HeadlessContext() {
    if (!display_) return;
    std::lock_guard<std::mutex> lock(displayMutex());
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    if (--liveContexts == 0) {
        eglTerminate(display_);
        eglReleaseThread();
    }
}

bool HeadlessContext::ensureCurrent() {
    if (eglGetCurrentContext() == context_) return true;
    return makeCurrent();
}

bool HeadlessContext::makeCurrent() {
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

}  // namespace zup::gl
