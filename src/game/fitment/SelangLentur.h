#pragma once
// A flexible hose (radiator hose, oil line, exhaust header): its visible mesh
// is rebuilt along a smooth centre line through seven control points, the base
// (0), up to five bends (1..5) and the head (6). Each point is a child object
// carrying an ordinary placement-editor handle (FitmentPart), so the player
// moves, turns and scales points like any other part, their poses travel in
// the placement file and the room, and the hose only watches them: it repairs
// what the rules forbid (on the owner's bike), and rebuilds its meshes when
// the shape changed. A bend's on/off state lives in its point's rotation
// (identity on, ROT_MATI off), the thickness in the points' scale.
//
// A hose with `kunciTebal` or head followers is a pipe (an exhaust header):
// its root object gets a part of its own, which whole-pipe mode moves as one.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/catalogue/FitmentPart.h"
#include "game/fitment/SelangLenturBentuk.h"
#include "game/fitment/SelangLenturKurva.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace zup {
class Camera;
class ColliderComponent;
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;
}  // namespace zup

namespace zup::game {

class SelangLentur;

/// The marker on each control-point object of a hose.
class SelangLenturTitik : public Behaviour {
public:
    Ref<SelangLentur> selang;
    int indeks = 0;  ///< 0 base, 1..5 bends, 6 head

    bool Pangkal() const { return indeks == 0; }
    bool Kepala() const { return indeks == 6; }
    /// "Leher mesin" / "Pangkal (cuma putar)", "Kepala" or "Lekuk " + index.
    std::string NamaTitik() const;

    /// Whether a part at its default pose must still be written to the placement file.
    static bool SelaluSimpan(const FitmentPart& p);
    /// The selection label of a hose point or pipe root; empty for other parts.
    static std::string NamaTampil(const FitmentPart& p);
};

class SelangLentur : public Behaviour {
public:
    static constexpr float TEBAL_MIN = 0.5f;
    static constexpr float TEBAL_MAKS = 2.0f;
    static constexpr int N_TITIK = 7;
    static constexpr int I_KEPALA = 6;
    static constexpr int SISI = 10;
    static constexpr int CINCIN = 20;
    static constexpr const char* KUNCI_MODE_UTUH = "ZUP_PIPA_MODE_UTUH";
    static constexpr Quaternion ROT_MATI{1, 0, 0, 0};
    static constexpr bool BOLA_CINCIN = true;
    static constexpr bool PANGKAL_PIPA_BEBAS = true;
    static constexpr const char* CincinID = "_Cincin";

    /// @name Authored settings
    ///@{
    std::string namaTampil = "Selang";
    std::vector<Ref<GameObject>> titik;
    std::vector<Vector3> posBawaan;
    std::vector<Quaternion> rotBawaan;
    float skalaBawaan = 1;
    int32_t lekukBawaan = 3;
    float jari = 0.0001f;
    float panjangBawaan = 0.005f;
    float batasJarak = 0.0065f;
    std::shared_ptr<const SelangLenturBentuk> bentuk;
    Ref<MeshFilter> mfSelang;
    std::vector<Ref<MeshFilter>> mfSarung;
    std::shared_ptr<Material> bahanPegangan, bahanPeganganPangkal;
    bool pakaiTabung = false;
    Ref<GameObject> badanTembus;
    /// The object `badanTembus` names, looked up under the bike when the hose wakes (template data
    /// cannot point outside its own node).
    std::string namaBadanTembus;
    std::vector<Ref<GameObject>> ikutKepala;
    /// The objects `ikutKepala` names under the hose, looked up when the hose wakes (they are built
    /// after the hose's own node).
    std::vector<std::string> namaIkutKepala;
    bool kunciTebal = false;
    bool rollIkutKepala = false;
    ///@}

    /// One generated mesh with its arrays.
    struct Hasil {
        std::shared_ptr<Mesh> mesh;
        std::vector<Vector3> v, n;
        std::vector<Vector4> tg;
    };
    /// A mesh several hoses bend disjoint vertex sets of (one per mesh filter).
    struct MeshBersama {
        Ref<MeshFilter> mf;
        std::shared_ptr<Mesh> asli, dinamis;
        std::vector<Vector3> v, n;
        std::vector<Vector4> tg;
        std::vector<uint64_t> pemilik, aktif;
    };

    /// The hose panel, made sure of whenever the editor opens or closes (filled by the panel's feature).
    static inline std::function<void(bool buka)> pastikanPanel;

    /// @name Class-level state
    ///@{
    static const std::vector<SelangLentur*>& Semua() { return s_semua; }
    /// Empties the hose list and the shared-mesh registry and marks whole-pipe mode unread.
    static void BersihStatik();
    static const std::unordered_map<int, std::shared_ptr<MeshBersama>>& DaftarMesh() { return s_mesh; }
    ///@}

