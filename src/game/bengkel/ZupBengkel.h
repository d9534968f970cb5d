#pragma once
// The workshop manager of a riding scene: stakes on the map's plots, the
// three saved designs, the own workshop shown on a chosen plot, the room
// properties "bk" and "bkg" both ways, the board pictures and the build
// unlock. Its screens are in ZupBengkelUI.cpp, the pictures in
// ZupBengkelGambar.cpp.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/bengkel/ZupBengkelData.h"
#include "platform/core/Core.h"
#include "platform/image/Image.h"
#include "platform/math/Color.h"
#include "platform/net/NetClient.h"

namespace zup {
class Text;
class Font;
class InputField;
class Image;
class Texture2D;
class Material;
class RectTransform;
class ScrollRect;
}  // namespace zup

namespace zup::game {

class ZupBengkel : public Behaviour, public NetClientListener {
public:
    static inline bool FITUR_AKTIF = true;
    static inline bool GAMBAR_PAPAN_AKTIF = true;
    static const std::vector<std::string>& SceneGameplay();
    static constexpr const char* NAMA_OBJEK = "ZupBengkel (otomatis)";
    static constexpr const char* Prop = "bk";
    static constexpr const char* PropGambar = "bkg";
    static constexpr const char* KunciSlot = "BENGKEL_SLOT";
    static constexpr int BatasBerkasAsal = 1048576;
    static constexpr int BatasKirim = 40960;
    static constexpr int BatasTerima = 61440;
    static constexpr int BatasSlot = 81920;
    static constexpr int LebarMaks = 512, TinggiMaks = 256;
    static constexpr int MaksTombolKav = 12;
    static constexpr float JedaPatok = 0.5f, LamaPesan = 4.0f;

    static inline Ref<ZupBengkel> Instance;

    /// What the workshop asks of the cameras and the fitment editor, filled by the app.
    struct Kait {
        std::function<bool()> kameraBebas;
        std::function<bool()> modeFitment;
        std::function<std::vector<std::function<bool()>>()> cariSinema;
        /// The room the workshop speaks to; the game's own client when unset.
        std::function<NetClient*()> klien;
        /// Whether the riding scene runs a room map (the room client alone when unset).
        std::function<bool()> diRoom;
    };
    static Kait& kait();

    struct Tamu {
        Ref<GameObject> go;
        int kavling = -1;
        std::string mentah;
        std::string nama;
        std::shared_ptr<Texture2D> tex;
        std::string tandaGambar;
    };

    /// Registers the scene-loaded check and runs it for the active scene.
    static void Boot();
    static void Dimuat(Scene scene, LoadSceneMode mode);
    static bool Boleh();
    static bool TombolTampil();

    bool LagiBangun() const { return false; }
    ZupBengkelData::Rancangan& Slot(int n);
    int SlotAktif() const { return slotAktif; }
    const std::vector<ZupBengkelData::Kavling>& Kav() const { return kav; }
    int KavPilih() const { return kavPilih; }
    void PilihKav(int n);
    int KavKu() const { return kavKu; }
    GameObject* Punyaku() const { return punyaku.get(); }
    const std::map<int, Tamu>& Tamu_() const { return tamu; }

    void TekanMuncul();
    void Munculin();
    void PasangPunyaku(int kavling);
    void Tarik(bool pesan);
    void PilihSlot(int n);
    void GantiNama(const std::string& teks);
    void Kirim();
    void Terapkan(const NetPlayer* p);
    void Buang(int aktor);
    bool Dipakai(int kavling, std::string* pemilik = nullptr) const;
    void TekanBangun();
    /// Build mode's start; nothing yet.
    void MulaiBangun();
    /// The build screen's item bar for the shown kind tab.
    void IsiItem();
    /// An item button's label: "POLOS", or the template name after its kind, words apart, upper case.
    static std::string LabelItem(const ZupBengkelData::Item& item);

