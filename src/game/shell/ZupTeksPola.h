#pragma once
// Writes a text into a pattern ("{0}") on its own text component; with
// rapikanNamaPart on, a text that does not contain polaAlternatif is shown
// through the part-name tidier the chassis subsystem registers.

#include <functional>
#include <string>

#include "platform/core/Core.h"

namespace zup {
class Text;
}

namespace zup::game {

class ZupTeksPola : public Behaviour {
public:
    ZupTeksPola() = default;
    ZupTeksPola(const ZupTeksPola&) = default;

    /// The pattern the text goes into; empty shows the text as it is.
    std::string pola;
    /// Tidy part names before showing them.
    bool rapikanNamaPart = false;
    /// A text holding this is shown untidied.
    std::string polaAlternatif;

    /// The part-name tidier (ZupBarisTrondol.Rapikan); unset leaves names as they are.
    static inline std::function<std::string(const std::string&)> Rapikan;

    /// Shows the text on the object's Text.
    void Tulis(const std::string& teks);
};

}  // namespace zup::game
