#pragma once
// The live speedometer on a bike's speedometer glass. On the player's bike (or
// the garage's bike on show) it lays a world-space canvas over the glass mesh
// and draws the chosen design into it; every frame it works out the readout
// (smoothed speed, rpm, gear, fuel, temperature, volts, clock, odometer, trip,
// signals, headlight) and lets the design show what changed. Remote and AI
// bikes keep the plain glass. The design choice, the player's settings record
// and the odometer are stored per bike ("SPEEDO_GAYA_", "SPEEDO_SET_",
// "SPEEDO_ODO_" + bike id); garage previews reach every dash through two
// version counters.
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace zup {
class CanvasGroup;
class Font;
class GameObject;
class Graphic;
class Image;
class Material;
class Mesh;
class MeshRenderer;
class RectTransform;
class Sprite;
class Text;
class Transform;
enum class TextAlignment;
}  // namespace zup

namespace zup {
class RideBody;
class RodalajuBikeController;
}  // namespace zup

namespace zup::game {

class AdvancedEngineAudio;
class MotorLightManager;
class MotorModManager;
struct SpeedoUji;

class SpeedoLCDBar final : public Behaviour {
public:
    /// @name Designs and the settings record
    ///@{
    enum class GayaSpeedo : int32_t {
        BarLengkung = 0,
        LcdWarna = 1,
        VarioLed = 2,
        BebekDigital = 3,
        JarumBiru = 4,
        TftLengkung = 5,
        RgbPelangi = 6,
        TftRacing = 7,
        EvReady = 8,
        Asli = 9,
        Tanpa = 10,
    };
    static const std::array<const char*, 11> NAMA_GAYA;
    static constexpr int JumlahGaya() { return static_cast<int>(NAMA_GAYA.size()); }

    static constexpr float SKALA_MIN = 0.6f, SKALA_MAKS = 2.5f;
    static constexpr float TINGGI_MIN = -0.03f, TINGGI_MAKS = 0.03f;
    static const std::array<Color, 11> PALET_ISI;
    static const std::array<Color, 10> PALET_LATAR;
    static const std::array<const char*, 4> NAMA_RGB;
    static const std::array<const char*, 2> NAMA_TAMPIL;

    /// The player's settings of one bike's dash.
    struct Setelan {
        float skala = 1, geserX = 0, geserY = 0;
        int warna = -1, latar = -1;
        float terang = 1;
        int rgb = 0;
        float rgbCepat = 1;
        int tampil = 0;
        float tinggi = 0;

        Setelan Salin() const { return *this; }
        /// True when every field holds its default.
        bool Bawaan() const;
        /// The stored text: the ten fields joined by ";" in the invariant culture.
        std::string Teks() const;
        /// A record read from a stored text: damaged or missing pieces keep their defaults, all clamped.
        static Setelan DariTeks(std::string_view teks);
    };
    ///@}

    /// @name Widget records the designs build
    ///@{
    struct JarumA {
        Ref<RectTransform> rt;
        float a0 = 0, sapu = 0, maks = 1, lalu = 999;
        /// Turns the needle to the value; only when it moved by 0.2 degrees or more.
        void Set(float v);
    };
    struct DialInfo {
        float cx = 0, cy = 0, R = 0, a0 = 0, sapu = 360;
        int urutan = 0;
    };
    struct BarW {
        std::vector<Ref<Image>> s;
        std::vector<Color> on;
        int cur = -1;
        void Tambah(Image* img, const Color& c);
        /// Lights the first n segments, dims the rest; nothing when n is shown already.
        void Set(int n);
    };
    struct LampuW {
        Ref<Graphic> g;
        Color c;
        int cur = -1;
        void Set(bool nyala);
    };
    struct TeksD {
        Ref<Text> t;
        int cur = INT_MIN;
        /// Shows the text when its key differs from the key shown.
        void Set(int key, const std::string& teks);
    };
    struct Seg7 {
        std::array<Ref<Image>, 7> s;
        int cur = -2;
        Color on, off;
    };
    struct Grafik {
        Ref<Graphic> g;
        Color asli, keluar;
        float x = 0;
    };
    ///@}

    static constexpr std::array<uint8_t, 10> POLA7 = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    static constexpr int LEBAR = 600;
    static constexpr float W_DESAIN = 600, H_DESAIN = 180;
    static constexpr Color W_MERAH{1, 0.23f, 0.18f, 1}, W_KUNING{1, 0.82f, 0.12f, 1}, W_ORANYE{1, 0.42f, 0.1f, 1},
        W_BIRU{0.18f, 0.5f, 1, 1}, W_HIJAU{0.21f, 0.84f, 0.42f, 1}, W_HITAM{0.03f, 0.035f, 0.045f, 1};

