// The placement editor's scene set-up: the paths of its panel and texts, the
// panel's buttons tied to the editor's handlers (press buttons repeat while
// held, turn buttons step every frame while held), the bar of what needs no
// selection (select all and undo, which the panel lacks, and the reset of all
// parts), and the HUD's view of the editor.
#include <utility>

#include "game/fitment/FitmentInstall.h"
#include "game/fitment/FitmentManager.h"
#include "game/hud/widgets/KaitFitment.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/scenedata/SceneUi.h"
#include "platform/text/StringUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {

// Helpers that hubungkan uses to tie a panel to its FitmentManager. They write the manager's own
// state: the repeat slot, panelAksi, and the slider and text references still unset. The wiring
// helpers accept a null button and then do nothing, so pasang can hand them the result of anak
// unchecked, and a panel that lacks a button still gets the others wired.
struct FitmentPanelKait {
    using Tekan = void (FitmentManager::*)();
    using Tahan = void (FitmentManager::*)(bool);

    // Looks at direct children only and returns the first match in child order. A deeper object,
    // or a second one of the same name, is not reached; without a match the result is null.
    static GameObject* anak(GameObject& panel, const std::string& nama) {
        for (size_t i = 0; i < panel.transform().childCount(); ++i) {
            GameObject& g = panel.transform().getChild(i)->gameObject();
            if (g.name() == nama) return &g;
        }
        return nullptr;
    }

    // The move f runs once at pointer down and is then left in ulang_, with ulangBerikut_ 0.3 s
    // ahead: a press at 10.0 s sets 10.3. Pointer up empties the slot. One slot serves all move
    // buttons, so the last one pressed is the one kept.
    static void tekan(FitmentManager& fm, GameObject* tombol, Tekan f) {
        if (!tombol) return;
        auto* et = tombol->getComponent<EventTrigger>();
        if (!et) et = tombol->addComponent<EventTrigger>();
        // The listeners live on the button and not on the manager, so they hold a Ref and test it
        // at each event; once the manager is gone, a press does nothing.
        Ref<FitmentManager> ref(&fm);
        et->addListener(EventTriggerType::PointerDown, [ref, f](BaseEventData&) {
            FitmentManager* m = ref.get();
            if (!m) return;
            (m->*f)();
            m->ulang_ = f;
            m->ulangBerikut_ = Time::unscaledTime() + 0.3f;
        });
        et->addListener(EventTriggerType::PointerUp, [ref](BaseEventData&) {
            if (FitmentManager* m = ref.get()) m->ulang_ = nullptr;
        });
    }

    // Unlike tekan, this keeps no repeat state: f gets true at pointer down and false at pointer
    // up, and the manager does the rest.
    static void tahan(FitmentManager& fm, GameObject* tombol, Tahan f) {
        if (!tombol) return;
        auto* et = tombol->getComponent<EventTrigger>();
        if (!et) et = tombol->addComponent<EventTrigger>();
        Ref<FitmentManager> ref(&fm);
        et->addListener(EventTriggerType::PointerDown, [ref, f](BaseEventData&) {
            if (FitmentManager* m = ref.get()) (m->*f)(true);
        });
        et->addListener(EventTriggerType::PointerUp, [ref, f](BaseEventData&) {
            if (FitmentManager* m = ref.get()) (m->*f)(false);
        });
    }

    static void klik(FitmentManager& fm, GameObject* tombol, const char* metode, Tekan f) {
        Button* b = tombol ? tombol->getComponent<Button>() : nullptr;
        if (!b) return;
        // The listener is bound to the manager under the method's name and receives its target
        // back as a plain Object, hence the cast before the member call.
        b->onClick().addPersistentListener(&fm, metode, [f](Object& o) {
            if (auto* m = dynamic_cast<FitmentManager*>(&o)) (m->*f)();
        });
    }

