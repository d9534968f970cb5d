// The part-placement panel laid out in the HUD's style: three grids of
// 2 x 3 buttons along the bottom (move, commands, turn) with a slider and two
// texts over the outer grids and a title in the middle; the editor's bar of
// actions that need no selection in a column under its back button.
#include <algorithm>

#include "game/hud/core/ZupHudRapi.h"
#include "game/hud/widgets/KaitFitment.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup::game {

namespace {

using Petak = std::array<std::array<const char*, 3>, 2>;  // row 0 is the bottom row
// The position in the table is the position on screen: "Arrow (2)" is bottom left and "Arrow (8)"
// top right. The names must match the scene objects exactly, as AnakFitment compares them whole.
constexpr Petak kKiri{{{"Arrow (2)", "Arrow (1)", "Arrow (3)"}, {"Arrow (9)", "Arrow", "Arrow (8)"}}};
constexpr Petak kKanan{{{"Arrow (6)", "Arrow (5)", "Arrow (7)"}, {"Arrow (10)", "Arrow (4)", "Arrow (11)"}}};
// A short row is centred under the full one.
constexpr Petak kTengah{{{"Keluar (1)", "Save", "Keluar"}, {"MULTI", "BATAL", nullptr}}};
// The bar's select all, undo and reset of all parts, top to bottom.
constexpr std::array<const char*, 3> kAksi{"PilihSemua", "Undo", "Keluar (2)"};

// Visits all descendants, parent before child and siblings in order, without t itself. AnakFitment
// takes the first match and TeksKembar numbers its matches, so both depend on this order. The
// callback must not add or remove children during the walk.
void semua(Transform& t, const std::function<void(Transform&)>& f) {
    for (size_t i = 0; i < t.childCount(); ++i) {
        Transform& c = *t.getChild(i);
        f(c);
        semua(c, f);
    }
}

}  // namespace

void ZupHudRapi::setAkarFitment(Transform* akar) {
    // Setting the same root again keeps the caches; a different one drops all three, since their
    // entries point into the former tree.
    if (akarFitment_.get() == akar) return;
    akarFitment_ = akar;
    anakFitment_.clear();
    kembarFitment_.clear();
    teksKembar_.clear();
}

// Finds a descendant by exact name and remembers it. The walk does not stop at the first match,
// because later ones are needed for the list of twins. A miss is not stored, so an object that
// appears later is found.
Transform* ZupHudRapi::AnakFitment(const std::string& nama) {
    if (auto it = anakFitment_.find(nama); it != anakFitment_.end() && it->second) return it->second.get();
    Transform* akar = akarFitment_.get();
    if (!akar) return nullptr;
    Transform* hasil = nullptr;
    semua(*akar, [&](Transform& t) {
        if (t.gameObject().name() != nama || !t.parent()) return;
        if (t.parent()->gameObject().getComponent<Button>()) return;  // a button's own parts
        if (!hasil) {
            hasil = &t;
        } else if (t.parent() == hasil->parent() && t.gameObject().getComponent<Selectable>()) {
            // Only a control with the same name and the same parent counts as a twin; TataFitment
            // hides these. Equal names elsewhere in the tree are left alone.
            kembarFitment_.emplace_back(&t);
        }
    });
    if (hasil) anakFitment_[nama] = hasil;
    return hasil;
}

// Several texts share the bare name kNamaTeks, and AnakFitment could only give the first, so they
// are told apart by their order in the tree. The list is rebuilt when it is empty or its first
// entry is gone. An index out of range gives null, which TeksFitment accepts.
Transform* ZupHudRapi::TeksKembar(int urutan) {
    if (teksKembar_.empty() || !teksKembar_.front()) {
        teksKembar_.clear();
        if (Transform* akar = akarFitment_.get())
            semua(*akar, [&](Transform& t) {
                if (t.gameObject().name() != kNamaTeks || !t.gameObject().getComponent<Text>()) return;
                if (!t.parent() || t.parent()->gameObject().getComponent<Button>()) return;
                teksKembar_.emplace_back(&t);
            });
    }
    return urutan >= 0 && static_cast<size_t>(urutan) < teksKembar_.size() ? teksKembar_[urutan].get() : nullptr;
}

