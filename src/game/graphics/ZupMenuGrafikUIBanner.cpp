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
    Canvas* c = kanvasBanner("ZUP_MenuGrafikToast", 31001, detik);
    // Over the open GRAFIK screen the usual spot is its filter row: the toast takes the free
    // foot of the load column instead, on two lines.
    const bool diMenu = Terbuka();
    Image* kotak = Kotak(c->transform(), "Toast", rgba(24, 29, 36, 235), diMenu ? Vector2{495, -240} : Vector2{0, -330},
                         diMenu ? Vector2{470, 100} : Vector2{900, 76});
    kotak->setRaycastTarget(false);
    Text* t = Teks(kotak->transform(), "Teks", pesan, {0, 0}, diMenu ? Vector2{450, 92} : Vector2{870, 70}, 26,
                   Color::white());
    if (diMenu) t->setWordWrapping(true);
    Log::info("[ZupMenuGrafik] toast: " + pesan);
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
