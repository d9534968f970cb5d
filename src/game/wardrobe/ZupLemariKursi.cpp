// The wardrobe's seat screen: the bike on show seen from its right with its
// mannequin rider and passengers; a seat (or the driver) is picked, then who
// sits there, the pose and the offsets. Every change is stored at once by the
// seat system, which seats the passengers on the bike.
#include <cmath>

#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ModItemUI.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/controller/SimpleRotator.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/pillion/BoncenganChar.h"
#include "game/pillion/BoncenganKursi.h"
#include "game/pose/BikerPoseSystem.h"
#include "game/pose/SteeringLoader.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "game/wardrobe/LemariBantu.h"
#include "game/wardrobe/PosturPanelUI.h"
#include "game/wardrobe/ZupLemariChar.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/text/NumberFormat.h"

namespace zup::game {
namespace {

using namespace lemari;
using K = BoncenganKursi;
const char* const TAG = "[ZupLemariChar] ";
std::string Tr(std::string_view s) { return ZupBahasa::T(s); }

// Shrink-to-fit text: the size set at the call becomes the ceiling and min the floor, so set the
// font size first. The screen title, made at 56 with a floor of 36, shrinks within that range when
// the bike's ID is long.
void pas(Text* t, float min) {
    if (!t) return;
    t->setFontSizeMax(t->fontSize());
    t->setFontSizeMin(min);
    t->setAutoSize(true);
}

// Without a GlobalUIManager the message is dropped silently, so callers must not count on the
// player having seen it.
void pesan(const std::string& teks) {
    if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage(teks);
}

// The false handed to ABlok must yield a block with a HorizontalLayoutGroup, since the next line
// uses that component without a null check. The LayoutElement gives the row its fixed height
// inside the column that holds it. With regang the children share the full width; without it they
// keep their own widths.
RectTransform* baris(ZupLemariChar& l, Transform& induk, const char* nama, float jarak, float tinggi, bool regang) {
    RectTransform* r = ZupLemariChar::ABlok(induk, nama, false, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, tinggi}, jarak);
    r->gameObject().getComponent<HorizontalLayoutGroup>()->setChildForceExpandWidth(regang);
    r->gameObject().addComponent<LayoutElement>()->setPreferredHeight(tinggi);
    (void)l;
    return r;
}

Text* judulKecil(ZupLemariChar& l, Transform& induk, const std::string& teks) {
    Text* t = l.ATeks(induk, teks, 34, 44);
    t->setColor(ZupLemariChar::teksNormal());
    return t;
}

}  // namespace

// The position in this array is the axis number used throughout: 0 to 3 must stay in step with the
// switches in LbBatas, LbAmbil and LbTaruh, or a button would move a different offset than it
// names.
const std::array<const char*, 4> ZupLemariChar::NAMA_SUMBU = {"Maju / Mundur", "Naik / Turun", "Samping", "Putar"};

// --- Small statics --------------------------------------------------------------------------

int ZupLemariChar::LbSlotTombol(int i) { return i <= 3 ? i : BoncenganChar::DAFTAR_SIAP[size_t(i - 4)]; }

// The limit is one-sided: LbSegarkan sets the slider from minus this value to plus this value. The
// driver has only axes 0 and 1, so for the driver every axis other than 1 gets the forward limit.
float ZupLemariChar::LbBatas(int sumbu, bool supir) {
    if (supir) return sumbu == 1 ? K::BATAS_SUPIR_NAIK : K::BATAS_SUPIR_MAJU;
    switch (sumbu) {
        case 0: return K::BATAS_MAJU;
        case 1: return K::BATAS_NAIK;
        case 2: return K::BATAS_SAMPING;
        default: return K::BATAS_PUTAR;
    }
}

// Reads the offset that LbTaruh writes for the same axis number. In both, the default case takes
// axis 3 and any number out of range.
float ZupLemariChar::LbAmbil(const BoncenganKursi::Kursi& k, int sumbu) {
    switch (sumbu) {
        case 0: return k.maju;
        case 1: return k.naik;
        case 2: return k.samping;
        default: return k.putar;
    }
}

void ZupLemariChar::LbTaruh(BoncenganKursi::Kursi& k, int sumbu, float v) {
    switch (sumbu) {
        case 0: k.maju = v; break;
        case 1: k.naik = v; break;
        case 2: k.samping = v; break;
        default: k.putar = v; break;
    }
}

// Axis 3 is shown in whole degrees, the others are stored in metres and shown in whole
// centimetres: 0.25 gives "+25 cm", -0.03 gives "-3 cm" and 0.004 gives "0 cm". Only the text is
// rounded, not the stored value.
std::string ZupLemariChar::LbTeksNilai(int sumbu, float v) {
    if (sumbu == 3) return std::to_string(static_cast<long>(std::nearbyint(v))) + "°";
    const long n = static_cast<long>(std::nearbyint(v * 100));
    return (n >= 1 ? "+" : "") + std::to_string(n) + " cm";
}

