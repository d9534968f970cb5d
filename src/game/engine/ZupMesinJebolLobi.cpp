/*
 * Keeps a warning card in the lobby in step with the state of the bike on show. ZupLobiMesinSegar
 * polls the scene and calls Segarkan, which hides the card or builds it on first need, stores the
 * bike id and refills the texts. A click goes to ZupPerbaikiMesin, whose answer refills them
 * again. The card is shared through Instance, which bangun sets and onDestroy clears.
 */
#include "game/engine/ZupMesinJebolLobi.h"

#include "game/catalogue/MotorModManager.h"
#include "game/engine/ZupPerbaikiMesin.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

// A text that shrinks to fit its box: the card is as small as the free space beside the play
// button at the narrowest screens.
Text* teks(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, float ukuran, Color warna, const Text* contoh) {
    // Starts empty, because IsiTeks supplies the words later. The font is taken from contoh when
    // it has one, so the card matches the lobby's own text.
    Text* t = ui::teks(induk, nama, a, b, "", ukuran, warna);
    if (contoh && contoh->font()) t->setFont(contoh->font());
    t->setRaycastTarget(false);
    t->setAutoSize(true);
    t->setFontSizeMin(21);
    t->setFontSizeMax(ukuran);
    return t;
}

}  // namespace

// Builds the card under bar and registers it as Instance. The texts and the button's state are
// left for IsiTeks, so the caller must run that next, as Segarkan does.
ZupMesinJebolLobi* ZupMesinJebolLobi::bangun(Transform& bar, const Text* contoh) {
    // Above the play button, between the bike's status card and the door column: the only
    // space of the lobby that no other control takes at every screen shape.
    RectTransform* r = ui::kotak(bar, "ZupMesinJebol", Vector2(0.645f, 0.175f), Vector2(0.85f, 0.445f));
    r->gameObject().addComponent<Image>()->setColor(CLatar());
    auto* p = r->gameObject().addComponent<ZupMesinJebolLobi>();
    ui::gambar(r->transform(), "Pita", Vector2(0, 0.965f), Vector2(1, 1), CPita())->setRaycastTarget(false);
    Text* j = teks(r->transform(), "Judul", Vector2(0.05f, 0.845f), Vector2(0.95f, 0.955f), 52, Color{1, 0.42f, 0.3f, 1}, contoh);
    j->setFontStyle(FontStyles::Bold);
    j->setAlignment(TextAlignment::MidlineLeft);
    Text* isi = teks(r->transform(), "Isi", Vector2(0.05f, 0.335f), Vector2(0.95f, 0.84f), 32, Color{0.95f, 0.9f, 0.88f, 1}, contoh);
    isi->setAlignment(TextAlignment::TopLeft);
    isi->setWordWrapping(true);
    Button* b = ui::tombol(r->transform(), "BtnPerbaiki", Vector2(0.04f, 0.165f), Vector2(0.96f, 0.325f), "", CTombol(), nullptr);
    // The button's caption is a child that ui::tombol made, so it is looked up and may be null;
    // IsiTeks tests for that.
    Text* label = b->gameObject().getComponentInChildren<Text>();
    if (label) {
        label->gameObject().setName("Teks");
        label->setFontStyle(FontStyles::Bold);
        label->setAutoSize(true);
        label->setFontSizeMin(21);
        label->setFontSizeMax(44);
    }
    Text* s = teks(r->transform(), "Sisa", Vector2(0.04f, 0.01f), Vector2(0.96f, 0.155f), 30, Color{1, 0.82f, 0.4f, 1}, nullptr);
    s->setAlignment(TextAlignment::Center);
    s->setWordWrapping(true);
    p->judul = j;
    p->isi = isi;
    p->tombol = b;
    p->labelTombol = label;
    p->sisa = s;
    Ref<ZupMesinJebolLobi> me = p;
    b->onClick().addListener([me] { if (me) me->Klik(); });
    Instance = p;
    return p;
}