    /// @name Properties
    ///@{
    bool Siap() const { return _siap; }
    bool Dinamis() const { return _dinamis; }
    bool PeganganNyala() const { return _pegangan; }
    float Tebal() const { return _eTebal; }
    int JumlahLekuk() const { return std::max(_jumlahQ - 2, 0); }
    int JumlahRuas() const { return _efektifAda ? std::max(_jumlahQ - 1, 0) : 0; }
    float PanjangSekarang() const { return _dinamis ? _kurva.panjang : panjangBawaan; }
    bool Pipa() const { return kunciTebal || !ikutKepala.empty(); }
    bool PangkalBebas() const { return PANGKAL_PIPA_BEBAS && Pipa(); }
    bool PipaUtuh() const;
    bool IkutSimpan() const { return _siap && _ikutSimpan; }
    FitmentPart* PartAkar() const { return _fpAkar.get(); }
    FitmentPart* PartTitik(int i) const;
    const SelangLenturKurva::Buffer& Kurva() const { return _kurva; }
    const SelangLenturKurva::Buffer& KurvaBawaan() const { return _kurvaB; }
    bool AdaKurvaBawaan() const { return _adaKurvaB; }
    float Roll() const { return _roll; }
    int JumlahQ() const { return _jumlahQ; }
    const Vector3& PosisiEfektif(int i) const { return _ePos[static_cast<size_t>(i)]; }
    MeshFilter* MeshTabungFilter() const;
    const std::shared_ptr<Mesh>& MeshTabung() const { return _meshTabung; }
    const Hasil& HasilSelang() const { return _hSelang; }
    ///@}

    /// @name Ready test, handles, saving (the placement editor's seams)
    ///@{
    bool DataSah() const;
    void AturPegangan(bool nyala);
    void SiapinMeshPegangan();
    static std::shared_ptr<Mesh> BuatBola(float r, int bujur, int lintang);
    void PerbaruiCincin();
    static std::shared_ptr<Material> BahanCincin(const std::shared_ptr<Material>& sumber, bool pangkal);
    bool AkarDiubah() const;
    /// The placement editor opened (true) or closed (false).
    static void SaatFitment(bool buka);
    /// Called once before the placement file is written, with the local bike's parts.
    static void SebelumSimpan(const std::vector<FitmentPart*>& parts);
    bool BolehTulis() const;
    /// The hose of a point part, or the hose whose root part this is; else none.
    static SelangLentur* DariPart(const FitmentPart* p);
    static bool AkarSelaluSimpan(const FitmentPart& p);
    ///@}

    /// @name Curve and frames
    ///@{
    void BangunKurva();
    void HitungRoll();
    SelangLenturKurva::Bingkai SampelR(float s) const;
    static Matrix4x4 BingkaiUjung(const SelangLenturKurva::Buffer& b, float roll);
    static int Dalam(const Transform* t);
    static Matrix4x4 TRS(const Transform& t);
    static Matrix4x4 Relatif(const Transform* f, const Transform* t);
    Matrix4x4 KeLokal(const Transform* target) const;
    void AturIkut(bool bawaan);
    ///@}

    /// @name Mesh bending
    ///@{
    void Bangun();
    void HitungBahan();
    float ProyeksiBawaan(const Vector3& p, float sMin) const;
    float PetaS(float u) const;
    void Lentur(const SelangLenturBentuk::Lapis& l, MeshFilter& f, Hasil& r);
    bool LenturSebagian(const SelangLenturBentuk::Lapis& l, MeshBersama& b, uint64_t kunci);
    static std::shared_ptr<MeshBersama> Daftar(MeshFilter& f, uint64_t kunci);
    static void Lepas(MeshBersama& b, uint64_t kunci, const SelangLenturBentuk::Lapis* l);
    static void Balikin(MeshBersama& b, uint64_t kunci, const SelangLenturBentuk::Lapis* l);
    static bool Siapin(MeshBersama& b, const SelangLenturBentuk::Lapis& l);
    static void Unggah(MeshBersama& b);
    void PakaiAsli();
    void BangunTabung();
    uint64_t Kunci(int lapis) const;
    const float* Bahan() const { return _bahan.data(); }
    ///@}

    /// @name Check and bend editing
    ///@{
    void Periksa(bool paksa);
    bool MasihBawaan() const;
    bool TitikNyala(int i) const;
    int PosisiDiKurva(int i) const;
    FitmentPart* TambahLekuk(int terpilih);
    FitmentPart* KurangiLekuk(int terpilih);
    void TulisLekuk(int n);
    void ResetBentuk();
    float RasioTebal(float s) const;
    Vector3 Jepit(int i, const Vector3& p) const;
    bool LekukNyalaDariRot(const Quaternion& q, int i) const;
    static bool RotSah(const Quaternion& q);
    static bool Hingga(const Vector3& v);
    static bool Hingga(const Quaternion& q);
    static bool Beda(const Vector3& a, const Vector3& b);
    static bool Beda(const Quaternion& a, const Quaternion& b);
    ///@}