// Only whole millions are shortened: 2,000,000 becomes "2 jt", while 2,500,000 and prices below 1
// go through formatMoney.
std::string ZupLemariChar::LbTeksHarga(int64_t h) {
    if (h >= 1 && h % 1'000'000 == 0) return std::to_string(h / 1'000'000) + " jt";
    return formatMoney(h);
}

// The height is worked out from jmlBaris, not from the children, so it must match the rows really
// filled. Two rows of 90 with a gap of 10 give 190; seven buttons in four columns also need
// jmlBaris 2.
RectTransform* ZupLemariChar::LbGrid(Transform& induk, const std::string& nama, int kolom, float w, float h, int jmlBaris) {
    RectTransform* r = RectTransform::create(nama, &induk);
    auto* e = r->gameObject().addComponent<LayoutElement>();
    e->setPreferredHeight(static_cast<float>(jmlBaris) * h + static_cast<float>(jmlBaris - 1) * 10);
    auto* g = r->gameObject().addComponent<GridLayoutGroup>();
    g->setCellSize({w, h});
    g->setSpacing({10, 10});
    g->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->setConstraintCount(kolom);
    g->setChildAlignment(TextAnchor::UpperCenter);
    return r;
}

Transform* ZupLemariChar::CariAnakBonceng(Transform* akar, std::string_view nama) {
    return BoncenganChar::CariAnak(akar, nama);
}

// The result can be null or hold too few seats. Callers that index a seat check both before they
// do so.
std::shared_ptr<BoncenganKursi::Data> ZupLemariChar::LbData() const { return K::Muat(_lbMotorID); }

// Stores and then redraws the whole screen, slider included. LbGeser stores by itself instead,
// because a redraw during a drag would set the slider again.
void ZupLemariChar::LbSimpan(const std::shared_ptr<BoncenganKursi::Data>& d) {
    K::Simpan(_lbMotorID, d);
    LbSegarkan();
}

Slider* ZupLemariChar::LbSlider() const { return _lbSlider.get(); }

// Looks a text up by key. Any key not listed gives the offset's value text, and a label not built
// yet gives an empty string.
std::string ZupLemariChar::LbTeks(const char* apa) const {
    const std::string a = apa;
    const Text* t = a == "judul"       ? _lbJudul.get()
                    : a == "peringatan" ? _lbPeringatan.get()
                    : a == "penumpang"  ? _lbJudulPenumpang.get()
                    : a == "posisi"     ? _lbJudulPosisi.get()
                                        : _lbNilai.get();
    return t ? t->text() : std::string{};
}

// On a wide, low screen the seat block is shrunk as a whole to the height under the mode buttons.
void ZupLemariChar::pasKursi() {
    // The 12 matches the block's top offset and the 910 its height in BangunLayarBonceng, so
    // change them together; 16 is kept free at the bottom. A root 800 high leaves 772 and a scale
    // of about 0.85, one 1080 high would give 1.16 and is held at 1. The block is found by its
    // name "Kursi".
    RectTransform* akar = _lBonceng.get();
    Transform* t = akar ? akar->transform().find("Kursi") : nullptr;
    if (!t) return;
    const float ruang = akar->rect().height - 12 - 16;
    const float s = std::clamp(ruang / 910, 0.5f, 1.0f);
    if (std::fabs(t->localScale().x - s) > 1e-3f) t->setLocalScale({s, s, 1});
}

// --- Opening and closing --------------------------------------------------------------------

bool ZupLemariChar::AmbilMotorBonceng() {
    // Takes the active bike and its ID together. A bike without an ID counts as failure, since the
    // ID is the key under which the seat data is loaded and stored.
    GarageManager* gm = GarageManager::Instance.get();
    _lbMotor = gm ? gm->currentActiveMotor.get() : nullptr;
    _lbMotorID = _lbMotor ? _lbMotor->motorIDString : std::string{};
    return _lbMotor && !_lbMotorID.empty();
}

