/*
 * Copies the saved plate number and month text from the preference store into two Text objects. It
 * does so on enabling and on each change event while enabled, and Pasang builds the canvas and
 * texts for a plate that has none.
 */
#include "game/paint/PlatNomerLoader.h"

#include "game/paint/CustomPlatUI.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

void PlatNomerLoader::onEnable() {
    Ref<PlatNomerLoader> self = this;
    token_ = CustomPlatUI::OnPlatNomerChanged().add([self] {
        if (PlatNomerLoader* p = self.get()) p->RefreshPlat();
    });
    // Saves made while this was disabled raised no call here, so the texts are read again on
    // enabling.
    RefreshPlat();
}

void PlatNomerLoader::onDisable() { CustomPlatUI::OnPlatNomerChanged().remove(token_); }

void PlatNomerLoader::RefreshPlat() {
    const PreferenceStore& prefs = PreferenceStore::shared();
    // Either text may be absent; the other is still updated.
    if (Text* t = textPlatUtama.get()) t->setText(prefs.getString(CustomPlatUI::KUNCI_UTAMA, CustomPlatUI::BAWAAN_UTAMA));
    if (Text* t = textBulanTahun.get()) t->setText(prefs.getString(CustomPlatUI::KUNCI_BULAN, CustomPlatUI::BAWAAN_BULAN));
    Log::info("🔄 [PLAT NOMER] Teks di '" + gameObject().name() + "' berhasil ke-refresh dua-duanya!");
}

PlatNomerLoader* PlatNomerLoader::Pasang(Transform& plat, float lebar, float tinggi) {

    // Canvas units per world unit, so that font sizes are workable numbers. A plate 0.1 high
    // becomes 100 units, scaled back by 1/1000 to 0.1, with font sizes 45 and 25.
    constexpr float kSatuan = 1000.0f;
    RectTransform* rt = RectTransform::create("KanvasPlat", &plat);
    auto* c = rt->gameObject().addComponent<Canvas>();
    c->setRenderMode(RenderMode::WorldSpace);
    rt->setSizeDelta({lebar * kSatuan, tinggi * kSatuan});
    rt->transform().setLocalScale({1 / kSatuan, 1 / kSatuan, 1 / kSatuan});
    auto teks = [&](const char* nama, Vector2 a, Vector2 b, float ukuran) {
        RectTransform* t = RectTransform::create(nama, &rt->transform());
        t->setAnchors(a, b);
        // With zero offsets the text fills exactly the share of the plate given by its anchors.
        t->setOffsetMin({0, 0});
        t->setOffsetMax({0, 0});
        auto* tx = t->gameObject().addComponent<Text>();
        if (auto f = ZupTemaUI::FontIsi()) tx->setFont(f);
        tx->setFontSize(ukuran);
        tx->setAlignment(TextAlignment::Center);
        tx->setColor(Color{0.05f, 0.05f, 0.05f, 1});
        tx->setRaycastTarget(false);
        return tx;
    };
    auto* loader = rt->gameObject().addComponent<PlatNomerLoader>();
    // The main text takes the upper 65 percent and the month text the lower 35, meeting at 0.35
    // without overlap.
    loader->textPlatUtama = teks("TeksUtama", {0, 0.35f}, {1, 1}, tinggi * kSatuan * 0.45f);
    loader->textBulanTahun = teks("TeksBulan", {0, 0}, {1, 0.35f}, tinggi * kSatuan * 0.25f);
    // It was enabled before its texts existed.
    if (loader->isActiveAndEnabled()) loader->RefreshPlat();
    return loader;
}

}  // namespace zup::game
