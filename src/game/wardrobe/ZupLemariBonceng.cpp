// The wardrobe's pillion side: the menu's "BONCENGAN" button, the slot popup
// that copies the worn look into a passenger slot or starts editing one on the
// rider's own model, and the edit bar shown while that edit runs. The rider's
// own look comes back however the edit ends.
#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/MotorModManager.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/pillion/BoncenganChar.h"
#include "game/pillion/BoncenganKursi.h"
#include "game/pillion/BoncenganManager.h"
#include "game/shell/ZupBahasa.h"
#include "game/wardrobe/LemariBantu.h"
#include "game/wardrobe/ZupLemariChar.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using namespace lemari;
const char* const TAG = "[ZupLemariChar] ";
std::string Tr(std::string_view s) { return ZupBahasa::T(s); }

// The popup's buttons stand out from its box.
void latarTombol(Button* b) {
    // Both lookups may come back empty, for a missing button as well as for one with no image or
    // label, and each part is then skipped on its own.
    if (auto* img = b ? dynamic_cast<Image*>(b->targetGraphic()) : nullptr) img->setColor(ZupLemariChar::bgPilih());
    if (Text* t = teksPertama(b)) {
        // The label's present size becomes the upper limit, so auto sizing can shrink a long
        // translation down to 26 but does not enlarge a short one.
        t->setFontSizeMax(t->fontSize());
        t->setFontSizeMin(26);
        t->setAutoSize(true);
    }
}

void tawarPremium(ZupModifUI* m) {
    if (m) m->BukaPopupPremium(1);
}

}  // namespace

AvatarCustomizer* ZupLemariChar::AvatarUntukEdit() const { return AturAvatar(); }

std::string ZupLemariChar::TeksKetBonceng() const { return _tKetBonceng ? _tKetBonceng->text() : std::string{}; }

std::string ZupLemariChar::TeksBilahEdit() const { return _tBilahEdit ? _tBilahEdit->text() : std::string{}; }

// Records the request and, if a wardrobe with a garage UI exists, switches the garage to Avatar
// mode. The opening itself is left to BoncengLateUpdate, which picks the flag up once there is an
// avatar to work on. The flag is set before _inst is looked at, so a request made with no wardrobe
// around still waits.
void ZupLemariChar::MintaBukaBonceng() {
    _mintaBonceng = true;
    ZupLemariChar* l = _inst;
    GarageUIManager* ui = l && l->modif ? l->garasi() : nullptr;
    if (ui && ui->currentMode != GarageMode::Avatar) ui->SwitchMode(GarageMode::Avatar);
}

void ZupLemariChar::boncengLateUpdate() { BoncengLateUpdate(); }

// lateUpdate reaches this through boncengLateUpdate only while the wardrobe is active; in inactive
// frames BoncengKeluar runs instead. Visibility is worked out afresh from the current state on
// each call, so the click handlers need not hide or show the menu button themselves.
void ZupLemariChar::BoncengLateUpdate() {
    // The flag limits this to one call per visit and tells BoncengKeluar that there is a preview
    // to give back. While the manager does not exist yet, the attempt repeats.
    if (!_previewDisembunyikan && BoncenganManager::Instance) {
        BoncenganManager::Instance->SembunyikanPreview(true);
        _previewDisembunyikan = true;
    }
    if (!BoncenganChar::FITUR_AKTIF) {
        aktifkan(_bBonceng.get(), false);
        _mintaBonceng = false;
        return;
    }
    // Built on first need, because the button is a copy of btnGaya and goes under the same parent;
    // without either, the next frame tries again.
    if (!_bBonceng && btnGaya && btnGaya->transform().parent()) BuatTombolBonceng();
    const int e = BoncenganChar::SlotDiedit;
    AvatarCustomizer* avatar = AvatarUntukEdit();
    // With no avatar the request stays pending. With one it is consumed first, so even a dropped
    // request does not fire again later.
    if (_mintaBonceng && avatar) {
        _mintaBonceng = false;
        // A request while a slot is being edited, or with the seat screen open, is dropped.
        if (e == 0 && !_lbBuka) {
            TutupAtur();
            if (_layar != Layar::Menu) KeLayar(Layar::Menu);
            KlikMenuBonceng();
        }
    }
    // Evaluated after the request above, which may just have changed _layar or opened the seat
    // screen.
    const bool tampil = _layar == Layar::Menu && avatar && e == 0 && !_aBuka && !_lbBuka;
    aktifkan(_bBonceng.get(), tampil);
    // A popup left behind by a change of screen is closed here. One lying over the open seat
    // screen stays, although the menu button is hidden at that time.
    if (_pBonceng && _pBonceng->gameObject().activeSelf() && !tampil && e == 0 && !_lbBuka) TutupPopupBonceng();
    if (_lbBuka) {
        GarageManager* gm = GarageManager::Instance.get();
        MotorModManager* kini = gm ? gm->currentActiveMotor.get() : nullptr;
        if (e != 0 || _layar != Layar::Menu || _aBuka || !avatar) {
            TutupLayarBonceng(false);
        } else if (kini != _lbMotor.get()) {
            // The garage shows another bike: the screen follows it.
            if (!kini) {
                TutupLayarBonceng(false);
            } else {
                // The mannequin call with false comes while _lbMotor still refers to the previous
                // bike; the one with true waits until AmbilMotorBonceng has succeeded for the new
                // one. On failure the screen closes.
                LbManekin(false);
                if (AmbilMotorBonceng()) {
                    LbManekin(true);
                    KameraBonceng();
                    LbSegarkan();
                } else {
                    TutupLayarBonceng(false);
                }
            }
        }
    }
    const bool bilah = e != 0 && !_aBuka;
    if (bilah && !_bilahEdit) BangunBilahEdit();
    // Acts only when the wanted state differs from the present one, so the label and the sibling
    // order are written once, at the moment the bar appears. For slot 2 the label is the
    // translated "MENGEDIT BONCENGAN" followed by 2.
    if (RectTransform* b = _bilahEdit.get(); b && b->gameObject().activeSelf() != bilah) {
        b->gameObject().setActive(bilah);
        if (bilah) {
            b->transform().setAsLastSibling();
            tulis(_tBilahEdit.get(), Tr("MENGEDIT BONCENGAN") + " " + std::to_string(e));
        }
    }
}

