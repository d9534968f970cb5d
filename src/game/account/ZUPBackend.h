#pragma once
// Reports the signed-in player who owns the phone's data to the maker's sync
// service with a periodic POST (account, friend code, room identity,
// balances, the economy conversion, device facts until one report went
// through) and applies the reply: the account's flag, the conversion mark
// and numbered balance commands, each at most once on this phone. A sample
// of accounts (by a stable hash of the id) reports every 30 s, the rest
// twenty times less often.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/Routine.h"
#include "platform/json/JsonRecord.h"

namespace zup::game {

class ZUPBackend : public Behaviour {
public:
    static constexpr const char* HIWATER_KEY = "ZUP_CMD_HIWATER";
    static constexpr const char* API_KEY_BAWAAN = "TRQZOLPUVWYEG48";

    static inline Ref<ZUPBackend> Instance;
    /// `banned` of the last reply that parsed.
    static inline bool IsBanned = false;

    /// @name What other subsystems answer (filled at start-up; empty without them)
    ///@{
    static inline std::function<std::string()> kodeTeman;
    static inline std::function<std::string()> mabarNickname;
    static inline std::function<std::string()> mabarUserId;
    static inline std::function<std::string()> mabarAuthUserId;
    ///@}

    /// @name Settings (read from the addresses at creation: "sync", "sync_kunci", "sync_hmac", "sync_rahasia")
    ///@{
    std::string syncUrl;
    std::string apiKey = API_KEY_BAWAAN;
    bool useHmac = false;
    std::string hmacSecret;
    float reportSampleRate = 0.1f;
    int32_t outOfSampleMultiplier = 20;
    bool outOfSampleReportOncePerSession = false;
    float heartbeatSeconds = 30.0f;
    bool verboseLog = true;
    ///@}

    struct Cmd {
        int32_t id = 0;
        std::string tipe;
        int64_t amount = 0;
        static constexpr auto jsonFields() {
            return std::tuple{jsonField("id", &Cmd::id), jsonField("tipe", &Cmd::tipe), jsonField("amount", &Cmd::amount)};
        }
    };
    struct SyncResp {
        int32_t banned = 0;
        std::vector<Cmd> commands;
        int32_t eko_sudah = 0;
        static constexpr auto jsonFields() {
            return std::tuple{jsonField("banned", &SyncResp::banned), jsonField("commands", &SyncResp::commands),
                              jsonField("eko_sudah", &SyncResp::eko_sudah)};
        }
    };

    void awake() override;
    void start() override;
    void onDestroy() override;

    Routine Loop();
    bool IsAuthenticated() const;
    void ComputeInterval();
    Routine SendSync();
    void ApplyCommands(const std::vector<Cmd>& commands);
    void ApplyOne(const Cmd& c);
    /// The request body as the next report would send it.
    std::string BuatBody() const;

    /// @name Run-time state (read by tests)
    ///@{
    const std::vector<int32_t>& PendingAck() const { return _pendingAck; }
    float IntervalSec() const { return _intervalSec; }
    bool OutOfSample() const { return _outOfSample; }
    bool DeviceSent() const { return _deviceSent; }
    bool LastSendOk() const { return _lastSendOk; }
    /// True once the loop ended for this run (the once-per-session rule).
    bool LoopSelesai() const { return loopSelesai_; }
    ///@}

    /// @name Helpers
    ///@{
    /// h = 17, then h * 31 + unit over the text's UTF-16 units, with 32-bit wrap-around.
    static int32_t StableHash(std::string_view text);
    static int Mod100(int32_t h);
    static std::string JStr(std::string_view text);
    static std::string UnixNow();
    static std::string Hmac(std::string_view message, std::string_view secret);
    static std::optional<SyncResp> SafeParse(std::string_view text);
    static std::string GetMabarId();
    /// Balance commands and flags are taken only from a reply that came over HTTPS or
    /// from this machine: anyone on the way of a plain address could forge them.
    static bool BalasanDipercaya(std::string_view url);
    ///@}

private:
    std::vector<int32_t> _pendingAck;
    bool _deviceSent = false;
    float _intervalSec = 30.0f;
    bool _outOfSample = false;
    bool _inSample = true;
    bool _lastSendOk = false;
    bool _sampleLogged = false;
    bool loopSelesai_ = false;
    bool peringatanPolos_ = false;
};

}  // namespace zup::game
