#pragma once
// Redeem codes: the player types a code; it is looked up in the code list on
// the file host ("CLAIMCODEZUP": plain "codes" and scrambled "k3" entries)
// and, when the list does not know it, asked of the maker's redeem service
// (one signed JSON POST, 3 attempts). A found code pays coins and diamonds
// into the wallet and is recorded in the same single save; joke codes pay
// nothing. One claim per code runs at a time; every outcome is one popup.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/shell/AudioManager.h"
#include "platform/core/Core.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace zup {
class AudioClip;
class AudioSource;
struct HttpResponse;
}  // namespace zup

namespace zup::game {

class RedeemCodeManager : public Behaviour {
public:
    static constexpr const char* KUNCI_DAFTAR = "REDEEMED_CODES_LIST";
    static constexpr const char* NAMA_BERKAS = "CLAIMCODEZUP";
    static constexpr const char* KUNCI_API_BAWAAN = "TRQZOLPUVWYEG48";

    static inline Ref<RedeemCodeManager> Instance;

    /// @name Settings (read from the addresses at creation when left empty)
    ///@{
    bool useRemoteRedeem = true;
    std::string remoteCodesUrl;
    std::string apiUrl;
    std::string apiKey;
    bool useHmac = false;
    std::string hmacSecret;
    AudioID sfxSuccess = AudioID::Buy_Success;
    AudioID sfxError = AudioID::Buy_Fail;
    Color colorSuccess{0.3f, 0.9f, 0.4f, 1.0f};
    Color colorError{1.0f, 0.4f, 0.4f, 1.0f};
    std::string prankTitle = "WKWKWK 🤣";
    std::string prankDesc = "Yah, kode KW! Ketipu kamu wkwk 😂";
    Color colorPrank{0.85f, 0.4f, 1.0f, 1.0f};
    float prankEmojiDuration = 2.6f;
    /// Seconds each list or service attempt may take, and the wait before a retry.
    float batasDetik = 15.0f;
    float jedaUlang = 0.7f;
    ///@}

    /// @name Scene references
    ///@{
    Ref<GameObject> redeemPanel;
    Ref<InputField> inputCode;
    Ref<Button> btnRedeem;
    Ref<Text> btnRedeemText;
    Ref<Button> btnClose;
    Ref<GameObject> popupPanel;
    Ref<Text> popupTitleText;
    Ref<Text> popupDescText;
    Ref<GameObject> successParticles;
    /// The laughing emoji (an image).
    Ref<Graphic> laughEmojiImage;
    std::shared_ptr<AudioClip> laughClip;
    std::shared_ptr<AudioSource> prankAudioSource;
    ///@}

    bool isLoading = false;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void OpenPanel();
    void ClosePanel();
    /// The claim of the typed code.
    void OnBtnRedeem();
    /// Codes whose claim is running now.
    const std::set<std::string>& DalamProses() const { return dalamProses_; }

    /// @name The rules (also for tests)
    ///@{
    /// Records the code as claimed and saves at once.
    static void TandaiSudahKlaim(const std::string& kode);
    struct HasilKoin {
        int64_t koin = 0;
        std::string deskripsi;
        bool dikonversi = false;
    };
    static HasilKoin HitungHadiahKoin(int64_t koin, int32_t diamond, const std::string& pesanServer);
    static std::string BuildRewardDesc(int64_t koin, int32_t diamond);
    /// The part from the first "{" to the last "}", without trailing commas.
    static std::string SanitizeJson(std::string_view teks);
    /// The list address with the cache-busting "t=" + time + attempt.
    static std::string AlamatDaftar(const std::string& alamat, int64_t unix, int percobaan);
    /// One list entry's reward.
    struct Hadiah {
        int64_t koin = 0;
        int32_t diamond = 0;
        bool prank = false;
        /// A coin or diamond amount was named.
        bool adaHadiah = false;
    };
    /// The list as read for one code.
    struct IsiDaftar {
        /// The text is a list: an object with a "codes" or a "k3" array.
        bool siap = false;
        /// The first plain entry of the code; none when it has none or that entry is malformed.
        std::optional<Hadiah> cocok;
        /// The scrambled entries' fingerprints and scrambled rewards, in order.
        std::vector<std::pair<std::string, std::string>> samar;
    };
    /// Reads the list text (cleaned first) for the trimmed, upper-cased code.
    static IsiDaftar BacaDaftar(std::string_view teks, const std::string& kode);
    /// An opened scrambled reward: {"r": coins, "t": diamonds, "p": 1 for a joke}; none when malformed.
    static std::optional<Hadiah> BacaHadiahSamar(std::string_view json);
    ///@}