// Copies btnGaya, so the new button has the look and size of its neighbours without a prefab of
// its own.
void ZupLemariChar::BuatTombolBonceng() {
    Button* gaya = btnGaya.get();
    Transform* induk = gaya ? gaya->transform().parent() : nullptr;
    if (!induk) return;
    GameObject* go = instantiate(gaya->gameObject(), induk);
    go->setName("JadikanBoncengan");
    go->transform().setAsLastSibling();
    Button* b = go->getComponent<Button>();
    // Any listener that came along with the copy would still toggle the style menu, so the list is
    // emptied before the button gets its own action.
    b->onClick().removeAllListeners();
    b->onClick().addListener([this] { KlikMenuBonceng(); });
    go->setActive(true);
    LabelTombol(b, Tr("BONCENGAN"));
    _bBonceng = b;
    tumbuhKolom(*gaya);
}

void ZupLemariChar::KlikMenuBonceng() {
    Log::info(std::string(TAG) + "boncengan diminta di layar Menu");
    if (BoncenganKursi::FITUR_AKTIF)
        BukaLayarBonceng();
    else
        BukaPopupBonceng();
}

// The premium check comes before the popup is built or shown; without premium the player gets the
// offer instead. An overwrite left half confirmed earlier is forgotten on opening.
void ZupLemariChar::BukaPopupBonceng() {
    if (!BoncenganChar::PremiumTerbuka()) {
        tawarPremium(modif.get());
        return;
    }
    BangunPopupBonceng();
    if (!_pBonceng) return;
    _slotTimpa = 0;
    _pBonceng->gameObject().setActive(true);
    _pBonceng->transform().setAsLastSibling();
    SegarkanPopupBonceng(Tr("SIMPAN = salin karakter yang dipakai sekarang jadi penumpang. EDIT = ubah penumpang di Lemari."));
    Log::info(std::string(TAG) + "popup slot boncengan dibuka");
}

