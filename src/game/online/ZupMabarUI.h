/*
 * Holds the scene references, tuning values and working state of the online-play screen in one
 * class that is both a Behaviour and a network listener. The references are tested for null before
 * use, so a partly wired scene loses features one by one. Network callbacks write the room cache
 * and the timers, and update reads them to choose a layer and redraw. Several lists are parallel
 * and share an index, so they must be filled and ordered together.
 */
#pragma once
// The online-play screen of the launcher: a skin over the room flow
// (CreateAndJoin) and the server switcher. Three layers follow the client's
// state every frame: the servers with their population and a quick join, the
// connected server's rooms of the chosen map with the create panel, and a
// progress layer while connecting, joining or following a friend. The old
// components' texts reach the player as short toasts. A chip beside the room
// name switches private (password) rooms on; a button in the code row opens
// the join popup for them.

#include <map>
#include <string>
#include <vector>

#include "game/online/MabarKait.h"
#include "game/online/ServerPopulationIndicator.h"
#include "platform/core/Core.h"
#include "platform/math/Color.h"
#include "platform/net/NetClient.h"

namespace zup {
class Button;
class CanvasGroup;
class Image;
class InputField;
class Text;
}  // namespace zup

namespace zup::game {

class CreateAndJoin;
class ServerAppIdSwitcher;
class ZupBarisMabar;

class ZupMabarUI : public Behaviour, public NetClientListener {
public:
    // Server and Room are base layers, while Proses is shown on top of whichever of them was last
    // active.
    enum class Layar { Server = 0, Room = 1, Proses = 2 };
    // Selects the wording of the progress layer and whether its cancel button is shown.
    enum class Alasan { Nyambung = 0, MasukRoom = 1, Nyusul = 2 };

    static inline Ref<ZupMabarUI> Instance;
    // These names are stored under PrefMap and compared with the "Map" property of rooms. The
    // order is shared with NamaMap and the tab lists, so an entry cannot be moved on its own.
    static constexpr const char* SceneMap[3] = {"InGameMabar", "InGameMabarBandung", "InGameMabarSirkuit"};
    static constexpr const char* NamaMap[3] = {"ZUP", "BANDUNG", "SIRKUIT"};
    // When false, start hides the third tab if there is one.
    static constexpr bool TAMPIL_MAP_SIRKUIT = false;
    static constexpr int IdxSirkuit = 2;
    // Divides the player count for the bar's fill. Whether a server is full comes from the
    // indicator or a recent refusal, not from this number.
    static constexpr int KapasitasServer = 20;
    // Counts below this read as "Lega", and quick join prefers the fullest server under it.
    static constexpr int BatasLega = 10;
    // Seconds for which a server that refused a player is treated as full.
    static constexpr double LamaPenuhLokal = 60;
    static constexpr const char* PrefJumlah = "ZUP_MabarJumlah";
    static constexpr const char* PrefMap = "SelectedMap";
    static constexpr const char* PrefRusuh = "SelectedRusuh";
    // Counts from one, so it is compared with the old button's sibling index plus one.
    static constexpr const char* PrefServer = "SELECTED_SERVER_INDEX";
    static const std::vector<std::string>& AbaikanFeed();

    /// The service's numbered client states (0 created, 3 joining the lobby, 4 in it, 5..11 rooms,
    /// 12 connecting, 13 disconnecting, 14 disconnected, 15 on the master) for our client.
    static int NomorKeadaan(const NetClient& k);

    bool pakaiUIBaru = true;
    Ref<CreateAndJoin> cj;
    Ref<ServerAppIdSwitcher> sw;
    // Old widgets made invisible at start but left active.
    std::vector<Ref<GameObject>> lamaUmpet;
    Ref<GameObject> layarServer, layarRoom, layarProses;
    Ref<Transform> isiServer;
    // Template for the server rows, cloned under isiServer.
    Ref<GameObject> barisServer;
    Ref<Button> btnMasukCepat;
    Ref<Text> judulRoom;
    // This list and the two after it are indexed by map. Their lengths are checked separately, so
    // the marks and labels may be shorter.
    std::vector<Ref<Button>> tabMap;
    std::vector<Ref<GameObject>> tabMapAktif;
    std::vector<Ref<Text>> tabMapLabel;
    Ref<Text> judulDaftar;
    Ref<Button> btnSegarkan;
    Ref<Transform> isiRoom;
    Ref<GameObject> barisRoom, roomKosong, roomMuat;
    Ref<InputField> inputKode;
    Ref<Button> btnMasukKode;
    Ref<InputField> inputNama;
    Ref<Text> teksJumlah;
    Ref<Button> btnKurang, btnTambah, btnSantai, btnRusuh;
    Ref<GameObject> santaiAktif, rusuhAktif;
    Ref<Button> btnBikin;
    Ref<GameObject> ikonIklan;
    Ref<Text> ketBikin;
    Ref<Text> prosesJudul, prosesSub;
    Ref<Button> prosesBatal;
    Ref<Transform> prosesPutar;
    Ref<Button> btnKembali, btnGantiServer, btnTemen, btnGabungTemen;
    std::vector<Ref<Button>> btnNama;
    std::vector<Ref<Text>> teksNama;
    Ref<CanvasGroup> toast;
    Ref<Text> toastTeks;

    Color warnaLega = rgb(0x8B, 0xE2, 0x8F), warnaRame = rgb(0xFF, 0x8A, 0x1F), warnaRedup = rgb(0xA3, 0xAD, 0xBB),
          warnaTeks = rgb(0xF2, 0xF4, 0xF7), warnaSantai = rgb(0x8B, 0xE2, 0x8F), warnaSantaiBg = rgb(0x1C, 0x2E, 0x26),
          warnaRusuh = rgb(0xFF, 0x7A, 0x7A), warnaRusuhBg = rgb(0x38, 0x1E, 0x21);

