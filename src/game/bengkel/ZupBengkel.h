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
#include "platform/math/Vector2.h"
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
class Canvas;
class Camera;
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

    /// Build mode runs exactly while its preview root exists.
    bool LagiBangun() const { return static_cast<bool>(akarBangun); }
    /// Counts one newly placed piece toward the missions; filled by the missions.
    static inline std::function<void()> LaporPasang;
    static constexpr float ZumMin = 0.3f, ZumMaks = 1.6f, GeserKamMaks = 18.0f, Halus = 9.0f;
    static constexpr float LamaPesanBangun = 3.5f;
    static constexpr int MaksRiwayat = 30;
    static constexpr float MaksGeser = 8.0f;
    static const std::array<int, 4> DX, DZ;
    static const std::array<ZupBengkelData::Tempat, 5> UrutHapus;
    static const Color Merah;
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
    /// Enters build mode on the chosen plot.
    void MulaiBangun();
    /// Saves the working copy into the active slot and leaves build mode.
    void SelesaiBangun();
    /// Leaves build mode without saving.
    void BalikinLayar();
    void TekanAlat(int n);
    void GeserKerja(int n);
    void PilihJenis(int jenis);
    void PilihItem(int n);
    void PilihContoh(int n);
    void UbahLebarPapan(float beda);
    void MulaiUsap();
    void Sentuh(Vector2 layar);
    void HapusDi(int x, int z, int sisi);
    bool AdaLantai(int x, int z, int lt) const;
    bool AdaLantaiApaPun(int lt) const;
    void TembokOtomatis();
    void AtapOtomatis();
    void IsiContoh(int w, int d);
    void Catat();
    void CatatSekali();
    void Batalin();
    std::string Catatan() const;
    void SusunKerja();
    void SegarkanBangun();
    void PesanBangun(const std::string& teks);
    void Zum(float kali);
    void TengahinKamera();
    void SnapKamera();
    void AturKamera();
    void GerakKamera();
    void PasangKamera();
    void BacaJari();
    bool TitikTanah(Vector2 layar, Vector3& titik) const;
    void GeserKameraLayar(Vector2 dari, Vector2 ke);
    Vector3 PorosSasaran() const;
    float YawSasaran() const;

    const ZupBengkelData::Rancangan& Kerja() const { return kerja; }
    ZupBengkelData::Rancangan& Kerja() { return kerja; }
    const std::vector<std::string>& Riwayat() const { return riwayat; }
    int KavBangun() const { return kavBangun; }
    int Lantai() const { return lantai; }
    int Item() const { return item; }
    void AturItem(int n) { item = n; }
    bool ModeHapus() const { return hapus; }
    bool ModeGeser() const { return geser; }
    bool ContohTampil() const;
    Camera* KameraBangun() const;
    GameObject* AkarBangun() const { return akarBangun.get(); }
    static int Warna() { return warna; }
    const std::string& PesanBangunTerakhir() const { return _pesanBangun; }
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
    void BuangBangun();
    void TaruhAkarBangun();
    bool ItemAtap() const;
    ZupBengkelData::Potong PotongBaru(int x, int z, int sisi) const;
    void IsiOtomatis(bool atap);
    void SegarkanPapanBangun();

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
    int jenisPilih = 1;
    std::vector<int> nomorItem;
    std::vector<Ref<zup::Image>> garisItem;
    std::array<Ref<zup::Image>, ZupBengkelData::JumlahJenis> garisJenis;
    Ref<zup::Image> garisHapus, isiWarna, garisGeser;
    Ref<Text> teksWarna, teksLantai;
    Ref<GameObject> barGeser, barPotongan;

    // Build mode.
    int kavBangun = -1;
    ZupBengkelData::Rancangan kerja;
    std::vector<std::string> riwayat;
    Ref<GameObject> akarBangun, kamBangun, kisi;
    std::vector<Ref<Canvas>> kanvasMati;
    bool punyakuDisembunyikan = false;
    int lantai = 0;
    static inline int warna = 0;
    int item = 1;
    bool hapus = false, geser = false;
    int sisiUsap = -1, kunciUsap = -1;
    bool usapDicatat = false;
    float waktuUsap = 0;
    int arahKam = 0;
    float zum = 1, zumHalus = 1, yawHalus = 0;
    Vector3 porosHalus, geserKam;
    bool kamSiap = false, duaJari = false, blokSentuh = false;
    Vector2 tengahJari;
    float jarakJari = 0;
    Vector2 mouseLama;
    float pesanBangunSampai = 0;
    std::string _pesanBangun;
    Ref<Text> teksJudulBangun, teksPesanBangun;
    Ref<GameObject> objContoh;
    Ref<RectTransform> isiItem;
    Ref<ScrollRect> gulirItem;
    std::vector<std::function<bool()>> sinema;
};

}  // namespace zup::game
