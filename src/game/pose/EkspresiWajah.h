#pragma once
// The face expressions' switch. The faces themselves are not built yet; the
// switch stands on, so the features that ask for both it and the expression
// icons (the wardrobe's icon toggle) show.
namespace zup::game {

struct EkspresiWajah {
    static inline bool FITUR_AKTIF = true;
};

}  // namespace zup::game
