/*
 * Clones the last premium card of the lobby shop, refills it for the workshop and keeps it
 * current. A scene hook puts one component into the lobby, and its update tries once a second to
 * build the card until the shop menu has cards to copy. From then on the same update refreshes the
 * button, the ad count and the time left while the card is visible. A press plays a rewarded ad,
 * whose callback books the view with ZupPremiumSewa and refreshes again. The failure flag ends the
 * attempts, and callbacks hold a Ref to the component because they may outlive it.
 */
#include "game/bengkel/ZupBengkelToko.h"

#include <vector>

#include "game/bengkel/ZupBengkel.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/economy/AdsManager.h"
#include "game/economy/ZupPremiumSewa.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace zup::game {

// Entry i fills row i of the card, and the text itself is what ZupBahasa is asked to translate.
const std::array<const char*, 5> ZupBengkelToko::Fitur = {"Bangun bengkel sendiri", "Tembok, atap, pintu, papan nama",
                                                          "Muncul pas mabar", "3 slot simpan",
                                                          "Buka dari tombol BENGKEL di map"};

namespace {

constexpr const char* Id = "bengkel";

void pasangDi(Scene scene, LoadSceneMode mode) {
    if (mode != LoadSceneMode::Single || scene.name() != ZupBengkelToko::SceneLobi) return;
    if (!ZupBengkelToko::FITUR_AKTIF || !ZupBengkel::FITUR_AKTIF) return;
    // Awal and a later load event can both report the lobby, so a component that already exists
    // ends the install.
    if (findObjectOfType<ZupBengkelToko>(true)) return;
    GameObject::create(ZupBengkelToko::NAMA_OBJEK)->addComponent<ZupBengkelToko>();
}

void pesan(const std::string& teks) {
    if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage(teks);
}

template <class T>
T* Di(const Ref<T>& r, const Transform& templat, Transform& salinan) {
    const T* t = r.get();
    if (!t) return nullptr;
    Transform* p = ZupBengkelToko::Padanan(&t->transform(), templat, salinan);
    return p ? p->gameObject().template getComponent<T>() : nullptr;
}

}  // namespace

void ZupBengkelToko::Boot() {
    static bool sudah = false;
    if (sudah) return;
    sudah = true;
    SceneManager::sceneLoaded().add(pasangDi);
    Awal();
}

void ZupBengkelToko::Awal() {
    Scene aktif = SceneManager::activeScene();
    if (aktif.isValid()) pasangDi(aktif, LoadSceneMode::Single);
}

// Climbs from t to the template card and collects sibling numbers and names: a text at index 2
// inside a child at index 1 gives {1, 2} and a path such as "Isi/Teks". The numbers are walked
// down the copy first, and the place found counts if its name matches too; otherwise the path is
// looked up by name.
Transform* ZupBengkelToko::Padanan(const Transform* t, const Transform& templat, Transform& salinan) {
    if (!t) return nullptr;
    if (t == &templat) return &salinan;
    std::string jalur;
    std::vector<int> urut;
    for (const Transform* p = t; p != &templat; p = p->parent()) {
        if (!p || !p->parent()) return nullptr;  // not under the template card
        jalur = jalur.empty() ? p->gameObject().name() : p->gameObject().name() + "/" + jalur;
        urut.insert(urut.begin(), p->getSiblingIndex());
    }
    // Cards name several children alike ("Teks"): the copy's same place by order wins over the first name match.
    Transform* c = &salinan;
    for (int i : urut) {
        c = i >= 0 && static_cast<size_t>(i) < c->childCount() ? c->getChild(static_cast<size_t>(i)) : nullptr;
        if (!c) break;
    }
    if (c && c->gameObject().name() == t->gameObject().name()) return c;
    return salinan.find(jalur);
}

