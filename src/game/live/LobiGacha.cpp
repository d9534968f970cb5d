/*
 * Assembles the lobby's gacha pieces in one call. It makes sure a GachaService is alive, builds
 * the coin wheel on a switched-off canvas, fills the GachaCoin component and switches the canvas
 * on. It then builds the gacha screen on the first banner the service lists. The prize list feeds
 * both the labels painted on the wheel and the component's rewards, so what a segment shows and
 * what it pays come from one source.
 */
#include "game/live/LobiGacha.h"

#include <cmath>
#include <numbers>

#include "game/economy/EkonomiRebase.h"
#include "game/live/GachaCoin.h"
#include "game/live/GachaScheduleManager.h"
#include "game/live/GachaService.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

const Color kPutih{1, 1, 1, 1};
const Color kPanel{0.1f, 0.11f, 0.14f, 0.97f};
const Color kKuning{1, 0.85f, 0.2f, 1};

Color aksen(Color c) { return ZupTemaUI::AksenTeksPutih(c); }

void redup(RectTransform& r) {
    Image* img = ui::gambar(r.transform(), "Redup", {0, 0}, {1, 1}, {0, 0, 0, 0.6f});
    RectTransform& rr = RectTransform::of(img->gameObject());
    rr.setOffsetMin({-10000, -10000});
    rr.setOffsetMax({10000, 10000});
}

Image* gambarSprite(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const std::string& sprite) {
    Image* img = ui::gambar(induk, nama, a, b, kPutih);
    img->setSprite(SpriteLoader::load(sprite));
    img->setPreserveAspect(true);
    img->setRaycastTarget(false);
    return img;
}

// The prizes as labels over the face, upright; segment k is centred k segments counter-clockwise from the top.
void labelSegmen(Transform& papan) {
    // With eight prizes a segment is 45 degrees. Segment 0 sits at (0.5, 0.84), the top; segment 2
    // has sine 1 and cosine 0, giving (0.16, 0.5), the left edge. The minus before the sine is
    // what makes the order counter-clockwise. The circle is round only because the parent is
    // square.
    const auto& hadiah = HadiahRodaKoin();
    const float per = 2 * std::numbers::pi_v<float> / float(hadiah.size());
    for (size_t k = 0; k < hadiah.size(); ++k) {
        const float x = 0.5f - 0.34f * std::sin(per * float(k)), y = 0.5f + 0.34f * std::cos(per * float(k));
        Text* t = ui::teks(papan, "Label" + std::to_string(k), {x - 0.1f, y - 0.045f}, {x + 0.1f, y + 0.045f},
                           EkonomiRebase::Singkat(hadiah[k]), 26, kPutih);
        t->setRaycastTarget(false);
    }
}

}  // namespace

