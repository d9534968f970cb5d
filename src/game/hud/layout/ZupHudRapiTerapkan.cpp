// The control table and the layout in force: which controls the player may
// rearrange, and the thin layer of offset, size and opacity put on them every
// frame over whatever else placed them.
#include <algorithm>
#include <cmath>

#include "game/hud/core/ZupHudRapi.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {

namespace {

// Returns the squared distance, so the limits it is compared with are squares too: 1e-8 stands for
// 0.0001 units.
float jarak2(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

constexpr float kSkalaSama = 1e-5f * 1e-5f;

}  // namespace

// The riding controls that stay visible while sinemaMain is set or the driving camera is on;
// TerapkanSatu hides the others.
const std::set<std::string>& ZupHudRapi::KunciMainNaik() {
    static const std::set<std::string> s = {"GAS", "REM", "KIRI", "KANAN", "REMTANGAN", "WHEELIE", "GIGIUP", "GIGIDOWN"};
    return s;
}

const std::set<std::string>& ZupHudRapi::KunciMainJalan() {
    static const std::set<std::string> s = {"JOYSTICK", "LARI", "LONCAT"};
    return s;
}

// Stores a way to find the control rather than the control itself, because it may not exist yet or
// may be replaced later. The key ties the entry to the player's saved line, so changing it orphans
// that setting.
void ZupHudRapi::Tambah(std::vector<TataElemen>& daftar, const std::string& kunci, const std::string& nama, bool dikunci,
                        std::function<Transform*()> cari) {
    TataElemen e;
    e.kunci = kunci;
    e.nama = nama;
    e.dikunci = dikunci;
    e.cari = std::move(cari);
    daftar.push_back(std::move(e));
}

Transform* ZupHudRapi::AnakJalan(const std::string& jalur) {
    Transform* akar = CariNama("MobileUI_Basic");
    return akar ? akar->find(jalur) : nullptr;
}

// Entries common to both layouts. A lookup whose feature is unavailable returns null, and the
// control is then passed over like one that does not exist.
void ZupHudRapi::TambahKiri(std::vector<TataElemen>& d, bool grafik) {
    if (grafik) Tambah(d, "GRAFIK", "GRAFIK", false, [this] { return Cari("ZupMenuGrafik_Penjaga/ZUP_TombolGrafik/Tombol"); });
    Tambah(d, "MOTORKU", "MOTOR\nKU", false,
           [this] { return AdaMotorku() ? Cari("ZupMotorku (otomatis)/ZupMotorku_UI/BtnMotorku") : nullptr; });
    Tambah(d, "BENGKEL", "BENG\nKEL", false,
           [this] { return AdaBengkel() ? Cari("ZupBengkel (otomatis)/ZupBengkel_UI/BtnBengkel") : nullptr; });
    Tambah(d, "KICK", "KICK", false,
           [this] { return AdaKick() ? Cari("ZupKickPemain (otomatis)/ZupKick_UI/BtnKick") : nullptr; });
    Tambah(d, "CHAT", "CHAT", false, [] () -> Transform* {
        Obrolan* o = chatManager() ? chatManager()() : nullptr;
        GameObject* b = o ? o->btnOpenChat.get() : nullptr;
        return b ? &b->transform() : nullptr;
    });
}

// Builds both lists once. tataDariRt_ points into them, so adding entries later could leave those
// pointers dangling.
void ZupHudRapi::BangunDaftarTata() {
    if (tataSiap_) return;
    tataSiap_ = true;
    auto& n = tataNaik_;
    // The lambda keeps the bare pointer, so the path has to outlive the lists; string literals do.
    const auto jalur = [this](const char* p) { return [this, p] { return Cari(p); }; };
    Tambah(n, "GAS", "GAS", true, jalur("Canvas/Mobile Input Buttons RDL Pro/Accelerate"));
    Tambah(n, "REM", "REM", true, jalur("Canvas/Mobile Input Buttons RDL Pro/Brake"));
    Tambah(n, "KIRI", "KIRI", true, jalur("Canvas/Mobile Input Buttons RDL Pro/Steer Left"));
    Tambah(n, "KANAN", "KANAN", true, jalur("Canvas/Mobile Input Buttons RDL Pro/Steer Right"));
    Tambah(n, "REMTANGAN", "REM TANGAN", false, jalur("Canvas/Mobile Input Buttons RDL Pro/Handbrake"));
    Tambah(n, "WHEELIE", "WHEELIE", false, jalur("Canvas/Mobile Input Buttons RDL Pro/Wheelie"));
    Tambah(n, "GIGIUP", "GIGI +", false, jalur("Canvas/PANELOPERGIGI/Btn_GigiUp"));
    Tambah(n, "GIGIDOWN", "GIGI -", false, jalur("Canvas/PANELOPERGIGI/Btn_GigiDown"));
    Tambah(n, "TURUN", "TURUN", true, jalur("Canvas/PanelFiturMotor/TurunMotor"));
    Tambah(n, "KAMERA", "KAMERA", false, jalur("Canvas/PanelFiturMotor/ModeCinematic"));
    Tambah(n, "KAMERASOPIR", "KAMERA SOPIR", false, [this] { return CariNama("kamerasupir"); });
    Tambah(n, "KELUAR", "KELUAR", true, jalur("Canvas/PanelFiturMotor/Fitment (2)"));
    Tambah(n, "LAINNYA", "LAINNYA", true, [this] { return btnLainnya_ ? &btnLainnya_->transform() : nullptr; });
    // The rider pose toggle belongs to the pose feature; none until it lands.
    Tambah(n, "POSE", "POSE", true, [] { return nullptr; });
    Tambah(n, "SPEEDO", "SPEEDO", false, [this] () -> Transform* {
        RectTransform* k = KotakSpeedoRt();
        return k ? &k->transform() : nullptr;
    });
    TambahKiri(n, false);

    auto& j = tataJalan_;
    const auto jalan = [this](const char* p) { return [this, p] { return AnakJalan(p); }; };
    // The on-foot kit's joystick comes with the walking controls of the mounting feature.
    Tambah(j, "JOYSTICK", "JOYSTICK", true, [this] { return AnakJalan("Joystick"); });
    Tambah(j, "NAIK", "NAIK", true, jalan("NaikMotor"));
    Tambah(j, "LARI", "LARI", false, jalan("SprintButton"));
    Tambah(j, "LONCAT", "LONCAT", true, jalan("Jump"));
    Tambah(j, "KAMERA", "KAMERA", false, jalan("ModeSinem"));
    Tambah(j, "TUNTUN", "TUNTUN", false, jalan("Btn_Tuntun"));
    Tambah(j, "GASTUNTUN", "GAS (TUNTUN)", false, jalan("Btn_GasTuntun"));
    if (LACI_MOTOR_AKTIF) {
        Tambah(j, "MOTOR", "MOTOR", true, [this] { return CariNama("BtnLaciMotor"); });
    } else {
        Tambah(j, "PITAMOTOR", "PITA MOTOR", false, jalan("BUKAJOKDANSTD"));
        Tambah(j, "ATUR", "ATUR", true, jalan("Panel_Terbang/Btn_AturTerbangZUP"));
    }
    Tambah(j, "POSE", "POSE", true, [] { return nullptr; });
    TambahKiri(j, !LACI_MOTOR_AKTIF);
}

// Decides which layout is in force, hands back the controls of the one left, and finds each
// control again. TerapkanTata and TataFaktor rely on what it leaves behind.
void ZupHudRapi::SegarkanTata() {
    if (!TATA_AKTIF) return;
    if (!tataSiap_) {
        BangunDaftarTata();
        MuatTata();
    }
    // -1 means no layout, 0 riding and 1 walking.
    int mode = -1;
    // While editing, the edited layout stays in force whatever the player is doing.
    if (lagiTata()) {
        mode = editJalan_ ? 1 : 0;
    } else if (hudNaik_ || (layanan().kameraNyetir && layanan().kameraNyetir())) {
        mode = 0;
    } else if (Transform* jalan = CariNama("MobileUI_Basic"); jalan && jalan->gameObject().activeInHierarchy()) {
        mode = 1;
    }
    if (mode != modeTata_) {
        // Releases whatever is not about to be used: walking controls for mode 0, riding ones for
        // mode 1, and with the next loop both for -1.
        for (TataElemen& e : mode == 1 ? tataNaik_ : tataJalan_) Lepas(e);
        if (mode == -1)
            for (TataElemen& e : tataNaik_) Lepas(e);
        modeTata_ = mode;
    }
    // Cleared before the early return, so that without a layout TataFaktor answers 1 for every
    // control.
    tataDariRt_.clear();
    if (modeTata_ < 0) return;
    for (TataElemen& e : modeTata_ == 1 ? tataJalan_ : tataNaik_) {
        Transform* t = e.cari ? e.cari() : nullptr;
        RectTransform* rt = t ? RectTransform::find(t->gameObject()) : nullptr;
        // The remembered base scale and position belong to the old object. Lepas puts them back
        // there and forgets them before the new one is taken on.
        if (rt != e.rt.get()) {
            Lepas(e);
            e.rt = rt;
        }
        if (!rt) continue;
        bool terkunci = false;
        if (Transform* p = rt->transform().parent()) {
            // An active layout group would keep moving the control back, so its offset is skipped
            // while size and opacity still apply. A layout element that opts out lifts this.
            for (LayoutGroup* g : p->gameObject().getComponents<LayoutGroup>())
                if (g->isActiveAndEnabled()) terkunci = true;
            if (LayoutElement* le = rt->gameObject().getComponent<LayoutElement>(); le && le->ignoreLayout()) terkunci = false;
        }
        e.posisiTerkunci = terkunci;
        tataDariRt_[rt] = &e;
    }
}

void ZupHudRapi::TerapkanTata() {
    if (!TATA_AKTIF || modeTata_ < 0) return;
    const bool jalan = modeTata_ == 1;
    const PetaTata& peta = jalan ? setJalan_ : setNaik_;
    const float alpha = jalan ? alphaJalan_ : alphaNaik_;
    static const TataSetelan bawaan{};
    for (TataElemen& e : jalan ? tataJalan_ : tataNaik_) {
        if (!e.rt) continue;
        auto it = peta.find(e.kunci);
        // A control without a saved setting still goes through with the default. That undoes an
        // earlier setting and gives it the layout's common opacity.
        TerapkanSatu(e, it != peta.end() ? it->second : bawaan, alpha);
    }
}

Vector2 ZupHudRapi::JepitAman(float cx, float cy, float hx, float hy) const {
    const Rect& a = aman_;
    // A control wider than the area is treated as exactly as wide, which keeps the lower clamp
    // bound from passing the upper one. In a 1000 wide area a half width of 600 becomes 500, and
    // the centre lands in the middle.
    hx = std::min(hx, a.width / 2);
    hy = std::min(hy, a.height / 2);
    cx = std::clamp(cx, a.x + hx, a.x + a.width - hx);
    cy = std::clamp(cy, a.y + hy, a.y + a.height - hy);
    return {cx, cy};
}

// Lays the setting over whatever else placed the control. It remembers the base and the value it
// last wrote: if that value is still there the base holds, and if not, the new value becomes the
// base. Without this the offset and scale would pile up frame by frame.
void ZupHudRapi::TerapkanSatu(TataElemen& e, const TataSetelan& s, float alpha) {
    RectTransform* rt = e.rt.get();
    if (!rt) return;
    Transform& t = rt->transform();
    // A locked control cannot be hidden by its saved setting, though the camera modes below still
    // can.
    const bool mau = s.tampil || e.dikunci;
    const bool edit = lagiTata();
    bool tampil = mau;
    if (!edit) {
        const auto& main = modeTata_ == 1 ? KunciMainJalan() : KunciMainNaik();
        if (sinemaMain) tampil = mau && main.count(e.kunci);
        else if (modeTata_ == 0 && layanan().kameraNyetir && layanan().kameraNyetir())
            tampil = mau && (main.count(e.kunci) || e.kunci == "KAMERA");
    }

    // Size.
    const float d = std::abs(s.skala - 1.0f);
    // Also entered once after the size has gone back to 1, to write the base scale back and end
    // the tracking.
    if (d > 0.001f || e.skalaSet) {
        const Vector3 kini = t.localScale();
        Vector3 basis = kini;
        // With base 1 and size 1.5 the next frame reads 1.5. Recognised as our own, it keeps base
        // 1; taken as a new base it would grow to 2.25.
        if (e.skalaSet && jarak2(kini, e.skalaTerakhir) < kSkalaSama) basis = e.basisSkala;
        else e.basisSkala = kini;
        const Vector3 target = d > 0.001f ? basis * s.skala : basis;
        if (jarak2(target, kini) >= kSkalaSama) t.setLocalScale(target);
        // Read back from the transform, as the next frame compares with what it actually holds.
        e.skalaTerakhir = t.localScale();
        e.skalaSet = d > 0.001f;
    }

    // Place.
    const bool geser = !e.posisiTerkunci && s.geser.x * s.geser.x + s.geser.y * s.geser.y > 1e-8f;
    // As with the size, one more pass after the offset is gone returns the control to its base.
    if (geser || e.posSet) {
        const Vector3 kini = t.position();
        // Something else has moved the control since the last pass, or this is the first, so its
        // present place is the base.
        if (!e.posSet || jarak2(kini, e.posTerakhir) > 1e-8f) e.basisPos = kini;
        Vector3 target = e.basisPos;
        Canvas* c = geser ? rt->gameObject().getComponentInParent<Canvas>() : nullptr;
        Canvas* root = c ? (c->rootCanvas() ? c->rootCanvas() : c) : nullptr;
        RectTransform* bidang = root ? RectTransform::find(root->gameObject()) : nullptr;
        if (bidang) {
            const bool overlay = root->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
            const UiCamera* cam = overlay ? nullptr : root->worldCamera();
            const auto sudut = rt->worldCorners();
            const Vector2 A = RectTransform::worldToScreenPoint(cam, sudut[0]);
            const Vector2 B = RectTransform::worldToScreenPoint(cam, sudut[2]);
            const Vector2 C = (A + B) * 0.5f;
            const float hx = std::abs(B.x - A.x) / 2, hy = std::abs(B.y - A.y) / 2;
            const Vector2 P = RectTransform::worldToScreenPoint(cam, kini);
            const Vector2 Q = RectTransform::worldToScreenPoint(cam, e.basisPos);
            // The centre the control would have at its base. With the pivot now at 400, its base
            // at 300 and the centre at 410, it is 310.
            const Vector2 C0 = C + (Q - P);
            // Offsets are saved in units of U, so 0.1 is 100 pixels when U is 1000 and the layout
            // carries over to other screen sizes.
            const Vector2 mauC = C0 + s.geser * U();
            const Vector2 jepit = JepitAman(mauC.x, mauC.y, hx, hy);
            Vector3 dunia;
            // The limit was applied to the centre, so the pivot is moved by the same distance
            // rather than to that point. On an overlay canvas the depth is kept.
            if (bidang->screenPointToWorldPoint(Q + (jepit - C0), cam, dunia))
                target = overlay ? Vector3{dunia.x, dunia.y, kini.z} : dunia;
        }
        if (jarak2(target, kini) > 1e-10f) t.setPosition(target);
        e.posTerakhir = t.position();
        e.posSet = geser;
    }

    // Opacity and touch.
    const bool sentuh = !tampil || edit || alpha < 0.999f;
    // Nothing to change and nothing to undo, so a control at its defaults never gets a canvas
    // group from here.
    if (!sentuh && !e.grupSet) return;
    CanvasGroup* g = e.grup.get();
    if (!g) g = rt->gameObject().getComponent<CanvasGroup>();
    if (!g) g = rt->gameObject().addComponent<CanvasGroup>();
    e.grup = g;
    // Someone else is hiding the control: Diumpet says so, or the group is nearly transparent
    // although we last wrote another value.
    const bool olehLain = Diumpet(&t) || (e.grupSet && g->alpha() < 0.01f && std::abs(g->alpha() - e.alphaKita) > 0.001f);
    if (olehLain) {
        // Keep our own last value: taking theirs would count their fade as ours and undo it next frame.
        e.grupSet = true;
        return;
    }
    // These defaults are also what undoes an earlier change, once neither hiding, editing nor
    // opacity applies any more.
    float a = 1;
    bool bisa = true;
    if (sentuh) {
        if (edit) {
            // In the editor hidden controls stay faintly visible at 0.3 and shown ones never drop
            // below 0.35, so each can still be found. Touches are off so that the control itself
            // does not react.
            a = tampil ? std::max(alpha, 0.35f) : 0.3f;
            bisa = false;
        } else {
            a = tampil ? alpha : 0.0f;
            bisa = tampil;
        }
    }
    if (g->alpha() != a) g->setAlpha(a);
    if (g->blocksRaycasts() != bisa) g->setBlocksRaycasts(bisa);
    if (g->interactable() != bisa) g->setInteractable(bisa);
    e.alphaKita = a;
    e.grupSet = sentuh;
}

// Gives a control back, undoing only those values that are still the ones we wrote. A scale, place
// or fade set by others since then is left alone.
void ZupHudRapi::Lepas(TataElemen& e) {
    if (RectTransform* rt = e.rt.get()) {
        Transform& t = rt->transform();
        if (e.posSet && jarak2(t.position(), e.posTerakhir) < 1e-6f) t.setPosition(e.basisPos);
        if (e.skalaSet && jarak2(t.localScale(), e.skalaTerakhir) < kSkalaSama) t.setLocalScale(e.basisSkala);
        CanvasGroup* g = e.grup.get();
        if (e.grupSet && g && std::abs(g->alpha() - e.alphaKita) <= 0.001f && !Diumpet(&t)) {
            g->setAlpha(1);
            g->setBlocksRaycasts(true);
            g->setInteractable(true);
        }
    }
    e.grup = nullptr;
    e.grupSet = e.posSet = e.skalaSet = false;
    // Outside the range of opacities, so it cannot match a real one.
    e.alphaKita = -1;
    e.rt = nullptr;
}

// Starts at the parent on purpose: the control's own group carries our opacity, and one hidden by
// the player's setting must still count as present.
bool ZupHudRapi::TataNongol(const TataElemen& e) const {
    const RectTransform* rt = e.rt.get();
    if (!rt || !rt->gameObject().activeInHierarchy() || Diumpet(&rt->transform())) return false;
    return Keliatan(rt->transform().parent());
}

std::function<void(ZupHudRapi&, GameObject&)>& ZupHudRapi::bangunEditor() {
    // Created on first use, so code that sets it during start-up need not care about
    // initialisation order. It may be empty, and then the editor object stays bare.
    static std::function<void(ZupHudRapi&, GameObject&)> f;
    return f;
}

void ZupHudRapi::MulaiTataTombol() {
    if (!TATA_AKTIF || lagiTata()) return;
    if (!tataSiap_) {
        BangunDaftarTata();
        MuatTata();
    }
    // Riding takes precedence: the walking controls are looked up only when hudNaik_ is off.
    Transform* akarJalan = hudNaik_ ? nullptr : CariNama("MobileUI_Basic");
    const bool jalan = akarJalan && akarJalan->gameObject().activeInHierarchy();
    if (!hudNaik_ && !jalan) return;  // no layout on screen
    editJalan_ = jalan;
    laciBuka_ = false;
    // Edits go straight into the live layout, so this copy and the opacity are what
    // SelesaiTataTombol restores when the player discards them.
    cadangan_ = SetUntuk(jalan);
    cadanganAlpha_ = AlphaUntuk(jalan);
    RectTransform* rt = RectTransform::create("ZUP_AturTombolEdit", &transform());
    rt->transform().setParent(&transform(), false);
    tataUI_ = &rt->gameObject();
    Atur();
    if (bangunEditor()) bangunEditor()(*this, rt->gameObject());
}

void ZupHudRapi::SelesaiTataTombol(bool simpan) {
    if (!lagiTata()) return;
    if (simpan) {
        // Settings equal to the default are not written, and a layout with none left has its
        // stored key removed.
        SimpanSatu(editJalan_, SetUntuk(editJalan_), AlphaUntuk(editJalan_));
    } else if (cadangan_) {
        SetUntuk(editJalan_) = *cadangan_;
        AlphaUntuk(editJalan_) = std::clamp(cadanganAlpha_, AlphaMin(), 1.0f);
    }
    cadangan_.reset();
    if (GameObject* ui = tataUI_.get()) destroy(ui);
    tataUI_ = nullptr;
    Atur();
    // Applies the kept or restored layout at once instead of waiting for the next frame.
    TerapkanTata();
}

void ZupHudRapi::BukaAturTombol() {
    if (ZupHudRapi* hud = Instance()) hud->MulaiTataTombol();
}

}  // namespace zup::game
