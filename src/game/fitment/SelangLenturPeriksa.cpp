// The hose's check: read the seven points as the editor, the file or the room
// left them, repair what the rules forbid (only on the owner's bike), derive
// the effective shape and rebuild only when it changed. Also the default-shape
// test and the bend commands of the hose panel.
#include <algorithm>
#include <cmath>

#include "game/catalogue/FitmentPart.h"
#include "game/fitment/SelangLentur.h"
#include "platform/core/GameObject.h"

namespace zup::game {
namespace {

// Degrees in one radian, 180 divided by pi.
constexpr float kRadKeDerajat = 57.29577951308232f;

// Angle between two rotations in degrees; a dot product above 0.999999 counts as equal.
float sudut(const Quaternion& a, const Quaternion& b) {
    // The absolute value is needed because q and -q are the same rotation. The smallest non-zero
    // result is about 0.16 degrees, from 2 * acos(0.999999).
    const float d = std::fabs(Quaternion::dot(a, b));
    if (d > 0.999999f) return 0;
    return 2 * std::acos(std::min(d, 1.0f)) * kRadKeDerajat;
}

}  // namespace

bool SelangLentur::Hingga(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool SelangLentur::Hingga(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Compares exactly, so the smallest edit counts as a change. NaN differs from itself, so a NaN
// that stays on a point reports a change on every pass.
bool SelangLentur::Beda(const Vector3& a, const Vector3& b) { return a.x != b.x || a.y != b.y || a.z != b.z; }

bool SelangLentur::Beda(const Quaternion& a, const Quaternion& b) {
    return a.x != b.x || a.y != b.y || a.z != b.z || a.w != b.w;
}

// Accepts a length between about 0.71 and 1.22, which lets rounding drift through and rejects the
// all-zero quaternion.
bool SelangLentur::RotSah(const Quaternion& q) {
    if (!Hingga(q)) return false;
    const float m = Quaternion::dot(q, q);
    return m > 0.5f && m < 1.5f;
}

// Thickness as a multiple of the default scale. Scale 3 over a default of 2 gives 1.5, and -3
// gives the same, before the clamp. A zero default divides to infinity or NaN and falls back to 1.
float SelangLentur::RasioTebal(float s) const {
    if (kunciTebal) return 1;
    const float r = s / skalaBawaan;
    if (!std::isfinite(r)) return 1;
    return std::clamp(std::fabs(r), TEBAL_MIN, TEBAL_MAKS);
}

// Keeps a point inside a sphere of radius batasJarak around its default place. With a limit of
// 0.2, a point 0.5 away is scaled by 0.4 along the same direction and ends 0.2 away.
Vector3 SelangLentur::Jepit(int i, const Vector3& p) const {
    const Vector3& asal = posBawaan[static_cast<size_t>(i)];
    if (!Hingga(p)) return asal;
    const float d = (p - asal).magnitude();
    if (d > batasJarak) return asal + (p - asal) * (batasJarak / d);
    return p;
}

// A bend's on/off state is stored in its rotation: on while its local up does not point below
// horizontal. An unusable rotation falls back to the default, where bends 1 to lekukBawaan are on.
bool SelangLentur::LekukNyalaDariRot(const Quaternion& q, int i) const {
    if (!RotSah(q)) return i <= lekukBawaan;
    return (q * Vector3::up()).y >= 0;
}

bool SelangLentur::TitikNyala(int i) const {
    if (i == 0 || i == I_KEPALA) return true;
    if (i < 0 || i > I_KEPALA) return false;
    return _eAktif[static_cast<size_t>(i)];
}

// Off points have no place on the curve, so the two numberings differ. With bends 1 and 2 on, the
// head is curve position 3. Returns -1 for an off point.
int SelangLentur::PosisiDiKurva(int i) const {
    for (int k = 0; k < _jumlahQ; ++k)
        if (_qIdx[static_cast<size_t>(k)] == i) return k;
    return -1;
}

// With paksa set, neither early return for an unchanged shape is taken. A missing point clears
// _siap and ends the pass, which is why callers test _siap again afterwards.
void SelangLentur::Periksa(bool paksa) {
    if (!_siap) return;
    const bool tulis = BolehTulis();
    bool berubah = paksa || !_pernahLihat;
    int diskala = -1;
    for (int i = 0; i < N_TITIK; ++i) {
        const auto k = static_cast<size_t>(i);
        GameObject* g = titik[k].get();
        if (!g) {
            _siap = false;
            return;
        }
        const Transform& t = g->transform();
        const Vector3 p = t.localPosition();
        const Quaternion q = t.localRotation();
        const float s = t.localScale().x;
        // The first pass has no earlier reading to compare with, so it is treated as changed by
        // _pernahLihat instead.
        if (_pernahLihat) {
            if (Beda(p, _lPos[k]) || Beda(q, _lRot[k])) berubah = true;
            if (s != _lSkala[k]) {
                berubah = true;
                if (diskala < 0) diskala = i;
            }
        }
        _lPos[k] = p;
        _lRot[k] = q;
        _lSkala[k] = s;
    }
    _pernahLihat = true;
    if (!berubah && _efektifAda) return;

    // On a writable hose the first point whose scale changed sets the thickness for all seven. If
    // only point 3 goes from 1 to 1.2 with a default of 1, the ratio is 1.2 and every point is
    // written back at 1.2. Otherwise point 0 decides.
    const float e = RasioTebal(_lSkala[static_cast<size_t>(diskala >= 0 && tulis ? diskala : 0)]);
    bool adaLekuk = false;
    for (int i = 1; i < I_KEPALA; ++i) {
        const auto k = static_cast<size_t>(i);
        _aktifBaru[k] = LekukNyalaDariRot(_lRot[k], i);
        adaLekuk = adaLekuk || _aktifBaru[k];
    }
    // At least one bend must stay on, so bend 1 is forced on when all are off.
    if (!adaLekuk) _aktifBaru[1] = true;
    _aktifBaru[0] = _aktifBaru[I_KEPALA] = true;
    // The base stays at its default place unless PangkalBebas allows it to move.
    _posBaru[0] = PangkalBebas() ? Jepit(0, _lPos[0]) : posBawaan[0];
    for (int i = 1; i < N_TITIK; ++i) _posBaru[static_cast<size_t>(i)] = Jepit(i, _lPos[static_cast<size_t>(i)]);
    const Quaternion rotPangkal = RotSah(_lRot[0]) ? _lRot[0] : rotBawaan[0];
    const Quaternion rotKepala = RotSah(_lRot[I_KEPALA]) ? _lRot[I_KEPALA] : rotBawaan[I_KEPALA];

    if (tulis) {
        // The on bends take slots 1..m with no gap; the off slots wait at the head.
        int m = 0;
        bool rapat = true;
        for (int i = 1; i < I_KEPALA; ++i)
            if (_aktifBaru[static_cast<size_t>(i)]) {
                ++m;
                if (i != m) rapat = false;
            }
        if (!rapat) {
            // Example: with bends 2 and 4 on, their positions move to slots 1 and 2. Moving in
            // place works because slot never runs ahead of i, so no position is overwritten before
            // it is read.
            int slot = 1;
            for (int i = 1; i < I_KEPALA; ++i)
                if (_aktifBaru[static_cast<size_t>(i)]) _posBaru[static_cast<size_t>(slot++)] = _posBaru[static_cast<size_t>(i)];
            for (int i = 1; i < I_KEPALA; ++i) {
                const auto k = static_cast<size_t>(i);
                _aktifBaru[k] = i <= m;
                if (i > m) _posBaru[k] = _posBaru[I_KEPALA];
            }
        }
        const float w = e * skalaBawaan;
        for (int i = 0; i < N_TITIK; ++i) {
            const auto k = static_cast<size_t>(i);
            Transform& t = titik[k]->transform();
            // Only real differences are written, and the value is read back from the transform.
            // The next pass then compares with what is stored there and does not take this write
            // for a new edit.
            if (Beda(_lPos[k], _posBaru[k])) {
                t.setLocalPosition(_posBaru[k]);
                _lPos[k] = t.localPosition();
            }
            if (i == 0 || i == I_KEPALA) {
                const Quaternion& mau = i == 0 ? rotPangkal : rotKepala;
                if (Beda(mau, _lRot[k])) {
                    t.setLocalRotation(mau);
                    _lRot[k] = t.localRotation();
                }
            } else {
                // Once the state has been read, a bend's rotation is reduced to one of two values,
                // identity for on and ROT_MATI for off. The head and the base keep their own
                // rotation.
                const Quaternion mau = _aktifBaru[k] ? Quaternion::identity() : ROT_MATI;
                if (!RotSah(_lRot[k]) || sudut(_lRot[k], mau) > 0.01f) {
                    t.setLocalRotation(mau);
                    _lRot[k] = t.localRotation();
                }
            }
            const Vector3 sk = t.localScale();
            // _lSkala holds only the x scale, so all three axes are tested on the transform to
            // keep the scale uniform.
            if (_lSkala[k] != w || sk.x != w || sk.y != w || sk.z != w) {
                t.setLocalScale({w, w, w});
                _lSkala[k] = t.localScale().x;
            }
        }
    }

    // A point may have changed while the repaired shape did not, for example one dragged beyond
    // its limit and clamped back. Positions of off bends are ignored because they do not reach the
    // curve.
    if (!paksa && _efektifAda && _eTebal == e && !Beda(_eRotPangkal, rotPangkal) && !Beda(_eRotKepala, rotKepala)) {
        bool sama = true;
        for (size_t k = 0; k < N_TITIK && sama; ++k)
            sama = _eAktif[k] == _aktifBaru[k] && (!_aktifBaru[k] || !Beda(_ePos[k], _posBaru[k]));
        if (sama) return;
    }
    _eAktif = _aktifBaru;
    _ePos = _posBaru;
    _eRotPangkal = rotPangkal;
    _eRotKepala = rotKepala;
    _eTebal = e;
    _efektifAda = true;
    // _q and _qIdx list the on points from base to head. TambahLekuk, KurangiLekuk and the screen
    // picking depend on this order.
    _jumlahQ = 0;
    for (int i = 0; i < N_TITIK; ++i)
        if (_eAktif[static_cast<size_t>(i)]) {
            _q[static_cast<size_t>(_jumlahQ)] = _ePos[static_cast<size_t>(i)];
            _qIdx[static_cast<size_t>(_jumlahQ)] = i;
            ++_jumlahQ;
        }
    if (_pegangan) aturTampilPegangan();
    // A shape within tolerance of the default goes to PakaiAsli and skips both Bangun and
    // _pernahUbah.
    if (MasihBawaan()) {
        PakaiAsli();
        return;
    }
    Bangun();
    _pernahUbah = true;
}

// Positions may differ by one ten-thousandth of the default length, so 0.00008 for a length of
// 0.8. The on/off pattern must match exactly.
bool SelangLentur::MasihBawaan() const {
    if (std::fabs(_eTebal - 1) > 0.0001f) return false;
    if (sudut(_eRotPangkal, rotBawaan[0]) > 0.05f || sudut(_eRotKepala, rotBawaan[I_KEPALA]) > 0.05f) return false;
    const float toleransi = panjangBawaan * 0.0001f;
    if (PangkalBebas() && (_ePos[0] - posBawaan[0]).magnitude() > toleransi) return false;
    for (int i = 1; i < N_TITIK; ++i) {
        const auto k = static_cast<size_t>(i);
        const bool mau = i == I_KEPALA || lekukBawaan >= i;
        if (_eAktif[k] != mau) return false;
        if (mau && (_ePos[k] - posBawaan[k]).magnitude() > toleransi) return false;
    }
    return true;
}

// Expects the wanted positions in _posBaru[1..n]. They go out through the transforms because
// Periksa reads those and then refills _posBaru itself.
void SelangLentur::TulisLekuk(int n) {
    for (int k = 1; k < I_KEPALA; ++k) {
        Transform& t = titik[static_cast<size_t>(k)]->transform();
        if (k > n) {
            t.setLocalPosition(_ePos[I_KEPALA]);
            t.setLocalRotation(ROT_MATI);
        } else {
            t.setLocalPosition(_posBaru[static_cast<size_t>(k)]);
            t.setLocalRotation(Quaternion::identity());
        }
    }
    Periksa(true);
}

FitmentPart* SelangLentur::TambahLekuk(int terpilih) {
    if (!_siap) return nullptr;
    // Brings _q and _jumlahQ up to date with the transforms before they are used.
    Periksa(true);
    if (!_siap) return nullptr;
    const int c = _jumlahQ;
    // _jumlahQ includes both ends, so c - 2 is the number of bends and a sixth is refused.
    if (c - 2 > 4) return nullptr;
    const int b = PosisiDiKurva(terpilih);
    // d is the span that gets the new bend. With two bends c is 4: selecting bend 1 gives span 1,
    // between the two bends, while selecting the head or an off point gives the last span, 2.
    const int d = b >= 0 && b < c - 1 ? b : c - 2;
    BangunKurva();
    // Each span covers 12 curve steps, so these are the curve measures at its two ends and the new
    // bend goes midway between them.
    const float tengah = (SelangLenturKurva::K(_kurva, 12 * d) + SelangLenturKurva::K(_kurva, 12 * d + 12)) / 2;
    const Vector3 baru = SelangLenturKurva::Sampel(_kurva, tengah).p;
    // The current bends in curve order, the new one after curve position d.
    std::array<Vector3, N_TITIK> lekuk{};
    int n = 0;
    for (int k = 1; k <= c - 2; ++k) {
        lekuk[static_cast<size_t>(n++)] = _q[static_cast<size_t>(k)];
        if (k == d) lekuk[static_cast<size_t>(n++)] = baru;
    }
    // The loop starts at the first bend and cannot insert before it, so a bend in the span after
    // the base shifts the others up by one.
    if (d == 0) {
        for (int k = n; k > 0; --k) lekuk[static_cast<size_t>(k)] = lekuk[static_cast<size_t>(k - 1)];
        lekuk[0] = baru;
        ++n;
    }
    for (int k = 0; k < n; ++k) _posBaru[static_cast<size_t>(k + 1)] = lekuk[static_cast<size_t>(k)];
    TulisLekuk(c - 1);
    return PartTitik(d + 1);
}

FitmentPart* SelangLentur::KurangiLekuk(int terpilih) {
    if (!_siap) return nullptr;
    Periksa(true);
    if (!_siap) return nullptr;
    const int m = _jumlahQ - 2;
    // The last remaining bend cannot be removed.
    if (m < 2) return nullptr;
    const int b = PosisiDiKurva(terpilih);
    const bool lekuk = b >= 1 && b <= m;
    // Removes the selected bend, or the last one when the selection is not an on bend.
    const int r = lekuk ? b : m;
    int n = 1;
    for (int k = 1; k <= m; ++k)
        if (k != r) _posBaru[static_cast<size_t>(n++)] = _q[static_cast<size_t>(k)];
    TulisLekuk(m - 1);
    // A selected end stays selected. Otherwise the selection goes to the bend that moved into the
    // freed slot, or to the new last one: removing bend 3 of 3 selects bend 2.
    if (!lekuk && (terpilih == 0 || terpilih == I_KEPALA)) return PartTitik(terpilih);
    return PartTitik(std::min(r, m - 1));
}

// A missing point is skipped here, and the closing Periksa then clears _siap because of it.
void SelangLentur::ResetBentuk() {
    if (!_siap) return;
    for (size_t i = 0; i < N_TITIK; ++i) {
        GameObject* g = titik[i].get();
        if (!g) continue;
        g->transform().setLocalPosition(posBawaan[i]);
        g->transform().setLocalRotation(rotBawaan[i]);
        g->transform().setLocalScale({skalaBawaan, skalaBawaan, skalaBawaan});
    }
    Periksa(true);
}

}  // namespace zup::game