// The index is the segment number, so the order must match the painted face as well as the weights
// below.
const std::vector<int32_t>& HadiahRodaKoin() {
    static const std::vector<int32_t> v = {500, 1'000, 2'500, 5'000, 10'000, 25'000, 50'000, 100'000};
    return v;
}

// One weight for each prize, at the same index; change both lists together. They add up to 100, so
// in a draw proportional to weight 500 coins come up 30 % of the time and 100,000 come up 1 %, for
// an average of 5,250 coins a spin.
const std::vector<float>& BobotRodaKoin() {
    static const std::vector<float> v = {30, 25, 18, 12, 8, 4, 2, 1};
    return v;
}

LobiGacha BangunLobiGacha() {
    LobiGacha hasil;
    // An instance already marked for destruction counts as missing, so a new one replaces it. The
    // returned service is set only when this call created it; with a live one it stays null.
    if (Gacha::GachaService* s = Gacha::GachaService::Instance.get(); !s || s->isDestroyPending()) {
        GameObject* go = GameObject::create(Gacha::GachaService::NAMA_OBJEK);
        hasil.service = go->addComponent<Gacha::GachaService>();
    }
    Gacha::GachaScheduleManager::Pastikan();

    Canvas* kanvas = ui::kanvas("SpinKoinLobi", 43);
    Transform& akar = kanvas->transform();
    GameObject& go = kanvas->gameObject();
    go.setActive(false);
    // The component sits on the canvas object, not on the panel, so closing the panel leaves it
    // active.
    auto* roda = go.addComponent<Gacha::GachaCoin>();
    RectTransform* panel = ui::kotak(akar, "PanelSpin", {0.2f, 0.08f}, {0.8f, 0.92f});
    redup(*panel);
    ui::gambar(panel->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel(kPanel));
    ui::teks(panel->transform(), "Judul", {0.05f, 0.88f}, {0.8f, 0.98f}, "SPIN KOIN", 44, ZupTemaUI::Teks(kPutih));
    // Both button actions hold this reference instead of a raw pointer: if the panel is gone when
    // one is pressed, get() gives null and nothing happens.
    Ref<GameObject> refPanel = &panel->gameObject();
    ui::tombol(panel->transform(), "BtnTutup", {0.88f, 0.88f}, {0.98f, 0.98f}, "X", aksen({0.7f, 0.2f, 0.2f, 1}), [refPanel] {
        if (GameObject* p = refPanel.get()) p->setActive(false);
    });
    // The square face on the left, the arrow over it turning about the face's centre.
    RectTransform* papan = ui::taruh(panel->transform(), "Papan", 50, 130, 640, 640);
    gambarSprite(papan->transform(), "Muka", {0, 0}, {1, 1}, "Gacha/Seni/RodaKoin");
    labelSegmen(papan->transform());
    Image* panah = gambarSprite(papan->transform(), "Panah", {0, 0}, {1, 1}, "Gacha/Seni/PanahKoin");
    roda->board = &papan->transform();
    roda->arrow = &panah->transform();
    // The prize line, the button and the countdown on the right.
    roda->rewardText = ui::teks(panel->transform(), "TeksHadiah", {0.63f, 0.56f}, {0.98f, 0.76f}, "Klik Spin untuk memutar!", 32,
                                ZupTemaUI::Teks(kKuning));
    roda->spinButton = ui::tombol(panel->transform(), "BtnSpin", {0.68f, 0.38f}, {0.93f, 0.52f}, "SPIN",
                                  aksen({0.2f, 0.6f, 0.3f, 1}), {});
    roda->limitText = ui::teks(panel->transform(), "TeksLimit", {0.63f, 0.12f}, {0.98f, 0.34f}, "", 28, ZupTemaUI::Teks(kPutih));
    roda->limitText->gameObject().setActive(false);
    roda->connectionImage = gambarSprite(panel->transform(), "GambarKoneksi", {0.72f, 0.62f}, {0.89f, 0.82f},
                                         "Gacha/Seni/TanpaKoneksi");
    // The notice carries its text from the start: offline the button is hidden and never pressed.
    roda->connectionText = ui::teks(panel->transform(), "TeksKoneksi", {0.63f, 0.3f}, {0.98f, 0.6f},
                                    "Tidak ada koneksi internet. Silakan cek koneksi Anda untuk memulai SPIN lagi.", 28,
                                    ZupTemaUI::Teks(kPutih));
    // Segment k pays entry k of this list, the same entry that labelSegmen wrote on the face.
    roda->coinRewards = HadiahRodaKoin();
    roda->rewardWeights = BobotRodaKoin();
    panel->gameObject().setActive(false);
    // A lobby stand-in button: active so the MENU row can find it, hidden by the lobby screen.
    ui::tombol(akar, "Btn_SPIN KOIN", {0.02f, 0.02f}, {0.14f, 0.09f}, "SPIN KOIN", aksen({0.25f, 0.3f, 0.4f, 1}), [refPanel] {
        if (GameObject* p = refPanel.get()) p->setActive(true);
    });
    go.setActive(true);
    hasil.roda = roda;
    const auto& banners = Gacha::GachaService::Banners();
    // With no banner loaded the screen is still built, on a null banner.
    hasil.layar = BangunLayarGacha(banners.empty() ? nullptr : banners.front());
    return hasil;
}

}  // namespace zup::game