// With SIAP_PAKAI set, the screen opens without premium, and locked passengers are refused one by
// one in LbPilihPenumpang. Otherwise the whole screen is behind premium.
void ZupLemariChar::BukaLayarBonceng() {
    if (!BoncenganChar::SIAP_PAKAI && !BoncenganChar::PremiumTerbuka()) {
        if (ZupModifUI* m = modif.get()) m->BukaPopupPremium(1);
        return;
    }
    if (!AmbilMotorBonceng()) {
        pesan(Tr("Pilih motor dulu."));
        return;
    }
    BangunLayarBonceng();
    if (!_lBonceng) return;
    // Must be set before LbSegarkan runs at the end, which returns at once while the screen counts
    // as closed.
    _lbBuka = true;
    aktifkan(layarMenu.get(), false);
    _lBonceng->gameObject().setActive(true);
    _lBonceng->transform().setAsLastSibling();
    // Turning is handed from the avatar to the bike: the avatar's rotator goes off and the first
    // active rotator found on the bike goes on. UpdateRotatorState is called at closing to settle
    // them again.
    if (GarageUIManager* ui = garasi(); ui && ui->avatarRotator) ui->avatarRotator->setEnabled(false);
    for (SimpleRotator* r : _lbMotor->gameObject().getComponentsInChildren<SimpleRotator>(false))
        if (r->gameObject().activeInHierarchy()) {
            r->setEnabled(true);
            break;
        }
    // Comes before LbSegarkan because the driver preview started there is skipped until the
    // mannequin has been found.
    LbManekin(true);
    K::TampilDiGarasi(true);
    KameraBonceng();
    Log::info(std::string(TAG) + "layar boncengan dibuka: " + _lbMotorID);
    LbSegarkan();
}

void ZupLemariChar::TutupLayarBonceng(bool) {
    // Makes a second close harmless. The bool argument is unnamed and has no effect.
    if (!_lbBuka) return;
    _lbBuka = false;
    aktifkan(_lBonceng.get(), false);
    // Has to run while _lbMotor is still set: ending the driver preview looks for the steering
    // component on that bike.
    LbManekin(false);
    K::TampilDiGarasi(false);
    GarageUIManager* ui = garasi();
    // The view is reset before the camera point is destroyed, because KameraBonceng gave the
    // camera that very point to focus on.
    if (GarageCamera* c = ui ? ui->garageCamera.get() : nullptr) c->ResetView();
    if (GameObject* t = _lbTitikKamera.get()) destroy(t);
    _lbTitikKamera = nullptr;
    if (ui) ui->UpdateRotatorState();
    _lbMotor = nullptr;
    _lbMotorID.clear();
    // The menu comes back only if the wardrobe is still on its menu layer; on another layer it
    // stays hidden.
    aktifkan(layarMenu.get(), _layar == Layar::Menu);
    Log::info(std::string(TAG) + "layar boncengan ditutup");
    // Reopens the body category, but only when the wardrobe is active and the garage is in avatar
    // mode. ChipBarangAktif fills t: if the active chip is already the body one the garage opens
    // the category, otherwise BukaTipe switches to it.
    if (_aktif && ui && ui->currentMode == GarageMode::Avatar) {
        MotorPartType t{};
        if (ZupModifUI* m = modif.get(); m && m->ChipBarangAktif(t) && t == MotorPartType::Badan)
            ui->OpenCategory(MotorPartType::Badan);
        else
            BukaTipe(MotorPartType::Badan);
    }
}

// --- Building -------------------------------------------------------------------------------