// Builds the popup once and leaves it inactive; later calls return at the first test. It is a
// sibling of layarMenu and not its child, so hiding the menu screen does not hide it. If layarMenu
// or its parent is absent, _pBonceng stays empty and BukaPopupBonceng gives up.
void ZupLemariChar::BangunPopupBonceng() {
    if (_pBonceng || !layarMenu) return;
    Transform* induk = layarMenu->transform().parent();
    if (!induk) return;
    RectTransform* layar = RectTransform::create("PopupJadikanBoncengan", induk);
    layar->setAnchors({0, 0}, {1, 1});
    // Over the whole screen, the top bar above the wardrobe's own area included.
    layar->setOffsetMin({0, 0});
    layar->setOffsetMax({0, tinggiTopBar});
    layar->gameObject().addComponent<Image>()->setColor({0, 0, 0, 0.6f});
    _pBonceng = layar;
    const Color latar = bgNormal();
    RectTransform* kotak = ABlok(layar->transform(), "Kotak", true, &latar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1100, 782}, 14);
    // 1100 wide less 40 of padding on each side leaves 1020, the width given to the slot rows
    // below.
    kotak->gameObject().getComponent<VerticalLayoutGroup>()->setPadding(RectOffset{40, 40, 36, 36});
    Transform& k = kotak->transform();
    Text* judul = ATeks(k, Tr("SLOT BONCENGAN"), 56, 80);
    judul->setFontStyle(FontStyles::Bold);
    judul->setColor(aksen());
    _tKetBonceng = ATeks(k, "", 40, 130);
    _tKetBonceng->setWordWrapping(true);
    _tKetBonceng->setOverflowMode(TextOverflowMode::Overflow);
    // Slots count from 1 while the arrays count from 0, so slot 3 sits at index 2. The handlers
    // capture n by value, as the loop variable is gone by the time of a click.
    for (int n = 1; n <= 3; ++n) {
        RectTransform* baris = ABlok(k, "Baris" + std::to_string(n), false, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                     {1020, 110}, 14);
        auto* e = baris->gameObject().addComponent<LayoutElement>();
        e->setMinHeight(110);
        e->setPreferredHeight(110);
        Button* slot = ATombol(baris->transform(), "Slot" + std::to_string(n), "", 0, 110);
        slot->onClick().addListener([this, n] { KlikSlotBonceng(n); });
        Button* edit = ATombol(baris->transform(), "Edit" + std::to_string(n), Tr("EDIT"), 220, 110);
        edit->onClick().addListener([this, n] { KlikEditBonceng(n); });
        latarTombol(slot);
        latarTombol(edit);
        _bSlotBonceng[size_t(n - 1)] = slot;
        _bEditBonceng[size_t(n - 1)] = edit;
    }
    Button* tutup = ATombol(k, "Tutup", Tr("TUTUP"), 0, 110);
    tutup->onClick().addListener([this] { TutupPopupBonceng(); });
    latarTombol(tutup);
    layar->gameObject().setActive(false);
}

// Rewrites the three rows from the stored slots. A row waiting for its overwrite press takes
// precedence over the filled and empty texts; _slotTimpa at 0 matches no row, since n starts at 1.
// EDIT shows only for a filled slot.
void ZupLemariChar::SegarkanPopupBonceng(const std::string& ket) {
    tulis(_tKetBonceng.get(), ket);
    for (int n = 1; n <= 3; ++n) {
        const bool isi = BoncenganChar::Terisi(n);
        aktifkan(_bEditBonceng[size_t(n - 1)].get(), isi);
        Text* t = teksPertama(_bSlotBonceng[size_t(n - 1)].get());
        if (!t) continue;
        std::string teks;
        if (n == _slotTimpa)
            teks = Tr("TEKAN LAGI UNTUK MENIMPA") + " · " + std::to_string(n);
        else if (isi)
            teks = Tr("SIMPAN KE") + " " + BoncenganChar::NamaSlot(n);
        else
            teks = Tr("SIMPAN KE") + " " + Tr("Slot") + " " + std::to_string(n) + " · " + Tr("KOSONG");
        tulis(t, teks);
        warnai(t, n == _slotTimpa ? aksen() : teksPilih());
    }
}

// An empty slot is saved at once, a filled one needs two presses. With slot 2 filled, the first
// press sets _slotTimpa to 2 and returns, and the second passes the test and saves. Pressing
// filled slot 3 in between moves the question to 3.
void ZupLemariChar::KlikSlotBonceng(int n) {
    if (!BoncenganChar::PremiumTerbuka()) {
        TutupPopupBonceng();
        tawarPremium(modif.get());
        return;
    }
    if (BoncenganChar::Terisi(n) && n != _slotTimpa) {
        _slotTimpa = n;
        SegarkanPopupBonceng(Tr("Slot ini sudah terisi. Tekan sekali lagi untuk menimpa."));
        return;
    }
    BoncenganChar::SimpanDariRider(n);
    _slotTimpa = 0;
    const char* pola = BoncenganKursi::FITUR_AKTIF
                           ? "Tersimpan di slot {0}. Tutup, lalu pilih kursinya di layar BONCENGAN."
                           : "Tersimpan di slot {0}. Pilih penumpangnya di menu Boncengan (Rider / Premium 1).";
    SegarkanPopupBonceng(ZupBahasa::F(pola, n));
}

