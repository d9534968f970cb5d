// The panels of other features that the wardrobe moves out of its way while it is
// open (the colour and posture editors, the clothing livery popups) and puts back.
#include <algorithm>

#include "game/shell/AreaBebasUI.h"
#include "game/wardrobe/ZupLemariChar.h"
#include "platform/core/Core.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {
namespace {

// Compares the squared distance, so points less than 1e-5 apart count as equal and rounding in a
// read-back value does not pass for a move.
bool samaV(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

}  // namespace

void ZupLemariChar::PanelGeser::Catat() {
    if (!rt) return;
    asli = Rt::Dari(*rt);
    skalaAsli = rt->transform().localScale();
    dicatat = true;
}

// Restores only what Catat recorded, so a panel that was merely hidden keeps its place. The record
// is dropped afterwards, which makes the next move take a fresh one.
void ZupLemariChar::PanelGeser::Balikin() {
    if (RectTransform* r = rt.get(); r && dicatat) {
        asli.Ke(*r);
        r->transform().setLocalScale(skalaAsli);
    }
    // Set only where TerapkanGeser added the component itself, so one the panel already carried is
    // not destroyed here.
    if (abaikan) destroy(abaikan.get());
    abaikan = nullptr;
    digeser = false;
    dicatat = false;
    Umpet(false);
}

// Hides through a CanvasGroup and leaves the object active, because GeserPanelLain takes an
// inactive panel for a closed one and puts it back.
void ZupLemariChar::PanelGeser::Umpet(bool on) {
    if (on == diumpet || !rt) return;
    if (!cg) {
        GameObject& go = rt->gameObject();
        cg = go.getComponent<CanvasGroup>();
        if (!cg) cg = go.addComponent<CanvasGroup>();
    }
    CanvasGroup* g = cg.get();
    g->setAlpha(on ? 0.f : 1.f);
    g->setBlocksRaycasts(!on);
    g->setInteractable(!on);
    diumpet = on;
}

void ZupLemariChar::UmpetMesin(Transform* t) {
    if (!t) return;
    for (PanelGeser& p : _panelGeser) {
        if (p.nama != t->gameObject().name()) continue;
        if (!p.rt) p.rt = RectTransform::find(t->gameObject());
        // The cached panel may be another object of the same name, so the transform has to match
        // as well.
        if (p.rt && &p.rt->transform() == t) p.Umpet(true);
    }
}

// Goes through world space, since the panel's parent may have a different origin and scale from
// the wardrobe.
Vector2 ZupLemariChar::keInduk(RectTransform& aku, RectTransform& induk, Vector2 titik) const {
    const Vector3 dunia = aku.transform().transformPoint({titik.x, titik.y, 0});
    const Vector3 lokal = induk.transform().inverseTransformPoint(dunia);
    return {lokal.x, lokal.y};
}

void ZupLemariChar::TerapkanGeser(RectTransform& aku, PanelGeser& p) {
    RectTransform* panel = p.rt.get();
    RectTransform* induk = panel ? panel->parentRect() : nullptr;
    if (!induk) return;
    // Recorded on the first move only: a later call finds the panel already moved and would
    // overwrite the place Balikin has to return it to.
    if (!p.digeser) {
        p.Catat();
        Log::info("[ZupLemariChar] geser " + p.nama);
    }
    // The size is read before the anchors change, because collapsing stretched anchors to a point
    // alters the rect that W and Hh come from.
    const Rect rp = panel->rect();
    const float W = rp.width, Hh = rp.height;
    const Rect r = aku.rect();
    const float a = r.xMin(), b = r.yMin(), H = r.height, f = r.xMax();
    const Vector2 c = induk->rect().center();
    panel->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (p.jenis != JenisGeser::Tengah) {
        Vector2 L, U;
        if (p.jenis == JenisGeser::Pita) {
            // The band starts right of the menu: a menu 300 wide with pad 20 gives m = 340. Its
            // height is capped at a quarter of the wardrobe's, so with H = 1000 a panel 400 high
            // is given 250.
            const RectTransform* menu = btnMenu ? RectTransform::find(btnMenu->gameObject()) : nullptr;
            const float m = menu ? menu->rect().width + 2 * pad : pad;
            L = {a + m, b + pad};
            U = {f - pad, b + pad + std::min(Hh, 0.25f * H)};
        } else {
            const float g = b + H - tinggiTopBar - atasGrid;
            L = {f - pad - lebarPostur, g - tinggiPostur};
            U = {f - pad, g};
        }
        L = keInduk(aku, *induk, L);
        U = keInduk(aku, *induk, U);
        panel->setPivot({0.5f, 0.5f});
        panel->transform().setLocalScale({1, 1, 1});
        panel->setSizeDelta({std::max(U.x - L.x, 300.f), std::max(U.y - L.y, 120.f)});
        panel->setAnchoredPosition({(U.x + L.x) / 2 - c.x, (U.y + L.y) / 2 - c.y});
        panel->gameObject().sendMessage("AturUkuran");
        Transform& pt = panel->transform();
        for (size_t i = 0; i < pt.childCount(); ++i)
            if (auto* le = pt.getChild(i)->gameObject().getComponent<LayoutElement>();
                le && le->flexibleWidth() <= 0 && le->preferredWidth() > 0) {
                // A child with a fixed width gets at least 220 (150 becomes 220, 260 stays 260),
                // and the equal minimum keeps the layout from squeezing it below that.
                const float w = std::max(le->preferredWidth(), 220.f);
                le->setPreferredWidth(w);
                le->setMinWidth(w);
            }
        LayoutRebuilder::markLayoutForRebuild(*panel);
        if (p.jenis == JenisGeser::Kanan && !p.abaikan && !panel->gameObject().getComponent<ZupAbaikanKameraChar>())
            p.abaikan = panel->gameObject().addComponent<ZupAbaikanKameraChar>();
    } else {
        Vector2 L, U;
        if (_layar == Layar::Tubuh) {
            p.kananLalu = kananWarna && kananWarna->activeSelf();
            const float E = kolomKat && kolomKat->activeSelf() ? lebarKat + 12 : 0;
            const float G = a + pad + E + (p.kananLalu ? 456.f : 0.f);
            // With both side columns hidden G is a + pad and the lower edge rises by 136; with
            // kolomKat shown G is already past the limit and the edge stays at pad.
            L = {G, G < a + pad + lebarKat + 4 ? b + pad + 136 : b + pad};
            U = {f - pad - 440 - 16, b + H - tinggiTopBar - 16};
        } else {
            const float C = kolom && kolom->activeInHierarchy() ? lebarKolom : 0;
            L = {a + pad + 160, b + pad + tinggiAksi + 16};
            U = {f - lebarGrid - C - 16, b + H - tinggiTopBar - 16};
        }
        L = keInduk(aku, *induk, L);
        U = keInduk(aku, *induk, U);
        // Takes the tighter of the two ratios: a panel 800 wide in a gap of 600 gets at most 0.75.
        // The floor of 0.3 is applied last, so it also wins over an empty or negative gap.
        float s = skalaLivery;
        if (W > 1) s = std::min(s, (U.x - L.x) / W);
        if (Hh > 1) s = std::min(s, (U.y - L.y) / Hh);
        s = std::max(s, 0.3f);
        panel->setPivot({1, 0});
        panel->setSizeDelta({W, Hh});
        panel->transform().setLocalScale({s, s, 1});
        panel->setAnchoredPosition({U.x - c.x, L.y - c.y});
    }
    // Read back after the writes above, as GeserPanelLain compares these values to notice that
    // something else has moved or resized the panel.
    p.posLalu = panel->anchoredPosition();
    p.ukLalu = panel->sizeDelta();
    p.digeser = true;
}

void ZupLemariChar::GeserPanelLain() {
    RectTransform* aku = RectTransform::find(gameObject());
    if (!aku) return;
    const float kini = Time::unscaledTime();
    if (kini >= _cariPanelLagi) {
        // Missing panels are looked up at most every half second, in unscaled time so that a
        // paused time scale does not stop the search.
        _cariPanelLagi = kini + 0.5f;
        Transform* akar = &transform();
        if (Canvas* k = getComponentInParent<Canvas>(true)) akar = &(k->rootCanvas() ? k->rootCanvas() : k)->transform();
        else
            while (akar->parent()) akar = akar->parent();
        // The garage's editors live under the garage's own canvas, not the menu's: the scene
        // is searched when the wardrobe's canvas does not hold them.
        for (PanelGeser& p : _panelGeser) {
            if (p.rt) continue;
            Transform* t = akar->find(p.nama);
            if (!t)
                if (GameObject* go = GameObject::find(p.nama)) t = &go->transform();
            if (t) p.rt = RectTransform::find(t->gameObject());
        }
    }
    const bool tubuh = _layar == Layar::Tubuh;
    for (PanelGeser& p : _panelGeser) {
        RectTransform* r = p.rt.get();
        if (!r) continue;
        if (!r->gameObject().activeInHierarchy()) {
            if (p.digeser || p.diumpet) p.Balikin();
            continue;
        }
        if (tubuh && p.jenis == JenisGeser::Pita) {
            p.Umpet(true);
            continue;
        }
        p.Umpet(false);
        bool ulang = !p.digeser || !samaV(r->anchoredPosition(), p.posLalu) || !samaV(r->sizeDelta(), p.ukLalu);
        // Tengah panels leave room for kananWarna on this screen, so its opening or closing forces
        // a new placement even though the panel itself has not moved.
        if (tubuh && p.jenis == JenisGeser::Tengah && (kananWarna && kananWarna->activeSelf()) != p.kananLalu) ulang = true;
        if (ulang) TerapkanGeser(*aku, p);
    }
}

void ZupLemariChar::BalikinPanelLain() {
    for (PanelGeser& p : _panelGeser) {
        if (!p.digeser && !p.diumpet) continue;
        if (p.digeser) Log::info("[ZupLemariChar] balikin " + p.nama);
        p.Balikin();
        // Sent after the restore, so the panel's handlers run with the original size back in
        // place. Tengah panels got no such message when they were moved and get none here.
        if (p.jenis != JenisGeser::Tengah && p.rt && p.rt->gameObject().activeInHierarchy())
            p.rt->gameObject().sendMessage("AturUkuran");
    }
}

}  // namespace zup::game