// Clears Instance only if it still points to this card, so that destroying an old card cannot
// unregister a newer one.
void ZupMesinJebolLobi::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Safe to call repeatedly: the active flag is changed only when it differs, and an existing card
// is reused. bar and contoh matter only when the card is built.
void ZupMesinJebolLobi::Segarkan(Transform* bar, const Text* contoh, const MotorModManager* motor, bool dimiliki) {
    // Jebol comes last, so motor is known to be non-null when its id is read.
    const bool mau = ZupPerbaikiMesin::FITUR_AKTIF && bar && motor && dimiliki && ZupPerbaikiMesin::Jebol(motor->motorIDString);
    ZupMesinJebolLobi* p = Instance.get();
    if (!mau) {
        if (p && p->gameObject().activeSelf()) p->gameObject().setActive(false);
        return;
    }
    if (!p) p = bangun(*bar, contoh);
    if (!p->gameObject().activeSelf()) p->gameObject().setActive(true);
    // Set before IsiTeks, which counts the remaining repairs by this id, and refreshed each time
    // because the bike on show can change.
    p->motorId = motor->motorIDString;
    p->IsiTeks();
}

// Rebuilds texts, colors and button state from the repair service. With 1 repair left the button
// offers the advert; with 0 it turns grey and says to return tomorrow.
void ZupMesinJebolLobi::IsiTeks() {
    const int left = ZupPerbaikiMesin::Sisa(motorId);
    const bool habis = left < 1;
    if (judul) judul->setText(ZupBahasa::T("MESIN JEBOL"));
    if (isi)
        isi->setText(ZupBahasa::T("Mesin jebol: larinya lelet banget & rpm mentok. Dipakai terus, asap makin pekat lalu 2 menit "
                                  "motor KEBAKARAN. Benerin racikan, jangan geber di limiter terus."));
    if (labelTombol) {
        labelTombol->setText(ZupBahasa::T(habis ? "JATAH HABIS · BESOK LAGI" : "PERBAIKI · NONTON IKLAN"));
        labelTombol->setColor(habis ? Color{1, 1, 1, 1} : Color{0.1f, 0.07f, 0, 1});
    }
    if (Button* b = tombol.get()) {
        // Also disabled while an advert runs, although the caption and color then stay those of an
        // available repair.
        b->setInteractable(!habis && !ZupPerbaikiMesin::LagiIklan());
        if (auto* img = b->gameObject().getComponent<Image>()) img->setColor(habis ? CTombolMati() : CTombol());
    }
    if (sisa) sisa->setText(ZupBahasa::F("Jatah perbaiki motor ini hari ini: {0}/{1}", left, ZupPerbaikiMesin::BATAS_HARIAN));
}

// Perbaiki may answer before it returns, for example when no repairs are left, or only after the
// advert.
void ZupMesinJebolLobi::Klik() {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(AudioID::UI_Click);
    Ref<ZupMesinJebolLobi> me = this;
    // An engine that is no longer blown answers ok with an empty message, so the success sound
    // plays but no message appears.
    ZupPerbaikiMesin::Perbaiki(motorId, [me](bool ok, const std::string& pesan) {
        if (ok)
            if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(AudioID::Buy_Success);
        if (!pesan.empty())
            if (GlobalUIManager* ui = GlobalUIManager::Instance.get()) ui->ShowErrorMessage(pesan);
        // By the time of the answer the card may be destroyed or hidden, and then there is nothing
        // to refill.
        if (me && me->gameObject().activeInHierarchy()) me->IsiTeks();
    });
    // Greys out nothing but locks the button at once if an advert has just started, without
    // waiting for the next poll.
    IsiTeks();
}

// Polls at most every 0.5 s; berikut_ starts at 0, so the first update already runs.
void ZupLobiMesinSegar::update() {
    const float now = Time::unscaledTime();
    if (now < berikut_) return;
    berikut_ = now + 0.5f;
    GameObject* tombolMain = GameObject::find("MenuZup/Tombol MAIN");
    GameObject* motor = GameObject::find("MotorLobi");
    const MotorModManager* mm = motor ? motor->getComponent<MotorModManager>() : nullptr;
    // Free bikes and bought ones count as the player's.
    const bool dimiliki = mm && (mm->motorPrice <= 0 || PreferenceStore::shared().getInt("MOTOR_OWNED_" + mm->motorIDString, 0) == 1);
    // The parent of the play button serves as the bar. If the button or the bike is not found,
    // null is passed and Segarkan hides the card.
    ZupMesinJebolLobi::Segarkan(tombolMain ? tombolMain->transform().parent() : nullptr,
                                tombolMain ? tombolMain->getComponentInChildren<Text>() : nullptr, mm, dimiliki);
}

}  // namespace zup::game
