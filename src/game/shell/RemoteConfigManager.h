#pragma once
// The remote configuration ("motors.json" on the file host) and the server
// time. The text cached under "REMOTE_CONFIG_JSON" is taken at the first
// frame, then a fetch replaces it when it succeeds with a JSON body; a failed
// fetch (or no address set) keeps what is there. The reply's "Date" header
// gives the server time, cached under "REMOTE_CONFIG_SERVER_TIME" together
// with the device's UTC time of the fetch ("REMOTE_CONFIG_FETCH_LOCAL").

#include <string>

#include "platform/core/Core.h"
#include "platform/text/DateTime.h"

namespace zup::game {

class RemoteConfigManager : public Behaviour {
public:
    static constexpr const char* KUNCI_JSON = "REMOTE_CONFIG_JSON";
    static constexpr const char* KUNCI_WAKTU_SERVER = "REMOTE_CONFIG_SERVER_TIME";
    static constexpr const char* KUNCI_AMBIL_LOKAL = "REMOTE_CONFIG_FETCH_LOCAL";
    static constexpr const char* NAMA_BERKAS = "motors.json";

    static inline Ref<RemoteConfigManager> Instance;
    /// Raised after the cached text is loaded at start and after every successful fetch.
    static inline Event<> OnConfigLoaded;

    /// The configuration text; empty until one is known.
    std::string CurrentJson;
    /// True once a configuration text is available.
    bool IsConfigReady = false;
    /// Seconds a fetch may take.
    float batasWaktuDetik = 10.0f;

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Starts a fetch unless one runs; without an address it logs and keeps the current text.
    void FetchConfig();
    bool SedangMengambil() const { return mengambil_; }

    /// The server time of the last reply plus the real seconds since it was read;
    /// the device's UTC clock when no server time is known. Never fails.
    static DateTime GetServerTimeUtc();
    /// True once a server time is known (fetched or cached).
    static bool AdaWaktuServer();
    /// Forgets the remembered server time (tests).
    static void resetWaktu();

private:
    Routine ambil(std::string alamat);
    void terima(const std::string& body, const std::string& tanggal);

    bool mengambil_ = false;
};

}  // namespace zup::game
