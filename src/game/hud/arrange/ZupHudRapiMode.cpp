// Arrangers of modes other features switch on: the race finish card, the
// part-placement editor's panel, the photo button beside the camera button
// and the record button of the cinema canvas.
#include <algorithm>
#include <cmath>

#include "game/hud/widgets/KaitFitment.h"
#include "game/hud/arrange/TetanggaJalan.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

// Four independent arrangers, each of which checks its own gate and returns early when its mode is
// off. AturFinish and AturFitment restyle objects the scene owns, while AturJepret and
// AturTombolRekam build one button when first needed and afterwards show, hide and place it. Work
// that must not be redone on each pass is remembered: udahDiwarnain_ for the painted card,
// labelFitment_ for editor labels and slotJepret_ for the photo button's place. AturFitment also
// needs a closing pass, which fitmentTerakhir_ grants it, to bring back the HUD parts it faded.
constexpr const char* kGrafik = "ZupMenuGrafik_Penjaga/ZUP_TombolGrafik/Tombol";
constexpr const char* kKamera = "Canvas/PanelFiturMotor/ModeCinematic";

bool aktif(const Transform* t) { return t && t->gameObject().activeInHierarchy(); }

// Squared and with alpha included, so the 1e-10 limit used below means a distance of 1e-5.
float jarak2(const Color& a, const Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

// The method a button's first scene-set listener calls, without its class ("Button_Rematch").
std::string namaMetode(Button& b) {
    // Index 0 exists only when a listener was set in the scene; the empty result matches none of
    // the names AturFinish looks for.
    if (b.onClick().getPersistentEventCount() == 0) return {};
    std::string m = b.onClick().getPersistentMethodName(0);
    // "Kelas.Button_Rematch" becomes "Button_Rematch", and a name without a dot stays whole.
    if (const size_t titik = m.rfind('.'); titik != std::string::npos) m = m.substr(titik + 1);
    return m;
}

void teksTengah(Text* t) {
    t->setAlignment(TextAlignment::Center);
    t->setWordWrapping(false);
    t->setOverflowMode(TextOverflowMode::Overflow);
}

}  // namespace

// Keys are the exact object names in the scene, so renaming an object there drops its label. A
// button not listed falls back to its own text in AturFitment. Values are untranslated and go
// through ZupBahasa::T when drawn.
const std::map<std::string, std::string>& ZupHudRapi::NamaFitment() {
    static const std::map<std::string, std::string> m = {
        {"Arrow (9)", "MAJU"},
        {"Arrow", "ATAS"},
        {"Arrow (8)", "MUNDUR"},
        {"Arrow (2)", "KIRI"},
        {"Arrow (1)", "BAWAH"},
        {"Arrow (3)", "KANAN"},
        {"Arrow (10)", "PUTAR\nSAMPING KIRI"},
        {"Arrow (4)", "PUTAR\nNAIK"},
        {"Arrow (11)", "PUTAR\nSAMPING KANAN"},
        {"Arrow (6)", "PUTAR\nKIRI"},
        {"Arrow (5)", "PUTAR\nTURUN"},
        {"Arrow (7)", "PUTAR\nKANAN"},
        {"Save", "SIMPAN"},
        {"Keluar", "KELUAR"},
        {"Keluar (1)", "RESET"},
        {"Keluar (2)", "RESET\nSEMUA"},
        {"MULTI", "PILIH\nBANYAK"},
        {"BATAL", "BATAL\nPILIH"},
        {"Undo", "UNDO"},
        {"PilihSemua", "PILIH\nSEMUA"},
    };
    return m;
}

// Offsets from the camera button's centre in units of the photo button's size, in order of
// preference, with the left side first. At size 100 the first slot is centred 115 to the left,
// which leaves a gap of 15 between two buttons of that size.
const std::array<Vector2, 8>& ZupHudRapi::SlotJepret() {
    static const std::array<Vector2, 8> s = {Vector2{-1.15f, 0},     Vector2{0, 1.15f},       Vector2{0, -1.15f},
                                             Vector2{1.15f, 0},      Vector2{-1.15f, 1.15f},  Vector2{-1.15f, -1.15f},
                                             Vector2{-2.3f, 0},      Vector2{0, 2.3f}};
    return s;
}

