#pragma once
// Internal: an OpenGL 3.3 core context without any display, through EGL's
// surfaceless platform (Mesa's software rasteriser where there is no GPU).

#include <memory>
#include <string>

namespace zup::gl {

class HeadlessContext {
public:
    /// A current context, or null (with the reason in error) when EGL cannot give one.
    static std::unique_ptr<HeadlessContext> create(std::string& error);
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    /// Makes the context current on the calling thread; false on failure.
    bool makeCurrent();
    /// Makes it current only when another (or no) context is.
    bool ensureCurrent();

private:
    HeadlessContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace zup::gl