void ZupLemariChar::BangunLayarBonceng() {
    // Built once and then reused, so later openings only show it again. The root hangs beside
    // layarMenu under the same parent, not inside it; otherwise hiding the menu would hide this
    // screen too.
    if (_lBonceng || !layarMenu) return;
    Transform* induk = layarMenu->transform().parent();
    if (!induk) return;
    const Color panel = ZupTemaUI::Panel(Color{0.04f, 0.06f, 0.09f, 0.92f});
    RectTransform* akar = RectTransform::create("LayarBonceng", induk);
    akar->setAnchors({0, 0}, {1, 1});
    akar->setOffsetMin({0, 0});
    akar->setOffsetMax({0, 0});
    _lBonceng = akar;
    Transform& a = akar->transform();

    // Below the balance box; the seat block at the right only clears the mode buttons.
    RectTransform* judul = ABlok(a, "Judul", true, nullptr, {0, 1}, {0, 1}, {40, -(tinggiTopBar + 16)}, {1060, 200}, 4);
    _lbJudul = ATeks(judul->transform(), "", 56, 72);
    _lbJudul->setFontStyle(FontStyles::Bold);
    _lbJudul->setColor(aksen());
    pas(_lbJudul.get(), 36);
    _lbPeringatan = ATeks(judul->transform(), "", 34, 110);
    _lbPeringatan->setWordWrapping(true);
    _lbPeringatan->setOverflowMode(TextOverflowMode::Overflow);
    _lbPeringatan->setColor({1, 0.88f, 0.54f, 1});

    RectTransform* kursi = ABlok(a, "Kursi", true, &panel, {1, 1}, {1, 1}, {-30, -12}, {720, 910}, 10);
    kursi->gameObject().getComponent<VerticalLayoutGroup>()->setPadding(RectOffset{20, 20, 16, 16});
    Transform& k = kursi->transform();
    judulKecil(*this, k, Tr("KURSI"));
    const bool supir = K::ATUR_SUPIR;
    // Either layout fills the block's inner width of 680, which is 720 less 20 of padding on each
    // side: three cells of 220 with two gaps of 10, or two of 335 with one gap.
    RectTransform* tab = supir ? LbGrid(k, "Tab", 3, 220, 90, 2) : LbGrid(k, "Tab", 2, 335, 90, 2);
    // Tabs 0 to 3 are seats and tab 4 is the driver, built only with ATUR_SUPIR. Without it that
    // entry of _lbTab is not filled.
    for (int i = 0; i < (supir ? 5 : 4); ++i) {
        const std::string label = i < 4 ? Tr(K::NAMA_KURSI[size_t(i)]) : Tr("SUPIR");
        Button* b = ATombol(tab->transform(), "Kursi" + std::to_string(i), label, 0, 90);
        // A seat's name with a passenger's mark ("BAGASI DEPAN · AS") wraps before it shrinks or cuts.
        if (Text* t = teksPertama(b)) {
            t->setWordWrapping(true);
            t->setAutoSize(true);
            t->setFontSizeMin(22);
            t->setFontSizeMax(34);
            t->setLineSpacing(-10);
        }
        b->onClick().addListener([this, i] { LbPilihKursi(i); });
        _lbTab[size_t(i)] = b;
    }
    // Takes the place of the passenger and pose parts while the driver is picked; LbSegarkan shows
    // one or the other.
    _lbInfoSupir = ATeks(k, Tr("Geser posisi duduk SUPIR supaya tidak bertabrakan dengan penumpang. Tangan tetap di stang, kaki "
                                "tetap di footstep. Disimpan per motor."),
                         34, 300);
    _lbInfoSupir->setWordWrapping(true);
    _lbInfoSupir->setOverflowMode(TextOverflowMode::Overflow);
    _lbInfoSupir->setColor(teksNormal());
    _lbInfoSupir->gameObject().setActive(false);
    _lbJudulPenumpang = judulKecil(*this, k, "");
    // _lbKhususKursi collects the four objects that make sense only for a seat: the passenger
    // heading and grid, and the pose heading and grid. LbSegarkan hides them together in driver
    // mode.
    _lbKhususKursi[0] = &_lbJudulPenumpang->gameObject();
    const bool siap = BoncenganChar::SIAP_PAKAI;
    RectTransform* penumpang = siap ? LbGrid(k, "Penumpang", 4, 162.5f, 90, 2) : LbGrid(k, "Penumpang", 2, 335, 90, 2);
    _lbKhususKursi[1] = &penumpang->gameObject();
    for (int i = 0; i < (siap ? 7 : 4); ++i) {
        // The button's place and its slot number are different things: the first four match, later
        // ones come from DAFTAR_SIAP. The callback and the object name carry the slot, while
        // _lbPenumpang is indexed by place, so LbSegarkan has to map again with LbSlotTombol.
        const int s = LbSlotTombol(i);
        Button* b = ATombol(penumpang->transform(), "Penumpang" + std::to_string(s), "", 0, 90);
        if (Text* t = teksPertama(b)) {
            t->setFontSize(32);
            t->setWordWrapping(true);
            t->setAutoSize(true);
            t->setFontSizeMin(18);
            t->setFontSizeMax(32);
            t->setLineSpacing(-10);
        }
        b->onClick().addListener([this, s] { LbPilihPenumpang(s); });
        _lbPenumpang[size_t(i)] = b;
    }
    _lbKhususKursi[2] = &judulKecil(*this, k, Tr("POSE"))->gameObject();
    RectTransform* pose = LbGrid(k, "Pose", 2, 335, 90, 2);
    _lbKhususKursi[3] = &pose->gameObject();
    for (int p = 0; p < 4; ++p) {
        Button* b = ATombol(pose->transform(), "Pose" + std::to_string(p), Tr(K::NAMA_POSE[size_t(p)]), 0, 90);
        b->onClick().addListener([this, p] { LbPilihPose(p); });
        _lbPose[size_t(p)] = b;
    }
    RectTransform* aksi = LbGrid(k, "Aksi", 2, 335, 100, 1);
    Button* slot = ATombol(aksi->transform(), "Slot", Tr("SIMPAN / EDIT SLOT"), 0, 100);
    slot->onClick().addListener([this] { BukaPopupBonceng(); });
    pas(teksPertama(slot), 24);
    Button* kembali = ATombol(aksi->transform(), "Kembali", Tr("KEMBALI"), 0, 100);
    kembali->onClick().addListener([this] { TutupLayarBonceng(false); });
    pas(teksPertama(kembali), 24);

    RectTransform* posisi = ABlok(a, "Posisi", true, &panel, {0, 0}, {0, 0}, {40, 30}, {1080, 340}, 10);
    posisi->gameObject().getComponent<VerticalLayoutGroup>()->setPadding(RectOffset{24, 24, 16, 16});
    Transform& p = posisi->transform();
    RectTransform* atas = baris(*this, p, "JudulBaris", 12, 70, false);
    _lbJudulPosisi = ATeks(atas->transform(), "", 40, 70);
    ATombol(atas->transform(), "Reset", Tr("RESET"), 200, 70)->onClick().addListener([this] { LbReset(); });
    RectTransform* sumbu = baris(*this, p, "Sumbu", 10, 96, true);
    for (int i = 0; i < 4; ++i) {
        Button* b = ATombol(sumbu->transform(), "Sumbu" + std::to_string(i), Tr(NAMA_SUMBU[size_t(i)]), 0, 96);
        pas(teksPertama(b), 24);
        b->onClick().addListener([this, i] { LbPilihSumbu(i); });
        _lbSumbuB[size_t(i)] = b;
    }
    RectTransform* geser = baris(*this, p, "Geser", 16, 110, false);
    ATombol(geser->transform(), "Min", "\u2212", 120, 110)->onClick().addListener([this] { LbLangkah(-1); });
    PosturPanelUI::SiapkanGaya();
    _lbSlider = PosturPanelUI::Geser(geser->transform());
    // Every way of moving the slider ends here, the Min and Plus buttons included, since LbLangkah
    // only sets the slider's value.
    _lbSlider->onValueChanged().addListener([this](float v) { LbGeser(v); });
    ATombol(geser->transform(), "Plus", "+", 120, 110)->onClick().addListener([this] { LbLangkah(+1); });
    _lbNilai = ATeks(geser->transform(), "", 38, 110);
    _lbNilai->setAlignment(TextAlignment::Center);
    pas(_lbNilai.get(), 24);
    if (auto* e = _lbNilai->gameObject().getComponent<LayoutElement>()) {
        // A fixed width keeps the slider beside it from changing size as the text goes from "0 cm"
        // to "+25 cm".
        e->setFlexibleWidth(0);
        e->setPreferredWidth(200);
    }
    akar->gameObject().setActive(false);
}

