#pragma once
// A character's face expression. The emoji reactions pick an expression from
// the picture's name, else from its number, and every face under the
// character's root plays it for a while. No face mesh carries one yet, so the
// choice is kept here for the face that will show it.
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace zup {
class Transform;
}

namespace zup::game {

class EkspresiWajah : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr float LAMA_EMOJI = 2.5f;

    /// The expression for an emoji picture's name (lower-cased), else by number; empty for none.
    static std::string Pilih(std::string_view namaGambar, int index);
    /// Plays the chosen expression on every face under the transform's root; the count of faces
    /// that took it (0 with the feature off, no transform or no expression).
    static int DariEmoji(Transform* t, int index, std::string_view namaGambar);

    void Mainkan(const std::string& ekspresi, float lama);
    /// The playing expression, empty once it has run out.
    const std::string& Sekarang() const { return ekspresi_; }

    void update() override;

private:
    std::string ekspresi_;
    float sisa_ = 0;
};

}  // namespace zup::game