    /// @name Picking on screen (pixels, origin bottom left)
    ///@{
    struct Bola {
        FitmentPart* part = nullptr;
        float jariLayar = 0, jarakTap = 0, jarakDunia = 0;
    };
    static Bola CariBola(Camera& cam, float x, float y);
    static FitmentPart* CariTitikDiLayar(Camera& cam, float x, float y, bool& kena, float& jarak);
    static FitmentPart* CariTitikDiLayar(Camera& cam, float x, float y);
    struct Badan {
        FitmentPart* part = nullptr;
        float jarak = 0, skor = 0;
        bool tepat = false;
    };
    bool BadanDiLayar(Camera& cam, float x, float y, Badan& out);
    static FitmentPart* CariBadanDiLayar(Camera& cam, float x, float y, float& jarak, bool& tepat);
    FitmentPart* TitikTerdekat(float s) const;
    static bool ColliderSelang(const ColliderComponent* k, const FitmentPart* pegangan);
    ///@}

    /// @name Whole-pipe mode
    ///@{
    static bool ModeUtuh();
    static void AturModeUtuh(bool nyala);
    static FitmentPart* KeUtuh(FitmentPart* p);
    static bool BagianPipaUtuh(const Transform& t, const Transform& akar);
    static bool LewatiPilihSemua(const FitmentPart* p);
    bool DiBawahIkut(const Transform& t) const;
    ///@}

    int executionOrder() const override { return 11700; }
    void awake() override;
    void onEnable() override;
    void start() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    static inline std::vector<SelangLentur*> s_semua;
    static inline std::shared_ptr<Material> s_cincinPeg, s_cincinPangkal, s_sumberPeg, s_sumberPangkal;
    static inline std::unordered_map<int, std::shared_ptr<MeshBersama>> s_mesh;
    static inline bool s_modeDibaca = false, s_modeUtuh = false;

    void aturTampilPegangan();
    bool cekLokalSekarang();

    // Handle caches, one slot per point.
    std::array<Ref<FitmentPart>, N_TITIK> _fp{};
    std::array<Ref<MeshRenderer>, N_TITIK> _mr{};
    std::array<Ref<MeshFilter>, N_TITIK> _mf{};
    std::array<bool, N_TITIK> _pegCincin{}, _pegNyala{};
    bool _siap = false, _udahWarning = false;
    // Last-seen pose of the points.
    std::array<Vector3, N_TITIK> _lPos{};
    std::array<Quaternion, N_TITIK> _lRot{};
    std::array<float, N_TITIK> _lSkala{};
    bool _pernahLihat = false;
    // Effective shape (what the mesh shows).
    std::array<Vector3, N_TITIK> _ePos{};
    std::array<bool, N_TITIK> _eAktif{};
    Quaternion _eRotPangkal = Quaternion::identity(), _eRotKepala = Quaternion::identity();
    float _eTebal = 1;
    bool _efektifAda = false;
    // Scratch for the check.
    std::array<bool, N_TITIK> _aktifBaru{};
    std::array<Vector3, N_TITIK> _posBaru{};
    // Curve input and curves.
    std::array<Vector3, N_TITIK> _q{};
    std::array<int, N_TITIK> _qIdx{};
    int _jumlahQ = 0;
    SelangLenturKurva::Buffer _kurva, _kurvaB;
    bool _adaKurvaB = false;
    float _roll = 0;
    // Meshes.
    std::array<float, N_TITIK> _bahan{};
    std::shared_ptr<Mesh> _asliSelang;
    std::vector<std::shared_ptr<Mesh>> _asliSarung;
    Hasil _hSelang;
    std::vector<Hasil> _hSarung;
    std::shared_ptr<Mesh> _meshTabung;
    std::vector<Vector3> _vTabung, _nTabung;
    std::vector<Vector4> _tTabung;
    bool _dinamis = false;
    std::vector<std::shared_ptr<MeshBersama>> _bersama;
    // Handles.
    bool _pegangan = false;
    std::shared_ptr<Mesh> _meshPegangan;
    float _jariPegLokal = 0, _jariPegDunia = 0;
    int _geserFrame = 0;
    // Head followers.
    std::vector<Vector3> _ikutAsalPos;
    std::vector<Quaternion> _ikutAsalRot;
    std::vector<Matrix4x4> _ikutRel;
    bool _cekLokal = false;
    // Saving.
    bool _ikutSimpan = false, _pernahUbah = false;
    Ref<FitmentPart> _fpAkar;
    bool _akarPernahUbah = false, _akarIkutSimpan = false;
};

/// Fills the placement editor's and file's hose seams and the template key "selangLentur"; once
/// at start-up (filling again replaces the same seams).
void installSelang();

}  // namespace zup::game