    /// @name Template settings
    ///@{
    bool asliAda = false;
    int gayaBawaan = 0;
    bool jarumAda = false;
    Vector2 jarumPoros{}, jarumNol{}, jarumMaks{};
    float jarumNilaiMaks = 140;
    Color jarumWarna{1, 0.24f, 0.12f, 1};
    bool jarumRpmAda = false;
    Vector2 rpmPoros{}, rpmNol{}, rpmMaks{};
    float rpmNilaiMaks = 9000;
    bool angkaAda = false;
    Vector4 angkaKotak{0, 0, 0, 0};
    Color angkaLatar{0.1f, 0.12f, 0.2f, 1};
    Color angkaWarna{1, 1, 1, 1};
    std::string namaKaca = "kacaspeedometer";
    float isiKaca = 0.92f;
    float geserKeDalam = -0.0005f;
    bool balikAtasBawah = false;
    bool poseSiap = false;
    Vector3 posePos{};
    Quaternion poseRot = Quaternion::identity();
    Vector2 poseUkuran{};
    float layarHitamLebih = 1;
    std::shared_ptr<Material> materialLatar;
    float latarMundur = 0.0006f;
    std::shared_ptr<Sprite> maskJendela;
    Vector4 isiKotak{0, 0, 1, 1};
    float latarBesar = 1.08f;
    std::shared_ptr<Font> font;
    float skalaMaks = 160;
    int jumlahSegmen = 30;
    float pengaliKecepatan = 2;
    Color warnaLayar{0.03f, 0.04f, 0.04f, 1}, warnaMati{0.11f, 0.13f, 0.12f, 1}, warnaNyala{0.92f, 0.96f, 0.94f, 1},
        warnaOranye{0.94f, 0.62f, 0.15f, 1}, warnaMerah{0.89f, 0.29f, 0.29f, 1}, warnaHijau{0.36f, 0.79f, 0.65f, 1},
        warnaBiru{0.22f, 0.54f, 0.87f, 1};
    std::string desainAsli;
    bool sembunyikanKaca = false;
    Color warnaLatarAsli{0.03f, 0.035f, 0.04f, 1};
    ///@}

    /// @name Instrument pod (SpeedoPod.cpp): a small case built for a template without glass
    ///@{
    static constexpr const char* NAMA_POD_BADAN = "SpeedoPod_Badan";
    static constexpr const char* NAMA_POD_KACA = "SpeedoPod_Kaca";
    bool podBuat = false;
    std::string podInduk;
    Vector3 podPos{};
    Vector3 podEuler{45, 0, 0};
    Vector2 podUkuran{0.1f, 0.1f};
    int podBentuk = 0;
    float podTebal = 0.04f;
    std::shared_ptr<Material> podMaterial, podMaterialBingkai;
    /// Triangles with their own vertices, each turned to face a given way.
    struct MB {
        std::vector<Vector3> v;
        std::vector<uint32_t> t;
        void Tri(Vector3 a, Vector3 b, Vector3 c, const Vector3& hadap);
        void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& hadap);
        std::shared_ptr<Mesh> Jadi(const std::string& nama) const;
    };
    using Lobus = std::vector<Vector2>;
    /// Builds the pod once; its face object (the glass the canvas sits on).
    GameObject* BuatPod();
    std::string KunciPod() const;
    std::vector<Lobus> LobusPod() const;
    static Lobus Poligon(Vector2 c, float rx, float ry, int n, float mulai);
    static bool DiDalam(const Lobus& l, Vector2 p);
    std::array<std::shared_ptr<Mesh>, 3> MeshPod(const std::vector<Lobus>& lobus) const;
    std::shared_ptr<Sprite> MaskPod(const std::vector<Lobus>& lobus) const;
    GameObject* AnakPod(Transform& induk, const std::string& nama, const std::shared_ptr<Mesh>& mesh,
                        const std::shared_ptr<Material>& mat) const;
    void JadikanPartPod(GameObject& badan);
    GameObject* Pod() const { return _pod.get(); }
    /// Forgets the shared pod meshes and masks (tests).
    static void LupakanCachePod();
    ///@}

