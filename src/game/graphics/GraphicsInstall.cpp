#include "game/graphics/GraphicsInstall.h"

#include "game/race/ZupBalapPenonton.h"

#include "game/catalogue/PartPrefabLoader.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/camera/cinematic/ModeFoto.h"
#include "game/graphics/GrafikZUP.h"
#include "game/graphics/ZupGrafikLobi.h"
#include "game/graphics/ZupMenuGrafikPenjaga.h"
#include "game/graphics/ZupMenuGrafikUI.h"
#include "game/ride/BayanganAntiMiring.h"
#include "game/world/DayNightManager.h"
#include "game/graphics/MobilePerformaInit.h"
#include "game/graphics/OptimasiKentang.h"
#include "game/graphics/RemoteRenderOptimizer.h"
#include "game/graphics/SmartShadowOptimize.h"
#include "game/pillion/BoncenganChar.h"
#include "game/ride/BikeNetworkSetup.h"
#include "platform/render/scene/MeshRenderer.h"
#include "game/race/BalapPenonton.h"
#include "game/graphics/ZupBersihMemori.h"
#include "game/graphics/ZupMenuGrafik.h"
#include "game/shell/GCLembut.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/SplashLoader.h"
#include "platform/core/Memori.h"
#include "platform/log/Log.h"
#include "platform/scenedata/SceneUi.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
Routine gcKalauPerlu(std::int64_t batasNaik) {
    const std::int64_t heap = Memori::heapTerpakai();
    if (GCLembut::HanyaKalauPerlu && GCLembut::_heapSesudahPaksa >= 0 && heap - GCLembut::_heapSesudahPaksa < batasNaik) {
        ++GCLembut::JumlahDilewati;
        co_return;
    }
    Routine r = GCLembut::Kumpulkan(1'000'000);
    co_await std::move(r);
}

namespace {

// The splash's device step: score again, apply, and show the category.
Routine langkahPerangkat(SplashLoader& splash) {
    if (OptimasiKentang* k = OptimasiKentang::Instance) {
        k->DeteksiSpekKomprehensif();
        k->TerapkanSettingBerdasarKategori();
        if (k->kategoriTerpilih) {
            const std::string nama = StringUtil::toUpperInvariant(k->kategoriTerpilih->namaKategori);
            splash.Lapor(splash.kemajuan(), nama);
            // The next steps overwrite the status within frames: the category keeps a line of its own.
            splash.LaporKategori(nama);
            Log::info("[Splash] " + nama);
            co_await nextFrame();  // drawn at least once before the next step's text
        }
    }
}

Routine bersihSplash(SplashLoader&) {
    if (OptimasiKentang* k = OptimasiKentang::Instance) {
        Routine r = k->CleanupMemoryAsync(false);
        co_await std::move(r);
        co_return;
    }
    Resources::unloadUnusedAssets();
    co_await nextFrame();
}

}  // namespace

void pasangOptimasiRemote() {
    // Other players' bikes and passengers are drawn at a cost their distance and size earn.
    BikeNetworkSetup::Kait& bike = BikeNetworkSetup::kait();
    bike.tuneRemote = [sebelumnya = bike.tuneRemote](GameObject& go) {
        if (sebelumnya) sebelumnya(go);
        if (!go.getComponent<RemoteRenderOptimizer>()) go.addComponent<RemoteRenderOptimizer>();
    };
    BoncenganChar::optimasiRemote = [](GameObject& figur) {
        if (!figur.getComponent<RemoteRenderOptimizer>()) figur.addComponent<RemoteRenderOptimizer>();
    };
    BoncenganChar::disembunyikanJarak = [](MeshRenderer& r) { return RemoteRenderOptimizer::DisembunyikanJarak(&r); };
    BoncenganChar::setSembunyiLuar = [](MeshRenderer& r, bool sembunyi) { RemoteRenderOptimizer::SetSembunyiLuar(&r, sembunyi); };
}