// --- Refresh --------------------------------------------------------------------------------

void ZupLemariChar::LbSegarkan() {
    // Rebuilds every label, colour and enabled state from the stored data, so actions need only
    // change the data or the selection and then call this. It does nothing while the screen is
    // closed.
    if (!_lbBuka || _lbMotorID.empty()) return;
    pasKursi();
    std::shared_ptr<K::Data> d = LbData();
    if (!d || d->kursi.size() < size_t(K::JUMLAH)) return;
    // Falls back to seat 1 when the driver is selected but has no tab to show it.
    if (_lbKursi == LB_SUPIR && !K::ATUR_SUPIR) _lbKursi = 1;
    const bool supir = LbModeSupir();
    // The driver has no sideways or turn offset. If axis 3 was picked on a seat and the driver is
    // then chosen, the selection drops to 0 before the value and limit are read.
    if (supir && _lbSumbu > 1) _lbSumbu = 0;
    tulis(_lbJudul.get(), Tr("BONCENGAN") + " · " + _lbMotorID);
    const int c = d->JumlahTerisi();
    const char* polaPenuh = "Penuh: {0} penumpang (maksimal). Kosongkan satu kursi untuk pindah. Mabar bisa berat di HP 4 GB.";
    tulis(_lbPeringatan.get(), c >= 3 ? ZupBahasa::F(polaPenuh, c) : std::string{});
    for (int k = 0; k < 4; ++k) {
        const int slot = d->kursi[size_t(k)].slot;
        std::string label = Tr(K::NAMA_KURSI[size_t(k)]);
        if (slot >= 1) label += " · " + BoncenganChar::TandaSingkat(slot);
        LabelTombol(_lbTab[size_t(k)].get(), label);
        AWarna(_lbTab[size_t(k)].get(), !supir && k == _lbKursi);
    }
    AWarna(_lbTab[4].get(), supir);
    for (Ref<GameObject>& g : _lbKhususKursi) aktifkan(g.get(), !supir);
    aktifkan(_lbInfoSupir.get(), supir);
    aktifkan(_lbSumbuB[2].get(), !supir);
    aktifkan(_lbSumbuB[3].get(), !supir);
    float nilai = 0, batas = 1;
    bool bisa = true;
    if (supir) {
        tulis(_lbJudulPosisi.get(), Tr("ATUR POSISI") + " · " + Tr("SUPIR"));
        nilai = _lbSumbu == 1 ? d->supirNaik : d->supirMaju;
        batas = LbBatas(_lbSumbu, true);
    } else {
        const K::Kursi& kursi = d->kursi[size_t(_lbKursi)];
        tulis(_lbJudulPenumpang.get(), Tr("PENUMPANG") + " · " + Tr(K::NAMA_KURSI[size_t(_lbKursi)]));
        // The limit of three blocks only an empty seat. With three seated, an occupied seat can
        // still swap its passenger, because the total stays the same.
        const bool penuh = kursi.slot < 1 && c > 2;
        const bool premium = BoncenganChar::PremiumTerbuka();
        for (int i = 0; i < 7; ++i) {
            Button* b = _lbPenumpang[size_t(i)].get();
            if (!b) continue;
            const int s = LbSlotTombol(i);
            std::string label;
            bool aktif = true;
            if (s == 0) {
                label = Tr("KOSONG");
            } else if (s <= 3) {
                // Without premium these buttons stay active on purpose, unless the bike is full:
                // the tap leads to the premium popup in LbPilihPenumpang. With premium, only slots
                // that are filled can be tapped.
                aktif = penuh ? false : (!premium || BoncenganChar::Terisi(s));
                label = premium ? BoncenganChar::LabelPendek(s) : std::to_string(s) + " · " + Tr("PREMIUM 1");
            } else {
                aktif = !penuh;
                label = BoncenganChar::NamaSiap(s);
                // SIAP_PACAR is bought with coins and shows its price until owned, whatever the
                // premium state. The other ready passengers show the premium mark instead.
                if (s == BoncenganChar::SIAP_PACAR && !BoncenganChar::PunyaPacar())
                    label += "\n" + LbTeksHarga(BoncenganChar::HargaPacar());
                else if (s != BoncenganChar::SIAP_PACAR && !premium)
                    label += "\n" + Tr("PREMIUM 1");
            }
            b->setInteractable(aktif);
            LabelTombol(b, label);
            AWarna(b, s == kursi.slot);
        }
        for (int k = 0; k < 4; ++k) {
            Button* b = _lbPose[size_t(k)].get();
            if (!b) continue;
            // An empty seat has no pose to choose, so the buttons are off and none is highlighted,
            // though the stored pose remains in the data.
            b->setInteractable(kursi.slot > 0);
            AWarna(b, kursi.slot >= 1 && k == kursi.pose);
        }
        tulis(_lbJudulPosisi.get(), Tr("ATUR POSISI") + " · " + Tr(K::NAMA_KURSI[size_t(_lbKursi)]));
        nilai = LbAmbil(kursi, _lbSumbu);
        batas = LbBatas(_lbSumbu);
        bisa = kursi.slot > 0;
    }
    for (int k = 0; k < 4; ++k) AWarna(_lbSumbuB[size_t(k)].get(), k == _lbSumbu);
    if (Slider* s = _lbSlider.get()) {
        // While this flag is set, LbGeser ignores change events raised by the lines below. Without
        // it, going from a turn of 30 degrees to an axis measured in metres could store the
        // clamped leftover as that axis's offset. The range is set before the value so that the
        // value is not held to the old limits.
        _lbDiam = true;
        s->setMinValue(-batas);
        s->setMaxValue(batas);
        s->setValue(nilai);
        s->setInteractable(bisa);
        _lbDiam = false;
    }
    tulis(_lbNilai.get(), LbTeksNilai(_lbSumbu, nilai));
    LbPratinjauSupir(true);
}