void ZupHudRapi::SliderFitment(Transform* t, Vector2 layar, Vector2 ukuranPx) {
    if (!t || !t->gameObject().activeInHierarchy()) return;
    TaruhKotak(t, layar, ukuranPx);
    Slider* sl = t->gameObject().getComponent<Slider>();
    if (!sl) return;
    // Gives the handle a width equal to the slider's height. It must follow TaruhKotak, which sets
    // the slider's size, and is repeated on each call because that size can change.
    if (RectTransform* h = sl->handleRect()) h->setSizeDelta({RectTransform::of(t->gameObject()).rect().height, 0});
    const int id = t->gameObject().instanceId();
    // Position is renewed on each call, colours only once. The set is shared with BuletTeks, so an
    // id entered by one counts as done for the other.
    if (udahDiwarnain_.count(id)) return;
    udahDiwarnain_.insert(id);
    auto kotak = SpZup("kotak_r12");
    if (Transform* bg = t->find("Background"))
        Kotakin(bg->gameObject().getComponent<Image>(), kotak, ZupTemaUI::Garis(Color{90 / 255.0f, 96 / 255.0f, 106 / 255.0f, 1}));
    if (RectTransform* f = sl->fillRect()) Kotakin(f->gameObject().getComponent<Image>(), kotak, KuningZup());
    if (RectTransform* h = sl->handleRect())
        if (Image* img = h->gameObject().getComponent<Image>()) {
            img->setSprite(SprBulat());
            img->setType(ImageType::Simple);
            img->setColor(Color::white());
        }
}

void ZupHudRapi::TeksFitment(Transform* t, Vector2 layar, Vector2 ukuranPx, TextAlignment rata, const Color& warna,
                             const std::string& isi) {
    if (!t || !t->gameObject().activeInHierarchy()) return;
    Text* tx = t->gameObject().getComponent<Text>();
    if (!tx) return;
    if (font_ && tx->font() != font_) tx->setFont(font_);
    tx->setFontStyle(FontStyles::Bold);
    tx->setWordWrapping(false);
    // The text first shrinks to fit, down to size 6; only if that is still too wide is it cut with
    // an ellipsis.
    tx->setOverflowMode(TextOverflowMode::Ellipsis);
    tx->setAutoSize(true);
    tx->setFontSizeMin(6);
    tx->setFontSizeMax(200);
    tx->setAlignment(rata);
    tx->setColor(warna);
    tx->setRaycastTarget(false);
    // An empty isi means the text belongs to other code, as with the values beside the sliders,
    // and only its look and place are set. Otherwise it is a key to translate, written only when
    // it differs.
    if (!isi.empty()) {
        const std::string teks = ZupBahasa::T(isi);
        if (tx->text() != teks) tx->setText(teks);
    }
    TaruhKotak(t, layar, ukuranPx);
}