    // Working state.
    Layar _layar = Layar::Server, _dasar = Layar::Server;
    // True until the first layer switch, which must run even though the default layer is already
    // Server.
    bool _awal = true;
    Alasan _alasan = Alasan::Nyambung;
    // Rows, indicators and old buttons share the index k and are appended together.
    std::vector<Ref<ZupBarisMabar>> _server;
    std::vector<Ref<ServerPopulationIndicator>> _ping;
    std::vector<Ref<Button>> _tombolServer;
    // Time of the last refusal for each server index, on the clock of sekarang().
    std::map<int, double> _penuhLokal;
    // Index of the server last pressed, or -1 when no attempt is open.
    int _dicoba = -1;
    bool _dariMasukCepat = false;
    // Rooms by name, for every map. The filter is applied when the rows are rebuilt.
    std::map<std::string, RoomInfo> _room;
    // Pool of room rows, reused between rebuilds, with the surplus inactive.
    std::vector<Ref<ZupBarisMabar>> _barisRoom;
    // Points into _room, so its entries hold only until that map is cleared or loses a room. It is
    // refilled at each rebuild and should not be read outside one.
    std::vector<const RoomInfo*> _cocok;
    bool _roomKotor = true;
    // Lobby state and map of the last rebuild. A difference from the present ones triggers
    // another.
    bool _diLobbyLalu = false;
    std::string _mapLalu;
    int _jumlah = 10;
    float _jeda = 0;
    // End times in seconds since startup, where 0 means already over. They hold the progress
    // layer, silence status toasts and keep the toast visible.
    double _tahanProses = 0, _abaikanStatusSampai = 0, _toastSampai = 0;
    // Last texts seen, kept to detect changes.
    std::string _feedLalu, _statusLalu, _namaLalu;

    // Private rooms.
    Ref<Button> _chipPrivat;
    Ref<Text> _chipTeks;
    Ref<Image> _chipGaris;
    Color _chipGarisAwal;
    Ref<GameObject> _popBikin, _popMasuk;
    Ref<InputField> _inPwBikin, _inNamaMasuk, _inPwMasuk;
    Ref<Text> _galatBikin, _galatMasuk, _batalBikinTeks;
    bool _cobaPrivat = false;

    void MasukCepat();
    // With dariMasukCepat set, the check for a full server is skipped.
    void PencetServer(int k, bool dariMasukCepat);
    void KeluarServer();
    void BukaTemen();
    void GantiNama();
    void Kembali();
    void PilihMap(int k);
    void Segarkan();
    void GabungRoom(const std::string& nama);
    void MasukKode();
    void UbahJumlah(int d);
    void SetRusuh(bool rusuh);
    void BikinRoom();
    void Toast(const std::string& pesan, double detik);
    static std::string Rapikan(const std::string& teks);
    static bool Abaikan(const std::string& teks);
    static void Umpetin(GameObject* go);
    static void Isi(Text* t, const std::string& s);
    static void Klik(Button* b, std::function<void()> aksi);
    int IndexMap() const;
    static std::string MapSekarang();
    std::string NamaServer(int k) const;
    std::string NamaServerSekarang() const;
    /// Label, colour, fill and fullness of server k.
    struct Keadaan {
        std::string label;
        Color warna;
        // Share of the bar to fill, from 0 to 1.
        float isi = 0;
        bool penuh = false;
    };
    Keadaan KeadaanServer(int k) const;
    /// The server quick join picks, or -1.
    int PilihMasukCepat() const;
    // Not a pure query: it may change _alasan and _tahanProses, so update calls it once per frame.
    Layar PutuskanLayar();
    void BangunBarisServer();
    void SegarkanBarisServer();
    void BangunUlangRoom();
    void IsiBikin();
    void IsiProses();

    // Private rooms.
    void PasangPrivat();
    void IsiPrivat();
    void BukaBikinPrivat();
    void MatiinPrivat();
    void SimpanPrivat();
    void BukaMasukPrivat();
    void MasukPrivat();
    void GagalPrivat(int code);
    void TutupPopupPrivat();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void onConnectedToMaster() override;
    void onLeftLobby() override;
    void onRoomListUpdate(const std::vector<RoomInfo>& changed) override;
    void onJoinRoomFailed(int code, const std::string& message) override;
    void onCreateRoomFailed(int code, const std::string& message) override;
    void onDisconnected(DisconnectCause cause) override;

    // Scales bytes to the range 0 to 1 with full opacity, so 0xFF gives 1.0 and 0x8A about 0.54.
    static constexpr Color rgb(int r, int g, int b) { return Color{float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, 1}; }

private:
    void gantiLayar(Layar l);
    void cekToast();
    void gerakToast();
    void isiNama();
    static double sekarang();
    Routine rapikanBarisKode();
    GameObject* popup(const std::string& nama, float lebar, float tinggi, GameObject** kotak);
    Text* teksPopup(Transform& kotak, const std::string& isi, float ukuran, Color warna, float dariAtas, float tinggi,
                    bool judul);
    InputField* kolomPopup(Transform& kotak, const std::string& nama, const std::string& placeholder, float dariAtas,
                           int batas);
    Text* salinTombol(Button* templat, Transform& induk, const std::string& nama, const std::string& label,
                      std::function<void()> aksi, Button** hasil = nullptr);
    static void bawah(Transform& tombol, bool kiri);
    static Image* cariGaris(Transform& induk);
};

}  // namespace zup::game
