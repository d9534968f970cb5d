/*
 * Wires the stripped body into the rest of the game through hooks, then builds the garage editor
 * when the lobby scene loads. The hooks tag template nodes as panels, give finished bikes a loader
 * and answer the livery code's questions, so no bike is touched here until one of them fires. In
 * the lobby a builder component creates one canvas holding the editor and its gate and hands both
 * the widgets they need. A tap on the menu tool goes to the gate, and the gate's unlocked action
 * turns the editor on. Panels and editor must agree on one layer number: nodes are put on it and
 * the editor's cast mask is made from it.
 */
#include "game/chassis/TrondolInstall.h"

#include <algorithm>

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/MotorModHooks.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/TemplateNodes.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/chassis/AksesTrondol.h"
#include "game/chassis/TrondolBerkas.h"
#include "game/chassis/TrondolGameplayLoader.h"
#include "game/chassis/TrondolManager.h"
#include "game/chassis/TrondolOtomatis.h"
#include "game/chassis/TrondolPart.h"
#include "game/chassis/TrondolUIItem.h"
#include "game/chassis/ZupBarisTrondol.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/hud/widgets/GameplayEditButton.h"
#include "game/paint/LiveryKait.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTeksPola.h"
#include "platform/core/Core.h"
#include "platform/core/LayerMask.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Backdrop of the panel and the status line; at alpha 0.92 a little of the scene still shows
// through.
const Color kPanel{0.08f, 0.09f, 0.11f, 0.92f};
const Color kAksen{1.0f, 0.54f, 0.12f, 1};
const Color kPutih{1, 1, 1, 1};

// A template node's "trondol": true, or {"id": panel id} for panels sharing an id.
bool bacaPanel(const JsonValue& v, GameObject& go, std::string& error) {
    // Stays empty for plain true, and is written to the part in either case, so reading a node
    // again also clears an override set earlier.
    std::string id;
    if (v.isObject()) {
        // False and values that are not booleans fail alike: the node is rejected with a message
        // that names it.
        id = v.stringOr("id");
    } else if (auto b = v.asBool(); !b || !*b) {
        return error = "'trondol' must be true or an object in node " + go.name(), false;
    }
    // A part already on the node is reused, so a node has one id to answer with.
    auto* p = go.getComponent<TrondolPart>();
    if (!p) p = go.addComponent<TrondolPart>();
    p->partIdOverride = id;
    // Without this layer the editor's cast, masked to it, would pass straight through the panel.
    go.setLayer(kLayerPanelTrondol);
    return true;
}

// Callers may hold the bike's root, an object below it or one above it, so the search runs on the
// object itself, then its parents, then its children. Null means no loader in any of the three.
TrondolGameplayLoader* loaderMotor(const GameObject& motor) {
    if (auto* l = motor.getComponent<TrondolGameplayLoader>()) return l;
    if (auto* l = motor.getComponentInParent<TrondolGameplayLoader>(true)) return l;
    return motor.getComponentInChildren<TrondolGameplayLoader>(true);
}

Button* tombol(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const std::string& label,
               std::function<void()> klik) {
    return ui::tombol(induk, nama, a, b, label, kAksen, std::move(klik));
}