void ZupHudRapi::AturFinish() {
    TetanggaJalan::Finish f;
    const TetanggaJalan& tg = tetanggaJalan();
    // The hook fills f, so the panel can be tested only after the call has returned true.
    if (!tg.finish || !tg.finish(f) || !f.panel || !f.panel->activeInHierarchy()) return;
    const Rect& a = aman_;
    const float u = U();
    // The card is capped at 92% of the safe width. With u at 1000, a safe width of 2000 gives 1050
    // and one of 1000 gives 920.
    const float cw = std::min(1.05f * u, 0.92f * a.width);
    const float cx = a.x + a.width / 2, cy = a.y + a.height / 2 + 0.06f * u;
    Transform& panel = f.panel->transform();

    if (Transform* kartu = panel.find("Image"); kartu && kartu->gameObject().getComponent<Image>()) {
        Image* img = kartu->gameObject().getComponent<Image>();
        // insert reports true only the first time this card is seen. Without that test each pass
        // would add another HudRapi_Garis child.
        if (udahDiwarnain_.insert(kartu->gameObject().instanceId()).second) {
            if (auto sp = SpZup("kotak_r12")) {
                img->setSprite(sp);
                img->setType(ImageType::Sliced);
            }
            img->setColor(FinishIsi());
            GameObject* garis = Kotak("HudRapi_Garis", kartu, ZupTemaUI::Garis(Color{0.3529412f, 0.3764706f, 0.41568628f, 1}),
                                      SpZup("garis_r12_w2"));
            RectTransform& gr = RectTransform::of(*garis);
            gr.setAnchors({0, 0}, {1, 1});
            gr.setOffsetMin({0, 0});
            gr.setOffsetMax({0, 0});
            Image* gi = garis->getComponent<Image>();
            // An image without a sprite draws as a solid rectangle, so the frame is switched off
            // when its sprite is missing.
            if (gi->sprite()) gi->setType(ImageType::Sliced);
            else gi->setEnabled(false);
            gi->setRaycastTarget(false);
            // The first sibling is drawn before the others, so the frame stays beneath the card's
            // remaining children.
            garis->transform().setAsFirstSibling();
        }
        TaruhKotak(kartu, {cx, cy}, {cw, 0.5f * u});
    }
    if (Text* rank = f.rank) {
        rank->setColor(Color::white());
        teksTengah(rank);
        TaruhKotak(&rank->transform(), {cx, cy + 0.115f * u}, {0.9f * cw, 0.2f * u});
    }
    if (Text* reward = f.reward) {
        // Green is the doubled reward's own colour.
        if (jarak2(reward->color(), Color{0, 1, 0, 1}) >= 1e-10f) reward->setColor(FinishKuning());
        teksTengah(reward);
        TaruhKotak(&reward->transform(), {cx, cy - 0.035f * u}, {0.9f * cw, 0.07f * u});
    }

    Button *ulang = nullptr, *garasi = nullptr, *iklan = nullptr;
    // Inactive buttons are included in the search, so the advert button may be found while it is
    // off; adaIklan decides whether it gets a place.
    for (Button* b : f.panel->getComponentsInChildren<Button>(true)) {
        // Buttons are told apart by the method they call, not by their object name or caption.
        const std::string m = namaMetode(*b);
        if (m == "Button_Rematch") ulang = b;
        else if (m == "Button_BackToMenu") garasi = b;
        else if (m == "Button_WatchAdDoubleReward") iklan = b;
    }
    const bool adaIklan = iklan && iklan->gameObject().activeInHierarchy();
    // The width is limited so that three buttons and their gaps fit the card. With u = 1000 and cw
    // = 1050 it is min(300, 310) = 300, and the row takes 3 * 300 + 2 * 25 = 950.
    const float bw = std::min(0.3f * u, (cw - 0.12f * u) / 3), g = 0.025f * u, bh = 0.105f * u;
    const float y = cy - 0.165f * u;
    // The centre of the leftmost button, chosen to keep the row symmetrical about cx. With a width
    // of 300 and a gap of 25, three buttons sit at -325, 0 and 325, and two at -162.5 and 162.5.
    const float x0 = adaIklan ? cx - bw - g : cx - (bw + g) / 2;
    if (ulang) {
        TaruhKotak(&ulang->transform(), {x0, y}, {bw, bh});
        BuletTeks(&ulang->transform(), ZupBahasa::T("ULANG"), "", false);
    }
    if (garasi) {
        TaruhKotak(&garasi->transform(), {x0 + bw + g, y}, {bw, bh});
        BuletTeks(&garasi->transform(), ZupBahasa::T("GARASI"), "", false);
    }
    if (adaIklan) {
        TaruhKotak(&iklan->transform(), {x0 + 2 * (bw + g), y}, {bw, bh});
        BuletTeks(&iklan->transform(), ZupBahasa::T("KOIN 2\xC3\x97\nNONTON IKLAN"), "", true);
    }
}

