#pragma once
// Turns unload requests from any feature into at most one unload of unused
// assets at a time: merged (the latest reason wins, urgency adds up), spaced by
// a minimum pause, held back while the screen is touched (an urgent one gives
// up waiting after MaksNunggu), dropped on a scene change, and done more often
// on phones with little memory. One hidden worker, kept across scenes, does it.
#include <string>

#include "platform/core/Core.h"

namespace zup::game {

class ZupBersihMemori : public Behaviour {
public:
    static constexpr int BATAS_RAM_KECIL_MB = 3499;

    static inline bool Aktif = true;
    static inline float JedaMinimal = 45;
    static inline float JedaDarurat = 20;
    static inline float TenangSentuh = 2;
    static inline float MaksNunggu = 30;

    static inline ZupBersihMemori* _i = nullptr;
    static inline bool _minta = false;
    static inline bool _darurat = false;
    static inline float _mintaSejak = -1;
    static inline float _terakhir = -999;
    static inline float _sentuhTerakhir = 0;
    /// Our unload finishes within its call; kept so a slower one would be waited for.
    static inline bool _jalan = false;
    static inline std::string _alasan;

    /// Asks for an unload of the assets nobody uses; returns at once.
    static void Minta(const std::string& alasan, bool darurat = false);
    /// Before the first scene: phones with little memory clean more often.
    static void SetelRamKecil();
    /// Unloads started by the worker (tests, benchmarks).
    static int JumlahBongkar();
    /// Back to the defaults; the worker, if any, is destroyed (tests).
    static void Reset();

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    std::string _scene;
};

}  // namespace zup::game
