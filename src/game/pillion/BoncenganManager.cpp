/*
 * Drives the garage's single-passenger screen from row to saved choice. A picked row goes through
 * OnItemClicked, which copies the record, builds the preview, sends the camera to it and sets up
 * the action button, whose press equips or buys. Purchases and the choice for each bike live in
 * the preference store under KunciMilik and KunciPakai, so no ownership list is kept in memory.
 * Look slots take their own path through BoncenganChar: they are built from a code and owned by
 * condition, not by a stored purchase. The camera is borrowed: _camOverridden stays true from the
 * takeover until it is handed back, and the garage camera script is off meanwhile.
 */
#include "game/pillion/BoncenganManager.h"

#include <algorithm>

#include "game/account/ZupPopupAkun.h"
#include "game/catalogue/ModItemUI.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/economy/EconomyManager.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/pillion/BoncenganChar.h"
#include "game/pillion/BoncenganController.h"
#include "game/pillion/BoncenganItemUI.h"
#include "game/pillion/BoncenganKursi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/text/NumberFormat.h"

namespace zup::game {
namespace {

constexpr const char* kTag = "[BoncenganManager] ";

PreferenceStore& prefs() { return PreferenceStore::shared(); }


// Lets callers toggle scene references that may be unset or already destroyed; those are skipped.
void tampil(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->setActive(on);
}

}  // namespace

std::string BoncenganManager::Rupiah(int32_t harga) { return formatMoney(harga); }

// ---- creation ----

void BoncenganManager::awake() {
    Instance = this;
    if (!database) database = BoncenganDatabase::Load();
    // The listener holds a Ref instead of a bare this, because the event is static and is not tied
    // to this object's lifetime. The token is what onDestroy needs to take the listener off again.
    Ref<BoncenganManager> self = this;
    _tokenChar = BoncenganChar::Berubah.add([self] {
        if (BoncenganManager* m = self.get()) m->saatCharBerubah();
    });
}

void BoncenganManager::start() {
    tampil(panelBoncengan, false);
    tampil(actionPanel, false);
    Ref<BoncenganManager> self = this;
    if (Button* b = btnBoncengan.get()) {
        // Listeners already on the button are dropped first, so one press leads to exactly one
        // OpenPanel.
        b->onClick().removeAllListeners();
        b->onClick().addListener([self] {
            if (BoncenganManager* m = self.get()) m->OpenPanel();
        });
    }
    if (Button* b = btnClosePanel.get()) {
        b->onClick().removeAllListeners();
        b->onClick().addListener([self] {
            if (BoncenganManager* m = self.get()) m->ClosePanel();
        });
    }
    AutoLoadEquippedPreview();
}

void BoncenganManager::onDestroy() {
    BoncenganChar::Berubah.remove(_tokenChar);
    // Cleared only when it still points here: a later manager's awake may already have taken
    // Instance over, and that one must stay reachable.
    if (Instance.get() == this) Instance.reset();
}

// ---- questions ----

std::string BoncenganManager::GetCurrentMotorID() {
    // The bike active in the garage wins over the stored selection. The result can be empty when
    // neither is set, which is why equipping and unequipping test it before building a key.
    GarageManager* g = GarageManager::Instance.get();
    if (MotorModManager* m = g ? g->currentActiveMotor.get() : nullptr) return m->motorIDString;
    return prefs().getString("SELECTED_MOTOR_ID");
}

// A slot id never falls through to the database: with the slots switched off it yields null. The
// pointer belongs to its source, so code that keeps a record makes its own copy.
const BoncenganData* BoncenganManager::CariData(const std::string& id) const {
    if (BoncenganChar::IsID(id)) return BoncenganChar::FITUR_AKTIF ? BoncenganChar::Data(BoncenganChar::NomorSlot(id)) : nullptr;
    return database ? database->GetByID(id) : nullptr;
}

// Slot ownership is worked out anew on each call: number 1 to 3, feature on, premium open and slot
// filled. A filled slot 2 therefore stops counting as owned once premium is closed, with no key to
// clean up. Other ids need a stored 1, or a database record marked isPremium, which counts without
// a purchase.
bool BoncenganManager::IsOwned(const std::string& id) const {
    if (BoncenganChar::IsID(id)) {
        const int n = BoncenganChar::NomorSlot(id);
        return n >= 1 && n <= 3 && BoncenganChar::FITUR_AKTIF && BoncenganChar::PremiumTerbuka() && BoncenganChar::Terisi(n);
    }
    if (prefs().getInt(KunciMilik(id), 0) == 1) return true;
    const BoncenganData* d = database ? database->GetByID(id) : nullptr;
    return d && d->isPremium;
}

bool BoncenganManager::IsEquipped(const std::string& id, const std::string& motorId) {
    return prefs().getString(KunciPakai(motorId)) == id;
}

bool BoncenganManager::PanelTerbuka() const {
    const GameObject* p = panelBoncengan.get();
    return p && p->activeSelf();
}

// ---- the panel ----

void BoncenganManager::OpenPanel() {
    // Everything below this branch belongs to the older screen; with the four seats on, neither
    // the panel nor the list is touched.
    if (BoncenganKursi::FITUR_AKTIF) {
        // The four seats are edited in the wardrobe's pillion screen.
        if (mintaBukaBonceng) {
            Log::info(std::string(kTag) + "kursi boncengan diatur di lemari");
            mintaBukaBonceng();
        } else {
            Log::info(std::string(kTag) + "layar boncengan lemari belum tersedia");
            if (ZupModifUI* ui = ZupModifUI::Instance.get(); ui && ui->txtHint)
                ui->txtHint->setText(ZupBahasa::T("Menu boncengan belum tersedia."));
        }
        return;
    }
    if (!panelBoncengan || !database) {
        Log::warning(std::string(kTag) + "Panel atau database null!");
        return;
    }
    panelBoncengan->setActive(true);
    PopulateList();
    for (auto& p : panelsToHide) tampil(p, false);
    Log::info(std::string(kTag) + "panel dibuka: " + std::to_string(_baris.size()) + " boncengan");
}

// Releases the selection and the camera but leaves the preview standing beside the bike. Without
// an earlier takeover the camera call has nothing to give back and returns early.
void BoncenganManager::ClosePanel() {
    tampil(panelBoncengan, false);
    tampil(actionPanel, false);
    _terpilih.reset();
    for (auto& p : panelsToHide) tampil(p, true);
    StopCameraLookAt();
}

// Rebuilds the list from nothing, destroying the old rows first so repeated openings don't pile up
// copies. Catalogue rows come first, then up to three slot rows. An empty database ends the method
// early, so the slots aren't listed on their own either.
void BoncenganManager::PopulateList() {
    for (auto& r : _baris)
        if (GameObject* g = r.get()) destroy(g);
    _baris.clear();
    if (!database || database->allBoncengan.empty()) return;
    Transform* wadah = listContainer.get();
    GameObject* tpl = itemTemplate.get();
    if (!wadah || !tpl) {
        Log::warning(std::string(kTag) + "listContainer atau template baris kosong");
        return;
    }
    auto baris = [&](const BoncenganData& d) {
        GameObject* go = instantiate(*tpl, wadah);
        if (!go) return;
        go->setName("Baris_" + d.id);
        // The copy is switched on explicitly, so rows show even if the template is kept inactive
        // in the scene.
        go->setActive(true);
        auto* ui = go->getComponent<BoncenganItemUI>();
        if (ui) ui->Setup(d, this);
        // The copy's button answers for the copy, not for the template it came from.
        if (Button* b = go->getComponent<Button>(); b && ui) {
            b->onClick().removeAllListeners();
            Ref<BoncenganItemUI> ref = ui;
            b->onClick().addListener([ref] {
                if (BoncenganItemUI* r = ref.get()) r->OnClickButton();
            });
        }
        _baris.push_back(go);
    };
    for (const auto& d : database->allBoncengan)
        if (d) baris(*d);
    // Slot rows also need the character prefab. The numbers 1 to 3 match the range IsOwned
    // accepts.
    if (BoncenganChar::FITUR_AKTIF && BoncenganChar::Prefab())
        for (int n = 1; n <= 3; ++n)
            if (const BoncenganData* d = BoncenganChar::Data(n)) baris(*d);
}

void BoncenganManager::OnItemClicked(const BoncenganData* data) {
    if (!data) return;
    // Copied before _terpilih is replaced, since the caller's pointer may lead into the very
    // record that _terpilih releases.
    auto d = std::make_shared<const BoncenganData>(*data);
    _terpilih = d;
    // The preview has to come before the camera call, which gives up when there is no preview.
    // Both run even when the scene has no action panel.
    SpawnPreview(d.get());
    StartCameraLookAtPreview();
    if (!actionPanel) return;
    actionPanel->setActive(true);
    if (Text* t = selectedNameText.get()) t->setText(d->boncenganName);
    if (Image* i = selectedIcon.get()) {
        auto ikon = d->icon.empty() ? nullptr : ModItemUI::MuatIkon(d->icon);
        if (ikon) i->setSprite(ikon);
        i->gameObject().setActive(ikon != nullptr || i->sprite() != nullptr);
    }
    segarkanAksi(*d);
}

// Picks label and button text from ownership, equipped state and premium. An empty slot 2 with
// premium open shows KOSONG and ISI DI LEMARI; with premium closed it shows PREMIUM 1 and BUKA
// PREMIUM. An equipped passenger is the one case that disables the button.
void BoncenganManager::segarkanAksi(const BoncenganData& d) {
    const bool milik = IsOwned(d.id);
    const bool slot = BoncenganChar::IsID(d.id);
    std::string status, aksi;
    bool boleh = true;
    if (milik && IsEquipped(d.id, GetCurrentMotorID())) {
        status = "<color=green>SEDANG DIPAKAI</color>";
        aksi = "DIPAKAI";
        boleh = false;
    } else if (milik) {
        status = "<color=green>DIMILIKI</color>";
        aksi = "PAKAI";
    } else if (slot && BoncenganChar::PremiumTerbuka()) {
        status = "<color=yellow>" + ZupBahasa::T("KOSONG") + "</color>";
        aksi = ZupBahasa::T("ISI DI LEMARI");
    } else if (slot) {
        status = "<color=yellow>PREMIUM 1</color>";
        aksi = ZupBahasa::T("BUKA PREMIUM");
    } else {
        status = Rupiah(d.price);
        aksi = "BELI";
    }
    if (Text* t = selectedPriceText.get()) t->setText(status);
    if (Text* t = btnActionText.get()) t->setText(aksi);
    Button* b = btnActionBuyOrEquip.get();
    if (!b) return;
    b->setInteractable(boleh);
    b->onClick().removeAllListeners();
    Ref<BoncenganManager> self = this;
    // The listener outlives this call, so it owns a copy of the record rather than the reference
    // passed in.
    auto data = std::make_shared<const BoncenganData>(d);
    b->onClick().addListener([self, data] {
        BoncenganManager* m = self.get();
        if (!m) return;
        // Ownership is asked again at the press, not taken from the label, so a slot filled in the
        // meantime is equipped. An unowned slot also goes to BuyBoncengan, which shows the
        // matching popup instead of charging.
        if (m->IsOwned(data->id)) m->EquipBoncengan(data.get());
        else m->BuyBoncengan(data.get());
    });
}

// Stores the choice for the current bike only, replacing that bike's previous one. Ownership is
// not checked here, so the caller has to establish it first.
void BoncenganManager::EquipBoncengan(const BoncenganData* data) {
    if (!data) return;
    const std::string motor = GetCurrentMotorID();
    if (motor.empty()) {
        Log::warning(std::string(kTag) + "motorID kosong — equip skipped.");
        return;
    }
    prefs().setString(KunciPakai(motor), data->id);
    ZupSimpanPrefs::Minta();
    Log::info(std::string(kTag) + "Pakai '" + data->id + "' di " + motor + ".");
    tampil(actionPanel, false);
}

void BoncenganManager::UnequipBoncengan() {
    const std::string motor = GetCurrentMotorID();
    if (motor.empty()) {
        Log::warning(std::string(kTag) + "motorID kosong — unequip skipped.");
        return;
    }
    // The key stays, empty: the seat system reads an empty text as no passenger.
    prefs().setString(KunciPakai(motor), "");
    ZupSimpanPrefs::Minta();
    if (GameObject* p = _preview.get()) destroy(p);
    _preview = nullptr;
    // Forgetting the record as well keeps a later character change from rebuilding the preview
    // just removed. A running LookAtPreview finds no preview and ends by itself; the camera goes
    // back when the panel closes.
    _dataPreview.reset();
    _terpilih.reset();
    tampil(actionPanel, false);
    for (auto& r : _baris)
        if (GameObject* g = r.get())
            if (auto* ui = g->getComponent<BoncenganItemUI>()) ui->UpdateOwnedStatus();
}

void BoncenganManager::BuyBoncengan(const BoncenganData* data) {
    if (!data) return;
    // Its own copy is needed to the end: OnItemClicked below replaces _terpilih and the button's
    // listeners, and either may own what data points to.
    auto d = std::make_shared<const BoncenganData>(*data);
    // Slots are filled in the wardrobe, never bought here.
    if (BoncenganChar::IsID(d->id)) {
        if (BoncenganChar::PremiumTerbuka()) {
            ZupPopupAkun::Kabar(ZupBahasa::T("Slot boncengan kosong"),
                                ZupBahasa::T("Dandani karakter di Lemari Char, lalu tekan JADIKAN BONCENGAN untuk mengisi slot ini."));
        } else if (ZupModifUI* ui = ZupModifUI::Instance.get()) {
            ui->BukaPopupPremium(1);
        }
        return;
    }
    EconomyManager* e = EconomyManager::Instance.get();
    if (!e) {
        Log::warning(std::string(kTag) + "EconomyManager null!");
        return;
    }
    // Payment comes before the ownership key, so a refused payment leaves nothing stored or
    // equipped.
    if (!e->TrySpendMoney(d->price)) {
        Log::warning(std::string(kTag) + "Saldo kurang untuk '" + d->id + "' (harga " + std::to_string(d->price) + ").");
        return;
    }
    prefs().setInt(KunciMilik(d->id), 1);
    ZupSimpanPrefs::Minta();
    Log::info("💰 " + std::string(kTag) + "Beli '" + d->id + "' seharga " + std::to_string(d->price) + ".");
    EquipBoncengan(d.get());
    // Equipping hid the action panel; selecting the passenger again brings it back with the button
    // now reading DIPAKAI.
    OnItemClicked(d.get());
}

// An empty id means no passenger. A slot must still be owned at this moment, as premium may have
// closed or the slot been emptied since it was equipped; catalogue ids only have to be found.
void BoncenganManager::AutoLoadEquippedPreview() {
    if (BoncenganKursi::FITUR_AKTIF) return;
    const std::string id = prefs().getString(KunciPakai(GetCurrentMotorID()));
    if (id.empty()) return;
    const BoncenganData* d = CariData(id);
    if (d && (!BoncenganChar::IsID(id) || IsOwned(id))) SpawnPreview(d);
}

// ---- the preview ----

void BoncenganManager::SpawnPreview(const BoncenganData* data) {
    // This test covers slots too: a slot record needs a non-empty prefab text even though its
    // figure is built from the code.
    if (!data || data->prefab.empty()) return;
    Transform* titik = previewSpawnPoint.get();
    if (!titik) {
        Log::warning(std::string(kTag) + "previewSpawnPoint kosong");
        return;
    }
    auto d = std::make_shared<const BoncenganData>(*data);
    // Remembered before the build, so an empty slot that yields no figure still has its record
    // here and saatCharBerubah can build it once the slot is filled.
    _dataPreview = d;
    if (GameObject* lama = _preview.get()) destroy(lama);
    _preview = nullptr;
    GameObject* f = nullptr;
    if (BoncenganChar::IsID(d->id)) {
        const std::string kode = BoncenganChar::AmbilKode(BoncenganChar::NomorSlot(d->id));
        if (kode.empty()) return;
        f = BoncenganChar::Buat(*titik, kode);
        if (f) f->setName("BoncenganChar_Preview");
    } else if (GameObject* tpl = Resources::loadTemplate(d->prefab)) {
        f = instantiate(*tpl, titik);
        if (f) {
            f->transform().setLocalPositionAndRotation({}, Quaternion::identity());
            f->setName(tpl->name() + "_Preview");
        }
    }
    if (!f) return;
    // It stands for the picture: no follower logic on it.
    for (BoncenganController* c : f->getComponentsInChildren<BoncenganController>(true)) c->setEnabled(false);
    _preview = f;
    PlayAnimationState(*f, d->standingStateName);
    if (verboseLog) Log::info(std::string(kTag) + "preview " + f->name());
}

// Uses the object's own animator, else one among its descendants, inactive ones included. Without
// a controller nothing is played.
void BoncenganManager::PlayAnimationState(GameObject& obj, const std::string& state) const {
    Animator* a = obj.getComponent<Animator>();
    if (!a) a = obj.getComponentInChildren<Animator>(true);
    if (!a || !a->runtimeController()) {
        if (verboseLog) Log::warning(std::string(kTag) + "tidak ada animator di " + obj.name());
        return;
    }
    a->play(state, 0, 0);
    a->evaluate(0);
}

// Rebuilds the preview after a character change, only if it shows a slot and no slot is being
// edited (SlotDiedit is 0). The hidden state is read before the rebuild and applied again
// afterwards, because the new figure doesn't inherit it.
void BoncenganManager::saatCharBerubah() {
    const BoncenganData* d = _dataPreview.get();
    if (!d || !BoncenganChar::IsID(d->id) || BoncenganChar::SlotDiedit != 0) return;
    const bool sembunyi = _preview && !_preview->activeSelf();
    SpawnPreview(CariData(d->id));
    if (sembunyi) SembunyikanPreview(true);
}

void BoncenganManager::SembunyikanPreview(bool sembunyi) {
    GameObject* p = _preview.get();
    if (p && p->activeSelf() == sembunyi) p->setActive(!sembunyi);
}

// ---- the preview camera ----

Camera* BoncenganManager::kamera() {
    if (!previewCamera) previewCamera = Camera::main();
    // The garage's camera is not always tagged: else the one drawing the screen.
    if (!previewCamera)
        for (Camera* c : Camera::allCameras())
            if (!c->targetTexture && (!previewCamera || c->depth >= previewCamera->depth)) previewCamera = c;
    return previewCamera.get();
}

void BoncenganManager::StartCameraLookAtPreview() {
    Camera* cam = kamera();
    if (!cam || !_preview) return;
    // The garage pose is saved only at the first takeover. Picking another passenger mid-flight,
    // or during the flight back, must not overwrite it, or the camera would later return to a
    // point on the way.
    if (!_camOverridden) {
        _camPos = cam->transform().position();
        _camRot = cam->transform().rotation();
        _camOverridden = true;
        // The garage script is switched off so it can't move the camera against the preview
        // flight.
        if (GarageCamera* g = garageCamScript.get()) g->setEnabled(false);
        Log::info(std::string(kTag) + "kamera ke boncengan" + (garageCamScript ? "" : " (tanpa kamera garasi)"));
    }
    // A flight back still under way is stopped, as both routines would set the same transform.
    if (_kembali.isRunning()) stopRoutine(_kembali);
    _kembali = {};
    if (_look.isRunning()) stopRoutine(_look);
    _look = startRoutine(LookAtPreview());
}

// Runs until the preview, the panel or the camera is gone, looking all three up each frame, so a
// replaced preview is followed without a restart. Each frame covers a share of the remaining way:
// at 60 frames a second and speed 6 that is 0.1, so the movement slows as it arrives.
Routine BoncenganManager::LookAtPreview() {
    for (;;) {
        GameObject* p = _preview.get();
        Camera* cam = previewCamera.get();
        if (!p || !PanelTerbuka() || !cam) break;
        Transform& t = cam->transform();
        const float dt = Time::deltaTime();
        if (Transform* ke = cameraPreviewPosition.get())
            t.setPosition(Vector3::lerp(t.position(), ke->position(), std::clamp(dt * cameraLookSpeed, 0.0f, 1.0f)));
        // Aims one unit above the figure's origin. The length test below skips the turn when the
        // camera is almost at that point, where no direction can be derived.
        const Vector3 arah = p->transform().position() + Vector3::up() - t.position();
        if (arah.sqrMagnitude() > 0.001f)
            t.setRotation(Quaternion::slerp(t.rotation(), Quaternion::lookRotation(arah, Vector3::up()), dt * cameraLookSpeed));
        co_await nextFrame();
    }
    _look = {};
}

void BoncenganManager::StopCameraLookAt() {
    if (_look.isRunning()) stopRoutine(_look);
    _look = {};
    if (!_camOverridden) return;
    Camera* cam = previewCamera.get();
    if (restoreCameraOnClose && cam) {
        // A second close during the flight back lets the running one finish. _camOverridden stays
        // true until then, and KembalikanKamera clears it.
        if (!_kembali.isRunning()) _kembali = startRoutine(KembalikanKamera());
        return;
    }
    if (cam) cam->transform().setPositionAndRotation(_camPos, _camRot);
    if (GarageCamera* g = garageCamScript.get()) g->setEnabled(true);
    _camOverridden = false;
}

// Moves from a fixed start to the saved pose at an even pace. At speed 6, t grows by 3 a second,
// so the way back takes about a third of a second. The camera is looked up again after each wait,
// and if it disappears the garage script and the flag are still restored.
Routine BoncenganManager::KembalikanKamera() {
    Ref<Camera> ref = previewCamera;
    Camera* cam = ref.get();
    const Vector3 dariPos = cam ? cam->transform().position() : Vector3{};
    const Quaternion dariRot = cam ? cam->transform().rotation() : Quaternion::identity();
    float t = 0;
    for (;;) {
        cam = ref.get();
        if (!cam) break;
        t += Time::deltaTime() * cameraLookSpeed * 0.5f;
        cam->transform().setPositionAndRotation(Vector3::lerp(dariPos, _camPos, std::clamp(t, 0.0f, 1.0f)),
                                                Quaternion::slerp(dariRot, _camRot, t));
        if (t >= 1) break;
        co_await nextFrame();
    }
    // Sets the exact saved pose, so nothing left over from the last step remains when the garage
    // script resumes.
    if (Camera* c = ref.get()) c->transform().setPositionAndRotation(_camPos, _camRot);
    if (GarageCamera* g = garageCamScript.get()) g->setEnabled(true);
    _camOverridden = false;
    _kembali = {};
    Log::info(std::string(kTag) + "kamera kembali ke garasi");
}

void BoncenganManager::BatalkanKameraPreview() {
    if (!_camOverridden) return;
    stopAllRoutines();
    _look = {};
    _kembali = {};
    if (GarageCamera* g = garageCamScript.get()) g->setEnabled(true);
    // Cleared before ClosePanel on purpose: StopCameraLookAt then returns early and starts no
    // flight back, leaving the camera to the garage.
    _camOverridden = false;
    if (PanelTerbuka()) ClosePanel();
}

}  // namespace zup::game
