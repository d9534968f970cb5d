/*
 * Runs a visit to the dyno room, from the lobby garage and back. MasukRutin closes a curtain,
 * records and hides the garage, builds the set around the standing bike and opens; update and
 * lateUpdate work while _aktif holds; KeluarRutin closes the curtain again and calls Pulihkan. The
 * entry keeps what it changed in the lists and copies that Pulihkan reads, so an entry broken off
 * midway is undone by the same code as a normal exit. _sibuk blocks a new entry or exit while a
 * routine runs, and _garasiDisentuh tells whether there is anything to restore.
 */
#include "game/dyno/DynoRuang.h"
#include "game/dyno/DynoKarakter.h"
#include "game/dyno/DynoSetelanUI.h"
#include "game/dyno/DynoTulisanRuang.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/TemplateNodes.h"
#include "game/engine/AdvancedEngineAudio.h"
#include "game/engine/DynoManager.h"
#include "game/engine/EngineTuningUI.h"
#include "game/engine/ZupPeringatanMesin.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/controller/SimpleRotator.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ZupPaket.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/ReflectionProbeComponent.h"
#include "platform/render/scene/VolumeComponent.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Text.h"

namespace zup::game {

// The routine's last step, run however the routine ends: completed, stopped
// with the room object, or broken.
struct DynoRuang::AkhirRutin {
    // Must be the first local of its routine, so that its destructor runs after the other locals
    // are gone.
    DynoRuang* ruang;
    bool keluar;
    // Entry sets this before each orderly end, including a refusal that touched nothing. Left
    // false, it makes akhirMasuk log a failure and restore the garage.
    bool selesai = false;
    ~AkhirRutin() {
        if (keluar)
            ruang->akhirKeluar();
        else
            ruang->akhirMasuk(selesai);
    }
};

namespace {

// An optional hook that can break the entry off at a numbered step. The caller returns without
// setting selesai, so the recovery path runs as for a real failure.
bool putus(int langkah) {
    auto& k = DynoRuang::kait();
    return k.putusDiFaseB && k.putusDiFaseB(langkah);
}

// The set from the shipped node tree (or a downloaded pack's), built once as a template.
GameObject* muatModel() {
    // Later visits end here and skip loading and checking the text.
    if (Resources::hasTemplate(DynoRuang::PathModel)) return Resources::loadTemplate(DynoRuang::PathModel);
    auto teks = ZupPaket::Muat<TextAsset>(DynoRuang::PathModel);
    if (!teks) return nullptr;
    auto doc = JsonValue::parse(teks->text());
    // Checked before registering, so a text without a node list never becomes a template and the
    // entry can refuse cleanly.
    const JsonValue* nodes = doc ? doc->find("nodes") : nullptr;
    if (!nodes) {
        Log::error("[Dyno] " + std::string(DynoRuang::PathModel) + ": no node list");
        return nullptr;
    }
    const std::string isi = teks->text();
    // The builder runs after this function has returned, so it holds its own copy of the text and
    // parses that.
    Resources::registerTemplate(DynoRuang::PathModel, [isi](GameObject& akar) {
        auto d = JsonValue::parse(isi);
        std::string error;
        if (d && d->find("nodes") && !TemplateNodes::BangunAnak(*d->find("nodes"), akar, error))
            Log::error("[Dyno] " + std::string(DynoRuang::PathModel) + ": " + error);
    });
    return Resources::loadTemplate(DynoRuang::PathModel);
}

}  // namespace

DynoRuang::Kait& DynoRuang::kait() {
    static Kait k;
    return k;
}

// INT32_MIN means nothing has been shown yet. It differs even from the -1 that update uses for no
// motor, so the first comparison counts as a change. The curves keep TitikKurva points throughout;
// a new run only zeroes them.
DynoRuang::DynoRuang()
    : _suhuTampil(INT32_MIN),
      _kunciStatus(INT32_MIN),
      _dk(TitikKurva),
      _nm(TitikKurva),
      _afr(TitikKurva),
      _dkLama(TitikKurva),
      _nmLama(TitikKurva) {}

DynoRuang::~DynoRuang() = default;

void DynoRuang::awake() { Instance = this; }

// Restores the garage if the room is destroyed during an open visit. Pulihkan clears _aktif and
// its own flag, so a second call does nothing.
void DynoRuang::onDestroy() {
    if (_aktif) Pulihkan();
    if (_setelan) _setelan->Buang();
    if (Instance.get() == this) Instance.reset();
}

// ---- state read by others --------------------------------------------------

bool DynoRuang::Aktif() { return Instance && Instance->_aktif; }

Transform* DynoRuang::MotorAktif() { return Aktif() ? Instance->_motor.get() : nullptr; }

Camera* DynoRuang::KameraAktif() { return Aktif() ? Instance->_kam.get() : nullptr; }

// Gives the centre of the screen in focus. Without a visit or a focus it returns false and leaves
// titik at zero.
bool DynoRuang::TitikFokusLayar(Vector3& titik) {
    titik = Vector3::zero();
    if (!Aktif()) return false;
    DynoRuang& r = *Instance.get();
    if (r._fokus < 0 || r._fokus >= r._jumlahLayar) return false;
    titik = r._layarPusat[r._fokus];
    return true;
}

// Answers without changing anything, so a menu can ask freely: both features on, no studio mode,
// and a bike actually visible in the garage.
bool DynoRuang::BisaMasuk() {
    if (!FITUR_AKTIF || !DynoManager::FITUR_AKTIF) return false;
    if (kait().studioAktif && kait().studioAktif()) return false;
    GarageManager* gm = GarageManager::Instance.get();
    MotorModManager* mm = gm ? gm->currentActiveMotor.get() : nullptr;
    return mm && mm->gameObject().activeInHierarchy();
}

void DynoRuang::Masuk(bool bukaRacik) {
    if (!FITUR_AKTIF) return;
    if (kait().studioAktif && kait().studioAktif()) {
        Log::warning("[Dyno] Mode Studio lagi aktif → keluar studio dulu");
        return;
    }
    // The room object is made on first use and found again through Instance, which its awake has
    // to set before the line that reads it below.
    if (!Instance) {
        GameObject* go = GameObject::create("DynoRuang (otomatis)");
        SceneManager::moveGameObjectToScene(go, SceneManager::activeScene());
        go->addComponent<DynoRuang>();
    }
    DynoRuang* r = Instance.get();
    if (!r || r->_aktif || r->_sibuk) return;
    // Stored only after every refusal has been passed, so a rejected call leaves an entry already
    // under way with its own choice.
    _bukaRacikNanti = bukaRacik;
    r->_rutin = r->startRoutine(r->MasukRutin());
}

void DynoRuang::Keluar() {
    DynoRuang* r = Instance.get();
    if (!r || !r->_aktif || r->_sibuk) return;
    r->_rutin = r->startRoutine(r->KeluarRutin());
}

// Searches depth first and starts with the root itself. The first match wins, inactive objects
// included, so node names in the set should be unique.
Transform* DynoRuang::Cari(Transform* akar, const std::string& nama) {
    if (!akar) return nullptr;
    if (akar->gameObject().name() == nama) return akar;
    for (size_t i = 0; i < akar->childCount(); ++i)
        if (Transform* t = Cari(akar->getChild(i), nama)) return t;
    return nullptr;
}

bool DynoRuang::KanvasDimatikan(const Canvas* kanvas) const { return _uiLobi.Dimatikan(kanvas); }

// ---- entering --------------------------------------------------------------

Routine DynoRuang::MasukRutin() {
    // Made before the first step so that any way out of the routine, even being stopped during a
    // wait, goes through akhirMasuk.
    AkhirRutin akhir{this, false};
    // Phase A: nothing in the lobby is touched yet.
    _sibuk = true;
    GarageManager* gm = GarageManager::Instance.get();
    MotorModManager* mm = gm ? gm->currentActiveMotor.get() : nullptr;
    if (!mm || !mm->gameObject().activeInHierarchy()) {
        Log::warning("[Dyno] motor garasi belum tampil → batal");
        // A refusal counts as finished: the garage is untouched, so akhirMasuk only hides the
        // curtain and clears _sibuk.
        akhir.selesai = true;
        co_return;
    }
    GameObject* model = muatModel();
    if (!model) {
        Log::error("[Dyno] Resources/DynoRuang/DynoRuang tidak ketemu");
        akhir.selesai = true;
        co_return;
    }
    _motor = &mm->transform();
    _motorID = mm->motorIDString;
    _abc = mm->getComponent<RodalajuBikeController>();
    _audio = mm->getComponent<AdvancedEngineAudio>();
    if (!_audio) _audio = mm->gameObject().getComponentInChildren<AdvancedEngineAudio>(true);
    // Decided once for the whole visit: the lobby's graphics must exist and report a tier of 0 or
    // more. Dikecualikan then spares them when the garage is hidden.
    _pakaiGrafikLobi = GRAFIK_LOBI && kait().grafikLobi && kait().grafikLobi() && kait().tingkatGrafik &&
                       kait().tingkatGrafik() >= 0;
    BikinUI();
    if (GameObject* k = kanvasObjek()) k->setActive(true);
    // Read before the lobby's UI is hidden, because Pulihkan puts the parts panel back to this
    // state.
    _racikTerbukaSaatMasuk = EngineTuningUI::Instance && EngineTuningUI::Instance->IsOpen();
    HitungStandar();
    co_await Tirai(1, 0.18f);

    // Phase B, behind the curtain: from here an unfinished entry puts the garage back.
    _garasiDisentuh = true;
    // Returning here leaves selesai false with _garasiDisentuh set, which is what makes akhirMasuk
    // restore the garage.
    if (putus(1)) co_return;
    JedaMusik();
    // The turntable is locked and stopped before the bike's pose is recorded, so the pose restored
    // later is not one caught in mid-turn.
    SimpleRotator::KunciSwipe = true;
    SimpleRotator::HentikanSemua();
    Transform* motor = _motor.get();
    // The curtain took several frames, in which the bike may have been destroyed, so the reference
    // is tested again.
    if (!motor) co_return;
    _motorPos = _motorPasang = motor->position();
    _motorRot = _motorPasangRot = motor->rotation();
    _sudahLogPutar = false;
    CariTapakRoda(_tapakBelakang, _tapakDepan);
    // The heading comes from the two wheel contacts, flattened to the ground. If they are less
    // than 10 cm apart the direction is unreliable and the bike's own forward is used.
    Vector3 maju = _tapakDepan - _tapakBelakang;
    maju.y = 0;
    if (maju.sqrMagnitude() < 0.01f) {
        maju = motor->forward();
        maju.y = 0;
    }
    _maju = maju.normalized();
    const Vector3 sisi = Vector3::cross(Vector3::up(), _maju);

    GameObject* ruang = instantiate(*model, &transform());
    ruang->setName("RuangDyno");
    _ruang = &ruang->transform();
    _drum = Cari(_ruang.get(), "Dyno_Drum");
    _baling = Cari(_ruang.get(), "Kipas_Baling");
    _penjepit = Cari(_ruang.get(), "Dyno_Penjepit");
    _statis = Cari(_ruang.get(), "Ruang_Statis");
    if (Transform* tali = Cari(_ruang.get(), "Dyno_Tali")) tali->gameObject().setActive(false);
    Transform* tBelakang = Cari(_ruang.get(), "Titik_RodaBelakang");
    Transform* tDepan = Cari(_ruang.get(), "Titik_RodaDepan");
    if (tBelakang && tDepan) {
        Vector3 arah = tDepan->position() - tBelakang->position();
        arah.y = 0;
        // The set is turned to the bike's heading first and shifted afterwards, because turning
        // also moves the rear marker. A marker that ends at x 1 under a contact at x 4 shifts the
        // room by 3.
        const float sudut = Vector3::signedAngle(arah, _maju, Vector3::up());
        _ruang->setRotation(Quaternion::angleAxis(sudut, Vector3::up()) * _ruang->rotation());
        _ruang->setPosition(_ruang->position() + (_tapakBelakang - tBelakang->position()));
        // Wheelbases differ, so the clamp alone closes the rest: with markers 1.30 m apart and a
        // bike of 1.25 m it moves 5 cm.
        if (Transform* p = _penjepit.get()) p->setPosition(p->position() + (_tapakDepan - tDepan->position()));
        SetelPenjepit(_tapakDepan, sisi);
    } else {
        Log::warning("[Dyno] Titik_RodaBelakang/Depan tidak ada di model → ruangan tidak sejajar motor");
    }
    // The bounds of the static set are reduced by 0.5 on each axis, a quarter unit at every wall.
    // They stay empty when the model has no such mesh.
    _batasLokal = Bounds();
    if (Transform* s = _statis.get())
        if (auto* mr = s->gameObject().getComponent<MeshRenderer>()) {
            mr->syncFromScene();
            if (mr->mesh) {
                _batasLokal = mr->localBounds();
                _batasLokal.setSize(_batasLokal.size() - Vector3(0.5f, 0.5f, 0.5f));
            }
        }
    if (putus(7)) co_return;

    // The order counts: hiding needs the bike and graphics choice already set so it can spare
    // them, and the environment must be copied before the set is relit, since Pulihkan writes that
    // copy back.
    SembunyikanGarasi();
    SimpanSetting();
    Transform* tuner = Cari(_ruang.get(), "Titik_Tuner");
    TerangiRuang(tBelakang, tDepan, tuner);
    SembunyikanUILobi();
    PasangKamera(Cari(_ruang.get(), "Titik_Kamera"), _tapakBelakang, _tapakDepan);
    MatikanVolumeGarasi();
    if (putus(12)) co_return;

    RodalajuBikeController* abc = _abc.get();
    _rodaB = abc ? abc->bikeReferences.RearWheel.get() : nullptr;
    _rodaBInduk = abc ? abc->bikeReferences.RearWheelParent.get() : nullptr;
    // Kept because the wheel turns during the visit and has to return to this exact rotation.
    if (Transform* r = _rodaB.get()) _rodaBRotAwal = r->localRotation();
    if (AdvancedEngineAudio* a = _audio.get()) {
        if (a->MaxRPM > 1000) _rpmMaks = a->MaxRPM;
        // Idle is 15 percent of the maximum, held to 1000..2000: 9000 gives 1350, 6000 gives 900
        // and is raised to 1000, 15000 gives 2250 and is cut to 2000. A reported maximum of 1000
        // or less is ignored.
        _rpmIdle = std::clamp(_rpmMaks * 0.15f, 1000.0f, 2000.0f);
    }
    _rpm = _rpmIdle;
    _gas = 0;
    if (abc) abc->SetEngineAudioOn(true);
    MuatSuara();
    TaruhAvatar(tuner, Cari(_ruang.get(), "Layar_Laptop"));
    // Needs the avatar already placed at the tuner spot, which is where its walk begins, and takes
    // the front contact's height as floor level. It may be null, so later uses test it.
    _kar = KARAKTER_GEBER && _avatar ? DynoKarakter::Buat(_avatar.get(), _motor.get(), _maju, _tapakDepan.y) : nullptr;

    // A fresh run: no curve, no screens, no focus, cold engine.
    for (auto* v : {&_dk, &_nm, &_afr, &_dkLama, &_nmLama}) std::fill(v->begin(), v->end(), 0.0f);
    _adaKurva = _adaLama = false;
    _kemajuan = 0;
    _tergambar = 0;
    _dkPuncak = _nmPuncak = 0;
    _suhuDyno = 0;
    _kunciPanas = false;
    _jumlahLayar = 0;
    _fokus = -1;
    // Back to the unset values, so temperature and status are drawn afresh for this bike.
    _suhuTampil = _kunciStatus = INT32_MIN;
    _geserStrip = 0;
    // The screens, in the order that gives them their tap indices.
    KosongkanLayar();
    BikinLayar("Layar_Monitor", true);
    // If the laptop gains a screen, its index equals the count taken here: with one monitor the
    // laptop is screen 1. Otherwise the node's own position stands in, and failing that the
    // room's.
    const int sebelumLaptop = _jumlahLayar;
    BikinLayar("Layar_Laptop", true);
    _pusatLaptop = _ruang->position();
    if (_jumlahLayar > sebelumLaptop)
        _pusatLaptop = _layarPusat[sebelumLaptop];
    else if (Transform* laptop = Cari(_ruang.get(), "Layar_Laptop"))
        _pusatLaptop = laptop->position();
    BikinLayar("Layar_Pengendara", false);
    GambarLatar();
    Unggah();
    IsiStatus();
    // The screens are drawn once by hand here, because update does nothing until the visit opens.
    SegarkanLayar(true);
    SegarkanSuhu();
    _waktuLayar = _waktuStatus = 0;
    // The exhaust, aimed at the extraction funnel.
    _tapakB = _tapakBelakang;
    Transform* corong = Cari(_ruang.get(), "Titik_Corong");
    // Without a funnel marker the aim is a point 0.6 m behind the rear contact and 0.33 m above
    // it.
    _titikCorong = corong ? corong->position() : _tapakBelakang - _maju * 0.6f + Vector3::up() * 0.33f;
    _titikKnalpot = CariKnalpot(mm);
    BikinEfek();
    _gasLalu = 0;

    if (Button* b = _btnKembali.get()) b->gameObject().setActive(false);
    if (_teksPetunjuk) Petunjuk("Ketuk monitor atau laptop untuk melihat dari dekat");
    // Unscaled time, so the hint lasts six real seconds even if the game's time is slowed.
    _petunjukSampai = Time::unscaledTime() + 6;
    // Awaited while the curtain is still closed and _aktif still false, so neither the player nor
    // update meets a half-finished room.
    if (_pakaiGrafikLobi) co_await PasangProbeDyno();
    if (putus(22)) co_return;

    // Phase C: open.
    _aktif = true;
    std::string log = TextFormat::format(
        Culture::invariant(),
        "[Dyno] masuk: motor {0}, rpm idle {1:F0} maks {2:F0}, ban depan R {3:F2}, {4} renderer garasi disembunyikan",
        _motorID, _rpmIdle, _rpmMaks, _radiusDepan, static_cast<int>(_rendererMati.size()));
    if (_pakaiGrafikLobi)
        log += TextFormat::format(Culture::invariant(), ", grafik HD lobi (tingkat {0}), probe {1}",
                                  kait().tingkatGrafik ? kait().tingkatGrafik() : -1, _resolusiProbe);
    else
        log += ", grafik polos";
    Log::info(log);
    if (DynoSetelanUI* s = _setelan.get()) {
        // The panel opens if it was open in the garage or if someone asked for it. The static
        // request is cleared at once so it serves one visit only.
        const bool buka = _racikTerbukaSaatMasuk || DynoSetelanUI::BukaPanelSaatMasuk;
        DynoSetelanUI::BukaPanelSaatMasuk = false;
        s->Masuk(_motorID, mm ? mm->motorName : std::string(), buka);
    }
    // Has to follow the settings panel's Masuk, since BikinTulisan gives up while that panel is
    // not active.
    BikinTulisan();
    co_await Tirai(0, 0.3f);
    // Waits for the curtain to be fully up. _sibuk is still set until the routine ends, so Escape
    // and sign taps are ignored until then.
    if (_bukaRacikNanti && _setelan && _setelan->Aktif()) {
        Log::info("[Dyno] masuk dari tombol RACIKAN → menu Racik dibuka");
        _setelan->BukaRacikDariRuang();
    }
    _bukaRacikNanti = false;
    akhir.selesai = true;
}

// Handles three endings: a full entry keeps the canvas and just clears _sibuk, a refusal also puts
// the canvas away, and a failure first restores the garage if it was touched.
void DynoRuang::akhirMasuk(bool selesai) {
    if (!selesai) {
        _bukaRacikNanti = false;
        Log::error("[Dyno] masuk gagal di tengah jalan → garasi dipulihkan");
        if (_garasiDisentuh) Pulihkan();
    }
    // After an opened visit the canvas stays on, as it carries the room's own buttons.
    if (!_aktif) {
        TiraiLangsung(0);
        if (GameObject* k = kanvasObjek()) k->setActive(false);
    }
    _sibuk = false;
}

// ---- leaving ---------------------------------------------------------------

Routine DynoRuang::KeluarRutin() {
    AkhirRutin akhir{this, true};
    _sibuk = true;
    Log::info("[Dyno] keluar dimulai");
    // The garage is swapped back only once the curtain hides the picture, so the player never sees
    // the set vanish.
    co_await Tirai(1, 0.18f);
    Pulihkan();
    co_await Tirai(0, 0.25f);
}

void DynoRuang::akhirKeluar() {
    // After a normal exit _aktif is already false and this is skipped. It acts when the routine
    // was stopped while the curtain was still closing.
    if (_aktif) Pulihkan();
    TiraiLangsung(0);
    if (GameObject* k = kanvasObjek()) k->setActive(false);
    _sibuk = false;
}

// Undoes the entry in one go without waiting, so it can also run from a destructor or onDestroy.
// Every step tolerates a reference that was never filled, because the entry may have stopped
// anywhere.
void DynoRuang::Pulihkan() {
    if (!_garasiDisentuh) return;
    // Cleared first, so a repeated call returns at once instead of restoring over a garage already
    // in use.
    _garasiDisentuh = false;
    // 1-2. Closed; the music goes on.
    _aktif = false;
    _geber = false;
    if (_setelan) _setelan->Keluar();
    LanjutMusik();
    // 3-5. The engine warning's anchor, the pull, the engine sound.
    ZupPeringatanMesin::AturPatokanBar(nullptr);
    // The pull is stopped before throttle and rpm are reset, so that it cannot write to them
    // again.
    if (_rutinGeber.id) stopRoutine(_rutinGeber);
    _rutinGeber = {};
    _uAda = false;
    _gas = 0;
    _rpm = _rpmIdle;
    if (Button* b = _btnGeber.get()) b->setInteractable(true);
    // With _aktif false, update no longer feeds the engine sound, so the override stays released.
    if (AdvancedEngineAudio* a = _audio.get()) a->LepasNetworkOverride();
    if (RodalajuBikeController* abc = _abc.get()) abc->SetEngineAudioOn(false);
    // 6-7. The rear wheel and the bike where they were.
    if (Transform* r = _rodaB.get()) r->setLocalRotation(_rodaBRotAwal);
    _rodaB = nullptr;
    _rodaBInduk = nullptr;
    if (Transform* m = _motor.get()) m->setPositionAndRotation(_motorPos, _motorRot);
    // 8-9. No screens, no effects.
    LupakanEfek();
    _jumlahLayar = 0;
    _fokus = -1;
    _klikLayar.fill(Ref<ColliderComponent>{});
    if (Button* b = _btnKembali.get()) b->gameObject().setActive(false);
    if (CanvasGroup* g = _grupPetunjuk.get()) g->setAlpha(0);
    // 10. The rider hands back what it changed; the avatar back where it stood.
    if (_kar) _kar->Lepas();
    _kar.reset();
    if (Transform* a = _avatar.get()) a->setPositionAndRotation(_avatarPos, _avatarRot);
    _avatar = nullptr;
    // 11. The garage's cameras.
    if (Camera* k = _kam.get()) {
        if (_proyeksiDiubah) k->resetProjectionMatrix();
        destroy(&k->gameObject());
    }
    _kam = nullptr;
    _proyeksiDiubah = false;
    // The garage cameras get their recorded state rather than simply being switched on, so one
    // that was off stays off.
    if (Camera* k = _kamGarasi.get()) k->setEnabled(_kamGarasiNyala);
    if (GarageCamera* g = _garCam.get()) g->setEnabled(_garCamNyala);
    _kamGarasi = nullptr;
    _garCam = nullptr;
    // 12. Listeners, renderers and lights.
    for (auto& d : _dengarMati)
        if (AudioListenerComponent* l = d.get()) l->setEnabled(true);
    _dengarMati.clear();
    // The list holds just what SembunyikanGarasi hid, so objects hidden for other reasons stay
    // hidden. The data pointer belongs to the component and is used only after the component is
    // known to be alive.
    for (auto& r : _rendererMati)
        if (r.komponen) r.data->forceRenderingOff = false;
    _rendererMati.clear();
    for (auto& l : _lampuMati)
        if (Light* lampu = l.get()) lampu->setEnabled(true);
    _lampuMati.clear();
    // 13. Ambient, fog and sun.
    if (_settingDisimpan) {
        // Guarded by the flag, because without a saved copy this would write default values into
        // the lobby.
        RenderSystem::environment().restoreAmbientAndFog(_settingAsli);
        _settingDisimpan = false;
    }
    // 14. The key light and the grading.
    if (Light* l = _lampuDyno.get()) destroy(&l->gameObject());
    _lampuDyno = nullptr;
    for (auto& v : _volumeMati)
        if (VolumeComponent* vol = v.get()) vol->setEnabled(true);
    _volumeMati.clear();
    if (VolumeComponent* v = _volDyno.get()) destroy(&v->gameObject());
    if (VolumeComponent* v = _volLayar.get()) destroy(&v->gameObject());
    _volDyno = nullptr;
    _volLayar = nullptr;
    // 15. The probe.
    TampilkanLagiProbe();
    if (ReflectionProbeComponent* p = _probeDyno.get()) destroy(&p->gameObject());
    _probeDyno = nullptr;
    // This quality switch is shared by the whole game, so it goes back only if the visit changed
    // it.
    if (_rtProbeDiubah) {
        RenderSystem::quality().realtimeReflectionProbes = _rtProbeAsli;
        _rtProbeDiubah = false;
    }
    // 16. The lobby's UI.
    _pakaiGrafikLobi = false;
    _uiLobi.Tampilkan();
    // 17. The turntable.
    SimpleRotator::KunciSwipe = false;
    // 18. The engine parts panel as the player left it.
    if (EngineTuningUI* ui = EngineTuningUI::Instance.get(); ui && !_motorID.empty()) {
        // The state at entry decides. Open then and now is refreshed, open now but closed then is
        // closed, closed now but open then is reopened, and closed both times is left alone.
        if (ui->IsOpen()) {
            if (_racikTerbukaSaatMasuk)
                ui->Segarkan();
            else
                ui->Close();
        } else if (_racikTerbukaSaatMasuk) {
            ui->Open(_motorID);
        }
    }
    _racikTerbukaSaatMasuk = false;
    // 19-21. The screens' lists, the signboards and the set.
    KosongkanLayar();
    // The signboards were built with a pointer to the set, so they go before it is destroyed.
    if (_tulisan) _tulisan->Buang();
    _tulisan = nullptr;
    if (Transform* r = _ruang.get()) destroy(&r->gameObject());
    _ruang = _drum = _baling = _penjepit = _statis = nullptr;
    _motor = nullptr;
    // 22-23.
    Resources::unloadUnusedAssets();
    Log::info("[Dyno] keluar: garasi dipulihkan");
}

// ---- hiding the lobby ------------------------------------------------------

bool DynoRuang::Dikecualikan(const Transform& t) const {
    if (&t == &transform() || t.isChildOf(transform())) return true;
    if (Transform* m = _motor.get(); m && (&t == m || t.isChildOf(*m))) return true;
    if (_pakaiGrafikLobi && kait().grafikLobi)
        if (GameObject* g = kait().grafikLobi(); g && (&t == &g->transform() || t.isChildOf(g->transform()))) return true;
    return false;
}

// Hides through forceRenderingOff and leaves enabled alone, so a renderer's own setting survives.
// Anything already off is skipped and not listed; otherwise Pulihkan would switch on things the
// lobby had hidden.
void DynoRuang::SembunyikanGarasi() {
    _rendererMati.clear();
    _lampuMati.clear();
    auto sembunyikan = [this](Component* c, MeshRendererData* d) {
        if (!d->enabled || d->forceRenderingOff || Dikecualikan(c->transform())) return;
        d->forceRenderingOff = true;
        _rendererMati.push_back({c, d});
    };
    for (MeshRenderer* r : findObjectsOfType<MeshRenderer>()) sembunyikan(r, r);
    for (SkinnedMeshRenderer* r : findObjectsOfType<SkinnedMeshRenderer>()) sembunyikan(r, r);
    for (Light* l : findObjectsOfType<Light>()) {
        // The same rule for lights: one already off is not recorded, so it is not lit on the way
        // out.
        if (!l->enabled() || Dikecualikan(l->transform())) continue;
        l->setEnabled(false);
        _lampuMati.push_back(l);
    }
}

void DynoRuang::SembunyikanUILobi() { _uiLobi.Sembunyikan(gameObject()); }

void DynoRuang::SimpanSetting() {
    _settingAsli = RenderSystem::environment();
    _settingDisimpan = true;
}

// ---- music and sounds ------------------------------------------------------

void DynoRuang::JedaMusik() {
    // Remembers the source only when this visit paused it. Music that was silent at entry leaves
    // the reference empty, and LanjutMusik then does nothing.
    _musikDijeda = nullptr;
    AudioManager* am = AudioManager::Instance.get();
    if (!MUSIK_MATI || !am || !am->musicSource || !am->musicSource->isPlaying()) return;
    am->musicSource->pause();
    _musikDijeda = am->musicSource;
    Log::info("[Dyno] musik game dijeda");
}

void DynoRuang::LanjutMusik() {
    if (!_musikDijeda) return;
    // If something else has already started the source again, it is just forgotten.
    if (!_musikDijeda->isPlaying()) _musikDijeda->unPause();
    _musikDijeda = nullptr;
    Log::info("[Dyno] musik game dilanjut");
}

void DynoRuang::MuatSuara() {
    Transform* m = _motor.get();
    if (!m) return;
    // Clips decode when loaded, so touching each one now keeps the first pull from stalling.
    for (AudioSourceComponent* s : m->gameObject().getComponentsInChildren<AudioSourceComponent>(true))
        if (auto clip = s->clip()) (void)clip->length();
}

// Stands the lobby avatar at the tuner spot facing the laptop. Its old pose is kept for Pulihkan,
// and _avatar stays null when nothing was moved.
void DynoRuang::TaruhAvatar(Transform* tuner, Transform* laptop) {
    _avatar = nullptr;
    GarageUIManager* gu = GarageUIManager::Instance.get();
    if (!gu) gu = findObjectOfType<GarageUIManager>(true);
    Transform* a = gu ? gu->activeAvatar.get() : nullptr;
    Transform* m = _motor.get();
    // An avatar that is a child of the bike is left alone, since moving it would tear it from its
    // seat.
    if (!a || !tuner || (m && a->isChildOf(*m))) return;
    _avatar = a;
    _avatarPos = a->position();
    _avatarRot = a->rotation();
    Vector3 arah = laptop ? laptop->position() - tuner->position() : Vector3::zero();
    arah.y = 0;
    // With no laptop, or one within 1 cm of the spot, the avatar faces square to the bike's
    // heading, so that no zero vector reaches lookRotation.
    if (arah.sqrMagnitude() < 1e-4f) arah = Vector3::cross(Vector3::up(), _maju);
    a->setPositionAndRotation(tuner->position(), Quaternion::lookRotation(arah.normalized(), Vector3::up()));
}

// ---- every frame -----------------------------------------------------------

void DynoRuang::update() {
    if (!_aktif) return;
    // Two clocks: hints, status, screens and fades run on real time, while the wheel, rider and
    // engine heat follow game time.
    const float dtAsli = Time::unscaledDeltaTime();
    const float dt = Time::deltaTime();
    // Sent each frame from the room's own rpm and throttle until Pulihkan releases the override.
    if (AdvancedEngineAudio* a = _audio.get()) a->SetNetworkOverride(_rpm, _gas, 0);
    if (DynoKarakter* k = _kar.get()) k->Langkah(dt);
    PutarRoda(dt);
    LangkahEfek();
    LangkahPetunjuk(dtAsli);
    LangkahSuhu(dt);
    // The status is checked twice a second and refilled only when its key changes. Status 1 with
    // score 250 gives the key 1250, and -1 stands for no motor.
    _waktuStatus += dtAsli;
    if (_waktuStatus >= 0.5f) {
        _waktuStatus = 0;
        const bool ada = DynoManager::FITUR_AKTIF && !_motorID.empty();
        const int kunci = ada ? static_cast<int>(DynoManager::StatusMotor(_motorID)) * 1000 + DynoManager::Skor(_motorID) : -1;
        if (kunci != _kunciStatus) IsiStatus();
    }
    _waktuLayar += dtAsli;
    // The screens redraw about 15 times a second, which reads as live without paying for a redraw
    // every frame.
    if (_waktuLayar >= 0.066f) {
        _waktuLayar = 0;
        SegarkanLayar(false);
        SegarkanSuhu();
    }
    LangkahVolumeLayar(dtAsli);
    GerakKamera();
    if (_setelan) _setelan->Tick();
    if (DynoTulisanRuang* t = _tulisan.get()) {
        const DynoSetelanUI* s = _setelan.get();
        // An engine warning box drops over the signboards' place: they step aside while it shows.
        const ZupPeringatanMesin* w = ZupPeringatanMesin::Instance.get();
        // The signs show only in the plain room view: settings active but their panel closed, the
        // parts menu not borrowed, no screen in focus and no routine running.
        const bool boleh = s && s->Aktif() && !s->PanelTampil() && !s->RacikDipinjam() && _fokus < 0 && !_sibuk &&
                           !(w && w->alphaKotak() > 0);
        t->Tick(boleh, _kam.get());
    }
    // Escape steps back one layer at a time: first out of a focused screen, then whatever the
    // settings panel wants to close, and only then out of the room.
    if (Input::shared().getKeyDown(KeyCode::Escape) && !_sibuk) {
        if (_fokus >= 0)
            Kembali();
        else if (!(_setelan && _setelan->TanganiKembali()))
            Keluar();
    }
}

void DynoRuang::lateUpdate() {
    // The bike can be destroyed during a visit, and the work after the updates depends on it.
    if (!_aktif || !_motor) return;
    SetelahUpdate(Time::deltaTime(), Time::unscaledDeltaTime());
}

void DynoRuang::LangkahVolumeLayar(float dtAsli) {
    VolumeComponent* v = _volLayar.get();
    if (!v) return;
    const float target = _fokus >= 0 ? 1.0f : 0.0f;
    const float lama = v->volume.weight;
    // The weight moves 3 a second, so the change takes a third of a second. At the end it stops
    // writing, and a volume faded out is disabled so it costs nothing.
    const float baru = Mathf::moveTowards(lama, target, 3 * dtAsli);
    if (baru == lama) return;
    v->volume.weight = baru;
    v->setEnabled(baru > 0.001f);
}

// May be called without a focused screen; then it logs nothing and simply makes sure the back
// button is hidden.
void DynoRuang::Kembali() {
    if (_fokus >= 0) Log::info(TextFormat::format(Culture::invariant(), "[Dyno] kembali dari layar {0}", _fokus));
    _fokus = -1;
    if (Button* b = _btnKembali.get()) b->gameObject().setActive(false);
}

void DynoRuang::BikinTulisan() {
    // Old signs are dropped before the conditions are tested, so a call that cannot build leaves
    // none behind.
    if (_tulisan) _tulisan->Buang();
    _tulisan = nullptr;
    DynoSetelanUI* s = _setelan.get();
    if (!s || !s->Aktif() || !DynoTulisanRuang::FITUR_AKTIF || !_kanvas) return;
    // Collects the rectangles of the room's own controls for the signs to avoid; controls that do
    // not exist are skipped.
    std::vector<Ref<RectTransform>> hindari;
    for (Component* c : {static_cast<Component*>(_btnGeber.get()), static_cast<Component*>(_btnKeluar.get()),
                         static_cast<Component*>(_grupPetunjuk.get())})
        if (c)
            if (RectTransform* r = RectTransform::find(c->gameObject())) hindari.push_back(r);
    // The callback captures this, so the signs must not outlive the room; Pulihkan discards them.
    _tulisan = std::make_shared<DynoTulisanRuang>(RectTransform::find(_kanvas->gameObject()), _font, std::move(hindari),
                                                  [this](int jenis) { TulisanDiketuk(jenis); });
    _tulisan->Bangun(_motorID, _ruang.get(), _pusatLaptop);
}

void DynoRuang::TulisanDiketuk(int jenis) {
    DynoSetelanUI* s = _setelan.get();
    // A tap is ignored during a pull, while a routine runs, or with a screen in focus, so no menu
    // opens over them.
    if (!_aktif || _sibuk || _geber || !s || _fokus >= 0) return;
    const char* nama = jenis == DynoTulisanRuang::KENA_RACIK   ? "RACIK"
                       : jenis == DynoTulisanRuang::KENA_SETEL ? "SETEL DYNO"
                                                               : "KAMU BELUM RACIK";
    Log::info(std::string("[Dyno] tulisan ruangan diketuk: ") + nama);
    // Only the settings sign opens the settings. The other two kinds both lead to the parts menu
    // and differ just in the logged name.
    if (jenis == DynoTulisanRuang::KENA_SETEL)
        s->BukaDariRuang();
    else
        s->BukaRacikDariRuang();
}

}  // namespace zup::game