    /// @name Stored choice and settings (shared by every dash)
    ///@{
    /// The saved design of a bike, else the fallback, clamped to 0..10.
    static int BacaGaya(const std::string& motorId, int fallback);
    /// The design preview when one is set for this bike, else BacaGaya.
    static int GayaUntuk(const std::string& motorId, int fallback);
    static void SetPratinjauGaya(const std::string& motorId, int gaya);
    /// Ends a design preview; raises the design version only when one was set.
    static void HapusPratinjauGaya();
    static void SimpanGaya(const std::string& motorId, int gaya);
    static Setelan BacaSetelan(const std::string& motorId);
    /// The settings preview's record when one is set for this bike, else BacaSetelan.
    static Setelan SetelanUntuk(const std::string& motorId);
    static void SetPratinjauSetelan(const std::string& motorId, const Setelan* s);
    static void HapusPratinjauSetelan();
    /// Deletes the key for none or a default record, else writes the settings text.
    static void SimpanSetelan(const std::string& motorId, const Setelan* s);
    static int VersiGaya() { return _versiGaya; }
    static int VersiSetelan() { return _versiSetelan; }
    /// Back to no previews and version 0 (tests).
    static void ResetStatis();
    ///@}

    /// @name The readout of this frame (read by the designs)
    ///@{
    int dKmh = 0;
    float dRpm = 0;
    int dSuhu = 0;
    int dVolt10 = 0;
    float dBensin = 1;
    int dOdo = 0;
    int dTrip10 = 0;
    int dMenitHari = 0;
    bool dKedip = false;
    bool dKiri = false, dKanan = false, dHi = false, dIss = false;
    std::string dGigi = "N";
    float tampil = 0;
    double odoKm = 0, tripKm = 0;
    float bensinSisa = 1;
    ///@}

    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;
    void onApplicationPause(bool paused) override;

    /// @name The spine
    ///@{
    /// Whether this dash belongs to the bike the player rides or looks at.
    bool MotorSaya() const;
    /// Finds the glass and the bike's parts, loads the odometer and places the canvas.
    void Siapkan();
    static Transform* CariJalur(Transform* asal, const std::string& jalur);
    static Transform* CariAnak(Transform* asal, const std::string& nama);
    /// Destroys the drawn content and builds the effective design again.
    void BangunUlang();
    void JagaPoseKanvas();
    void HitungData();
    RectTransform* Kanvas() const;
    const std::string& MotorID() const { return motorID; }
    bool Siap() const { return siap; }
    int GayaTerbangun() const { return _gaya; }
    int GayaEfektif() const;
    Setelan SetelanSaya() const;
    std::string KunciOdo() const;
    /// Stores the odometer straight into the store (no coalescing saver).
    void Simpan();
    ///@}

    /// @name Drawing helpers of the designs
    ///@{
    Image* Kotak(RectTransform* parent, const std::string& nama, Vector2 pos, Vector2 ukuran, const Color& warna,
                 float putar = 0);
    Text* Teks(RectTransform* parent, const std::string& nama, Vector2 pos, float ukuran, const std::string& teks,
               TextAlignment rata, const Color& warna);
    void CatatObj(GameObject* o);
    Seg7 BuatSeg7Kanvas(RectTransform* parent, Vector2 pojok, float w, float h, float t, const Color& warna);
    Vector2 UV(float u, float v) const { return {(u - 0.5f) * _wg, (0.5f - v) * _hg}; }
    Vector2 UkuranLayarHitam(float H) const { return {LEBAR * layarHitamLebih, H * layarHitamLebih}; }
    static void SetDigit(Seg7& d, int v);
    static void TampilAngka(std::vector<Seg7>& digit, int n, int jumlah);
    static Color Redup(const Color& c) { return {c.r, c.g, c.b, 0.1f}; }
    void Lampu(Graphic* g, bool nyala, const Color& c) { SetWarna(g, nyala ? c : Redup(c)); }
    void Warnai(Graphic* g, bool nyala, const Color& c) { SetWarna(g, nyala ? c : warnaMati); }
    void SetWarna(Graphic* g, const Color& c);
    ///@}