void ZupHudRapi::AturFitment() {
    const KaitFitment& fm = kaitFitment();
    const bool on = fm.Aktif();
    // Goes on for one pass after the editor ends, so the Umpet calls below run once with false;
    // after that this returns at once.
    if (!on && !fitmentTerakhir_) return;
    const bool umpet = on;
    UmpetKalauAda(Cari(kGrafik), umpet);
    UmpetKalauAda(Cari("Canvas/PANELOPERGIGI"), umpet);
    UmpetKalauAda(Cari("Canvas/SpeedoUIFIX"), umpet);
    if (btnLainnya_) Umpet(&btnLainnya_->transform(), umpet);
    if (Obrolan* o = chatManager() ? chatManager()() : nullptr) {
        if (GameObject* b = o->btnOpenChat.get()) Umpet(&b->transform(), umpet);
        if (GameObject* s = o->scrollRect.get()) Umpet(&s->transform(), umpet);
    }
    if (!on) {
        fitmentTerakhir_ = false;
        return;
    }
    // The drawer flag is cleared on each pass of the edit, so the drawer cannot stay open over the
    // editor.
    laciBuka_ = false;
    fitmentTerakhir_ = true;
    GameObject* panel = fm.Panel();
    if (!panel) return;
    if (!akarFitment_) {
        // Climbs to the highest ancestor still below a Canvas: for Canvas/A/B/panel that is A. If
        // no ancestor has a Canvas, the climb ends at the scene root. The result is kept until its
        // reference goes empty.
        Transform* t = &panel->transform();
        while (t->parent() && !t->parent()->gameObject().getComponent<Canvas>()) t = t->parent();
        setAkarFitment(t);
    }
    Transform* akar = akarFitment_.get();
    if (!akar) return;
    auto labeli = [this](GameObject& induk) {
        for (Button* b : induk.getComponentsInChildren<Button>(false)) {
            const int id = b->gameObject().instanceId();
            // The label is worked out once per button and kept by instance id, so it comes from
            // the text the button had before BuletTeks first handled it.
            auto it = labelFitment_.find(id);
            if (it == labelFitment_.end()) {
                std::string label;
                const auto& nama = NamaFitment();
                if (auto n = nama.find(b->gameObject().name()); n != nama.end()) {
                    label = n->second;
                } else {
                    Text* t = b->gameObject().getComponentInChildren<Text>(true);
                    label = RapiLabel(t ? t->text() : b->gameObject().name());
                }
                it = labelFitment_.emplace(id, label).first;
            }
            // The cache holds the untranslated label and the translation is made on each pass, so
            // a change of language reaches buttons already cached. Only Save gets the highlighted
            // style.
            BuletTeks(&b->transform(), ZupBahasa::T(it->second), "", b->gameObject().name() == "Save");
        }
    };
    labeli(akar->gameObject());
    // The action bar may sit outside the editor's root, so it is labelled separately; a bar inside
    // that root is merely visited twice.
    if (GameObject* bar = fm.PanelAksi(); bar && bar->activeInHierarchy()) labeli(*bar);
    TataFitment();
}