// --- Actions --------------------------------------------------------------------------------

void ZupLemariChar::LbPilihKursi(int i) {
    // The driver tab needs premium even when the screen itself was opened without it; the
    // selection is left unchanged then.
    if (i == LB_SUPIR && !BoncenganChar::PremiumTerbuka()) {
        if (ZupModifUI* m = modif.get()) m->BukaPopupPremium(1);
        return;
    }
    if (i < 0 || i > LB_SUPIR) return;
    _lbKursi = i;
    LbSegarkan();
}

// The axis is not checked here; the buttons pass 0 to 3, and LbSegarkan corrects an axis the
// driver lacks.
void ZupLemariChar::LbPilihSumbu(int k) {
    _lbSumbu = k;
    LbSegarkan();
}

void ZupLemariChar::LbPilihPenumpang(int s) {
    if (LbModeSupir()) return;
    std::shared_ptr<K::Data> d = LbData();
    if (!d || d->kursi.size() < size_t(K::JUMLAH)) return;
    K::Kursi& kursi = d->kursi[size_t(_lbKursi)];
    // Slot 0 empties the seat. Pose and offsets are kept, so the next passenger put there takes
    // them over.
    if (s < 1) {
        kursi.slot = 0;
        LbSimpan(d);
        return;
    }
    // A refused slot leaves the seat as it was: SIAP_PACAR leads to the purchase offer, any other
    // to the premium popup if premium is locked, and otherwise the tap does nothing.
    if (!BoncenganChar::SlotBoleh(s)) {
        if (s == BoncenganChar::SIAP_PACAR)
            LbTawarPacar();
        else if (!BoncenganChar::PremiumTerbuka())
            if (ZupModifUI* m = modif.get()) m->BukaPopupPremium(1);
        return;
    }
    // Repeats the limit that LbSegarkan shows by disabling buttons, because this method is also
    // called after a purchase, when no button state stands in between.
    if (kursi.slot < 1 && d->JumlahTerisi() > 2) {
        pesan(ZupBahasa::F("Maksimal {0} penumpang. Kosongkan satu kursi dulu.", 3));
        return;
    }
    kursi.slot = s;
    Log::info(std::string(TAG) + "kursi " + K::NAMA_KURSI[size_t(_lbKursi)] + " = " + std::to_string(s));
    LbSimpan(d);
}

