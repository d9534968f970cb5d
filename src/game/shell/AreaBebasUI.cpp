/*
 * Ray-casts the UI at the centre of each grid cell, marks the cells where something visible and
 * not too large is hit, then searches the marks for the best free rectangle. The immediate and the
 * spread scan fill the same grid and end in the same solver, so starting one discards the other's
 * progress. A spread scan needs Mulai first, then Lanjut until it returns true; its columns may
 * show the UI at different moments.
 */
#include "game/shell/AreaBebasUI.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Core.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"

namespace zup::game {
namespace {

constexpr float kAlphaMin = 0.05f;
constexpr float kLuasMaks = 0.6f;

// Multiplies the group alphas from the object up to the root: 0.5 inside 0.08 gives 0.04, which
// menutupi treats as invisible.
float alphaTurunan(const GameObject& go) {
    float a = 1.0f;
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().getComponent<CanvasGroup>()) a *= g->alpha();
    return a;
}

// Share of the screen an overlay rectangle covers (world units are screen pixels).
float luasLayar(const GameObject& go, float w, float h) {
    const RectTransform* rt = RectTransform::find(go);
    // A share of 0 passes the size test in menutupi, so a hit without a RectTransform can still
    // cover.
    if (!rt || w <= 0 || h <= 0) return 0.0f;
    const auto c = rt->worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Clamping both edges cuts off what lies outside the screen: x from -100 to 960 on a width of
    // 1920 counts as 960, and a rectangle fully outside gets width 0.
    const float lebar = std::clamp(x1, 0.0f, w) - std::clamp(x0, 0.0f, w);
    const float tinggi = std::clamp(y1, 0.0f, h) - std::clamp(y0, 0.0f, h);
    return std::max(0.0f, lebar) * std::max(0.0f, tinggi) / (w * h);
}

bool menutupi(const GameObject& go, float w, float h) {
    // The walk starts at the object itself, so one marker or Abaikan match exempts the whole
    // subtree below it.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<ZupAbaikanKameraChar>() ||
            (AreaBebasUI::Abaikan && AreaBebasUI::Abaikan(t->gameObject())))
            return false;
    if (const auto* g = go.getComponent<Graphic>()) {
        if (g->color().a * alphaTurunan(go) < kAlphaMin) return false;
    }
    // Larger hits are ignored, because a full-screen backdrop would otherwise mark every cell and
    // leave nothing free.
    return luasLayar(go, w, h) <= kLuasMaks;
}

Rect inset(Rect r, float m) { return Rect{r.x + m, r.y + m, r.width - 2 * m, r.height - 2 * m}; }

}  // namespace

// pindaiKolom uses the current event system unchecked, so both scans must pass this test first.
bool AreaBebasUI::bisaPindai() const { return EventSystem::current() && UiScreen::width() > 0 && UiScreen::height() > 0; }

void AreaBebasUI::pindaiKolom(int c) {
    const float w = float(UiScreen::width()), h = float(UiScreen::height());
    for (int r = 0; r < BARIS; ++r) {
        const Vector2 titik((float(c) + 0.5f) / KOLOM * w, (float(r) + 0.5f) / BARIS * h);
        bool tutup = false;
        // The canvases were brought up to date once for the whole scan.
        for (const auto& hit : EventSystem::current()->raycastAll(titik, CanvasRefresh::UseLast)) {
            // An ignored hit doesn't end the loop, so covering UI elsewhere in the hit list still
            // marks the cell.
            if (GameObject* go = hit.gameObject.get(); go && menutupi(*go, w, h)) {
                tutup = true;
                break;
            }
        }
        tertutup_[size_t(c)][size_t(r)] = tutup;
    }
}

Rect AreaBebasUI::Hitung(float margin) {
    memindai_ = false;
    if (!bisaPindai()) return LayarPenuh;
    Canvas::forceUpdateCanvases();
    for (int c = 0; c < KOLOM; ++c) pindaiKolom(c);
    return dariGrid(tertutup_, margin);
}

void AreaBebasUI::Mulai() {
    memindai_ = true;
    kolomBerikut_ = 0;
}

bool AreaBebasUI::Lanjut(int kolomPerPanggilan, float margin, Rect& hasil) {
    if (!memindai_) return false;
    if (!bisaPindai()) {
        memindai_ = false;
        hasil = LayarPenuh;
        return true;
    }
    // At least one column per call guarantees progress. With 5 per call the scan stops at columns
    // 5, 10, 15 and 16, so the fourth call finishes it.
    const int sampai = std::min(KOLOM, kolomBerikut_ + std::max(1, kolomPerPanggilan));
    // Needed on each call, since the ray casts reuse the last refresh and the UI may have changed
    // between calls.
    Canvas::forceUpdateCanvases();
    for (; kolomBerikut_ < sampai; ++kolomBerikut_) pindaiKolom(kolomBerikut_);
    if (kolomBerikut_ < KOLOM) return false;
    memindai_ = false;
    hasil = dariGrid(tertutup_, margin);
    return true;
}