    void PilihGambarPapan();
    /// What the gallery hands back (a picked path; empty for none).
    void TerimaGambar(const std::string& jalur);
    void LepasGambarPapan();
    static std::filesystem::path JalurPapan(int slot);
    static bool AdaGambarPapan(int slot);
    std::optional<std::vector<uint8_t>> BytesPapan(int slot) const;
    std::shared_ptr<Texture2D> TexSlot(int slot);
    static std::shared_ptr<Texture2D> Decode(const std::vector<uint8_t>* bytes, size_t batas);
    static std::string TandaGambar(const std::vector<uint8_t>* bytes);
    /// The board picture shrunk to fit 512 x 256 and encoded under 40,960 bytes; none when it cannot be.
    static std::optional<std::string> Kecilkan(const pixel::Image& gambar);
    static ImageSize UkuranKecil(int lebar, int tinggi);
    void LupakanTex(int slot);
    void BuangSemuaTex();

    Vector3 PosKav(int n) const;
    Quaternion RotKav(int n) const;
    Vector3 PosBengkel(int n, const ZupBengkelData::Rancangan& r) const;
    Quaternion RotBengkel(int n, const ZupBengkelData::Rancangan& r) const;
    float TanahDi(float x, float y, float z) const;
    float JarakKe(int n) const;
    int KavlingKosongTerdekat() const;

    void Pesan(const std::string& teks);
    const std::string& PesanTerakhir() const { return _pesanTerakhir; }
    void CekPatok();
    void BukaPanel(bool buka);
    bool PanelTerbuka() const;
    void Segarkan();
    void AturTombol();
    /// A panel text with every "<" removed, inside "<noparse>", for names other players chose.
    static std::string TeksAman(const std::string& s);
    /// An owner's nickname as shown in the message and plot lines.
    static std::string NamaTamu(const std::string& nickname);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onJoinedRoom() override;
    void onLeftRoom() override;
    void onPlayerLeftRoom(const NetPlayer& p) override;
    void onPlayerPropertiesUpdate(const NetPlayer& target, const NetTable& changed) override;

private:
    NetClient* Klien() const;
    bool DiRoom() const;
    void BangunPatok();
    void BikinUI();
    void BangunPanel(Transform& akar);
    void BangunBangunHud(Transform& akar);
    void TampilBangun(bool tampil);
    bool ModeLain();
    void SelesaiBangun();
    void Zum(float kali);
    void PilihContoh(int n);
    void TekanAlat(int n);
    void GeserKerja(int n);
    void PilihJenis(int jenis);
    void PilihItem(int n);
    void UbahLebarPapan(float beda);

    std::array<std::optional<ZupBengkelData::Rancangan>, 3> slot;
    int slotAktif = 0;
    std::vector<ZupBengkelData::Kavling> kav;
    int kavPilih = -1, kavKu = -1;
    Ref<GameObject> punyaku;
    std::map<int, Tamu> tamu;
    std::vector<Ref<GameObject>> patok;
    float cekPatok = 0;
    std::array<std::shared_ptr<Texture2D>, 3> texSlot;
    std::array<bool, 3> texDimuat{};
    std::string gambarTerkirim;
    bool lagiIklan = false;
    float pesanSampai = 0;
    int slotGambar = 0;
    std::string _pesanTerakhir;
    std::string _tandaKav;
    NetClient* _terdaftar = nullptr;

    std::shared_ptr<Font> _font;
    Ref<GameObject> kanvasTombol, tombol, panel, hudBangun;
    Ref<Text> teksPesan, teksTanah, teksBangunBtn, teksMunculBtn, teksPesanPanel, teksGambarBtn;
    std::array<Ref<Text>, 3> teksSlot;
    std::array<Ref<zup::Image>, 3> garisSlot;
    std::array<Ref<Text>, MaksTombolKav> teksKav;
    std::array<Ref<zup::Image>, MaksTombolKav> garisKav;
    std::array<Ref<GameObject>, MaksTombolKav> objKav;
    Ref<InputField> inputNama;
    Ref<GameObject> objGambar, objLepasGambar, objBangun, objMuncul;
    Ref<zup::Image> isiBangun, isiMuncul;
    float segarBerikut = 0, cekKamera = 0;
    int jenisTampil = 0;
    Ref<Text> teksJudulBangun, teksPesanBangun;
    Ref<GameObject> objContoh;
    Ref<RectTransform> isiItem;
    Ref<ScrollRect> gulirItem;
    std::vector<std::function<bool()>> sinema;
};

}  // namespace zup::game
