#pragma once
// Downloads the gacha schedule once per run ("GACHASCHEDULE.json" on the file
// host) and hands it to GachaSchedule. Made with the lobby, kept across scenes.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace zup::game::Gacha {

class GachaScheduleManager : public Behaviour {
public:
    static constexpr const char* NAMA_BERKAS = "GACHASCHEDULE.json";
    static constexpr const char* NAMA_OBJEK = "GachaScheduleManager";
    static Ref<GachaScheduleManager> Instance() { return instance_; }

    /// Empty at creation takes the file host's "GACHASCHEDULE.json".
    std::string jsonUrl;
    bool fetchOnAwake = true;
    bool dontDestroyOnLoad = true;
    int32_t timeoutSeconds = 10;
    bool verboseLog = true;

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Starts a download unless one is running.
    void Refresh();
    bool IsFetching() const { return _isFetching; }

    /// The file host's schedule; the light build reads the same file. Empty without a file host.
    static std::string AlamatBawaan();
    /// The request address: "?"/"&" + "t=" + local ticks.
    static std::string AlamatDenganWaktu(const std::string& url);
    /// The text between the first "{" and the last "}", trailing commas before "}" or "]" dropped.
    static std::string Bersihkan(std::string_view teks);
    /// Parses a downloaded text into the schedule; false (logged) when it does not parse.
    bool Terima(std::string_view teks);
    /// Makes the object when none lives.
    static GachaScheduleManager* Pastikan();

private:
    Routine Unduh();
    bool _isFetching = false;
    static inline Ref<GachaScheduleManager> instance_;
};

}  // namespace zup::game::Gacha
