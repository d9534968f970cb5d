#pragma once
// The networked component on every bike: in a room the owner's copy sends
// the bike's modification list (parts, liveries in use, paint and every
// settings family) and its livery pictures; every other copy applies the
// first list that reaches it in full, later lists only through the late
// readers, pulls missing pictures and shows or hides its livery layers.
// Outside a room, or on a bike without a view id, it does nothing.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "game/paint/LiveryType.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/image/Image.h"
#include "platform/net/NetLimits.h"

namespace zup {
class GameObject;
class NetClient;
struct NetPlayer;
}  // namespace zup

namespace zup::game {

class MotorModManager;

class MotorNetworkSync : public Behaviour {
public:
    static constexpr const char* MOD_DATA_KEY = "motorMod";
    static constexpr const char* RPC_MODIFAN = "RPC_TerimaModifan";
    static constexpr const char* RPC_MINTA_MODIF = "RPC_RequestModData";
    static constexpr const char* RPC_FLY = "RPC_SyncFly";
    static constexpr const char* RPC_LIVERY = "RPC_TerimaLiveryTexture";
    static constexpr const char* RPC_MINTA_LIVERY = "RPC_RequestLiveryTextures";
    static constexpr int LIVERY_JPG_QUALITY = 70;
    static constexpr int LIVERY_MAX_SIZE = 512;
    /// A received list longer than this (joined) or with more entries is refused whole: the
    /// longest joined list the room server keeps as the "motorMod" property, so every route
    /// takes the same lists. The owner trims his list to it before sending.
    static constexpr size_t kDaftarBytesMaks = longestTextEncodedIn(kNetPropertyValueBytes);
    static constexpr size_t kDaftarEntriMaks = 1024;
    /// One answer to "RPC_RequestModData" per requester and bike within this time.
    static constexpr float kJedaMintaModif = 20.0f;

    /// Join saving; off, and nothing in the game turns it on.
    static inline bool JoinHemat = false;

    /// Receivers and writers of settings families whose owners are not built yet; an unset
    /// receiver makes its entry do nothing, an unset writer leaves its entry to the keys.
    struct Kait {
        /// VelgWidthAdjuster: tyre scale, rim scale (six ratios each) and tyre thickness.
        std::function<void(GameObject& bike, const std::array<float, 6>&)> velgBan;
        std::function<void(GameObject& bike, const std::array<float, 6>&)> velgRim;
        std::function<void(GameObject& bike, float depan, float belakang)> banTebal;
        /// MotorPargoy: the owner's premium check, the received flag and settings.
        std::function<bool()> premium3Owned;
        std::function<void(GameObject& bike, bool on)> pargoy;
        std::function<void(GameObject& bike, float amp, float freq, float lama, bool terus)> pargoySetelan;
        /// Settings families by entry key ("UBSET", "VELGORI", "JERIGEN", "BONCENGSET"): the
        /// owner's text for a bike id, and the receiver on a copy.
        std::map<std::string, std::function<std::optional<std::string>(const std::string& motorId)>> dataJaringan;
        std::map<std::string, std::function<void(GameObject& bike, const std::string& teks)>> terimaJaringan;
        /// GanjelJok: the bike's cargo string with its seat flag; none without cargo.
        std::function<std::optional<std::string>(GameObject& bike)> dataBonceng;
    };
    static Kait& kait();

    /// @name Modification list
    ///@{
    /// The owner's list from saved state and the bike's components; none without a part manager.
    std::optional<std::vector<std::string>> BuildModData() const;
    /// Applies a full list to this remote copy, at most once.
    void ProcessModData(const std::vector<std::string>& data);
    /// The run-time slot parts and cargo string of a list arriving after the full one.
    void ProsesBoncengSusulan(const std::vector<std::string>* data);
    /// The tape part and tape settings of such a list.
    void ProsesLakbanSusulan(const std::vector<std::string>* data);
    /// A received number: invariant, then with "," as "."; 0 with a warning otherwise.
    static float ParseF(const std::string& teks);
    static bool SlotRuntime(MotorPartType tipe);
    /// A "HEIGHT:" value: front, rear, mount (at least three fields), side and the fit flag.
    struct Height {
        float front = 0, rear = 0, mount = 0, side = 0;
        bool pas = false;
    };
    static std::optional<Height> BacaHeight(const std::string& nilai);
    /// Six ratios of a "VELGW:" or "VELGWV:" value; none with fewer fields.
    static std::optional<std::array<float, 6>> BacaEnam(const std::string& nilai);
    /// Entries of a joined list ("||", empty pieces dropped).
    static std::vector<std::string> Pecah(const std::string& joined);
    /// True when a received list is small enough to apply; otherwise refused with one line.
    static bool DaftarMuat(const std::vector<std::string>& daftar, std::string_view konteks);
    /// Drops entries from the end until the list fits the bounds above; how many were dropped.
    static size_t PangkasDaftar(std::vector<std::string>& daftar);
    ///@}

