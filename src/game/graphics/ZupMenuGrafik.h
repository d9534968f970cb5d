#pragma once
// The player's graphics choice: one small record (base level, frame rate,
// colour style, resolution, shadows, view distance, effects, automatic
// lowering) saved as "ZUP_MENU_GRAFIK_V1", or the preset recommended for the
// phone. Applying it owns quality level, mip limit, LOD bias, render scale,
// shadow distance, light shadows, terrain distances, frame rate and the
// other-rider distances; every engine value it changes is remembered once and
// can be put back. Re-applied in every scene by the scene's guard.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/core/Core.h"
#include "platform/render/LightData.h"
#include "game/graphics/ZupMenuGrafikPenjaga.h"

namespace zup {
class Light;
}

namespace zup::game {

class ZupMenuGrafik {
public:
    /// Off: every query answers as if no choice existed, and the GRAFIK screen and button stay away.
    static inline bool FITUR_AKTIF = true;
    static inline bool GRAFIK_AWAL_AKTIF = true;

    struct Setelan {
        int preset = 0;
        int dasar = 0;
        int fps = 45;
        int gaya = 0;
        int resolusi = 85;
        int bayangan = 0;
        int jarak = 1;
        int efek = 1;
        bool autoTurun = false;

        Setelan Salin() const { return *this; }
        /// Version 2 of the record: ten fields joined by "|".
        std::string KeTeks() const;
        /// None for an empty or short text, an unknown version or a field that is no 32-bit number.
        static std::optional<Setelan> DariTeks(const std::string& teks);
        bool operator==(const Setelan&) const = default;
    };

    static constexpr const char* KUNCI = "ZUP_MENU_GRAFIK_V1";
    static constexpr const char* KUNCI_TIER = "ZUP_MENU_GRAFIK_TIER";
    static constexpr const char* KUNCI_REKOM = "ZUP_MENU_GRAFIK_REKOM";
    static inline const char* NamaPreset[] = {"Hemat", "Seimbang", "Tajam", "Ultra", "Custom"};
    static inline const int OpsiFps[] = {30, 45, 60, 90, 120};
    static inline const int OpsiResolusi[] = {60, 70, 80, 90, 100};

    /// @name Queries
    ///@{
    static bool PakaiSetelan();
    static std::optional<Setelan> Dipakai();
    static int FpsDipakai();
    static int EfekDipakai();
    static int BayanganDipakai();
    static bool BolehAdaptif();
    static bool AdaPilihanPemain();
    static std::optional<Setelan> Tersimpan();
    static int PresetRekomendasi();
    static int PresetAwal() { return PresetRekomendasi(); }
    static std::optional<Setelan> SetelanAwal();
    static Setelan SetelanTampil();
    static bool MenuPegangGrafik();
    static int TierHP();
    static bool RamKecil();
    static int MaksFpsLayar();
    static bool QualityTertunda();
    static bool BatalAkanGantiQuality();
    static inline int Versi = 0;
    static inline Event<> OnBerubah;
    ///@}

    /// @name Operations
    ///@{
    static Setelan DariPreset(int preset);
    static int QualityIndex(int dasar);
    static int MipUntuk(int dasar);
    static float LodUntuk(int jarak);
    static bool BedaQuality(int dasar);
    static bool PerluGantiQuality(const std::optional<Setelan>& s);
    static void Simpan(const Setelan& s);
    static void Terapkan(const Setelan& s, bool tahanQuality = false);
    static void TerapkanQualityTertunda();
    static void BatalPratinjau();
    static bool TurunSatuTingkat();
    static void TerapkanAwalScene();
    static void TerapkanBayanganLampu();
    static void BalikinSistemLama();
    static void TerapkanTerrain(int jarak);
    static void TerapkanJarakPemain(int dasar);
    static void BalikinAsetRender();
    static void CatatAsliSekali();
    ///@}

    /// @name Start-up and scene loads
    ///@{
    static void Init();
    static void SceneAwal();
    static void PasSceneDimuat(Scene scene, LoadSceneMode mode);
    ///@}

    /// @name What later features answer (unset: absent)
    ///@{
    /// The frame-rate ladder is active: it recomputes from the choice (true), else the target is set here.
    static inline std::function<bool()> mintaLadderHitungUlang;
    /// The shadow caster control re-applies itself to every group.
    static inline std::function<void()> bayanganTerapkanUlang;
    /// A shadow caster control is in the scene.
    static inline std::function<bool()> bayanganAdaDiScene;
    /// The gameplay look re-checks at once (its quality changed).
    static inline std::function<void()> mintaCekSegera;
    ///@}

    /// @name State (read by tests)
    ///@{
    static inline std::optional<Setelan> _dipakai;
    static inline std::optional<Setelan> _terap;
    static inline int _tierCache = -1;
    static inline int _turunOtomatisKe = 0;
    static inline int _bayTerakhir = -1;
    static inline int _sceneTerakhir = -1;
    static inline bool _asliDicatet = false;
    static inline int _qAsli = 0, _mipAsli = 0, _fpsAsli = -1;
    static inline float _lodAsli = 1, _cullAsli = 120, _detailAsli = 35;
    static inline std::map<const Light*, LightShadows> _lampuAsli;
    struct AsetAsli {
        float renderScale, shadowDistance;
    };
    static inline std::optional<AsetAsli> _asetAsli;
    ///@}
};

}  // namespace zup::game
