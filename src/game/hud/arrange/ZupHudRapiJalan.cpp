// The walking HUD: the on-foot controls under "MobileUI_Basic" in the
// bottom-right block, the pose toggle in the left column, the fly panel for
// those who may fly, and the "MOTOR" ribbon behind the bike's feature buttons
// when the walking drawer is switched off.
#include <algorithm>
#include <cmath>

#include "game/hud/arrange/TetanggaJalan.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

// Finds the on-foot controls by name on each call, so a missing one is skipped and one that
// appears later is picked up. Placement comes from the kBlok table, scaled by U(), while tint,
// label and icon are applied separately. The ribbon step runs before the early exit for a hidden
// root and then gets null buttons, so an existing ribbon is switched off and not left behind. The
// ribbon is built once, then refitted round the joined boxes of the buttons it backs. Neighbouring
// systems are asked through the one shared tetanggaJalan object, where an unset hook counts as no.
bool aktif(const Transform* t) { return t && t->gameObject().activeInHierarchy(); }

// The squared distance over all four channels, alpha included. Limits must be squared too: 1e-10
// stands for a distance of 1e-5.
float jarak2(const Color& a, const Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

// One row of the block: the child's name below the walking root, the two values given to
// KananBawah, and the size as a share of U(). With U() at 1000, an ukuran of 0.11 gives 110. The
// label is the untranslated key, passed through ZupBahasa::T at each layout.
struct Blok {
    const char* anak;
    float a, b, ukuran;
    const char* label;
    const char* ikon;
    bool utama;
};

// The bottom-right block of the walking controls; the pushing button's label follows the push.
constexpr Blok kBlok[] = {
    {"NaikMotor", 0.1f, 0.4f, 0.1265f, "NAIK", "ic_motor", true},
    {"SprintButton", 0.1f, 0.13f, 0.11f, "LARI", "", false},
    {"Jump", 0.235f, 0.13f, 0.11f, "LONCAT", "", false},
    {"ModeSinem", 0.235f, 0.4f, 0.11f, "KAMERA", "", false},
    {"Btn_Tuntun", 0.1f, 0.555f, 0.11f, "TUNTUN", "ic_motor", false},
    {"Btn_GasTuntun", 0.235f, 0.555f, 0.11f, "GAS", "", true},
    {"BtnEmote", 0.37f, 0.13f, 0.11f, "JOGET", "", false},
};

}  // namespace

// Built at the first call, so subsystems may set their hooks from anywhere without depending on
// initialisation order; every caller gets the same object.
TetanggaJalan& tetanggaJalan() {
    static TetanggaJalan t;
    return t;
}

// AturJalan adds this result to a slot count, so true moves the pose button one slot on. The hook,
// the manager it returns and the button may each be absent, and that counts as no chat.
bool ZupHudRapi::AdaChat() const {
    Obrolan* o = chatManager() ? chatManager()() : nullptr;
    GameObject* b = o ? o->btnOpenChat.get() : nullptr;
    return b && b->activeInHierarchy();
}

void ZupHudRapi::Warnain(Transform* t, const Color& c) {
    if (!t) return;
    Graphic* g = nullptr;
    // A selectable's target graphic comes first; the object's own graphic is the fallback.
    if (Selectable* s = t->gameObject().getComponent<Selectable>()) g = s->targetGraphic();
    if (!g) g = t->gameObject().getComponent<Graphic>();
    // Nothing is written when the colour already matches, so repeated passes do not touch the
    // graphic again.
    if (!g || jarak2(g->color(), c) < 1e-10f) return;
    g->setColor(c);
}