    /// @name Bike state sync
    ///@{
    void SendModData();
    /// Re-sends the list, the property and the pictures after the owner changed a setting.
    void KirimUlangModifan();
    /// Tells the room of the owner's lifted pose (not buffered).
    void SyncFlyToNetwork(bool on);
    /// Schedules the instantiation data's list; false when it carries none.
    bool TryLoadFromInstantiationData();
    ///@}

    /// @name Livery pictures
    ///@{
    /// The saved picture as JPEG (quality 70, at most 512 a side); none when unreadable.
    static std::optional<std::string> LoadAndCompressTexture(const std::string& path);
    /// A copy scaled so that its longer side is `sisi` (the shorter rounded half to even).
    static pixel::Image ResizeTexture(const pixel::Image& sumber, int sisi);
    /// The new size ResizeTexture gives.
    static std::pair<int, int> UkuranBaru(int w, int h, int sisi);
    void RefillLiveryCache();
    void ResendLiveryTextures(int aktor);
    ///@}

    /// @name State (read by tests)
    ///@{
    bool isDataSent = false;
    bool _rpcReceived = false;
    bool _loadStarted = false;
    std::vector<std::pair<std::string, std::string>> pendingColors, pendingFinish;
    std::map<MotorPartType, std::string> _boncengTerpasang;
    std::string _tokenBoncengTerakhir, _tokenLakbanTerakhir;
    std::map<std::string, std::string> _liveryTextureCache;
    bool _liveryBufferTerkirim = false;
    std::set<std::string> _receivedLiveryTypes;
    bool _liveryPullStarted = false;
    /// The livery types the applied list marked in use.
    const std::set<LiveryType>& LiveryAktif() const { return liveryAktif_; }
    ///@}

    MotorNetworkSync();
    ~MotorNetworkSync() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    struct Dengar;
    MotorModManager* manager() const;
    BikeNetView* view() const;
    NetClient* klien() const;
    bool milikSaya() const;
    std::string namaAktor(int aktor) const;
    void ikat();
    void terimaPanggilan(const std::string& method, const NetArray& args, const NetMessageInfo& info);
    void RPC_TerimaModifan(const NetArray& args, const NetMessageInfo& info);
    void RPC_RequestModData(const NetMessageInfo& info);
    void RPC_TerimaLiveryTexture(const NetArray& args, const NetMessageInfo& info);
    void RPC_RequestLiveryTextures(const NetMessageInfo& info);
    void saatPropertiBerubah(const NetPlayer& pemain, const NetTable& berubah);
    std::optional<std::vector<std::string>> propertiPemilik() const;
    void kirimKeLainBuffer(const std::string& method, const NetArray& args);
    void kirimKeLain(const std::string& method, const NetArray& args);
    void aturProperti(const std::string& joined);
    void hapusBuffer(const std::string& method);
    static NetArray argsDaftar(const std::vector<std::string>& daftar);

    Routine TerapkanTertunda(std::vector<std::string> daftar);
    Routine LoadModDataFromOwner();
    Routine ResendToNewPlayer(int aktor);
    Routine ApplyPendingColors();
    Routine SendLiveryTexturesDelayed();
    Routine PullMissingLiveryTextures(std::set<LiveryType> aktif);
    Routine DelayedLiveryCleanup(std::set<LiveryType> aktif);

    // The routines' waits, in seconds of game time (a wait takes its deadline when awaited).
    static constexpr float _wait02 = 0.2f, _wait03 = 0.3f, _wait1 = 1, _wait15 = 1.5f, _wait2 = 2, _wait25 = 2.5f,
                           _wait3 = 3;
    std::set<LiveryType> liveryAktif_;
    std::map<int, float> mintaModifTerakhir_;
    BikeViewCalls calls_;
    std::unique_ptr<Dengar> dengar_;
    NetClient* dengarDi_ = nullptr;
    bool mulai_ = false;
};

}  // namespace zup::game
