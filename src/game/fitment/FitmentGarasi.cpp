// The placement editor in the garage: a "FITMENT" tool of the modification
// menu opens it on the bike on show. Its panel "ZUP_Fitment" is built here
// with the riding panel's button names, so the same wiring ties them to the
// editor; the garage camera and the turntable rest while it is open.
#include <array>

#include "game/catalogue/ZupModifUI.h"
#include "game/fitment/FitmentManager.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

const Color kTombol{0.86f, 0.88f, 0.9f, 0.92f};
const Color kAksen{1, 0.62f, 0.11f, 1};

Slider* slider(Transform& induk, const std::string& nama, Vector2 a, Vector2 b) {
    RectTransform* rt = ui::kotak(induk, nama, a, b);
    ui::gambar(rt->transform(), "Background", {0, 0.35f}, {1, 0.65f}, Color{0.25f, 0.27f, 0.3f, 1});
    Image* isi = ui::gambar(rt->transform(), "Fill", {0, 0.35f}, {0, 0.65f}, kAksen);
    RectTransform* knob = ui::kotak(rt->transform(), "Handle", {0, 0}, {0, 1});
    knob->setSizeDelta({40, 0});
    Image* k = knob->gameObject().addComponent<Image>();
    k->setColor(Color::white());
    Slider* s = rt->gameObject().addComponent<Slider>();
    s->setDirection(SliderDirection::LeftToRight);
    s->setFillRect(&RectTransform::of(isi->gameObject()));
    s->setHandleRect(knob);
    s->setTargetGraphic(k);
    return s;
}