// The garage's editor, its row template and its gate in front of the "TRONDOL" tool.
class TrondolLobi : public Behaviour {
public:
    void start() override {
        // The tool, the action row and the group to hide all belong to the menu, so without one
        // the builder removes its own object before creating anything.
        ZupModifUI* menu = ZupModifUI::Instance.get();
        if (!menu) {
            Log::warning("[Trondol] menu modif tidak ada, trondol tidak terpasang");
            destroy(&gameObject());
            return;
        }
        Canvas* kanvas = ui::kanvas("Trondol", 110);
        Transform& akar = kanvas->transform();
        auto* editor = kanvas->gameObject().addComponent<TrondolManager>();
        // The cast takes a bit mask, not a layer index: layer 12 becomes 1 << 12 = 4096.
        editor->partLayer = 1u << kLayerPanelTrondol;
        if (Camera* c = Camera::main()) {
            editor->cam = c;
            editor->garageCamScript = c->getComponent<GarageCamera>();
        }
        // The menu stays open (the lobby keeps out of the way) with its own controls hidden.
        editor->normalUIGroup = menu->main;
        if (GameObject* layar = menu->screen.get())
            for (size_t i = 0; i < layar->transform().childCount(); ++i) {
                GameObject& anak = layar->transform().getChild(i)->gameObject();
                // The main group is left out because the editor already switches it as
                // normalUIGroup.
                if (&anak != menu->main.get()) editor->panelsToHideDuringTrondol.emplace_back(&anak);
            }
        if (GameObject* saldo = GameObject::find("EkonomiSaldo")) editor->panelsToHideDuringTrondol.emplace_back(saldo);

        RectTransform* panel = ui::kotak(akar, "PanelTrondol", {0.74f, 0.1f}, {0.98f, 0.9f});
        ui::gambar(panel->transform(), "Latar", {0, 0}, {1, 1}, kPanel);
        ui::teks(panel->transform(), "Judul", {0.06f, 0.9f}, {0.94f, 0.98f}, "TRONDOL", 38, kAksen);
        ui::teks(panel->transform(), "Petunjuk", {0.06f, 0.82f}, {0.94f, 0.9f},
                 ZupBahasa::T("Tap body motor buat dilepas"), 24, kPutih);
        RectTransform* daftar = ui::kotak(panel->transform(), "Daftar", {0.05f, 0.16f}, {0.95f, 0.8f});
        ui::daftarVertikal(daftar->gameObject(), 8);
        // The handlers capture a Ref and test it on each click, so a click that comes after the
        // editor is gone does nothing.
        Ref<TrondolManager> e = editor;
        tombol(panel->transform(), "BtnSelesai", {0.1f, 0.03f}, {0.9f, 0.13f}, ZupBahasa::T("SELESAI"), [e] {
            if (TrondolManager* m = e.get()) m->ToggleTrondolMode();
        });
        editor->trondolUIGroup = &panel->gameObject();
        editor->uiListContainer = &daftar->transform();
        // The template hangs under the canvas root and not in the list, because RefreshUI destroys
        // every child of the list container before it clones new rows.
        editor->uiItemPrefab = barisTemplat(akar);

        // The gate's status line and padlock stand in the menu's action row while "Body" is shown.
        RectTransform* mulai = RectTransform::create("PanelMulaiTrondol", menu->main ? &menu->main->transform() : &akar);
        mulai->setSizeDelta({300, 64});
        ui::gambar(mulai->transform(), "Latar", {0, 0}, {1, 1}, kPanel);
        GameObject* gembok = &ui::gambar(mulai->transform(), "Gembok", {0.03f, 0.2f}, {0.16f, 0.8f}, kAksen)->gameObject();
        Text* status = ui::teks(mulai->transform(), "Status", {0.2f, 0}, {0.97f, 1}, "", 26, kPutih);
        // Auto size lets longer status texts shrink from 26 down to 12 instead of leaving the
        // narrow row.
        status->setAutoSize(true);
        status->setFontSizeMin(12);
        status->setFontSizeMax(26);
        editor->panelMulai = &mulai->gameObject();
        mulai_ = mulai;
        menu->DaftarAksi(mulai, 30);

        auto* gerbang = kanvas->gameObject().addComponent<AksesTrondol>();
        gerbang->textInfo = status;
        gerbang->lockIcon = gembok;
        gerbang->onUnlockedAction.addListener([e] {
            // The mode test makes this a way in only: ToggleTrondolMode called while the mode is
            // on would leave it.
            if (TrondolManager* m = e.get(); m && !m->isTrondolMode) m->ToggleTrondolMode();
        });
        Ref<AksesTrondol> g = gerbang;
        menu->TambahAlat("Body", "TRONDOL", [g] {
            // The tool asks the gate and never the editor, so the mode starts only through
            // onUnlockedAction.
            if (AksesTrondol* s = g.get()) s->OnButtonClicked();
        });
        menu->SusunEntri();
        editor_ = editor;
    }

    // The status line shows with the "Body" rail of the open menu, outside the mode.
    void lateUpdate() override {
        ZupModifUI* menu = ZupModifUI::Instance.get();
        RectTransform* mulai = mulai_.get();
        TrondolManager* editor = editor_.get();
        if (!menu || !mulai || !editor) return;
        const int rail = menu->RailAktif();
        // The range test comes before the label is read, so a rail of -1 or one past the end gives
        // false without indexing the vector.
        const bool body = !editor->isTrondolMode && rail >= 0 && rail < static_cast<int>(menu->railMotor.size()) &&
                          !menu->modeAvatar && menu->railMotor[static_cast<size_t>(rail)].label == "Body";
        // The row is laid out again only when the visibility really changes, not on each frame.
        if (mulai->gameObject().activeSelf() != body) {
            mulai->gameObject().setActive(body);
            menu->TataAksi();
        }
    }

private:
    // Builds the row that RefreshUI clones for each stripped panel. The text and button references
    // are stored in TrondolUIItem, so a clone is filled in through that component and not by child
    // names.
    static GameObject* barisTemplat(Transform& akar) {
        RectTransform* baris = RectTransform::create("BarisTemplat", &akar);
        baris->setSizeDelta({0, 64});
        baris->gameObject().addComponent<LayoutElement>()->setPreferredHeight(64);
        ui::gambar(baris->transform(), "Latar", {0, 0}, {1, 1}, Color{0.16f, 0.17f, 0.2f, 1});
        Text* label = ui::teks(baris->transform(), "Label", {0.04f, 0}, {0.6f, 1}, "", 24, kPutih);
        label->setAlignment(TextAlignment::MidlineLeft);
        label->setAutoSize(true);
        label->setFontSizeMin(12);
        label->setFontSizeMax(24);
        Button* pasang = tombol(baris->transform(), "BtnPasang", {0.62f, 0.12f}, {0.97f, 0.88f}, ZupBahasa::T("PASANG"), [] {});
        auto* item = baris->gameObject().addComponent<TrondolUIItem>();
        item->partNameText = label;
        item->restoreButton = pasang;
        auto* rapi = baris->gameObject().addComponent<ZupBarisTrondol>();
        rapi->label = label;
        // The template itself stays hidden; clones start out inactive too and RefreshUI switches
        // each one on.
        baris->gameObject().setActive(false);
        return &baris->gameObject();
    }