    static GameObject* tombolBaru(GameObject& induk, GameObject* contoh, const std::string& nama,
                                  const std::string& label) {
        // An existing child of that name is reused, so the scene may supply the button itself, and
        // its label then stays as it is. Only a missing one is copied from contoh; with no
        // template either, the result is null.
        if (GameObject* ada = anak(induk, nama)) return ada;
        if (!contoh) return nullptr;
        GameObject* g = instantiate(*contoh, &induk.transform());
        g->setName(nama);
        // pasang ties BATAL, the template, to ClearSelection before bar copies it. The copy's
        // click is emptied so that it cannot clear the selection too; klik adds its own handler
        // later.
        if (Button* b = g->getComponent<Button>()) b->setOnClick({});
        if (Text* t = g->getComponentInChildren<Text>(true)) t->setText(label);
        return g;
    }

    // The bar beside the tool panel (same parent, same frame) for what needs no selection: select
    // all, undo and the reset of all parts, which moves over from the panel. A column under the
    // back button until the HUD lays it out.
    static GameObject* bar(FitmentManager& fm, GameObject& panel) {
        if (GameObject* b = fm.panelAksi.get()) return b;
        Transform* induk = panel.transform().parent();
        if (!induk) return nullptr;
        GameObject* b = anak(induk->gameObject(), "PanelAksi");
        if (!b) {
            RectTransform* r = RectTransform::create("PanelAksi", induk);
            // Anchors from corner to corner with zero offsets make the bar fill the parent, so the
            // buttons' (1, 1) anchors below mean the parent's own top right corner.
            r->setAnchors({0, 0}, {1, 1});
            r->setOffsetMin({0, 0});
            r->setOffsetMax({0, 0});
            b = &r->gameObject();
        }
        // The move changes where the button is found: from here on it is a child of the bar, and a
        // lookup in the panel returns null.
        if (GameObject* reset = anak(panel, "Keluar (2)")) reset->transform().setParent(&b->transform(), false);
        GameObject* contoh = anak(panel, "BATAL");
        tombolBaru(*b, contoh, "PilihSemua", "PILIH SEMUA");
        tombolBaru(*b, contoh, "Undo", "UNDO");
        const char* urut[] = {"PilihSemua", "Undo", "Keluar (2)"};
        for (int i = 0; i < 3; ++i)
            if (GameObject* g = anak(*b, urut[i])) {
                RectTransform& r = RectTransform::of(*g);
                r.setAnchors({1, 1}, {1, 1});
                r.setPivot({1, 1});
                r.setSizeDelta({220, 100});
                // Steps of 120 for buttons 100 high leave gaps of 20: the tops lie at -160, -280
                // and -400, in the order of urut and whatever the child order is. A missing button
                // leaves its place empty.
                r.setAnchoredPosition({-40, -160 - 120 * static_cast<float>(i)});
            }
        fm.panelAksi = b;
        // The wiring may run while the editor is already open, since the HUD's getters can trigger
        // it; the bar is hidden only when the mode is off.
        if (!fm.ModeAktif() && b->activeSelf()) b->setActive(false);
        return b;
    }