    /// @name Glass kit (1200-unit glass space over the window)
    ///@{
    Vector2 P(float x, float y) const { return {(x - 600) * _s, (_ph / 2 - y) * _s}; }
    static Color C(std::string_view html);
    static float Sudut(float cx, float cy, float x, float y);
    Image* Kot(float x, float y, float w, float h, const Color& c, float putar = 0);
    Image* Bul(float x, float y, float w, float h, const Color& c);
    static std::shared_ptr<Sprite> SpriteBulat();
    Text* Tks(float x, float y, float ukuran, const std::string& teks, const Color& c, int miring);
    void Cincin(float cx, float cy, float rIn, float rOut, float a0, float sapu, int n, const std::vector<Color>& warna,
                float celah);
    DialInfo Dial(bool angka, float cx, float cy, Vector2 nol, Vector2 penuh, float nilaiPenuh, float langkah,
                  const Color& warnaTik, const Color& warnaAngka, float merahDari, float ukuranAngka, float faktorTik,
                  float faktorAngka, float faktorPanjang);
    void Pita(DialInfo& d, float dalam, float luar, const std::vector<std::string>& warna);
    void JarumD(const DialInfo& d, float nilaiPenuh, const Color& c, bool rpm, float faktorPanjang);
    /// A needle of the given width on the dial's centre with its dark hub, at zero; the caller drives it.
    std::shared_ptr<JarumA> BuatJarum(const DialInfo& d, float maks, float lebar, float hub, const Color& c,
                                      float panjang);
    void Digit7(float x, float y, float w, float h, int n, const Color& c, bool odo, const char* latar);
    void Lmp(float x, float y, float ukuran, const std::string& teks, const Color& c, const std::string& jenis);
    void Bensin(float x, float y, float w, float h, int n, const Color& c, bool tegak, const Color& kosong);
    void BarRpm(float x0, float y, float x1, float h, int n, const Color& c, const Color& merah, float rpmPenuh);
    void JamT(float x, float y, float ukuran, const Color& c);
    void OdoT(float x, float y, float ukuran, const Color& c, const std::string& awalan);
    void BensinJarum(float cx, float cy, float r, const Color& c);
    /// Points the glass kit at a root of the given content height (the replica builders' set-up).
    void SiapkanKacaKit(RectTransform* akar, float H);
    ///@}

    /// @name Panel kit (600 x 180 panel space)
    ///@{
    void SiapkanIsi(RectTransform* akar, float H, const Color& latar);
    Image* KotakW(float x, float y, float w, float h, const Color& c, float putar = 0);
    void Garis(float x, float y, float w, float h, const Color& c) { KotakW(x, y, w, h, c); }
    Text* TeksW(float x, float y, float ukuran, const std::string& teks, const Color& c);
    static Vector2 Titik(float cx, float cy, float r, float a);
    std::shared_ptr<BarW> Busur(float cx, float cy, float r, float a0, float a1, int n, float panjang, float isi,
                                const std::function<Color(int)>& warna, float tumbuh);
    void AngkaBusur(float cx, float cy, float r, float a0, float a1, int dari, int sampai, float ukuran,
                    const std::function<Color(int)>& warna);
    RectTransform* Jarum(float cx, float cy, float panjang, float lebar, const Color& c);
    std::shared_ptr<LampuW> Lampu(float x, float y, float ukuran, const std::string& teks, const Color& c);
    std::shared_ptr<TeksD> TeksDinamis(float x, float y, float ukuran, const Color& c, TextAlignment rata, bool miring);
    std::vector<Seg7> Digit(int jumlah, float x, float y, float w, float h, float t, const Color& c, float jarak);
    Seg7 BuatSeg7(float x, float y, float w, float h, float t, const Color& c);
    static Color Hex(std::string_view html) { return C(html); }
    int KodeGigi() const;
    static int SegLit(float nilai, float penuh, int n);
    std::string Jam() const;
    ///@}

    /// @name What a design leaves for tests and the garage panel
    ///@{
    const std::vector<std::function<void()>>& UpdGaya() const { return _updGaya; }
    void TambahUpd(std::function<void()> f) { _updGaya.push_back(std::move(f)); }
    const std::vector<Ref<GameObject>>& SemuaObj() const { return _semuaObj; }
    const std::vector<Ref<GameObject>>& RpmObj() const { return _rpmObj; }
    void TandaiRpm(bool on) { _tandaiRpm = on; }
    RectTransform* IsiW() const;
    void SetIsiW(RectTransform* rt);
    RectTransform* AkarIsi() const;
    ///@}