    Ref<RectTransform> mulai_;
    Ref<TrondolManager> editor_;
};

// Fills the livery code's questions with lookups made at call time, so the answers follow the bike
// and editor that exist at that moment. An object without a part, or a bike without a loader,
// yields nullopt and not an empty id.
void isiKaitLivery() {
    LiveryKait& k = LiveryKait::shared();
    k.idPanel = [](const GameObject& o) -> std::optional<std::string> {
        if (const auto* p = o.getComponent<TrondolPart>()) return p->PartID();
        return std::nullopt;
    };
    k.idTrondolMotor = [](const GameObject& motor) -> std::optional<std::string> {
        if (const auto* l = loaderMotor(motor)) return l->bikeID;
        return std::nullopt;
    };
    // This answer comes from the bike's own loader, the next from the list being edited in the
    // garage. Without a loader or an editor the answer is false, meaning not hidden.
    k.loaderSembunyikan = [](const GameObject& motor, const GameObject& objek) {
        const auto* l = loaderMotor(motor);
        return l && l->IsGameObjectTrondoled(&objek);
    };
    k.editorSembunyikan = [](const std::string& id) {
        const TrondolManager* m = TrondolManager::Instance.get();
        return m && m->IsHidden(id);
    };
}

}  // namespace

void installTrondol() {
    LayerMask::setLayerName(kLayerPanelTrondol, "PartTrondol");
    TemplateNodes::TambahKunci("trondol", bacaPanel);
    MotorModHooks::SetelahPasang().Pasang("TrondolOtomatis.SetelahPasangPart", [](const KaitPasang& k) {
        TrondolOtomatis::SetelahPasangPart(k.motor, k.tipe, k.part, k.pemain);
    });
    isiKaitLivery();
    ZupTeksPola::Rapikan = [](const std::string& t) { return ZupBarisTrondol::Rapikan(t); };
    // The riding button gets the loader looked up on each call, and a bike without one is skipped.
    GameplayEditButton::aturKoliderBody = [](GameObject& motor, bool nyala) {
        if (TrondolGameplayLoader* l = loaderMotor(motor)) l->SetCollidersState(nyala);
    };

    // The hooks assigned above just replace themselves when this runs again, but the registrations
    // below add to lists, and a second pass would make each of them act twice.
    static bool sekali = false;
    if (sekali) return;
    sekali = true;
    // Every bike carries its loader, named by the part manager's id.
    BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
        const MotorModManager* m = root.getComponent<MotorModManager>();
        // Only roots with a part manager get a loader, and one that already has a loader keeps it
        // with its id.
        if (!m || root.getComponent<TrondolGameplayLoader>()) return;
        auto* l = root.addComponent<TrondolGameplayLoader>();
        // An empty manager id is not copied, so the loader then keeps the id it was created with.
        if (!m->motorIDString.empty()) l->bikeID = m->motorIDString;
    });
    GameplayManager::DaftarDataModif(560, "Trondol", [](const MotorSpawnInfo& info, std::vector<std::string>& entri) {
        // A bike for which TeksRoom has no text adds no entry at all, not even a bare prefix.
        if (auto teks = TrondolBerkas::TeksRoom(info.motorId)) entri.push_back("TRONDOL:" + *teks);
    });
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) {
        // Each load of the lobby gets a fresh builder; other scenes get none.
        if (scene.name() != ShellScenes::LOBI) return;
        GameObject::create("TrondolLobi (otomatis)")->addComponent<TrondolLobi>();
    });
}

}  // namespace zup::game
