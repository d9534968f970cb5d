#pragma once
// The room host's kick tool: one self-installing component per online map,
// its KICK button, panel, confirmation and the kicked player's notice built
// in code, and its rules, used outside the scene too: who the host is (the
// active player who joined first, not the master client), the block list on
// this phone ("ZUP_KICK_BLOKIR": room name, tab, Unix expiry; newest first,
// at most five) and the user ids kicked in the current room.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Color.h"
#include "platform/net/NetClient.h"

namespace zup {
class Text;
class Transform;
class Font;
}  // namespace zup

namespace zup::game {

class ZupKickPemain : public Behaviour, public NetClientListener {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr uint8_t KodeEvent = 177;
    static constexpr int LamaBlokirDetik = 600;
    static constexpr const char* PrefBlokir = "ZUP_KICK_BLOKIR";
    static constexpr const char* GARASI = "SCENEBARU";
    static constexpr int MaksBlokir = 5;
    static constexpr Color Merah{208 / 255.0f, 69 / 255.0f, 58 / 255.0f, 1};

    /// User ids kicked in the room `_roomUsir`, to real-time expiry (seconds since start).
    static inline std::map<std::string, float> _usir;
    static inline std::string _roomUsir;

    /// The lowest actor number among the room's active players, or -1.
    static int AktorHost();
    static bool SayaHost();
    /// UTC now, Unix seconds.
    static int64_t Sekarang();
    /// Kicked from that room (its exact network name) within the block time.
    static bool MasihDiblokir(const std::string& namaRoom);
    static void CatatBlokirSaya(const std::string& namaRoom);
    static void CatatUsir(const std::string& userId);
    static bool Diusir(const std::string& userId);

    static inline Ref<ZupKickPemain> Instance;
    /// What stands for "ZUP" in the copied room text of the light build.
    static inline std::string NamaProdukRingan = "ZUP Lite";
    static constexpr const char* NAMA_OBJEK = "ZupKickPemain (otomatis)";
    static constexpr float JedaCek = 0.5f, JedaSinema = 3.0f, LamaPantau = 8.0f, LamaNotis = 20.0f;

    /// What the tool needs of the cameras, the fitment editor and the race manager, filled by the app.
    struct Kait {
        std::function<bool()> kameraBebas;   ///< the free camera is on
        std::function<bool()> modeFitment;   ///< the fitment editor is editing
        /// The scene's cinematic cameras, each as "is it on now".
        std::function<std::vector<std::function<bool()>>()> cariSinema;
        /// Hands the way back to the race manager's back-to-menu sequence; false when there is none.
        std::function<bool()> balapanKeMenu;
    };
    static Kait& kait();

    /// Registers the scene-loaded check and runs it for the active scene.
    static void Pasang();
    /// The kick button exists and shows.
    static bool TombolTampil();
    /// A player's nickname, or "Pemain".
    static std::string NamaPemain(const NetPlayer* p);

    void BukaPanel(bool buka);
    void SegarkanDaftar(bool paksa);
    void Pesan(const std::string& teks, float detik);
    void TanyaKick(const NetPlayer* p);
    void BatalKick();
    void YaKick();
    void KirimKick(const NetPlayer& p);
    void Dikick();
    void IsiInfo();
    void Salin();
    bool ModeLain();
    /// The periodic check (every JedaCek of unscaled time), exposed for tests.
    void Cek();

    bool PanelTerbuka() const;
    bool LagiKeluar() const { return _lagiKeluar; }
    /// The player waiting for confirmation, if any.
    const std::optional<NetPlayer>& Calon() const { return _calon; }
    const std::map<int, float>& Pantau() const { return _pantau; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onEvent(const NetEventData& e) override;
    void onPlayerEnteredRoom(const NetPlayer& p) override;
    void onPlayerLeftRoom(const NetPlayer&) override { _tandaDaftar.clear(); }

private:
    void BangunUI();
    void BangunPanel(Transform& akar);
    void BangunKonfirmasi(Transform& panel);
    static void TampilNotis(std::shared_ptr<Font> font);
    Routine Keluar();

    std::shared_ptr<Font> _font;
    Ref<GameObject> _btnKick, _panel, _konfirmasi, _btnSalin;
    Ref<Text> _teksInfo, _teksKosong, _teksPesan, _teksTanya;
    Ref<Transform> _isiDaftar;

    float _pesanSampai = 0, _cekBerikut = 0, _cekSinema = 0;
    std::string _tandaDaftar;
    std::optional<NetPlayer> _calon;
    bool _lagiKeluar = false;
    std::map<int, float> _pantau;
    std::map<int, std::string> _pantauNama;
    std::vector<std::function<bool()>> _sinema;
};

}  // namespace zup::game
