#pragma once
// A long walk over the catalogue cut into steps: each step does a bounded
// piece of work and says go on or stop; a caller drives it at once or in
// slices of a few milliseconds a frame.
#include <memory>

namespace zup::game {

class JalanBertahap {
public:
    enum class Hasil { Lanjut, Berhenti, Selesai };

    virtual ~JalanBertahap() = default;
    /// One step; Selesai when no step was left.
    virtual Hasil Langkah() = 0;

    /// Steps while the walk goes on: Selesai when it finished, Berhenti when a step stopped it.
    Hasil JalankanSekaligus();
    /// Steps until the slice has used anggaranMs or more: Lanjut when work is left for the next slice.
    Hasil JalankanIrisan(double anggaranMs);
};

}  // namespace zup::game
