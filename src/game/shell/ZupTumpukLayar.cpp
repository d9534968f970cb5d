#include "game/shell/ZupTumpukLayar.h"

#include <algorithm>
#include <optional>

#include "platform/core/FrameLoop.h"
#include "platform/math/Rect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {
namespace {

constexpr float kTerlihat = 0.01f;

bool kanvasMenyala(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().getComponent<Canvas>(); c && !c->enabled()) return false;
    return true;
}

bool terlihat(const GameObject& go) { return go.activeInHierarchy() && CanvasGroup::inheritedAlpha(go) > kTerlihat; }

Rect layarDari(const RectTransform& r) {
    const Canvas* c = r.gameObject().getComponentInParent<Canvas>();
    const Canvas* akar = c ? c->rootCanvas() : nullptr;
    const UiCamera* cam = akar ? akar->worldCamera() : nullptr;
    const auto sudut = r.worldCorners();
    const Vector2 a = RectTransform::worldToScreenPoint(cam, sudut[0]);
    const Vector2 b = RectTransform::worldToScreenPoint(cam, sudut[2]);
    return Rect::minMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// What the panel shows on screen: itself and its shown children (a label riding on top of it).
std::optional<Rect> ukurTampil(const RectTransform& panel) {
    std::optional<Rect> hasil;
    auto tambah = [&](const Rect& r) {
        hasil = hasil ? Rect::minMaxRect(std::min(hasil->xMin(), r.xMin()), std::min(hasil->yMin(), r.yMin()),
                                        std::max(hasil->xMax(), r.xMax()), std::max(hasil->yMax(), r.yMax()))
                      : r;
    };
    if (terlihat(panel.gameObject())) tambah(layarDari(panel));
    for (size_t i = 0; i < panel.transform().childCount(); ++i) {
        Transform* anak = panel.transform().getChild(i);
        const RectTransform* r = anak ? RectTransform::find(anak->gameObject()) : nullptr;
        if (r && terlihat(anak->gameObject())) tambah(layarDari(*r));
    }
    return hasil;
}

}  // namespace

std::vector<ZupTumpukLayar::Anggota>& ZupTumpukLayar::anggota() {
    static std::vector<Anggota> daftar;
    return daftar;
}

void ZupTumpukLayar::Daftar(RectTransform* panel, Kolom kolom, int urutan) {
    if (!panel) return;
    // Before the canvases bring themselves up to date (their own hook runs at -100). Added
    // anew each time, so exactly one stays, also after the frame loop was reset.
    static int kait = -1;
    FrameLoop::removeHook(kait);
    kait = FrameLoop::addHook(FrameHook::AfterLateUpdate, [] { Tata(); }, -200);
    auto& d = anggota();
    std::erase_if(d, [](const Anggota& a) { return !a.panel; });
    auto it = std::find_if(d.begin(), d.end(), [&](const Anggota& a) { return a.panel.get() == panel; });
    if (it == d.end()) {
        d.push_back({panel, kolom, urutan, panel->anchoredPosition(), panel->anchoredPosition(), false});
    } else {
        it->kolom = kolom;
        it->urutan = urutan;
    }
    std::stable_sort(d.begin(), d.end(), [](const Anggota& a, const Anggota& b) { return a.urutan < b.urutan; });
}

void ZupTumpukLayar::Tata() {
    std::erase_if(anggota(), [](const Anggota& a) { return !a.panel; });
    tataKolom(Kolom::Atas);
    tataKolom(Kolom::Bawah);
}

void ZupTumpukLayar::tataKolom(Kolom kolom) {
    const bool atas = kolom == Kolom::Atas;
    std::optional<float> batas;  // the edge the next panel must keep clear of, screen pixels
    for (Anggota& a : anggota()) {
        if (a.kolom != kolom) continue;
        RectTransform* p = a.panel.get();
        // Its owner placed it anew since the column last moved it: that is its place now.
        if (!a.digeser || (p->anchoredPosition() - a.dipasang).sqrMagnitude() > 1e-6f) a.asal = p->anchoredPosition();
        if (a.digeser) p->setAnchoredPosition(a.asal);
        a.digeser = false;
        if (!p->gameObject().activeInHierarchy() || !kanvasMenyala(p->gameObject())) continue;
        const auto r = ukurTampil(*p);
        if (!r) continue;
        float geser = 0;  // pixels, down for the top column and up for the bottom one
        if (batas) geser = atas ? std::max(0.0f, r->yMax() - (*batas - CELAH)) : std::max(0.0f, (*batas + CELAH) - r->yMin());
        if (geser > 0) {
            const Rect diri = layarDari(*p);
            const float perSatuan = p->rect().height > 0 ? diri.height / p->rect().height : 0;
            if (perSatuan > 0) {
                a.dipasang = a.asal + Vector2(0, (atas ? -geser : geser) / perSatuan);
                p->setAnchoredPosition(a.dipasang);
                a.digeser = true;
            }
        }
        batas = atas ? r->yMin() - (a.digeser ? geser : 0) : r->yMax() + (a.digeser ? geser : 0);
    }
}

}  // namespace zup::game
