#include "game/dyno/ZupStudioLobi.h"

#include <cmath>

#include "game/catalogue/ZupModifButton.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/garage/lobby/ZupLobbyUI.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupPaket.h"
#include "platform/core/Core.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

EventToken& tokenScene() {
    static EventToken t;
    return t;
}

void saatSceneDimuat(Scene scene, LoadSceneMode mode) {
    if (mode != LoadSceneMode::Single || !ZupStudioLobi::FITUR_AKTIF || scene.name() != "SCENEBARU") return;
    if (ZupStudioLobi::Instance) return;
    GameObject* go = GameObject::create("ZupStudioLobi (otomatis)");
    SceneManager::moveGameObjectToScene(go, scene);
    go->addComponent<ZupStudioLobi>();
}

void klik() {
    if (AudioManager* am = AudioManager::Instance.get()) am->PlaySFX(AudioID::UI_Click);
}

bool siapMenu() {
    ZupLobbyUI* l = ZupLobbyUI::Instance.get();
    return l && l->menuItemTemplate && l->menuContainer && l->menuContainer->find("Menu_Bahasa");
}

Text* teksAnak(Transform& akar, const char* nama) {
    Transform* t = akar.find(nama);
    return t ? t->gameObject().getComponent<Text>() : nullptr;
}

}  // namespace

void ZupStudioLobi::Boot() {
    auto& ev = SceneManager::sceneLoaded();
    if (tokenScene()) ev.remove(tokenScene());
    tokenScene() = ev.add(saatSceneDimuat);
}

void ZupStudioLobi::CekSceneAwal() {
    const Scene s = SceneManager::activeScene();
    if (s.isValid()) saatSceneDimuat(s, LoadSceneMode::Single);
}

void ZupStudioLobi::awake() {
    Instance = this;
    _langganan = ZupBahasa::OnGanti.add([this] { SegarkanTeksPintu(); });
}

void ZupStudioLobi::onDestroy() {
    ZupBahasa::OnGanti.remove(_langganan);
    if (Instance.get() == this) Instance.reset();
}

void ZupStudioLobi::start() { startRoutine(pasangPintu()); }

Routine ZupStudioLobi::pasangPintu() {
    for (int i = 0; i < 600 && !siapMenu(); ++i) co_await nextFrame();
    co_await nextFrame();
    if (!PasangPintuLobi()) PasangBarisMenu();
}