// Lays out the whole panel from the safe area and the measures of UkuranFitment, and does nothing
// in portrait. Objects that are absent or inactive are passed over without moving the others.
void ZupHudRapi::TataFitment() {
    if (Portrait()) return;
    const Rect& a = aman_;
    const UkuranPetak p = UkuranFitment(a);
    const float langkah = p.bw + p.g;
    const float kiriX = a.x + p.m + p.bw / 2;
    const float kananX = a.x + a.width - p.m - p.padW + p.bw / 2;
    // Starts one step left of the centre so that the middle column sits on it: with a width of
    // 1000, bw 80 and g 10 the columns are at 410, 500 and 590.
    const float tengahX = a.x + a.width / 2 - p.bw - p.g;
    for (const auto& [petak, x0] : {std::pair{&kKiri, kiriX}, std::pair{&kKanan, kananX}, std::pair{&kTengah, tengahX}}) {
        for (int baris = 0; baris < 2; ++baris) {
            const auto& deret = (*petak)[baris];
            // Each empty place moves the row by half a step. With the numbers above, the two
            // buttons of the short row land at 455 and 545, evenly around 500. This works only if
            // the empty places stand at the end of the row.
            const float geser = 0.5f * static_cast<float>(std::count(deret.begin(), deret.end(), nullptr));
            for (int kolom = 0; kolom < 3; ++kolom) {
                Transform* t = deret[kolom] ? AnakFitment(deret[kolom]) : nullptr;
                if (!t || !t->gameObject().activeInHierarchy()) continue;
                TaruhKotak(t, {x0 + langkah * (geser + static_cast<float>(kolom)), p.y0 + (p.bh + p.g) * static_cast<float>(baris)},
                           {p.bw, p.bh});
            }
        }
    }
    TataAksiFitment(p);
    // Two row steps above the bottom row's centre, where a third row would be, plus a little air.
    const float ys = p.y0 + 2 * (p.bh + p.g) + 0.005f * p.u;
    const float sliderKiri = a.x + p.m + p.padW / 2;
    const float sliderKanan = a.x + a.width - p.m - p.padW / 2;
    SliderFitment(AnakFitment("Slider (1)"), {sliderKiri, ys}, {0.96f * p.padW, 0.05f * p.u});
    SliderFitment(AnakFitment("Slider"), {sliderKanan, ys}, {0.96f * p.padW, 0.05f * p.u});
    const float yt = ys + 0.06f * p.u;
    const Vector2 ukuranTeks{0.48f * p.padW, 0.05f * p.u};
    const std::string n = kNamaTeks;
    // Name and value share the width of a grid: centres a quarter of padW to each side and 0.48 of
    // padW wide. For padW = 300 that is 144 each with 6 between them.
    TeksFitment(AnakFitment(n + " (5)"), {sliderKiri - p.padW / 4, yt}, ukuranTeks, TextAlignment::Left, Color::white(),
                "KECEPATAN");
    TeksFitment(AnakFitment(n + " (4)"), {sliderKiri + p.padW / 4, yt}, ukuranTeks, TextAlignment::Right, KuningZup(), "");
    TeksFitment(AnakFitment(n + " (2)"), {sliderKanan - p.padW / 4, yt}, ukuranTeks, TextAlignment::Left, Color::white(),
                "UKURAN");
    TeksFitment(AnakFitment(n + " (3)"), {sliderKanan + p.padW / 4, yt}, ukuranTeks, TextAlignment::Right, KuningZup(), "");
    TeksFitment(TeksKembar(1), {a.x + a.width / 2, ys + 0.005f * p.u}, {p.padW, 0.055f * p.u}, TextAlignment::Center,
                Color::white(), "");
    TeksFitment(TeksKembar(0), {a.x + a.width / 2, yt}, {p.padW, 0.04f * p.u}, TextAlignment::Center, KuningZup(),
                "MODIF FITMENT");
    // The editor's coordinate and multi-select readouts, top left.
    const char* baca[] = {"TeksPosisi", "TeksRotasi", "LabelMulti"};
    for (int i = 0; i < 3; ++i)
        TeksFitment(AnakFitment(baca[i]),
                    {a.x + p.m + p.padW / 2, a.y + a.height - 0.16f * p.u - 0.055f * p.u * static_cast<float>(i)},
                    {p.padW, 0.045f * p.u}, TextAlignment::Left, i == 2 ? KuningZup() : Color::white(), "");
    // Has to come last, because the list of twins is filled by the AnakFitment calls above.
    for (const auto& k : kembarFitment_) UmpetKalauAda(k.get(), true);
}

void ZupHudRapi::TataAksiFitment(const UkuranPetak& p) {
    const KaitFitment& fm = kaitFitment();
    GameObject* bar = fm.PanelAksi();
    if (!bar || !bar->activeInHierarchy()) return;
    // Under the back button, as wide; else from the safe area's top right.
    const Rect& a = aman_;
    // Starting values for when the back button is absent, inactive or has no usable size; the
    // block below replaces all three together.
    float x = a.x + a.width - p.m - p.bw / 2, lebar = p.bw, atas = a.y + a.height - 0.03f * p.u;
    GameObject* kembali = fm.backButtonObject ? fm.backButtonObject() : nullptr;
    if (const RectTransform* rt = kembali && kembali->activeInHierarchy() ? RectTransform::find(*kembali) : nullptr) {
        const Rect k = KotakLayar(*rt);
        // A rect of a pixel or less gives no column to line up with, so the fallback corner stays
        // in use.
        if (k.width > 1 && k.height > 1) {
            x = k.center().x;
            lebar = k.width;
            atas = k.yMin() - p.g;
        }
    }
    const float tinggi = 0.085f * p.u;
    for (size_t i = 0; i < kAksi.size(); ++i) {
        Transform* t = bar->transform().find(kAksi[i]);
        if (!t || !t->gameObject().activeInHierarchy()) continue;
        // The row comes from the table index, so a hidden action leaves its gap and the others
        // keep their places. With atas = 900, tinggi = 85 and g = 10 the centres are at 857.5,
        // 762.5 and 667.5.
        TaruhKotak(t, {x, atas - tinggi / 2 - (tinggi + p.g) * static_cast<float>(i)}, {lebar, tinggi});
    }
}

}  // namespace zup::game
