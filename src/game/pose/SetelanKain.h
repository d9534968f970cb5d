#pragma once
// Coefficients of one kind of swinging cloth, with a preset per kind.
namespace zup::game {

enum class JenisKain { Tidak = 0, Jubah = 1, Rok = 2, Syal = 3, Ekor = 4, Rambut = 5, Lain = 6 };

struct SetelanKain {
    JenisKain jenis = JenisKain::Jubah;
    /// Rigid: the item tilts back as one piece while riding instead of swinging.
    bool kaku = false;
    float sudutMotor = 35;
    /// Share of the way back to rest per 1/60 s.
    float kekakuan = 0.12f;
    float redaman = 0.12f;
    float gravitasi = 4;
    float sudutMaks = 70;
    float hambatanUdara = 0.35f;
    float pengaruhAngin = 1;
    float ombak = 3;
    float kecepatanOmbak = 3;
    float angkatMotor = 6;
    bool pakaiPembatas = true;
    float tebal = 0.02f;
    /// Cloth farther than this from the main camera sleeps at rest.
    float jarakHemat = 35;

    void Preset(JenisKain j);
};

}  // namespace zup::game
