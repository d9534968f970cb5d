// The warning banner, the toast and the older panel's replacement.
#include "game/graphics/ZupMenuGrafik.h"
#include "game/graphics/ZupMenuGrafikGantiPanel.h"
#include "game/graphics/ZupMenuGrafikUI.h"
#include "game/shell/ShellUi.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

Color rgba(int r, int g, int b, int a = 255) {
    return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                 static_cast<float>(a) / 255.0f};
}

class UmurBanner : public Behaviour {
public:
    float detik = 2.6f;
    void start() override { startRoutine(habis()); }

private:
    Routine habis() {
        co_await waitRealtime(detik);
        destroy(&gameObject());
    }
};

Canvas* kanvasBanner(const std::string& nama, int urutan, float detik) {
    Canvas* c = ui::kanvas(nama, urutan);
    if (auto* s = c->gameObject().getComponent<CanvasScaler>()) s->setMatchWidthOrHeight(1.0f);
    c->gameObject().addComponent<UmurBanner>()->detik = detik;
    return c;
}

}  // namespace

void ZupMenuGrafikUI::Peringatan(const std::string& pesan, float detik) {
    if (pesan.empty()) return;
    Log::info("[Peringatan] " + std::to_string(static_cast<int>(detik)) + " dtk: " + pesan);
    if (GameObject* lama = GameObject::find("ZUP_Peringatan")) destroyImmediate(lama);
    Canvas* c = kanvasBanner("ZUP_Peringatan", 31002, detik);
    // The garage's warnings stand in the free middle of its screen: under the top bar, between the
    // balance panel on the left and the item list on the right, above the item's buy panel.
    constexpr float lebar = 560, tinggi = 270, atas = 330;
    Image* kotak = Kotak(c->transform(), "Peringatan", rgba(12, 22, 38, 235), {0, atas - tinggi / 2}, {lebar, tinggi});
    kotak->setRaycastTarget(false);
    Image* aksen = Kotak(kotak->transform(), "Aksen", rgba(255, 159, 28), {-(lebar - 10) / 2, 0}, {10, tinggi});
    aksen->setRaycastTarget(false);
    Text* t = Teks(kotak->transform(), "Teks", pesan, {8, 0}, {lebar - 44, tinggi - 16}, 30, rgba(238, 242, 247));
    t->setRichText(true);
    t->setWordWrapping(true);
    t->setAutoSize(true);
    t->setFontSizeMin(22);
    t->setFontSizeMax(30);
}

void ZupMenuGrafikUI::Toast(const std::string& pesan, float detik) {
    if (pesan.empty()) return;
    // One message at a time: a newer one takes the older one's place.
    HapusToast();
    Canvas* c = kanvasBanner("ZUP_MenuGrafikToast", 31001, detik);
    Image* kotak = Kotak(c->transform(), "Toast", rgba(24, 29, 36, 235), {0, -330}, {900, 76});
    kotak->setRaycastTarget(false);
    Text* t = Teks(kotak->transform(), "Teks", pesan, {0, 0}, {870, 70}, 26, Color::white());
    t->setWordWrapping(true);
    AturToast();
    Log::info("[ZupMenuGrafik] toast: " + pesan);
}

void ZupMenuGrafikUI::AturToast() {
    GameObject* go = GameObject::find("ZUP_MenuGrafikToast/Toast");
    GameObject* teks = GameObject::find("ZUP_MenuGrafikToast/Toast/Teks");
    if (!go || !teks) return;
    // Over the open GRAFIK screen the usual spot is its filter row: the toast takes the free
    // foot of the load column instead, on two lines; while the column's warning fills that
    // foot, the band under the screen's panel.
    const bool diMenu = Terbuka();
    const bool diKolom = diMenu && _inst->_teksPeringatan.empty();
    RectTransform& kotak = RectTransform::of(*go);
    const Vector2 pos = diKolom ? Vector2{495, -240} : diMenu ? Vector2{0, -492} : Vector2{0, -330};
    if (kotak.anchoredPosition().x != pos.x || kotak.anchoredPosition().y != pos.y)
        Log::info(std::string("[ZupMenuGrafik] toast ke ") + (diKolom ? "kaki kolom beban" : diMenu ? "bawah panel" : "bawah layar"));
    kotak.setAnchoredPosition(pos);
    kotak.setSizeDelta(diKolom ? Vector2{470, 100} : Vector2{900, 76});
    RectTransform::of(*teks).setSizeDelta(diKolom ? Vector2{450, 92} : Vector2{870, 70});
}

void ZupMenuGrafikUI::HapusToast() {
    if (GameObject* lama = GameObject::find("ZUP_MenuGrafikToast")) destroyImmediate(lama);
}

void ZupMenuGrafikUI::GantiPanelLama(Scene scene) {
    if (!ZupMenuGrafik::FITUR_AKTIF || !scene.isValid() || !scene.isLoaded()) return;
    int jumlah = 0;
    for (GameObject* root : scene.getRootGameObjects()) {
        if (!root->getComponentInChildren<Canvas>(true)) continue;
        for (RectTransform* rt : root->getComponentsInChildren<RectTransform>(true)) {
            GameObject& go = rt->gameObject();
            if (go.name() != "Panel_Grafik" || go.getComponent<ZupMenuGrafikGantiPanel>()) continue;
            go.addComponent<ZupMenuGrafikGantiPanel>();
            ++jumlah;
        }
    }
    if (jumlah > 0)
        Log::info("[ZupMenuGrafik] Panel_Grafik lama diganti menu GRAFIK baru (" + std::to_string(jumlah) + ") di scene " +
                  scene.name());
}

}  // namespace zup::game
