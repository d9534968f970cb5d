#pragma once
// The player's colour filter over the whole picture: a saved choice (on/off and
// a filter name), an optional preview on top of it for the GRAFIK screen, and,
// after every scene load, one global volume holding the chosen filter. Scenes
// the lobby look holds get no volume from here: that look reads the same choice.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace zup {
struct VolumeProfile;
}  // namespace zup

namespace zup::game {

class ZupFilterBawaan : public Behaviour {
public:
    static constexpr const char* Bawaan = "PERANG";
    static constexpr const char* Pref = "ZUP_FILTER_BAWAAN";
    static constexpr const char* PrefNama = "ZUP_FILTER_PILIHAN";
    static constexpr int Prioritas = 50;
    /// Raised after every change of the choice in effect.
    static inline Event<> Berubah;
    static inline Ref<ZupFilterBawaan> _inst;

    static std::string NamaTersimpan();
    static bool NyalaTersimpan();
    /// The previewed name while a preview runs, else the saved one.
    static std::string NamaFilter();
    static bool Nyala();
    /// Stores the switch (a running preview stays on top).
    static void SetNyala(bool nyala);
    static void Pratinjau(bool nyala, const std::string& nama);
    static void BatalPratinjau();
    static void Simpan(bool nyala, const std::string& nama);
    static bool AdaPratinjau() { return _adaPratinjau; }

    /// Makes the run-long "ZupFilterBawaan" object once.
    static void Pasang();
    /// The layer a global volume must sit on for the main (or first) camera to apply it.
    static int LapisanVolume();
    /// Tests: no preview, no live component.
    static void reset();

    /// The filter volume of this scene, or null.
    GameObject* Volume() const { return _volume.get(); }
    /// Starts the attach routine afresh (the one running is stopped).
    void Segarkan();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void onDestroy() override;

private:
    static void Beritahu();
    static std::string Sah(const std::string& nama);
    Routine Pasangkan();
    void HapusVolume();
    void LogKamera(const std::string& scene, int layer);

    static inline bool _adaPratinjau = false;
    static inline bool _prNyala = true;
    static inline std::string _prNama = Bawaan;

    Ref<GameObject> _volume;
    std::shared_ptr<VolumeProfile> _profil;
    RoutineHandle _jalan;
    EventToken _muat;
};

}  // namespace zup::game
