/*
 * Puts a DYNO button into the lobby's button column and sends its click to DynoRuang::Masuk. Boot
 * and CekSceneAwal hand PintuLobi the function that creates the component for the lobby scene;
 * start then runs a routine that waits for the studio's button and passes it to Pasang. Pasang
 * measures the column's spacing, has PintuLobi make the copy and keeps its two texts, which
 * SegarkanTeks fills again whenever the language changes.
 */
#include "game/dyno/DynoPintu.h"

#include <cmath>

#include "game/catalogue/ZupModifUI.h"
#include "game/dyno/DynoRuang.h"
#include "game/dyno/PintuLobi.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

EventToken& tokenScene() {
    static EventToken t;
    return t;
}

// Moving the object into the given scene ties its life to that scene, so it goes when the lobby
// unloads.
void buat(Scene scene) {
    if (!DynoRuang::FITUR_AKTIF || DynoPintu::instance()) return;
    GameObject* go = GameObject::create("DynoPintu (otomatis)");
    SceneManager::moveGameObjectToScene(go, scene);
    go->addComponent<DynoPintu>();
}

void klik() {
    if (AudioManager* am = AudioManager::Instance.get()) am->PlaySFX(AudioID::UI_Click);
    DynoRuang::Masuk();
}

}  // namespace

void DynoPintu::Boot() { PintuLobi::IkutiScene(tokenScene(), SceneLobi, buat); }

void DynoPintu::CekSceneAwal() { PintuLobi::SceneSekarang(SceneLobi, buat); }

void DynoPintu::awake() {
    _instance = this;
    // The handler captures this, so onDestroy has to remove it before the object is gone.
    _langganan = ZupBahasa::OnGanti.add([this] { SegarkanTeks(); });
}

void DynoPintu::onDestroy() {
    ZupBahasa::OnGanti.remove(_langganan);
    // Cleared only while it still points here, so a newer door's registration survives.
    if (_instance.get() == this) _instance.reset();
}

void DynoPintu::start() { startRoutine(cariPintu()); }

Routine DynoPintu::cariPintu() {
    // Looks once a frame for up to 900 frames, about 15 seconds at 60 frames a second, because the
    // lobby's menu may appear late. The studio button is sought among the siblings of a known menu
    // button.
    for (int i = 0; i < 900; ++i) {
        if (ZupModifUI* m = ZupModifUI::Instance.get()) {
            Button* b = m->btnBukaMobil ? m->btnBukaMobil.get() : m->btnBukaToko.get();
            Transform* induk = b ? b->transform().parent() : nullptr;
            Transform* studio = nullptr;
            for (size_t k = 0; induk && k < induk->childCount(); ++k)
                if (induk->getChild(k)->gameObject().name() == "BtnStudio") studio = induk->getChild(k);
            if (RectTransform* r = studio ? RectTransform::find(studio->gameObject()) : nullptr) {
                Pasang(*r);
                co_return;
            }
        }
        co_await nextFrame();
    }
    Log::warning("[Dyno] pintu STUDIO tidak ketemu di lobby → pintu DYNO tidak dipasang");
}

void DynoPintu::Pasang(RectTransform& studio) {
    Transform* induk = studio.transform().parent();
    if (!induk || induk->find("BtnDyno")) return;
    const Vector2 ps = studio.anchoredPosition();
    const float tinggi = studio.rect().height;
    // The nearest button above the studio's in the same column sets the step.
    float jarak = -1;
    // Takes the smallest gap to an active button above, within 5 units of the same x. With the
    // studio at y 100 and others at 190 and 280 the step is 90, which puts the new door at 10.
    for (size_t i = 0; i < induk->childCount(); ++i) {
        Transform* c = induk->getChild(i);
        if (c == &studio.transform() || !c->gameObject().activeSelf() || !c->gameObject().getComponent<Button>()) continue;
        RectTransform* r = RectTransform::find(c->gameObject());
        if (!r || std::fabs(r->anchoredPosition().x - ps.x) > 5) continue;
        const float d = r->anchoredPosition().y - ps.y;
        if (d > 1 && (jarak < 0 || d < jarak)) jarak = d;
    }
    // Catches both the -1 of an empty search and a gap too small to be a real row; a button 80
    // high then gets a step of 102.
    if (jarak < tinggi * 0.5f) jarak = tinggi + 22;

    const PintuLobi::Hasil p = PintuLobi::Pasang(studio, "BtnDyno", ps - Vector2(0, jarak), "DynoRuang/icon_dyno", klik);
    GameObject* klon = p.tombol;
    RectTransform* rk = RectTransform::find(*klon);
    _judul = p.judul;
    _ket = p.ket;
    SegarkanTeks();

    std::string tepi;
    Canvas* kanvas = klon->getComponentInParent<Canvas>(true);
    // Climbs to the outermost canvas, since a nested one need not span the screen.
    while (kanvas && kanvas->transform().parent())
        if (Canvas* atas = kanvas->transform().parent()->gameObject().getComponentInParent<Canvas>(true))
            kanvas = atas;
        else
            break;
    if (RectTransform* akar = kanvas ? RectTransform::find(kanvas->gameObject()) : nullptr) {
        // Corner 0 is the bottom left. The margin of 4 units is scaled to world size to match the
        // corners, and the result changes only the log text.
        const float bawahKlon = rk->worldCorners()[0].y;
        const float bawahAkar = akar->worldCorners()[0].y;
        if (bawahKlon - bawahAkar < 4 * akar->transform().lossyScale().y) tepi = " ⚠️ tepi bawah pintu keluar layar";
    }
    Log::info(TextFormat::format(Culture::invariant(), "[Dyno] pintu DYNO dipasang di bawah STUDIO (jarak {0:F0}){1}",
                                 jarak, tepi));
}

// Does nothing until Pasang has stored the texts, so a language change before then is harmless.
void DynoPintu::SegarkanTeks() {
    if (Text* t = _judul.get()) t->setText(ZupBahasa::T(TeksJudul));
    if (Text* t = _ket.get()) t->setText(ZupBahasa::T(TeksKet));
}

}  // namespace zup::game
