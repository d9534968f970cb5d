#pragma once
// The game's mission catalogue and the hooks gameplay reports through. The
// hooks turn events (a speed, a push, a fall, a race finish) into progress for
// DailyMissionManager; each is silent while no manager exists. The runner
// "ZupMisi" lives across scenes: the completion toast, online minutes and the
// perfect-start check.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/live/MissionTypes.h"
#include "game/race/TahapBalap.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace zup::game {

class ActiveMission;

class ZupMisi {
public:
    /// One catalogue row; its name and description come from its kind.
    struct B {
        const char* id;
        MissionType tipe;
        int32_t target;
        int32_t hadiah;
        MissionRarity langka;
    };
    static const std::array<B, 48> Daftar;

    /// @name Catalogue
    ///@{
    /// The whole catalogue as a new list; icons still missing are filled from `lama`'s.
    static std::vector<std::shared_ptr<DailyMissionData>> Katalog(
        const std::vector<std::shared_ptr<DailyMissionData>>& lama);
    /// Whether missions of the kind may be drawn now.
    static bool Bisa(MissionType t);
    /// The kind whose icon a kind without its own borrows.
    static MissionType IkonDari(MissionType t);
    /// The name and description of a kind.
    static const char* NamaMisi(MissionType t);
    static const char* DeskMisi(MissionType t);
    ///@}

    /// @name Hooks
    ///@{
    static void Lapor(MissionType t, int32_t jumlah);
    /// Whether the component belongs to the player's own bike.
    static bool MotorPemain(const Component* c);
    static void Iklan();
    static void Kecepatan(float meterPerDetik);
    static void Tuntun(float meter);
    static void Jatuh();
    static void BalapSelesai(int32_t peringkat);
    static void DuelSelesai(bool menang);
    /// The completion toast, outside scenes that hold a mission panel.
    static void Selesai(const ActiveMission* misi);
    ///@}

    /// Creates the runner once and registers for scene loads and race phases.
    static void Boot();
    static void SaatScene(Scene scene, LoadSceneMode mode);
    static void SaatTahapBalap(TahapBalap t);

    /// The one generator of every draw: seeded by the system, or by `Benih`.
    static std::mt19937& Acak();
    static void Benih(uint32_t benih);

    /// In an online room; unset: never.
    static inline std::function<bool()> diRoom;

    class Pelari;
    static Pelari* Runner();

    /// Back to the start-up state (tests).
    static void reset();

private:
    static inline float _tKecepatan = -10;
    static inline float _sisaTuntun = 0;
    static inline bool _jatuhDiBalapan = false;
    static inline Ref<Pelari> _pelari;
    static inline std::vector<std::shared_ptr<DailyMissionData>> _katalog;
    static inline std::map<MissionType, std::shared_ptr<Sprite>> _ikon;
    static inline std::shared_ptr<Sprite> _ikonApaAja;
};

}  // namespace zup::game