void ZupLemariChar::KlikEditBonceng(int n) {
    if (!BoncenganChar::PremiumTerbuka()) {
        TutupPopupBonceng();
        tawarPremium(modif.get());
        return;
    }
    // Read before the seat screen closes, so that AkhiriEditBonceng can later lead back there. It
    // is stored in _balikKeLayarBonceng only once MulaiEdit has succeeded.
    const bool dariKursi = _lbBuka;
    if (dariKursi) TutupLayarBonceng(false);
    if (!BoncenganChar::MulaiEdit(n, AvatarUntukEdit())) return;
    _balikKeLayarBonceng = dariKursi;
    TutupPopupBonceng();
    KeLayar(Layar::Menu);
}

// BoncengKeluar calls this in each inactive frame, so it must cost little when nothing is open.
// The seat screen is refreshed only if the popup was really visible, because slots may have
// changed under it.
void ZupLemariChar::TutupPopupBonceng() {
    _slotTimpa = 0;
    RectTransform* p = _pBonceng.get();
    if (!p) return;
    const bool tadi = p->gameObject().activeSelf();
    p->gameObject().setActive(false);
    if (tadi && _lbBuka) LbSegarkan();
}

void ZupLemariChar::BangunBilahEdit() {
    if (_bilahEdit || !layarMenu) return;
    Transform* induk = layarMenu->transform().parent();
    if (!induk) return;
    // Below the balance box, between the screens' left column and the garage's item list; the
    // buttons narrower than the menu's so that the slot number stays readable.
    const Color latar{0, 0, 0, 0.82f};
    RectTransform* bilah = ABlok(*induk, "BilahEditBoncengan", false, &latar, {0, 1}, {0, 1}, {330, -(tinggiTopBar + 16)},
                                 {960, 130}, 16);
    bilah->gameObject().getComponent<HorizontalLayoutGroup>()->setPadding(RectOffset{32, 16, 10, 10});
    _bilahEdit = bilah;
    _tBilahEdit = ATeks(bilah->transform(), "", 44, 110);
    _tBilahEdit->setFontStyle(FontStyles::Bold);
    _tBilahEdit->setColor(aksen());
    _tBilahEdit->setFontSizeMax(44);
    _tBilahEdit->setFontSizeMin(24);
    _tBilahEdit->setAutoSize(true);
    Button* selesai = ATombol(bilah->transform(), "Selesai", Tr("SELESAI"), 210, 110);
    selesai->onClick().addListener([this] { AkhiriEditBonceng(true); });
    Button* batal = ATombol(bilah->transform(), "Batal", Tr("BATAL"), 180, 110);
    batal->onClick().addListener([this] { AkhiriEditBonceng(false); });
    for (Button* b : {selesai, batal})
        if (Text* t = teksPertama(b)) {
            t->setFontSizeMax(t->fontSize());
            t->setFontSizeMin(26);
            t->setAutoSize(true);
        }
    bilah->gameObject().setActive(false);
}

// Ends the edit from the bar's two buttons: true keeps the changes, false drops them. The slot
// number is copied first because the closing message needs it after the edit is over.
void ZupLemariChar::AkhiriEditBonceng(bool simpan) {
    const int e = BoncenganChar::SlotDiedit;
    if (e == 0) return;
    BoncenganChar::SelesaiEdit(simpan, AvatarUntukEdit());
    aktifkan(_bilahEdit.get(), false);
    // With the wardrobe already closed no screen may be opened any more; the edit itself has been
    // ended above.
    if (!_aktif) return;
    KeLayar(Layar::Menu);
    if (_balikKeLayarBonceng && BoncenganKursi::FITUR_AKTIF) BukaLayarBonceng();
    _balikKeLayarBonceng = false;
    // Opened after the seat screen so that the popup lies on top. The refresh follows because
    // BukaPopupBonceng writes its own hint, which the result message has to replace.
    BukaPopupBonceng();
    SegarkanPopupBonceng(simpan ? ZupBahasa::F("Boncengan {0} disimpan. Karakter kamu sudah kembali.", e)
                                : ZupBahasa::F("Edit boncengan {0} dibatalkan. Karakter kamu sudah kembali.", e));
}

// Runs from onDisable and in each inactive frame, so its steps are guarded and do nothing the
// second time. An edit still open is saved here, unlike one ended with BATAL. The preview is given
// back only if BoncengLateUpdate hid it.
void ZupLemariChar::BoncengKeluar() {
    TutupPopupBonceng();
    if (_lbBuka) TutupLayarBonceng(false);
    aktifkan(_bilahEdit.get(), false);
    if (BoncenganChar::SlotDiedit != 0) BoncenganChar::SelesaiEdit(true, AvatarUntukEdit());
    if (_previewDisembunyikan) {
        _previewDisembunyikan = false;
        if (BoncenganManager* m = BoncenganManager::Instance.get()) m->SembunyikanPreview(false);
    }
}

}  // namespace zup::game
