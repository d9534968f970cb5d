#pragma once
// Who is a creator. The makers keep a remote list of creator fingerprints;
// this service loads it (cache first, then one download a run), decides the
// local player's status, publishes it to rooms as "creatorTier" and answers
// for other players, codes and nicknames.
//
// The answers are inline so that the subsystems below live content (name
// tags, menus, chassis, duels) can ask without linking this folder; only the
// object's own behaviour lives in CreatorManager.cpp.

#include <string>
#include <string_view>
#include <vector>

#include "game/economy/ZupKodeSamar.h"
#include "game/online/KlienMabar.h"
#include "platform/core/Core.h"
#include "platform/net/NetClient.h"
#include "platform/text/StringUtil.h"

namespace zup::game {

class CreatorManager;

/// The room client's side of the service: a join publishes the owner's status,
/// any change of "creatorTier" (set or removed, any player) raises the event.
class PengamatKreator : public NetClientListener {
public:
    explicit PengamatKreator(CreatorManager* pemilik = nullptr) : pemilik_(pemilik) {}
    void onJoinedRoom() override;
    void onPlayerPropertiesUpdate(const NetPlayer& target, const NetTable& changed) override;
private:
    CreatorManager* pemilik_;
};

class CreatorManager : public Behaviour {
public:
    static constexpr const char* PROP_CREATOR = "creatorTier";
    static constexpr const char* CACHE_KEY = "CREATOR_WHITELIST_CACHE";
    static constexpr const char* NAMA_OBJEK = "CreatorManager(Auto)";
    static constexpr const char* NAMA_BERKAS = "CREATORLIST";
    static constexpr int PANJANG_SIDIK = 32;
    static constexpr int PERCOBAAN = 2;
    static constexpr float JEDA_ULANG = 15.0f;
    static constexpr int BATAS_WAKTU_MS = 10'000;

    static inline Ref<CreatorManager> Instance;
    /// Raised when creator status may have changed (a list applied, a "creatorTier" moved).
    static inline Event<> OnCreatorStatusChanged;

    /// The list's address; empty at creation takes the file host's "CREATORLIST".
    std::string jsonUrl;
    /// Off: no download on the first frame (tests that hand the list in themselves).
    bool unduhOtomatis = true;

    /// @name Answers
    ///@{
    static bool IsLocalCreatorStatic() {
        const CreatorManager* m = Instance.get();
        return m && m->_localIsCreator;
    }
    /// A room player: the local one by the local status; another by a "creatorTier" of a
    /// 32-bit integer above 0, then (once the list is loaded) by his user id on the list.
    static bool IsCreatorPlayer(const NetPlayer* p) {
        if (!p) return false;
        if (p->isLocal) return IsLocalCreatorStatic();
        auto it = p->customProperties.find(PROP_CREATOR);
        if (it == p->customProperties.end()) return false;
        const auto tier = it->second.asInt();
        if (!tier || *tier < 1) return false;
        const CreatorManager* m = Instance.get();
        if (!m || !m->_whitelistLoaded) return true;
        const std::string id = StringUtil::toUpperInvariant(StringUtil::trim(p->userId));
        return !id.empty() && m->Memuat(ZupKodeSamar::SidikCreator(id));
    }
    /// A player of the game's room client, by actor number.
    static bool IsCreatorActor(int actor) {
        const NetClient* k = KlienMabar::adaKlien();
        return k && IsCreatorPlayer(k->player(actor));
    }
    static bool IsCreatorCode(std::string_view kode) {
        const CreatorManager* m = Instance.get();
        if (!m || !m->_whitelistLoaded || kode.empty()) return false;
        return m->Memuat(ZupKodeSamar::SidikCreator(kode));
    }
    /// The first room player of that exact nickname decides; none or no room: false.
    static bool IsNicknameCreator(std::string_view nick, const NetClient* klien = KlienMabar::adaKlien()) {
        if (nick.empty() || !klien || !klien->isConnectedAndReady() || !klien->room()) return false;
        for (const auto& [aktor, p] : klien->room()->players)
            if (p.nickname == nick) return IsCreatorPlayer(&p);
        return false;
    }
    bool WhitelistLoaded() const { return _whitelistLoaded; }
    bool IsLocalCreator() const { return _localIsCreator; }
    ///@}

    /// Re-evaluates the local status with the event, then publishes.
    void RefreshLocalStatus();
    /// Takes a list file's text; false (cache kept) when it is refused.
    bool ParseAndApply(std::string_view teks);
    /// The room client told of joins and property changes; null: the game's own.
    void PakaiKlien(NetClient* klien);
    NetClient* Klien();
    /// How many fingerprints the set holds.
    int Jumlah() const { return int(_whitelist.size()); }

    /// The file host's "CREATORLIST", the light build's too; empty without a file host.
    static std::string AlamatBawaan();
    /// Makes "CreatorManager(Auto)" when none exists; kept across scenes.
    static void AutoBootstrap();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    /// A list text cut to its outer braces with trailing commas dropped.
    static std::string Bersihkan(std::string_view teks);

private:
    friend class PengamatKreator;
    bool Memuat(const std::string& sidik) const {
        for (const auto& s : _whitelist)
            if (s == sidik) return true;
        return false;
    }
    void Tambah(std::string sidik);
    void LoadCache();
    void SaveCache();
    void EvaluateLocalStatus(bool kabari);
    void PushPropIfNeeded();
    Routine DownloadWhitelist();

    // In the order added, without repeats, so the cache keeps its order.
    std::vector<std::string> _whitelist;
    bool _whitelistLoaded = false;
    bool _localIsCreator = false;
    NetClient* klien_ = nullptr;
    bool klienSendiri_ = true;
    PengamatKreator pengamat_{this};
};

}  // namespace zup::game