class FitmentGarasi : public Behaviour {
public:
    void start() override {
        ZupModifUI* menu = ZupModifUI::Instance.get();
        if (!menu) {
            Log::warning("[Fitment] menu modif tidak ada, FITMENT garasi tidak terpasang");
            return;
        }
        menu_ = menu;
        Canvas* kanvas = ui::kanvas("ZUP_Fitment", 120);
        Transform& akar = kanvas->transform();
        fm_ = kanvas->gameObject().addComponent<FitmentManager>();
        FitmentManager& fm = *fm_;
        fm.setJalur("");
        RectTransform* panel = ui::kotak(akar, "PanelFitment", {0, 0}, {1, 0.42f});
        // Three grids of 2 x 3 along the bottom: move, commands, turn.
        const std::array<std::array<const char*, 6>, 3> grid{{
            {"Arrow (2)", "Arrow (1)", "Arrow (3)", "Arrow (9)", "Arrow", "Arrow (8)"},
            {"Keluar (1)", "Save", "Keluar", "MULTI", "BATAL", "Keluar (2)"},
            {"Arrow (6)", "Arrow (5)", "Arrow (7)", "Arrow (10)", "Arrow (4)", "Arrow (11)"},
        }};
        const std::array<std::array<const char*, 6>, 3> label{{
            {"KIRI", "BAWAH", "KANAN", "MAJU", "ATAS", "MUNDUR"},
            {"RESET", "SIMPAN", "KELUAR", "PILIH BANYAK", "BATAL PILIH", "RESET SEMUA"},
            {"PUTAR KIRI", "PUTAR TURUN", "PUTAR KANAN", "SAMPING KIRI", "PUTAR NAIK", "SAMPING KANAN"},
        }};
        for (int g = 0; g < 3; ++g)
            for (int i = 0; i < 6; ++i) {
                // RESET SEMUA leaves the commands' top row for the bar: the other two sit centred.
                const float geser = g == 1 && i >= 3 ? 0.05f : 0.0f;
                const float x0 = 0.02f + g * 0.33f + (i % 3) * 0.1f + geser, y0 = 0.04f + (i / 3) * 0.27f;
                ui::tombol(panel->transform(), grid[g][i], {x0, y0}, {x0 + 0.095f, y0 + 0.24f}, label[g][i], kTombol,
                           nullptr);
            }
        // The scale and speed sliders in a row "Aksi" over the move grid.
        RectTransform* aksi = ui::kotak(panel->transform(), "Aksi", {0.02f, 0.6f}, {0.31f, 0.98f});
        ui::gambar(aksi->transform(), "Garis", {0, 0.97f}, {1, 1}, kAksen)->setRaycastTarget(false);
        fm.scaleSlider = slider(aksi->transform(), "SliderUkuran", {0, 0.1f}, {0.75f, 0.5f});
        fm.scalePercentText = ui::teks(aksi->transform(), "LabelUkuran", {0.76f, 0.1f}, {1, 0.5f}, "100%", 30, kAksen);
        fm.speedSlider = slider(aksi->transform(), "SliderKecepatan", {0, 0.5f}, {0.75f, 0.9f});
        fm.speedText = ui::teks(aksi->transform(), "LabelKecepatan", {0.76f, 0.5f}, {1, 0.9f}, "8%", 30, kAksen);
        fm.selectedNameText = ui::teks(panel->transform(), "NamaPart", {0.66f, 0.6f}, {0.98f, 0.8f}, "", 32, Color::white());
        // Above the panel, shown with it (the coordinates belong to a selected part).
        RectTransform* baca = ui::kotak(panel->transform(), "Bacaan", {0, 1.05f}, {0.4f, 1.45f});
        fm.positionText = ui::teks(baca->transform(), "TeksPosisi", {0.05f, 0.66f}, {1, 1}, "", 28, Color::white());
        fm.rotationText = ui::teks(baca->transform(), "TeksRotasi", {0.05f, 0.33f}, {1, 0.66f}, "", 28, Color::white());
        fm.multiSelectLabel = ui::teks(baca->transform(), "LabelMulti", {0.05f, 0}, {1, 0.33f}, "Multi: OFF", 28, kAksen);
        fm.instructionText = ui::teks(akar, "Instruksi", {0.2f, 0.9f}, {0.8f, 0.96f}, "", 30, Color::white());
        fm.instructionText->gameObject().setActive(false);
        Ref<FitmentGarasi> self = this;
        Button* kembali = ui::tombol(akar, "Kembali", {0.86f, 0.88f}, {0.98f, 0.97f}, "KELUAR", kTombol, [self] {
            if (FitmentGarasi* s = self.get()) s->tutup();
        });
        fm.backButtonObject = &kembali->gameObject();
        fm.fitmentPanel = &panel->gameObject();
        // The lobby's own screens rest while the editor is open.
        if (GameObject* s = menu->screen.get()) {
            Transform* t = &s->transform();
            while (t->parent() && !t->gameObject().getComponent<Canvas>()) t = t->parent();
            fm.panelsToHide.emplace_back(&t->gameObject());
        }
        for (const char* nama : {"ZupLobbyUI"})
            if (GameObject* g = GameObject::find(nama)) fm.panelsToHide.emplace_back(g);
        fm.hubungkan();
        // Select all, undo (copied from BATAL by the wiring) and the reset of all parts, in the bar
        // that stays while nothing is selected: a column under KELUAR.
        if (GameObject* bar = fm.panelAksi.get()) {
            const char* urut[] = {"PilihSemua", "Undo", "Keluar (2)"};
            for (int i = 0; i < 3; ++i)
                if (Transform* t = bar->transform().find(urut[i])) {
                    const float y1 = 0.86f - 0.1f * static_cast<float>(i);
                    RectTransform& r = RectTransform::of(t->gameObject());
                    r.setAnchors({0.86f, y1 - 0.085f}, {0.98f, y1});
                    r.setPivot({0.5f, 0.5f});
                    r.setOffsetMin({0, 0});
                    r.setOffsetMax({0, 0});
                }
        }
        // The panel's own KELUAR closes the editor the same way.
        if (Transform* k = panel->transform().find("Keluar"))
            if (Button* b = k->gameObject().getComponent<Button>()) b->onClick().addListener([self] {
                    if (FitmentGarasi* s = self.get()) s->tutup();
                });
        for (auto& rail : menu->railMotor) {
            auto alat = std::make_shared<ZupModifUI::ToolEntry>();
            alat->label = "FITMENT";
            alat->penjelasan = "Atur posisi, putaran dan ukuran part";
            alat->onBuka.addListener([self] {
                if (FitmentGarasi* s = self.get()) s->buka();
            });
            alat->terbuka = [self] {
                FitmentGarasi* s = self.get();
                FitmentManager* fm = s ? s->fm_.get() : nullptr;
                return fm && fm->ModeAktif();
            };
            alat->tutup = [self] {
                if (FitmentGarasi* s = self.get()) s->tutup();
            };
            rail.tools.push_back(std::move(alat));
        }
        menu->SusunEntri();
    }

    void buka() {
        FitmentManager* fm = fm_.get();
        if (!fm || fm->ModeAktif()) return;
        if (!fm->cam || !fm->cam->enabled()) fm->cam = Camera::main();
        fm->ToggleFitmentMode(true);
    }
    void tutup() {
        if (FitmentManager* fm = fm_.get(); fm && fm->ModeAktif()) fm->ToggleFitmentMode(false);
    }

private:
    Ref<ZupModifUI> menu_;
    Ref<FitmentManager> fm_;
};

}  // namespace

void installFitmentGarasi() {
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) {
        if (scene.name() != ShellScenes::LOBI) return;
        GameObject::create("FitmentGarasi (otomatis)")->addComponent<FitmentGarasi>();
    });
}

}  // namespace zup::game