void ZupHudRapi::AturJepret() {
    const TetanggaJalan& tg = tetanggaJalan();
    // An unset jepretBoleh means no button at all, while an unset jepretSibuk means no photo is in
    // progress.
    const bool boleh = tg.jepretBoleh && tg.jepretBoleh() && !(tg.jepretSibuk && tg.jepretSibuk());
    if (!btnJepret_) {
        if (!boleh || !kanvasDepan_) return;
        GameObject* b = TombolBulet("BtnJepret", &kanvasDepan_->transform(), "", [] {
            // The hook is looked up at the moment of the click, so one that is set or replaced
            // after the button was built still takes effect.
            if (tetanggaJalan().jepret) tetanggaJalan().jepret();
        });
        BuletTeks(&b->transform(), ZupBahasa::T("JEPRET!"), "", true);
        btnJepret_ = b;
    }
    GameObject* btn = btnJepret_.get();
    if (!btn) return;
    if (btn->activeSelf() != boleh) {
        btn->setActive(boleh);
        // Showing or hiding the button forgets its slot, so the next placement searches again from
        // the first preference.
        slotJepretAda_ = false;
    }
    if (!boleh) return;
    const Rect& a = aman_;
    const float u = U();
    float s = 0.11f * u;
    // The place used without a visible camera button: the right side of the safe area at
    // mid-height.
    Vector2 c{a.x + a.width - 0.14f * u, a.y + a.height / 2};
    Transform* kam = Cari(kKamera);
    RectTransform* kr = kam ? RectTransform::find(kam->gameObject()) : nullptr;
    // An absent or hidden camera button yields an empty rectangle, which fails the size test below
    // and leaves the default place in force.
    const Rect kk = kr && aktif(kam) && Keliatan(kam) ? KotakLayar(*kr) : Rect{};
    if (kk.width > 4 && kk.height > 4) {
        KumpulinTombolLain(kam);
        // Follows the camera button's shorter side within limits. With u = 1000, a 200 by 150
        // button gives 150, which is clamped to 130.
        s = std::clamp(std::min(kk.width, kk.height), 0.09f * u, 0.13f * u);
        const Vector2 pusat{kk.x + kk.width / 2, kk.y + kk.height / 2};
        const auto bebas = [&](Vector2 o) { return Kosong(KotakDi({pusat.x + s * o.x, pusat.y + s * o.y}, s)); };
        // The current slot is kept while it is free, even if a preferred one opens up, so the
        // button does not hop about between passes.
        if (!slotJepretAda_ || !bebas(slotJepret_)) {
            const auto& slot = SlotJepret();
            // Set before the search, so the first slot is used when none of the eight is free.
            slotJepret_ = slot[0];
            for (const Vector2& o : slot)
                if (bebas(o)) {
                    slotJepret_ = o;
                    break;
                }
        }
        slotJepretAda_ = true;
        c = {pusat.x + s * slotJepret_.x, pusat.y + s * slotJepret_.y};
    }
    // std::clamp needs its upper bound to be no lower than its lower one. In a safe area narrower
    // than the button the max makes both equal, and the button is held at that point.
    c.x = std::clamp(c.x, a.x + s / 2, std::max(a.x + s / 2, a.x + a.width - s / 2));
    c.y = std::clamp(c.y, a.y + s / 2, std::max(a.y + s / 2, a.y + a.height - s / 2));
    Taruh(&btn->transform(), c, s);
}

void ZupHudRapi::AturTombolRekam() {
    const TetanggaJalan& tg = tetanggaJalan();
    GameObject* kanvas = tg.kanvasSinema ? tg.kanvasSinema() : nullptr;
    // The canvas is tested before the hook is asked, so rekamBoleh runs only while the cinema
    // canvas is showing.
    const bool tampil = kanvas && kanvas->activeInHierarchy() && tg.rekamBoleh && tg.rekamBoleh();
    if (!tampil) {
        if (GameObject* b = btnRekamS_.get(); b && b->activeSelf()) b->setActive(false);
        return;
    }
    // Also true once an earlier button's reference has gone empty, in which case a new one is made
    // under the current canvas.
    if (!btnRekamS_) {
        RectTransform* rt = RectTransform::create("ZupRekam_Tombol", &kanvas->transform());
        rt->transform().setParent(&kanvas->transform(), false);
        Image* img = rt->gameObject().addComponent<Image>();
        img->setSprite(SprBulat());
        Button* b = rt->gameObject().addComponent<Button>();
        b->setTargetGraphic(img);
        b->onClick().addListener([] {
            if (tetanggaJalan().bukaRekam) tetanggaJalan().bukaRekam();
            Segarkan();
        });
        btnRekamS_ = &rt->gameObject();
    }
    GameObject* b = btnRekamS_.get();
    Tampil(b, true);
    Taruh(&b->transform(), KananAtas(0.075f, 0.335f), 0.11f * U());
    BuletTeks(&b->transform(), ZupBahasa::T("REKAM\nVIDEO"), "", false);
    // Coloured after BuletTeks on each pass, so that red is the last colour written; the ring
    // below follows the same order.
    if (Image* img = b->getComponent<Image>()) img->setColor(MerahRekam);
    if (Transform* ring = b->transform().find("HudRapi_Garis"))
        if (Image* img = ring->gameObject().getComponent<Image>()) img->setColor(MerahRekamGaris);
}

}  // namespace zup::game
