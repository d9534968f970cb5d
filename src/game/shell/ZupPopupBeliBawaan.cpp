/*
 * Builds one popup with two faces, a buy form and a message form, and switches between them by
 * showing or hiding its parts. Show stores the caller's two callbacks, and the buttons lead to
 * Konfirmasi or Batal, which hide the popup and run the matching one. A pending request is always
 * taken out of the fields before its callback runs, so it is answered at most once.
 */
#include "game/shell/ZupPopupBeliBawaan.h"

#include "game/shell/AudioManager.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/text/NumberFormat.h"

namespace zup::game {

ZupPopupBeliBawaan* ZupPopupBeliBawaan::Buat(Transform* induk) {
    Canvas* c = ui::kanvas("ZupPopupBeli", 5000, induk);
    auto* p = c->gameObject().addComponent<ZupPopupBeliBawaan>();
    Transform& root = c->transform();
    // A dimming backdrop that also catches touches behind the popup.
    ui::gambar(root, "Redup", Vector2(0, 0), Vector2(1, 1), Color{0, 0, 0, 0.6f});
    Image* kotak = ui::gambar(root, "Panel", Vector2(0.3f, 0.25f), Vector2(0.7f, 0.75f),
                              ZupTemaUI::Panel(Color{18 / 255.0f, 22 / 255.0f, 30 / 255.0f, 0.96f}));
    Transform& pt = kotak->transform();
    p->panel = &kotak->gameObject();
    p->teksJudul = ui::teks(pt, "Judul", Vector2(0.05f, 0.78f), Vector2(0.95f, 0.95f), "", 52, ZupTemaUI::Teks(Color::white()));
    ZupTemaUI::GayaTeks(p->teksJudul.get(), PeranTeks::Judul);
    p->gambarIkon = ui::gambar(pt, "Ikon", Vector2(0.4f, 0.5f), Vector2(0.6f, 0.76f), Color::white());
    p->teksPesan = ui::teks(pt, "Pesan", Vector2(0.05f, 0.3f), Vector2(0.95f, 0.76f), "", 36, ZupTemaUI::Teks(Color::white()));
    p->teksPesan->setWordWrapping(true);
    p->teksPesan->setRichText(true);
    ZupTemaUI::GayaTeks(p->teksPesan.get(), PeranTeks::Isi);
    p->teksHarga = ui::teks(pt, "Harga", Vector2(0.05f, 0.22f), Vector2(0.95f, 0.34f), "", 40,
                            ZupTemaUI::Koin(Color{1.0f, 0.78f, 0.24f, 1}));
    ZupTemaUI::GayaTeks(p->teksHarga.get(), PeranTeks::Angka);
    const Color aksen = ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.55f, 0.25f, 1});
    const Color redup = ZupTemaUI::Kartu(Color{0.3f, 0.3f, 0.35f, 1});
    // The button handlers test this Ref before using the popup.
    Ref<ZupPopupBeliBawaan> self = p;
    p->tombolBeli = &ui::tombol(pt, "TombolBeli", Vector2(0.55f, 0.04f), Vector2(0.95f, 0.18f), ZupBahasa::T("BELI"), aksen,
                                [self] { if (self) self->Konfirmasi(); })->gameObject();
    p->tombolBatal = &ui::tombol(pt, "TombolBatal", Vector2(0.05f, 0.04f), Vector2(0.45f, 0.18f), ZupBahasa::T("BATAL"), redup,
                                 [self] { if (self) self->Batal(); })->gameObject();
    // OK can share Batal because ShowMessage leaves no callbacks stored, so the button only closes
    // the popup.
    p->tombolOke = &ui::tombol(pt, "TombolOke", Vector2(0.3f, 0.04f), Vector2(0.7f, 0.18f), ZupBahasa::T("OK"), aksen,
                               [self] { if (self) self->Batal(); })->gameObject();
    // Starts hidden; Show and ShowMessage activate this same object, whose active flag is what
    // IsOpen reads.
    c->gameObject().setActive(false);
    return p;
}

bool ZupPopupBeliBawaan::IsOpen() const { return gameObject().activeSelf(); }

// Ends a pending request as cancelled, and does nothing when there is none. Both fields are
// emptied before the call, so a callback that comes back into the popup finds no old request to
// cancel again. They are set to null explicitly because a moved-from std::function may still hold
// something.
void ZupPopupBeliBawaan::batalkanYangMenunggu() {
    auto cancel = std::move(onCancel_);
    onConfirm_ = nullptr;
    onCancel_ = nullptr;
    if (cancel) cancel();
}

void ZupPopupBeliBawaan::Show(const std::string& namaItem, std::int64_t harga, std::shared_ptr<Sprite> ikon,
                         const std::string& deskripsi, std::function<void()> onConfirm, std::function<void()> onCancel) {
    batalkanYangMenunggu();  // an unanswered earlier request ends as cancelled
    onConfirm_ = std::move(onConfirm);
    onCancel_ = std::move(onCancel);
    teksJudul->setText(namaItem);
    teksPesan->setText(deskripsi);
    teksHarga->setText(formatMoney(harga));
    teksHarga->gameObject().setActive(true);
    gambarIkon->setSprite(ikon);
    // The parts are reused between requests, so the icon of an earlier item must be hidden when
    // this one has none.
    gambarIkon->gameObject().setActive(ikon != nullptr);
    tombolBeli->setActive(true);
    tombolBatal->setActive(true);
    tombolOke->setActive(false);
    gameObject().setActive(true);
    if (AudioManager* am = AudioManager::Instance.get()) am->PlaySFX(AudioID::UI_Popup);
}

void ZupPopupBeliBawaan::ShowMessage(const std::string& judul, const std::string& pesan) {
    // A message takes over the same panel, so a buy request still waiting there is cancelled
    // first.
    batalkanYangMenunggu();
    teksJudul->setText(judul);
    teksPesan->setText(pesan);
    teksHarga->gameObject().setActive(false);
    gambarIkon->gameObject().setActive(false);
    tombolBeli->setActive(false);
    tombolBatal->setActive(false);
    tombolOke->setActive(true);
    gameObject().setActive(true);
    if (AudioManager* am = AudioManager::Instance.get()) am->PlaySFX(AudioID::UI_Popup);
}

void ZupPopupBeliBawaan::Konfirmasi() {
    auto confirm = std::move(onConfirm_);
    onConfirm_ = nullptr;
    // Dropped as well, or a later Show or onDestroy would report a confirmed purchase as
    // cancelled.
    onCancel_ = nullptr;
    tutup();
    if (AudioManager* am = AudioManager::Instance.get()) am->PlaySFX(AudioID::UI_Click);
    // Runs last, after the popup is hidden: a callback that opens a result message keeps it on
    // screen, whereas a later tutup() would hide it.
    if (confirm) confirm();
}

void ZupPopupBeliBawaan::Batal() {
    // Hidden before the cancel callback runs, so that callback may open the popup again.
    tutup();
    if (AudioManager* am = AudioManager::Instance.get()) am->PlaySFX(AudioID::UI_Click);
    batalkanYangMenunggu();
}

void ZupPopupBeliBawaan::tutup() { gameObject().setActive(false); }

// Covers a popup destroyed while a request waits, for example with its scene; the caller still
// gets its cancel.
void ZupPopupBeliBawaan::onDestroy() { batalkanYangMenunggu(); }

}  // namespace zup::game
