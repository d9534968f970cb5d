#pragma once
// A one-off banner on its own overlay: rich text, as tall as its lines, a new
// one replacing the one still shown, gone after its time (real seconds).
#include <string>

#include "platform/core/Component.h"

namespace zup {
class Text;
}

namespace zup::game {

class ZupMenuGrafikUI : public Behaviour {
public:
    /// Shows the banner; an empty text shows nothing.
    static void Peringatan(const std::string& teks, float detik);
    /// @name The last banner asked for (tests and logs)
    ///@{
    static const std::string& TeksTerakhir() { return terakhir_; }
    static float LamaTerakhir() { return lamaTerakhir_; }
    ///@}

    void update() override;

private:
    static inline std::string terakhir_;
    static inline float lamaTerakhir_ = 0;
    float sisa_ = 0;
};

}  // namespace zup::game