    /// @name Stock replicas and per-model dashes (SpeedoReplika.cpp, SpeedoManual.cpp, SpeedoKatalog.cpp)
    ///@{
    /// Draws the dash `desainAsli` names on cv (height H): one of the 18 replicas, a per-model
    /// "M_" dash, else the stock layout.
    void BangunDesain(RectTransform* cv, float H);
    /// Whether the name is one of the 18 replicas (letter case counts).
    static bool AdaReplika(std::string_view nama);
    /// Whether the name is one of the 26 per-model dashes (letter case counts).
    static bool AdaManual(std::string_view nama);
    /// Draws the per-model dash of `desainAsli`; an unknown key warns and draws nothing.
    void BangunManual();
    /// Unit space, inset by 1.15 inside glass space.
    static float X(float u) { return (u - 0.5f) * 1043.4783f + 600; }
    float Y(float v) const { return _ph / 2 + (v - 0.5f) * _ph / 1.15f; }
    static float L(float l) { return l * 1043.4783f; }
    float A() const { return _ph / 1200; }
    Image* KU(float u, float v, float w, float h, std::string_view warna, float putar = 0);
    Image* BU(float u, float v, float d, std::string_view warna);
    Text* TU(float u, float v, float ukuran, const std::string& teks, std::string_view warna, bool miring = false);
    void D7(float u, float v, float w, float h, int n, std::string_view warna, bool odo, const char* latar = nullptr);
    void BensinU(float u, float v, float w, float h, int n, std::string_view warna, bool tegak, std::string_view kosong);
    void BarRpmU(float u0, float v, float u1, float h, int n, std::string_view warna, std::string_view merah,
                 float rpmMaks);
    void OdoU(float u, float v, float ukuran, std::string_view warna);
    void JamU(float u, float v, float ukuran, std::string_view warna);
    DialInfo DU(std::string_view garis, std::string_view label, bool angka, float u, float v, float r, float a0,
                float sapu, float maks, float langkah, float merahDari, float ukLabel, float rLabel, float panjangTik);
    /// A needle on the dial driven by a value 0..1 (or 0..maks).
    void JarumNilai(const DialInfo& d, float maks, std::string_view warna, std::function<float()> nilai,
                    float panjang);
    void BusurRpm(float u, float v, float r, float tebal, float a0, float sapu, int n, std::string_view warna,
                  std::string_view merah, float rpmMaks);
    /// Binds a lamp to a signal: "selalu", "kiri", "kanan", "sein", "hi", "n", "eco", "shift"; any other stays off.
    void PasangLampu(const std::shared_ptr<LampuW>& l, std::string_view jenis);
    void LU(float u, float v, float ukuran, const std::string& teks, std::string_view warna, std::string_view jenis);
    void LB(float u, float v, float d, std::string_view warna, std::string_view jenis);
    /// A gear lamp: lit when the gear is its key (the text unless given); key "T" means gear 4 and up.
    void LG(float u, float v, float ukuran, const std::string& teks, std::string_view warna,
            const char* kunci = nullptr, const char* kotak = nullptr, float kotakW = 0, float kotakH = 0);
    void GigiU(float u, float v, float ukuran, std::string_view warna);
    void SuhuU(float u, float v, float ukuran, std::string_view warna);
    void BarSuhu(float u, float v, float w, float h, int n, std::string_view warna);
    /// The shared layout of the two FIZR dashes: speed dial (u, v, r), fuel dial (u, v, r),
    /// maker text (u, v), lamp row (v, from u, to u).
    void F1zr(Vector3 dial, Vector3 bensin, Vector2 merek, Vector3 lampu);
    float Bensin01() const { return dBensin; }
    float Suhu01() const;
    float Volt01() const;
    ///@}

    /// Designs 2 to 8 come from their own file; until it fills this, 2 to 8 draw nothing.
    struct Desain {
        std::function<void(SpeedoLCDBar&, RectTransform* cv, float H, int gaya)> bangunGayaLain;
    };
    static Desain& desain();

private:
    friend struct SpeedoUji;  // the tests read the designs' widgets

    // The spine (SpeedoLCDBar.cpp)
    bool BangunCanvas(Transform& kaca, const Bounds& b, Transform& akar);
    void PasangCanvas(Transform& kaca, const Vector3& pusat, const Quaternion& rot, float W, float Hw);
    void BuatLatar(Transform& kaca, const Vector3& arahPandang);
    void BangunAsli(RectTransform* parent, float H);
    JarumA BuatJarumA(Vector2 poros, Vector2 nol, Vector2 maks, float nilaiMaks, RectTransform* parent);
    void LangkahDesain();
    void PerbaruiKecepatan(float dt);
    void IkutiIdMotor();
    bool Dimatikan() const;