void ZupHudRapi::AturJalan() {
    const TetanggaJalan& tg = tetanggaJalan();
    Transform* akar = CariNama("MobileUI_Basic");
    const bool jalan = aktif(akar);
    Transform* terbang = jalan ? akar->find("Panel_Terbang") : nullptr;
    Transform* A = terbang ? terbang->find("Btn_AturTerbangZUP") : nullptr;
    // The fly panel stays visible if its settings button exists, even an inactive one, or if
    // creatorLokal says yes.
    if (terbang) Umpet(terbang, !A && !(tg.creatorLokal && tg.creatorLokal()));
    // With the drawer enabled the ribbon is not laid out here; AturLaciMotor switches off any that
    // exists.
    if (!LACI_MOTOR_AKTIF) AturPitaMotor(jalan ? akar->find("BUKAJOKDANSTD") : nullptr, A);
    if (!jalan) return;

    UmpetKalauAda(akar->find("CrouchButton"), true);
    const Color sorot = ZupTemaUI::Sorot(Color{0.21568628f, 0.5411765f, 0.8666667f, 0.8784314f});
    Warnain(akar->find("Jump"), sorot);
    Warnain(akar->find("SprintButton"), sorot);
    Warnain(akar->find("ModeSinem"), TintBiru);
    Warnain(akar->find("NaikMotor"), TintBiru);

    const float u = U();
    if (tg.tombolPose) {
        if (Transform* pose = tg.tombolPose(*akar)) {
            // Each button present above counts as one, so the pose toggle takes the next slot. If
            // SlotGrafik() gives 1 and two of the other four are there, the slot is 3.
            const int slot = SlotGrafik() + AdaMotorku() + AdaBengkel() + AdaKick() + AdaChat();
            Taruh(pose, TitikSlotKiri(slot), 0.089f * u);
        }
    }
    const bool dorong = tg.tuntunAktif && tg.tuntunAktif();
    for (const Blok& b : kBlok) {
        Transform* t = akar->find(b.anak);
        if (!t) continue;
        Taruh(t, KananBawah(b.a, b.b), b.ukuran * u);
        // The name becomes a std::string because == on two char pointers would compare addresses.
        // LEPAS needs both this button and an active push; the other rows keep their table label.
        const std::string label = std::string(b.anak) == "Btn_Tuntun" && dorong ? "LEPAS" : b.label;
        BuletTeks(t, ZupBahasa::T(label), b.ikon, b.utama);
    }
    if (A) BuletTeks(A, ZupBahasa::T("ATUR"), "", false);
    if (Transform* fitur = akar->find("BUKAJOKDANSTD")) {
        BuletTeks(fitur->find("Btn_Paddock"), ZupBahasa::T("PADDOCK"), "", false);
        BuletTeks(fitur->find("Btn_StandarTengah"), ZupBahasa::T("STD\nTENGAH"), "", false);
        BuletTeks(fitur->find("Btn_Standar"), ZupBahasa::T("STD\nSAMPING"), "", false);
        BuletTeks(fitur->find("Btn_Jok"), ZupBahasa::T("JOK"), "ic_jok", false);
    }
}

