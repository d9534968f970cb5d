#pragma once
// The wardrobe camera's settings, held by each look component (the wardrobe
// camera itself reads them).
#include "platform/math/Vector2.h"

namespace zup::game {

struct SetelanKameraChar {
    bool aktif = true;
    bool tampilanAwalSeluruhBadan = true;
    float isiLayar = 0.7f;
    float isiLayarSeluruhBadan = 0.78f;
    Vector2 geserLayar{0, 0};
    bool hindariUI = true;
    float jarakDariUI = 0.02f;
    bool ikutUkuranOutfit = true;
    float jarakMin = 0.55f;
    float jarakMaks = 6;
    float kehalusan = 5;
    bool bisaZoom = true;
    float detikKembali = 3;
    float kepekaanCubit = 2.5f;
    float isiLayarZoomJauh = 0.6f;
    bool bisaGeserAtasBawah = true;
    float kepekaanGeser = 1;
    bool balikAtasBawah = false;
    bool pakaiArahTitikLama = false;
    float batasGeserArea = 0.25f;
};

}  // namespace zup::game