void ZupLemariChar::LbTawarPacar() {
    const int64_t harga = BoncenganChar::HargaPacar();
    GlobalUIManager* g = GlobalUIManager::Instance.get();
    // A price below 1 means there is nothing to offer, so no dialog opens.
    if (harga < 1 || !g) return;
    // The seat is remembered at the time of asking, and self is held as a Ref, because the dialog
    // is answered later, when the selection may have changed or the wardrobe may be gone.
    const int tab = _lbKursi;
    const std::string nama = BoncenganChar::NamaSiap(BoncenganChar::SIAP_PACAR);
    Ref<ZupLemariChar> self = this;
    g->ShowPurchaseConfirmation(
        nama, harga, ModItemUI::MuatIkon(BoncenganChar::IkonPacar()),
        ZupBahasa::F("Beli {0} seharga {1} koin? Penumpang siap pakai, dibeli sekali bisa dipasang di semua motor.", nama,
                     TextFormat::format("{0:N0}", harga)),
        [self, tab] {
            // The purchase goes through even if the wardrobe no longer exists. The passenger is
            // seated only if the screen is open on the same seat as before; otherwise the screen
            // is just redrawn, and the bought passenger can be picked by hand.
            const bool ok = BoncenganChar::BeliPacar();
            ZupLemariChar* l = self.get();
            if (!ok) {
                pesan(Tr("Koin tidak cukup."));
                return;
            }
            if (!l) return;
            if (l->_lbBuka && !l->LbModeSupir() && l->_lbKursi == tab)
                l->LbPilihPenumpang(BoncenganChar::SIAP_PACAR);
            else
                l->LbSegarkan();
        });
}

void ZupLemariChar::LbPilihPose(int p) {
    // Poses belong to a seated passenger, so driver mode and an empty seat are turned away here as
    // well as by the disabled buttons.
    if (LbModeSupir()) return;
    std::shared_ptr<K::Data> d = LbData();
    if (!d || d->kursi.size() < size_t(K::JUMLAH)) return;
    K::Kursi& kursi = d->kursi[size_t(_lbKursi)];
    if (kursi.slot <= 0) return;
    kursi.pose = p;
    LbSimpan(d);
}

void ZupLemariChar::LbGeser(float v) {
    // Changes made by LbSegarkan while it loads the slider, and any that arrive after closing,
    // must not be stored as the player's choice.
    if (_lbDiam || !_lbBuka) return;
    std::shared_ptr<K::Data> d = LbData();
    if (!d || d->kursi.size() < size_t(K::JUMLAH)) return;
    const bool supir = LbModeSupir();
    if (!supir)
        LbTaruh(d->kursi[size_t(_lbKursi)], _lbSumbu, v);
    else if (_lbSumbu == 1)
        d->supirNaik = v;
    else
        d->supirMaju = v;
    // Stored at once, the screen left as it is so the drag goes on.
    K::Simpan(_lbMotorID, d);
    tulis(_lbNilai.get(), LbTeksNilai(_lbSumbu, v));
    if (supir) LbPratinjauSupir(true);
}

void ZupLemariChar::LbLangkah(int arah) {
    Slider* s = _lbSlider.get();
    if (!s || !s->interactable()) return;
    // One step is 5 degrees or 1 cm. An in-between value lands on the grid: 0.034 m plus one step
    // is 0.044, rounded to 0.04; 7 degrees plus one step is 12, rounded to 10.
    const float langkah = _lbSumbu == 3 ? 5.0f : 0.01f;
    // Whole steps, so that 25 taps make exactly 25 cm.
    const float v = std::nearbyint((s->value() + static_cast<float>(arah) * langkah) / langkah) * langkah;
    // Nothing is stored here directly: the change of value reaches LbGeser through the slider's
    // listener. The clamp keeps a step at the end of the range from going past it.
    s->setValue(std::clamp(v, s->minValue(), s->maxValue()));
}