void pasangGrafikGameplay() {
    GrafikZUP::Pasang();
    // The lobby look holds the riding scenes it runs in: the colour grade stands back there.
    GrafikZUP::lobiPegangGameplay = ZupGrafikLobi::PegangGameplay;
    ZupGrafikLobi::Pasang();
    ZupMenuGrafik::mintaCekSegera = GrafikZUP::MintaCekSegera;
    ZupMenuGrafikPenjaga::pegangJarakKamera = GrafikZUP::PegangJarakKamera;
    ZupMenuGrafikPenjaga::setKaliJarak = GrafikZUP::SetKaliJarak;
    ZupMenuGrafikPenjaga::mintaTulisUlangKamera = GrafikZUP::MintaTulisUlangKamera;
    DayNightManager::AturAmbient = GrafikZUP::AturAmbient;
    BayanganAntiMiring::blobBolehTampil = GrafikZUP::BlobBolehTampil;
    // Photo mode has its own fog chip: the scene's fog stands back at once while it is open.
    ModeFoto::TahanKabutScene = [](bool tahan) {
        GrafikZUP::MatiPaksaKabut = tahan;
        if (GrafikZUP* g = GrafikZUP::Instance.get()) g->Cek(true);
    };
}

void installGraphics() {
    // The race's light crowd sizes itself by the choice in use.
    ZupBalapPenonton::presetPemain = []() -> std::optional<int> {
        if (!ZupMenuGrafik::PakaiSetelan()) return std::nullopt;
        auto s = ZupMenuGrafik::Dipakai();
        return s ? std::optional<int>(s->dasar) : std::nullopt;
    };
    static bool done = false;
    if (done) return;
    done = true;
    ZupBersihMemori::SetelRamKecil();
    GCLembut::kait = gcKalauPerlu;
    // The race sizes its field by the chosen category (compared with the scorer's two lowest).
    BalapPenonton::perangkat = []() -> std::optional<BalapPenonton::Kategori> {
        const OptimasiKentang* o = OptimasiKentang::Instance;
        if (!o) return std::nullopt;
        BalapPenonton::Kategori k;
        k.performaRendah = &o->performaRendah;
        k.performaSedang = &o->performaSedang;
        if (const auto& t = o->kategoriTerpilih) {
            k.terpilih = *t == o->performaRendah ? k.performaRendah : *t == o->performaSedang ? k.performaSedang : &*t;
        }
        return k;
    };
    GarageUIManager::kait().peringatan = [](const std::string& teks, float detik) { ZupMenuGrafikUI::Peringatan(teks, detik); };
    GarageManager::kait().bersihMemori = [](const std::string& alasan, bool mendesak) { ZupBersihMemori::Minta(alasan, mendesak); };
    PartPrefabLoader::mintaBersih = [](const std::string& alasan) {
        // Switched off, the loader keeps its own clean-up of its cache.
        if (ZupBersihMemori::Aktif) ZupBersihMemori::Minta(alasan, false);
        else PartPrefabLoader::Bersihkan();
    };
    pasangOptimasiRemote();
    pasangGrafikGameplay();
    // The riding scenes carry the shadow caster control; the graphics choice re-applies it.
    SceneUi::registerComponent("SmartShadowOptimize",
                               [](GameObject& o, const std::string&) { o.addComponent<SmartShadowOptimize>(); });
    ZupMenuGrafik::bayanganTerapkanUlang = SmartShadowOptimize::TerapkanUlangSemua;
    ZupMenuGrafik::bayanganAdaDiScene = SmartShadowOptimize::AdaDiScene;
    // The riding scenes and the lobby keep the frame rate on the ladder; a new choice starts it over.
    SceneUi::registerComponent("MobilePerformaInit",
                               [](GameObject& o, const std::string&) { o.addComponent<MobilePerformaInit>(); });
    ZupMenuGrafik::mintaLadderHitungUlang = [] {
        if (!MobilePerformaInit::Aktif) return false;
        MobilePerformaInit::Aktif->SetelUlangDariGrafik();
        return true;
    };
    // Registers its scene-loaded handler; idle while its feature switch is off.
    ZupMenuGrafik::Init();
    SplashLoader::TambahLangkah(SplashLoader::Tahap::Perangkat, "skor perangkat", langkahPerangkat);
    SplashLoader::BersihMemori = bersihSplash;
    // The scorer starts on the splash and stays for the whole run, so the device tier stays readable.
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode mode) {
        if (mode != LoadSceneMode::Single || scene.name() != ShellScenes::SPLASH) return;
        GameObject* go = GameObject::create("OptimasiKentang");
        go->addComponent<OptimasiKentang>();
        dontDestroyOnLoad(go);
    });
}

}  // namespace zup::game