bool ZupStudioLobi::PasangPintuLobi() {
    ZupModifUI* m = ZupModifUI::Instance.get();
    if (!m) return false;
    RectTransform* rendah = nullptr;
    RectTransform* tinggi = nullptr;
    int n = 0;
    for (Button* b : {m->btnBukaModif.get(), m->btnBukaToko.get(), m->btnBukaMobil.get()}) {
        if (!b || !b->gameObject().activeSelf()) continue;
        RectTransform* r = RectTransform::find(b->gameObject());
        if (!r) continue;
        ++n;
        if (!rendah || r->anchoredPosition().y < rendah->anchoredPosition().y) rendah = r;
        if (!tinggi || r->anchoredPosition().y > tinggi->anchoredPosition().y) tinggi = r;
    }
    if (!rendah) return false;
    Transform* induk = rendah->transform().parent();
    if (!induk) return false;
    if (induk->find("BtnStudio")) return true;
    const float h = rendah->rect().height;
    float jarak = n > 1 ? (tinggi->anchoredPosition().y - rendah->anchoredPosition().y) / static_cast<float>(n - 1) : h + 22;
    if (jarak < h * 0.5f) jarak = h + 22;

    GameObject* klon = instantiate(rendah->gameObject(), induk);
    klon->setName("BtnStudio");
    Button* b = klon->getComponent<Button>();
    if (b) {
        b->setOnClick({});
        b->setInteractable(true);
    }
    RectTransform::find(*klon)->setAnchoredPosition(rendah->anchoredPosition() - Vector2(0, jarak));
    klon->transform().setSiblingIndex(rendah->transform().getSiblingIndex() + 1);
    if (Transform* kunci = klon->transform().find("Lock")) destroyImmediate(&kunci->gameObject());
    if (CanvasGroup* g = klon->getComponent<CanvasGroup>()) {
        g->setAlpha(1);
        g->setInteractable(true);
        g->setBlocksRaycasts(true);
    }
    Text* judul = teksAnak(klon->transform(), "Judul");
    Text* ket = teksAnak(klon->transform(), "Keterangan");
    if (!judul || !ket) {
        auto semua = klon->getComponentsInChildren<Text>(true);
        if (!judul && !semua.empty()) judul = semua[0];
        if (!ket && semua.size() > 1) ket = semua[1];
    }
    _judulPintu = judul;
    _ketPintu = ket;
    Transform* ikon = klon->transform().find("Icon");
    Image* gambar = ikon ? ikon->gameObject().getComponent<Image>() : nullptr;
    SpriteLoader::install();
    auto aset = ZupPaket::Muat<SpriteAsset>("ZupStudio/icon_studio");
    if (gambar && aset && aset->sprite()) {
        gambar->setSprite(aset->sprite());
        gambar->setPreserveAspect(true);
    }
    SegarkanTeksPintu();
    if (b)
        b->onClick().addListener([this] {
            klik();
            Masuk();
        });
    klon->setActive(true);
    Log::info(TextFormat::format(Culture::invariant(), "[StudioLobi] pintu STUDIO dipasang di bawah {0} (jarak {1:F0})",
                                 rendah->gameObject().name(), jarak));
    return true;
}

void ZupStudioLobi::PasangBarisMenu() {
    ZupLobbyUI* l = ZupLobbyUI::Instance.get();
    if (!l || !l->menuItemTemplate || !l->menuContainer) {
        Log::warning("[StudioLobi] panel Menu lobby ga ketemu → baris STUDIO FOTO ga dipasang");
        return;
    }
    Transform* wadah = l->menuContainer.get();
    if (wadah->find("Menu_StudioFoto")) return;
    GameObject* baris = instantiate(l->menuItemTemplate->gameObject(), wadah);
    baris->setName("Menu_StudioFoto");
    Button* b = baris->getComponent<Button>();
    if (b) b->setOnClick({});
    ZupModifButton* mb = baris->getComponent<ZupModifButton>();
    Text* label = mb && mb->label ? mb->label.get() : baris->getComponentInChildren<Text>(true);
    if (label) label->setText(ZupBahasa::T("STUDIO FOTO"));
    _labelMenu = label;
    if (mb && mb->icon) {
        mb->icon->gameObject().setActive(false);
        if (RectTransform* r = label ? RectTransform::find(label->gameObject()) : nullptr) {
            r->setOffsetMin(Vector2(-r->offsetMax().x, r->offsetMin().y));
            label->setAlignment(TextAlignment::Midline);
        }
    }
    if (Transform* bahasa = wadah->find("Menu_Bahasa")) baris->transform().setSiblingIndex(bahasa->getSiblingIndex() + 1);
    if (b)
        b->onClick().addListener([this] {
            klik();
            if (ZupLobbyUI* lobi = ZupLobbyUI::Instance.get(); lobi && lobi->panelMenu) lobi->panelMenu->setActive(false);
            Masuk();
        });
    baris->setActive(true);
}

void ZupStudioLobi::SegarkanTeksPintu() {
    if (Text* t = _judulPintu.get()) t->setText(ZupBahasa::T(TeksPintu));
    if (Text* t = _ketPintu.get()) t->setText(ZupBahasa::T(TeksPintuSub));
    if (Text* t = _labelMenu.get()) t->setText(ZupBahasa::T("STUDIO FOTO"));
}

void ZupStudioLobi::Masuk() { Log::info("[StudioLobi] studio belum ada"); }

}  // namespace zup::game