    // Must run once per panel: tekan and tahan add listeners without looking for earlier ones, so
    // a second run would make each press act twice. The terhubung_ flag in hubungkan sees to that.
    static void pasang(FitmentManager& fm, GameObject& panel) {
        tekan(fm, anak(panel, "Arrow (2)"), &FitmentManager::GeserX_Kiri);
        tekan(fm, anak(panel, "Arrow (3)"), &FitmentManager::GeserX_Kanan);
        tekan(fm, anak(panel, "Arrow"), &FitmentManager::GeserY_Atas);
        tekan(fm, anak(panel, "Arrow (1)"), &FitmentManager::GeserY_Bawah);
        tekan(fm, anak(panel, "Arrow (9)"), &FitmentManager::GeserZ_MajuDepan);
        tekan(fm, anak(panel, "Arrow (8)"), &FitmentManager::GeserZ_MundurBelakang);
        tahan(fm, anak(panel, "Arrow (4)"), &FitmentManager::HoldPutarX_Atas);
        tahan(fm, anak(panel, "Arrow (5)"), &FitmentManager::HoldPutarX_Bawah);
        tahan(fm, anak(panel, "Arrow (6)"), &FitmentManager::HoldPutarY_Kiri);
        tahan(fm, anak(panel, "Arrow (7)"), &FitmentManager::HoldPutarY_Kanan);
        tahan(fm, anak(panel, "Arrow (10)"), &FitmentManager::HoldPutarSamping_Kiri);
        tahan(fm, anak(panel, "Arrow (11)"), &FitmentManager::HoldPutarSamping_Kanan);
        klik(fm, anak(panel, "Save"), "OnSaveClicked", &FitmentManager::OnSaveClicked);
        klik(fm, anak(panel, "Keluar (1)"), "OnResetCurrentPartClicked", &FitmentManager::OnResetCurrentPartClicked);
        // The cast picks the form of ToggleMultiSelect that takes no argument, which is what klik
        // can store.
        klik(fm, anak(panel, "MULTI"), "ToggleMultiSelect",
             static_cast<void (FitmentManager::*)()>(&FitmentManager::ToggleMultiSelect));
        klik(fm, anak(panel, "BATAL"), "ClearSelection", &FitmentManager::ClearSelection);
        // These three are looked up in the bar, not the panel, because bar has just moved or
        // created them there.
        if (GameObject* b = bar(fm, panel)) {
            klik(fm, anak(*b, "Keluar (2)"), "OnResetClicked", &FitmentManager::OnResetClicked);
            klik(fm, anak(*b, "Undo"), "OnUndoClicked", &FitmentManager::OnUndoClicked);
            klik(fm, anak(*b, "PilihSemua"), "SelectAllParts", &FitmentManager::SelectAllParts);
        }
        auto slider = [&](const char* n) {
            GameObject* g = anak(panel, n);
            return g ? g->getComponent<Slider>() : nullptr;
        };
        auto teks = [&](const char* n) {
            GameObject* g = anak(panel, n);
            return g ? g->getComponent<Text>() : nullptr;
        };
        // Names in the panel are only a fallback: a reference that is already set stays.
        if (!fm.speedSlider) fm.speedSlider = slider("Slider (1)");
        if (!fm.speedText) fm.speedText = teks("Text (4)");
        if (!fm.scaleSlider) fm.scaleSlider = slider("Slider");
        if (!fm.scalePercentText) fm.scalePercentText = teks("Text (3)");
        // The panel's second "Text" (under its title) names the selection.
        if (!fm.selectedNameText) {
            int ke = 0;
            for (size_t i = 0; i < panel.transform().childCount(); ++i) {
                GameObject& g = panel.transform().getChild(i)->gameObject();
                // The count rises only on children named "Text", since the name is tested first.
                // With children Text, Slider, Text it reaches 2 at the third child, and a later
                // "Text" changes nothing.
                if (g.name() == "Text" && ++ke == 2) fm.selectedNameText = g.getComponent<Text>();
            }
        }
    }
};