Rect AreaBebasUI::dariGrid(const std::array<std::array<bool, BARIS>, KOLOM>& tutup, float margin) const {
    // Covered counts over [0, c) x [0, r) for constant-time rectangle checks.
    int jumlah[KOLOM + 1][BARIS + 1] = {};
    for (int c = 0; c < KOLOM; ++c)
        for (int r = 0; r < BARIS; ++r)
            jumlah[c + 1][r + 1] = jumlah[c][r + 1] + jumlah[c + 1][r] - jumlah[c][r] + (tutup[size_t(c)][size_t(r)] ? 1 : 0);
    auto tertutupDi = [&](int c0, int c1, int r0, int r1) {  // inclusive bounds
        // Adds the corner overlap back because the two subtractions both remove it. The extra zero
        // row and column of jumlah let bounds at 0 work without a special case.
        return jumlah[c1 + 1][r1 + 1] - jumlah[c0][r1 + 1] - jumlah[c1 + 1][r0] + jumlah[c0][r0];
    };

    // Also keeps a zero ratio out of the division in the score.
    const bool luasSaja = rasioObjek <= 0.01f;
    bool ada = false;
    float skorTerbaik = 0.0f, luasTerbaik = 0.0f;
    Rect terbaik;
    for (int c0 = 0; c0 < KOLOM; ++c0) {
        // Candidates span at least 5 columns and, below, at least 4 rows.
        for (int c1 = c0 + 4; c1 < KOLOM; ++c1) {
            // Mirrored columns add up to 15, such as 3 and 12; with the minimum width the
            // narrowest such pair is 5 and 10.
            if (simetrisX && c0 + c1 != KOLOM - 1) continue;
            for (int r0 = 0; r0 < BARIS; ++r0) {
                for (int r1 = r0 + 3; r1 < BARIS; ++r1) {
                    if (tertutupDi(c0, c1, r0, r1) != 0) continue;
                    const float w = float(c1 - c0 + 1) / KOLOM, h = float(r1 - r0 + 1) / BARIS;
                    const float luas = w * h;
                    // The score is the height the object can reach inside the rectangle: ratio 2
                    // in a 0.5 by 0.5 rectangle gives 0.25, limited by the width.
                    const float skor = luasSaja ? luas : std::min(w / rasioObjek, h);
                    // Scores within the tolerance count as equal and the larger area wins; if that
                    // ties too, the first one found stays.
                    if (!ada || skor > skorTerbaik + 0.0001f || (std::fabs(skor - skorTerbaik) <= 0.0001f && luas > luasTerbaik)) {
                        ada = true;
                        skorTerbaik = skor;
                        luasTerbaik = luas;
                        terbaik = Rect{float(c0) / KOLOM, float(r0) / BARIS, w, h};
                    }
                }
            }
        }
    }
    if (ada) return inset(terbaik, margin);
    // An empty rectangle at the centre tells the caller that no symmetric space exists; the margin
    // is left out, as it would make the size negative.
    if (simetrisX) return Rect{0.5f, 0.5f, 0, 0};

    // Nothing wholly free: trim the most covered edge strip while at least half of it is covered.
    int c0 = 0, c1 = KOLOM - 1, r0 = 0, r1 = BARIS - 1;
    // The minimum of 6 columns and 5 rows allows at most 10 + 7 = 17 trims, so the break below
    // always ends the loop.
    for (int trim = 0; trim < 28; ++trim) {
        const int kolom = c1 - c0 + 1, baris = r1 - r0 + 1;
        struct Sisi {
            bool boleh;
            float bagian;
        };
        // Bottom, right, left, top: the earlier wins a tie.
        const Sisi sisi[4] = {
            {baris - 1 >= 5, float(tertutupDi(c0, c1, r0, r0)) / float(kolom)},
            {kolom - 1 >= 6, float(tertutupDi(c1, c1, r0, r1)) / float(baris)},
            {kolom - 1 >= 6, float(tertutupDi(c0, c0, r0, r1)) / float(baris)},
            {baris - 1 >= 5, float(tertutupDi(c0, c1, r1, r1)) / float(kolom)},
        };
        int pilih = -1;
        for (int i = 0; i < 4; ++i)
            if (sisi[i].boleh && (pilih < 0 || sisi[i].bagian > sisi[pilih].bagian)) pilih = i;
        // A row strip with 8 of 16 cells covered is trimmed, one with 7 stays. What remains may
        // therefore still contain covered cells.
        if (pilih < 0 || sisi[pilih].bagian < 0.5f) break;
        if (pilih == 0) ++r0;
        if (pilih == 1) --c1;
        if (pilih == 2) ++c0;
        if (pilih == 3) --r1;
    }
    const Rect hasil = inset(Rect{float(c0) / KOLOM, float(r0) / BARIS, float(c1 - c0 + 1) / KOLOM, float(r1 - r0 + 1) / BARIS}, margin);
    // Six columns are 0.375 wide; a margin of 0.09 leaves 0.195, so the whole screen is returned
    // instead.
    if (hasil.width < 0.2f || hasil.height < 0.2f) return LayarPenuh;
    return hasil;
}

}  // namespace zup::game