    // Settings, tint, rpm-only view (SpeedoSetelan.cpp)
    void MulaiCatat();
    void SiapkanSetelan(RectTransform* akarIsi, Image* jendela);
    void TerapkanSetelan();
    void TerapkanTinggi();
    struct KotakR {
        float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    };
    KotakR KotakTarget() const;
    void BangunRpmCadangan();
    void HitungBingkaiRpm();
    Color Tint(bool pelangi, const Color& c, float x) const;
    void SetelahUpdate();

    // Designs 0 and 1 (SpeedoDesain.cpp)
    void BangunIsi(RectTransform* cv, float H);
    void UpdateBar();
    void BangunWarna(RectTransform* cv, float H);
    void UpdateWarna();

    static std::string _pratinjauMotor;
    static int _pratinjauGaya;
    static int _versiGaya;
    static std::string _pratinjauSetMotor;
    static std::shared_ptr<Setelan> _pratinjauSet;
    static int _versiSetelan;

    bool siap = false;
    bool _tunda = false;
    float _cekTunda = 0;
    Ref<RideBody> rb;
    Ref<MotorLightManager> lampu;
    Ref<RodalajuBikeController> _bike;
    Ref<AdvancedEngineAudio> _mesin;
    Ref<Transform> _akar;
    Ref<MotorModManager> _mm;
    std::string motorID;
    Ref<RectTransform> _kanvas;
    float _tinggiKanvas = 0;
    Vector3 _lokalPos{}, _lokalSkala{1, 1, 1};
    Quaternion _lokalRot = Quaternion::identity();
    Vector3 _lokalPosDasar{}, _latarPosDasar{};
    bool _sudahLaporGeser = false;
    Ref<GameObject> _latar;
    Ref<MeshRenderer> _rKaca;
    int _gaya = -1;
    int _versiTerbangun = -1;
    std::vector<std::function<void()>> _updGaya;
    Ref<RectTransform> _isiW;
    std::vector<Ref<GameObject>> _semuaObj, _rpmObj;
    bool _tandaiRpm = false;
    std::map<const Graphic*, Color> _targetWarna;
    float _wg = 0, _hg = 0;
    float timerSimpan = 0;
    float _suhu = 32, _tampilLalu = 0;
    int nyalaSebelum = -1, angkaSebelum = -1, odoSebelum = -1, tripSebelum = -1, menitSebelum = -1,
        bensinSebelum = -1;
    bool _isiPenuh = false;

    // Settings in force and their application
    Setelan _set;
    int _versiSetTerpakai = -1;
    Ref<RectTransform> _akarIsi;
    Ref<Image> _jendelaImg, _bingkai;
    Ref<CanvasGroup> _cgIsi;
    Vector2 _isiPosDasar{};
    Vector3 _isiSkalaDasar{1, 1, 1};
    Vector2 _ukJendela{};
    Color _latarDasar;
    std::vector<Grafik> _grafik;
    bool _tintLalu = false, _paksaTint = false;
    float _tRgb = 0, _rgbBerikut = 0;
    int _tampilTerbangun = 0;
    Vector2 _rpmPusat{}, _rpmTarget{};
    float _rpmFit = 1;

    // Instrument pod
    Ref<GameObject> _pod;
    static std::map<std::string, std::array<std::shared_ptr<Mesh>, 3>> _cachePod;
    static std::map<std::string, std::shared_ptr<Sprite>> _cacheMaskPod;

    // Glass kit state
    Ref<RectTransform> _cvD;
    float _s = 1, _ph = 0;

    // BarLengkung
    std::vector<Ref<Image>> segmen, bensin;
    Ref<Text> txtSpeed, txtJam, txtOdo, txtTrip, txtIss, txtEco, txtHi, txtKiri, txtKanan;
    // LcdWarna
    std::vector<Seg7> _wBesar, _wJam, _wOdo;
    std::vector<Ref<Image>> _wBensin, _wBar, _wTitikDua;
    std::vector<Color> _wWarnaBensin, _wWarnaBar;
    Ref<Image> _wDp;
    Ref<Text> _wSmart, _wFi, _wIss, _wKiri, _wKanan;
    float _mulaiWarna = 0;
    bool _tesNyala = false;
    float _kmL = 0, _tampilSebelum = 0;
    int _barSebelum = -1, _kedipSebelum = -1;
};

}  // namespace zup::game