void FitmentManager::hubungkan() {
    if (terhubung_) return;
    // Set before the work and never undone here, so the start and the HUD's getters can both call
    // this in either order. Another pass would add the listeners again and append to panelsToHide
    // twice.
    terhubung_ = true;
    const Scene scene = gameObject().scene();
    auto teks = [&](const std::string& jalur) {
        GameObject* g = scene.findPath(jalur);
        return g ? g->getComponent<Text>() : nullptr;
    };
    // jalur_ is a list of key=path pairs split by semicolons. "panel=A/B;sembunyi=C,D" sets
    // fitmentPanel to the object at A/B and appends those at C and D to panelsToHide. An entry
    // without "=" is skipped, an unknown key has no effect, and only the first "=" divides, so a
    // path may contain more.
    for (const std::string& pasangan : StringUtil::split(jalur_, ";", SplitOptions::RemoveEmpty)) {
        const size_t sama = pasangan.find('=');
        if (sama == std::string::npos) continue;
        const std::string kunci = pasangan.substr(0, sama), nilai = pasangan.substr(sama + 1);
        if (kunci == "sembunyi") {
            for (const std::string& j : StringUtil::split(nilai, ",", SplitOptions::RemoveEmpty))
                if (GameObject* g = scene.findPath(j)) panelsToHide.emplace_back(g);
            continue;
        }
        // With a path that leads nowhere the field keeps the value it had, and the log names the
        // path.
        if (!nilai.empty() && !scene.findPath(nilai)) {
            Log::warning("[Fitment] objek '" + nilai + "' tidak ada di scene");
            continue;
        }
        if (kunci == "panel") fitmentPanel = scene.findPath(nilai);
        else if (kunci == "teks") instructionText = teks(nilai);
        else if (kunci == "nama") selectedNameText = teks(nilai);
        else if (kunci == "multi") multiSelectLabel = teks(nilai);
        else if (kunci == "posisi") positionText = teks(nilai);
        else if (kunci == "rotasi") rotationText = teks(nilai);
        else if (kunci == "kembali") backButtonObject = scene.findPath(nilai);
        else if (kunci == "mulai") panelMulai = scene.findPath(nilai);
    }
    // Comes after the loop, because pasang fills selectedNameText only if the "nama" key has not.
    if (GameObject* panel = fitmentPanel.get()) {
        FitmentPanelKait::pasang(*this, *panel);
        if (panel->activeSelf()) panel->setActive(false);
    }
    // Shown only while the editor is open.
    if (GameObject* g = backButtonObject.get(); g && !modeAktif_ && g->activeSelf()) g->setActive(false);
}

// Each hook looks up FitmentManager::Instance when it is called and keeps no pointer, so the hooks
// can be filled before a manager exists and follow a new one after a scene change. Without a
// manager they give false, null or an empty list, and the setters do nothing.
void isiKaitFitmentHud() {
    KaitFitment& k = kaitFitment();
    auto fm = [] { return FitmentManager::Instance.get(); };
    k.modeAktif = [fm] { return fm() && fm()->ModeAktif(); };
    k.toggle = [fm](bool v) {
        if (FitmentManager* f = fm()) f->ToggleFitmentMode(v);
    };
    k.editor = [fm]() -> GameObject* { return fm() ? &fm()->gameObject() : nullptr; };
    k.cam = [fm]() -> Camera* { return fm() ? fm()->cam.get() : nullptr; };
    k.setCam = [fm](Camera* c) {
        if (FitmentManager* f = fm()) f->cam = c;
    };
    k.fitmentPanel = [fm]() -> GameObject* {
        if (FitmentManager* f = fm()) {
            // The HUD may ask before the manager has started, so the paths are resolved first;
            // panelAksi does the same. The other getters return the bare field, which can be null
            // until then.
            f->hubungkan();
            return f->fitmentPanel.get();
        }
        return nullptr;
    };
    k.instructionText = [fm]() -> Text* { return fm() ? fm()->instructionText.get() : nullptr; };
    k.panelsToHide = [fm] {
        std::vector<GameObject*> out;
        if (FitmentManager* f = fm())
            for (const auto& p : f->panelsToHide) out.push_back(p.get());
        return out;
    };
    k.backButtonObject = [fm]() -> GameObject* { return fm() ? fm()->backButtonObject.get() : nullptr; };
    k.panelAksi = [fm]() -> GameObject* {
        if (FitmentManager* f = fm()) {
            f->hubungkan();
            return f->panelAksi.get();
        }
        return nullptr;
    };
}

void installFitmentGarasi();

void installFitment() {
    installPenempatan();
    installFitmentGarasi();
    isiKaitFitmentHud();
    // The text that scene data gives with the component is the path list that hubungkan splits.
    SceneUi::registerComponent("FitmentManager", [](GameObject& o, const std::string& arg) {
        // The paths are read at start, once the whole file is built.
        auto* f = o.addComponent<FitmentManager>();
        f->setJalur(arg);
    });
}

}  // namespace zup::game