void ZupLemariChar::LbReset() {
    std::shared_ptr<K::Data> d = LbData();
    if (!d || d->kursi.size() < size_t(K::JUMLAH)) return;
    if (LbModeSupir()) {
        d->supirMaju = d->supirNaik = 0;
    } else {
        K::Kursi& kursi = d->kursi[size_t(_lbKursi)];
        kursi.maju = kursi.naik = kursi.samping = kursi.putar = 0;
        // The pose returns to the default of this particular seat, taken from a fresh data set.
        // The passenger stays seated, as slot is not touched.
        kursi.pose = K::Baru()->kursi[size_t(_lbKursi)].pose;
    }
    LbSimpan(d);
}

// --- The bike -------------------------------------------------------------------------------

void ZupLemariChar::KameraBonceng() {
    GarageUIManager* ui = garasi();
    GarageCamera* kamera = ui ? ui->garageCamera.get() : nullptr;
    MotorModManager* motor = _lbMotor.get();
    if (!kamera || !motor) return;
    Transform& r = motor->transform();
    // A height of 0.6 above the bike's origin serves only as a fallback. The seat component's
    // mount is preferred, then a child named "BoncenganMount".
    Vector3 m = r.position() + r.up() * 0.6f;
    auto* kursi = motor->gameObject().getComponent<BoncenganKursi>();
    if (kursi && kursi->Mount())
        m = kursi->Mount()->position();
    else if (Transform* t = CariAnakBonceng(&r, "BoncenganMount"))
        m = t->position();
    // The view aims slightly ahead of and above the mount, and the camera stands 3.2 to the bike's
    // right and 0.35 higher. The bike's own axes are used, so the side view is right however the
    // bike is turned.
    const Vector3 target = m + r.forward() * 0.25f + r.up() * 0.25f;
    const Vector3 posisi = target + r.right() * 3.2f + r.up() * 0.35f;
    GameObject* titik = _lbTitikKamera.get();
    if (!titik) {
        titik = GameObject::create("ZUP_TitikKameraBonceng");
        _lbTitikKamera = titik;
    }
    // The point is made a child of the bike so that it turns along with it. Parenting comes first
    // because the false keeps the local values; done after setPosition, it would shift the point.
    titik->transform().setParent(&r, false);
    titik->transform().setPosition(posisi);
    titik->transform().setRotation(Quaternion::lookRotation(target - posisi, r.up()));
    Transform* avatar = ui->activeAvatar.get();
    kamera->SetFocusPart(&titik->transform(), &r, &r, avatar);
}

void ZupLemariChar::LbManekin(bool nyala) {
    if (nyala) {
        if (_lbManekin || !_lbMotor) return;
        Transform* t = CariAnakBonceng(&_lbMotor->transform(), "Dummy_Mannequin");
        if (!t) return;
        // Remembered even when it is not woken below, since the driver preview needs it.
        // _lbManekinKita separately records whether this screen switched it on.
        _lbManekin = &t->gameObject();
        // A rider already seated on the bike stands for the driver; waking the mannequin too makes two.
        if (!t->gameObject().activeSelf() && !RiderLainDuduk(t->gameObject())) {
            t->gameObject().setActive(true);
            _lbManekinKita = true;
        }
        return;
    }
    // The preview ends before the mannequin is hidden, and only a mannequin woken by this screen
    // is hidden again; one that was already showing stays.
    LbPratinjauSupir(false);
    if (GameObject* g = _lbManekin.get(); g && _lbManekinKita) g->setActive(false);
    _lbManekin = nullptr;
    _lbManekinKita = false;
}

bool ZupLemariChar::RiderLainDuduk(const GameObject& manekin) const {
    MotorModManager* motor = _lbMotor.get();
    if (!motor) return false;
    // Any avatar on the bike counts as another rider, except the mannequin itself, avatars beneath
    // it and the seated passengers.
    for (AvatarCustomizer* a : motor->gameObject().getComponentsInChildren<AvatarCustomizer>(false)) {
        const Transform& t = a->transform();
        if (&t == &manekin.transform() || t.isChildOf(manekin.transform()) || BoncenganChar::Penumpang(*a)) continue;
        return true;
    }
    return false;
}

void ZupLemariChar::LbPratinjauSupir(bool nyala) {
    MotorModManager* motor = _lbMotor.get();
    if (!motor) return;
    auto* setir = motor->gameObject().getComponentInChildren<SteeringLoader>(true);
    if (!setir) return;
    // These checks hold back only switching on. Switching off goes straight through, so a running
    // preview can end even if a pose system has become active since or the mannequin is gone.
    if (nyala) {
        // A pose system places the rider itself.
        for (BikerPoseSystem* p : motor->gameObject().getComponentsInChildren<BikerPoseSystem>(false))
            if (p->isActiveAndEnabled()) return;
        if (!_lbManekin) return;
    }
    setir->PratinjauSupirLangsung(nyala);
}

}  // namespace zup::game
