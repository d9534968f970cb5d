#pragma once
// Internal: the programs of the photo's own depth of field (ShaderProgram::Bokeh),
// compiled on first use since only an HD photo needs them.

#include <epoxy/gl.h>

#include <string>

namespace zup::gl {

struct BokehProgram {
    GLuint id = 0;
    GLint mainTex = -1, subjek = -1, coc = -1, blur = -1;
    GLint lensa = -1, kuat = -1, ukuran = -1, srcSize = -1, adaSubjek = -1;
    GLint model = -1, view = -1, proj = -1;
};

class BokehPasses {
public:
    static constexpr int Count = 5;
    /// The program of a pass (0..4), compiled on first use; null when it does not compile.
    const BokehProgram* pass(int index);
    void release();

private:
    BokehProgram programs_[Count];
    bool tried_[Count] = {};
};

}  // namespace zup::gl