    /// @name The web service exchange
    ///@{
    struct RedeemResponse {
        bool ok = false;
        /// "reward_coin" or "reward_diamond" was present: a grant without either is not one we understand.
        bool adaHadiah = false;
        bool prank = false;
        int64_t reward_coin = 0;
        int32_t reward_diamond = 0;
        std::string pesan;
        std::string error;
    };
    static std::string JStr(std::string_view teks);
    static std::string Hmac(std::string_view pesan, std::string_view rahasia);
    static std::string UnixNow();
    static std::string BuatBody(const std::string& googleId, const std::string& kode, int seenLocal);
    /// One id per claim, sent with each of its attempts ("X-Request-Id"): a service that already
    /// counted a slow first attempt answers the retry with that first answer.
    static std::string IdPermintaan();
    /// The most bytes read of a list or a service reply; honest ones are a few kilobytes.
    static constexpr uint64_t BATAS_DAFTAR = 4u * 1024 * 1024;
    static constexpr uint64_t BATAS_JAWABAN = 64u * 1024;
    /// The most one code pays: a list or a reply naming more is refused whole, so a forged or
    /// mistyped entry cannot fill the wallet.
    static constexpr int64_t MAKS_KOIN_KODE = 1'000'000'000;
    static constexpr int32_t MAKS_DIAMOND_KODE = 10'000;
    /// Why a named reward is not paid (none named, a negative amount, over the ceiling); empty
    /// when it may be paid. A refused reward leaves the code unclaimed.
    static std::string AlasanTolakHadiah(bool adaHadiah, int64_t koin, int32_t diamond);
    /// Shown when the list or the service sits, or is redirected, on a plain outside address.
    static constexpr const char* PESAN_DITOLAK = "Kode ditolak!\nServer kode bukan alamat aman.";
    /// Why an answer may not pay: it came, or would come through a redirect, from an address that
    /// is neither HTTPS nor this machine. Empty when it may. `apa` names the place in the log.
    static std::string AlasanTolakAsal(const HttpResponse& res, const std::string& apa);
    /// A reply object; none when it is not a JSON object or a present field has the wrong type or range.
    static std::optional<RedeemResponse> BacaRespon(std::string_view body);
    ///@}

private:
    Routine Klaim(std::string kode, int jalur);
    Routine LoginThenRetry(std::string kode);
    Routine ProcessRedeemRemote(std::string kode);
    Routine ProcessRedeem(std::string kode);
    Routine AnimasiPopup(bool sukses);
    Routine SembunyiEmoji(float detik);
    void Award(const std::string& kode, int64_t koin, int32_t diamond, const std::string& pesan);
    void DoPrank(const std::string& kode);
    void Gagal(const std::string& pesan);
    void SetBtnLoading(bool loading);
    void ShowPopup(const std::string& judul, const std::string& isi, Color warna, bool sukses);
    void Suara(AudioID id);
    void ShakeInput();
    Routine Goyang();

    std::set<std::string> dalamProses_;
    Vector3 posisiDiam_;
    RoutineHandle popupJalan_, goyangJalan_;
    bool adaPopup_ = false, adaGoyang_ = false;
};

}  // namespace zup::game