void ZupBengkelToko::Bikin() {
    ZupModifUI* menu = ZupModifUI::Instance.get();
    // A menu that is not there yet, or has no cards, is no failure: returning without _gagal lets
    // update try again a second later.
    if (!menu || menu->kartuToko.empty()) return;
    const ZupModifUI::KartuPremium& k = menu->kartuToko.back();
    if (!k.judul || !k.btnBeli) {
        _gagal = true;
        return;
    }
    // The title has to sit directly in the card, and the card directly in a horizontal row. The
    // layout group is checked before cloning, so an unexpected arrangement leaves the shop
    // untouched.
    Transform* akar = k.judul->transform().parent();
    Transform* baris = akar ? akar->parent() : nullptr;
    if (!baris || !baris->gameObject().getComponent<HorizontalLayoutGroup>()) {
        _gagal = true;
        Log::warning("[BengkelToko] susunan kartu toko beda dari dugaan → kartu Bengkel ga dipasang");
        return;
    }
    GameObject* salin = instantiate(akar->gameObject(), baris);
    salin->setName(NAMA_KARTU);
    Transform& s = salin->transform();
    s.setAsLastSibling();
    if (Text* t = Di(k.judul, *akar, s)) t->setText(ZupBahasa::T("BENGKEL KU"));
    if (zup::Image* g = Di(k.gambar, *akar, s)) g->setEnabled(false);
    // Rows past the features are switched off: with seven rows, indexes 5 and 6 disappear.
    for (size_t i = 0; i < k.baris.size(); ++i) {
        const GameObject* b = k.baris[i].get();
        Transform* p = b ? Padanan(&b->transform(), *akar, s) : nullptr;
        if (!p) continue;
        p->gameObject().setActive(i < Fitur.size());
        if (i < Fitur.size() && i < k.barisTeks.size())
            if (Text* t = Di(k.barisTeks[i], *akar, s)) t->setText(ZupBahasa::T(Fitur[i]));
    }
    if (Text* t = Di(k.isi, *akar, s)) {
        std::string semua;
        for (const char* f : Fitur) semua += (semua.empty() ? "" : "\n") + std::string(f);
        t->setText(ZupBahasa::TBaris(semua));
    }
    if (Text* t = Di(k.status, *akar, s)) t->setText(ZupBahasa::T("GRATIS · nonton iklan"));
    if (Button* b = Di(k.btnDiamond, *akar, s)) b->gameObject().setActive(false);
    // The frame may be the card's own root image; that one keeps its colour.
    if (zup::Image* g = Di(k.bingkai, *akar, s); g && &g->transform() != &s) g->setColor(Color::white());
    Button* btn = Di(k.btnBeli, *akar, s);
    if (!btn) {
        destroyImmediate(salin);
        _gagal = true;
        return;
    }
    Ref<ZupBengkelToko> self = this;
    // A new event replaces the button's click event as a whole, so a press runs Tekan and nothing
    // the template card was wired to.
    ButtonClickedEvent klik;
    klik.addListener([self] {
        if (ZupBengkelToko* z = self.get()) z->Tekan();
    });
    btn->setOnClick(std::move(klik));
    _btn = btn;
    _txtBtn = btn->gameObject().getComponentInChildren<Text>(true);
    const GameObject* kotak = k.kotakAktif.get();
    Transform* pa = kotak ? Padanan(&kotak->transform(), *akar, s) : nullptr;
    _aktif = pa ? &pa->gameObject() : nullptr;
    _txtAktif = pa ? pa->gameObject().getComponentInChildren<Text>(true) : nullptr;
    // Set once the copy is complete, since update takes a live _kartu for a finished card.
    _kartu = salin;
    Segarkan();
}

void ZupBengkelToko::Segarkan() {
    const bool a = ZupPremiumSewa::Aktif(Id);
    if (Button* b = _btn.get(); b && b->gameObject().activeSelf() == a) b->gameObject().setActive(!a);
    if (GameObject* g = _aktif.get(); g && g->activeSelf() != a) g->setActive(a);
    if (Text* t = _txtBtn.get()) t->setText(ZupBahasa::F("NONTON IKLAN {0}/{1}", ZupPremiumSewa::IklanDitonton(Id), 2));
    if (!a) return;
    const std::string r = ZupPremiumSewa::SisaTeks(Id);
    if (Text* t = _txtAktif.get())
        t->setText(r.empty() || r == "PERMANEN" ? ZupBahasa::T("SUDAH AKTIF")
                                                : ZupBahasa::T("AKTIF") + " · " + ZupBahasa::T(r));
}

void ZupBengkelToko::Tekan() {
    if (_lagiIklan || ZupPremiumSewa::Aktif(Id)) {
        Segarkan();
        return;
    }
    AdsManager* ads = AdsManager::instance.get();
    if (!ads || !ads->IsRewardedAdAvailable()) {
        pesan(ZupBahasa::T("Iklan belum siap. Tunggu sebentar, terus coba lagi."));
        return;
    }
    // Raised before the call, so a callback that comes back at once still clears it. Until then
    // further presses end in a plain refresh.
    _lagiIklan = true;
    Ref<ZupBengkelToko> self = this;
    ads->ShowRewardedAdCallback("rw_bengkel", [self](bool ditonton) {
        ZupBengkelToko* z = self.get();
        if (!z) return;
        z->_lagiIklan = false;
        if (!ditonton) {
            pesan(ZupBahasa::T("Iklan belum selesai ditonton."));
            return;
        }
        if (ZupPremiumSewa::CatatIklan(Id))
            if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(AudioID::Buy_Success);
        z->Segarkan();
    });
}

// The texts were translated while building, so the card is thrown away; a zero _coba lets the next
// update rebuild it without the one-second wait.
void ZupBengkelToko::BahasaGanti() {
    if (GameObject* k = _kartu.get()) destroyImmediate(k);
    _kartu = {};
    _coba = 0;
}

void ZupBengkelToko::onEnable() {
    if (_dengar) return;
    Ref<ZupBengkelToko> self = this;
    _bahasa = ZupBahasa::OnGanti.add([self] {
        if (ZupBengkelToko* z = self.get()) z->BahasaGanti();
    });
    _dengar = true;
}

void ZupBengkelToko::onDisable() {
    if (!_dengar) return;
    ZupBahasa::OnGanti.remove(_bahasa);
    _dengar = false;
}

void ZupBengkelToko::onDestroy() { onDisable(); }

void ZupBengkelToko::update() {
    if (_gagal) return;
    const float kini = Time::unscaledTime();
    GameObject* k = _kartu.get();
    if (!k) {
        if (kini < _coba) return;
        // Booked before Bikin runs, so an attempt at 10.0 that finds no menu is followed by the
        // next one at 11.0, not in the next frame.
        _coba = kini + 1.0f;
        Bikin();
        return;
    }
    if (k->activeInHierarchy() && kini >= _segar) {
        _segar = kini + 0.5f;
        Segarkan();
    }
}

}  // namespace zup::game