void ZupHudRapi::AturPitaMotor(Transform* panel, Transform* btnAtur) {
    Rect gabung{};
    bool ada = false;
    const auto tambah = [&](const Rect& r) {
        // The first box replaces the empty rectangle. Joining it with {0, 0, 0, 0} would stretch
        // the ribbon to the screen origin.
        gabung = ada ? Gabung(gabung, r) : r;
        ada = true;
    };
    if (aktif(panel) && Keliatan(panel)) {
        for (size_t i = 0; i < panel->childCount(); ++i) {
            Transform* c = panel->getChild(i);
            RectTransform* rt = RectTransform::find(c->gameObject());
            if (!aktif(c) || !rt || !c->gameObject().getComponent<Selectable>()) continue;
            const Rect r = KotakLayar(*rt);
            if (r.width > 0 && r.height > 0) tambah(r);
        }
    }
    if (aktif(btnAtur) && panel) {
        Transform* p = panel->find("Btn_Paddock");
        Transform* s = panel->find("Btn_StandarTengah");
        RectTransform* pr = p ? RectTransform::find(p->gameObject()) : nullptr;
        RectTransform* sr = s ? RectTransform::find(s->gameObject()) : nullptr;
        if (pr && sr) {
            const Rect P = KotakLayar(*pr), S = KotakLayar(*sr);
            if (P.width > 1 && P.height > 0 && S.width > 0 && S.height > 0) {
                const float cxP = P.x + P.width / 2, cyP = P.y + P.height / 2;
                const float h = std::abs(S.x + S.width / 2 - cxP);
                // The settings button goes left of Btn_Paddock by the spacing its neighbour has.
                // With a width of 100 and centres 120 apart the step is 120; with centres 60 apart
                // it becomes 115, so the two boxes do not overlap.
                const float langkah = h < P.width ? 1.15f * P.width : h;
                TaruhKotak(btnAtur, {cxP - langkah, cyP}, {P.width, P.height});
                // Measured after the move, so the ribbon covers the new position.
                if (RectTransform* ar = RectTransform::find(btnAtur->gameObject())) tambah(KotakLayar(*ar));
            }
        }
    }
    // With no buttons and no ribbon there is nothing to do; an existing ribbon goes on to be
    // hidden below.
    if (!ada && !pitaMotor_) return;
    if (!pitaMotor_ && kanvasBelakang_) {
        GameObject* pita = Kotak("PitaMotor", &kanvasBelakang_->transform(),
                                 Color{0.07058824f, 0.078431375f, 0.09019608f, 0.8156863f}, SprBulatSudut());
        Image* img = pita->getComponent<Image>();
        img->setType(ImageType::Sliced);
        img->setRaycastTarget(false);
        RectTransform* tr = RectTransform::create("Teks", &pita->transform());
        tr->transform().setParent(&pita->transform(), false);
        Text* t = tr->gameObject().addComponent<Text>();
        t->setText(ZupBahasa::T("MOTOR"));
        if (font_) t->setFont(font_);
        t->setAutoSize(true);
        t->setFontSizeMin(8);
        t->setFontSizeMax(40);
        t->setFontStyle(FontStyles::Bold);
        t->setColor(Color{0.62352943f, 0.88235295f, 0.79607844f, 1});
        t->setAlignment(TextAlignment::Center);
        t->setRaycastTarget(false);
        ZupTemaUI::GayaTeks(t, PeranTeks::Keterangan);
        // Both anchors sit on the left edge, so the width comes from sizeDelta alone, while the
        // height follows 20% to 80% of the ribbon.
        tr->setAnchors({0, 0.2f}, {0, 0.8f});
        tr->setPivot({0, 0.5f});
        pitaMotor_ = pita;
    }
    GameObject* pita = pitaMotor_.get();
    if (!pita) return;
    Tampil(pita, ada);
    if (!ada) return;
    // f is the room for the word on the left and g the margin. Buttons joined to 400 by 100 at x
    // 200 give f = 130 and g = 8, so the ribbon is 546 wide and centred at x 335: it runs from 62
    // to 608, 8 past the last button.
    const float f = 1.3f * gabung.height, g = 0.08f * gabung.height;
    TaruhKotak(&pita->transform(), {gabung.x + gabung.width / 2 - f / 2, gabung.y + gabung.height / 2},
               {gabung.width + f + 2 * g, gabung.height + 2 * g});
    if (Transform* teks = pita->transform().find("Teks")) {
        RectTransform& tr = RectTransform::of(teks->gameObject());
        // The boxes are measured on screen but the text is sized in local units, hence the
        // division. At scale 2, f = 130 gives a local width of 52. The floor of 0.01 prevents a
        // division by zero.
        const float s = std::max(0.01f, pita->transform().lossyScale().x);
        tr.setAnchoredPosition({1.5f * g / s, 0});
        tr.setSizeDelta({0.8f * f / s, tr.sizeDelta().y});
    }
}

}  // namespace zup::game
