#pragma once
// The lobby photo studio's rooms: hides the garage around the bike on show,
// builds a circular set under it (floor, curved wall, neon posts and ring,
// softboxes, six lights, a reflection probe), lights it as one of seven rooms
// and puts everything back when the studio closes. The sky room downloads and
// turns a panoramic sky; the photo room shows the player's own picture.
//
// Files: ZupStudioRuangan.cpp (room change, hiding, presets, release),
// ZupStudioRuanganSet.cpp (the set), ZupStudioRuanganLangit.cpp (skies and
// the backdrop photo).
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/http/HttpClient.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/CameraData.h"
#include "platform/render/RenderSettings.h"

namespace zup {
class Camera;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class MeshRendererData;
class ReflectionProbeComponent;
class Texture2D;
}  // namespace zup

namespace zup::game {

class ZupPaketLangit;

class ZupStudioRuangan : public Behaviour {
public:
    struct Ruang {
        std::string id, nama;
        Color kartu;
    };
    struct Langit {
        std::string nama, material;
        Color kartu;
        float uMatahari, tinggiMatahari, arahMatahari;
        Color cahaya;
        float kuatCahaya;
        Color ambLangit, ambTengah, ambTanah, tepi;
        float kuatTepi, mbHD, mbRingan;
    };

    static const std::array<Ruang, 7> Daftar;
    static const std::array<Color, 9> PaletWarna;
    static const std::array<Langit, 5> PaletLangit;
    static constexpr const char* NamaLampuLobby = "LampuLobby";

    // The set.
    static constexpr float JariLantai = 9, JariLengkung = 3, TinggiDinding = 9, TinggiProbe = 2.2f;
    static constexpr int Segmen = 64, LangkahLengkung = 10;

    // Skies and photo.
    static constexpr float PutarLangit = 1.2f;
    static constexpr int VersiPaketLangit = 1;
    static constexpr const char* FolderLangitRemote = "StudioLangit/Android/";
    static constexpr std::uint64_t RamLangitHD = 5000;
    static constexpr float BatasMacetUnduh = 30;
    static constexpr int UkuranFotoMaks = 1440;
    static constexpr std::uintmax_t BerkasFotoMaks = 26214400;
    static constexpr float KoreksiBujurLangit = 90;
    static constexpr const char* IdRotasi = "_Rotation";
    /// Well above the largest bundle (about 5 MB).
    static constexpr std::uint64_t BatasBesarPaket = 64ull * 1024 * 1024;

    /// Hooks other subsystems fill (the app's wiring).
    struct Kait {
        /// Keeps the garage showroom's own probe handling off the studio's probe.
        std::function<void(ReflectionProbeComponent*)> abaikanProbe;
        /// The fake blob shadows' global force-off switch: read and set.
        std::function<bool()> blobMatiPaksa;
        std::function<void(bool)> aturBlobMatiPaksa;
    };
    static Kait& kait();

    /// @name Rooms
    ///@{
    /// Position of the room in Daftar; -1 when absent.
    static int CariIndeks(const std::string& id);
    /// Saves the scene's lighting before anything changes (once at entry).
    void SimpanAwal();
    /// The bike, rider (may be none), camera rig and camera; saves the camera's clear state once.
    void Siapkan(Transform* motor, Transform* charAkar, Transform* rig, Camera* kam);
    /// Shows a room (an unknown id is "putih"; "garasi" or no bike gives the garage back);
    /// dropped while another runs. warnaBebas: room "warna"'s colour; langit: the sky index.
    Routine Pasang(std::string id, Color warnaBebas, int langit);
    /// Every frame while the studio is open: refits the photo or turns the sky (not while jeda).
    void Tick(float dt, bool jeda);
    /// The floor the studio camera may not go under; NaN (no limit) in room "langit".
    float BatasKamera() const;
    /// Gives the garage, its lighting, the camera and the switches back; the set stays, hidden.
    void Lepas();
    /// Puts back what SimpanAwal saved.
    void BalikinAwal();
    /// Floor height under the bike: the nearest hit that is not the bike or rider, else the bike's height.
    float CariLantai();

    const std::string& RuangSekarang() const { return _ruangSekarang; }
    float LantaiY() const { return _lantaiY; }
    bool Sibuk() const { return _sibuk; }
    const std::string& Pesan() const { return _pesan; }
    void HapusPesan() { _pesan.clear(); }
    ///@}

    /// @name The set
    ///@{
    /// Builds "SetStudio" once; nothing while it exists.
    void BangunSet();
    /// Rebuilds the three softbox panels around the bike (f, r: its flat forward and right).
    void PanelSoftbox(const Vector3& f, const Vector3& r, float b);
    /// Destroys the set, its meshes and materials.
    void Bersihkan();
    ///@}

    /// @name Skies and the backdrop photo
    ///@{
    /// True above 4,999 MB of memory: the 2048 skies, else the light 1024 ones.
    static bool PakaiLangitHD();
    static std::string NamaMaterialLangit(const Langit& l, bool hd);
    /// The bundle's file name: the material name in lower case + "_v1".
    static std::string NamaPaketLangit(const Langit& l, bool hd);
    /// "StudioLangit" in the data folder.
    static std::filesystem::path FolderCacheLangit();
    /// Whether this device's bundle of the sky is cached; false for an index outside the table.
    static bool LangitSudahAda(int idx);
    /// "unduh ±1,3 MB": the download size of this device's variant.
    static std::string TeksUnduh(int idx);
    /// Direction towards a panorama point (degrees): the sun's with the sky's u, elevation and turn.
    static Vector3 ArahDiSkybox(float u, float tinggi, float rotasi);
    /// The flat direction away from the sun d (the sky room's rim light side); -f with the sun overhead.
    static Vector3 ArahTepi(const Vector3& d, const Vector3& f);
    /// The "_Rotation" the sky material takes for a turn: in 0..360, and the other way
    /// round, because our sky shader turns the lookup, not the panorama.
    static float RotasiMaterial(float rotLangit);
    /// "StudioLobi/latar_foto" in the data folder.
    static std::filesystem::path PathFotoLatar();
    static bool AdaFotoLatar();
    /// Stores a picked picture as the backdrop; empty on success, else the message to show.
    static std::string SimpanFotoLatar(const std::filesystem::path& sumber);

    /// Makes the sky's material ready (downloading its bundle when not cached); none on failure.
    Routine MuatLangit(int idx);
    /// Puts the loaded sky up as the skybox; false without its material.
    bool PasangLangit(int idx, const Vector3& f, const Vector3& r);
    /// Takes the sky down and forgets its bundle.
    void LepasLangit();
    /// Loads the stored photo and its mean colour; false when there is none or it will not load.
    bool MuatFoto();
    /// Drops the photo screen, its material and the picture.
    void LepasFoto();
    void FotoBerubah() { LepasFoto(); }

    /// -1 while no download runs, else 0..1.
    float ProgresUnduh() const { return _progresUnduh; }
    /// Set by the panel to cancel the running download.
    bool BatalUnduh = false;
    ///@}

    // ---- read by tests and the lobby ------------------------------------------
    GameObject* Set() const;
    const std::vector<std::shared_ptr<Mesh>>& Meshes() const { return _mesh; }
    Light* LampuKunci() const;
    Light* LampuIsi() const;
    Light* LampuTepi() const;
    Light* LampuTepiB() const;
    Light* LampuNeonA() const;
    Light* LampuNeonB() const;
    ReflectionProbeComponent* Probe() const;
    MeshRenderer* Renderer(const std::string& bagian) const;
    const std::shared_ptr<Material>& MaterialLantai() const { return _matLantai; }
    const std::shared_ptr<Material>& MaterialDinding() const { return _matDinding; }
    const std::shared_ptr<Material>& MaterialLangit() const { return _matLangit; }
    int LangitDipakai() const { return _langitDipakai; }
    float RotLangit() const { return _rotLangit; }
    Color WarnaFoto() const { return _warnaFoto; }
    const std::shared_ptr<Texture2D>& TeksturFoto() const { return _texFoto; }
    GameObject* LayarFoto() const;
    bool GarasiDisembunyikan() const { return _garasiDisembunyikan; }

    /// The photo screen's size for a camera view and a photo (width, height).
    static std::pair<float, float> UkuranLayar(float fov, float aspek, float jauh, int lebarFoto, int tinggiFoto);
    /// Mean colour of a picture on the 12 x 8 grid.
    static Color WarnaRata(const Texture2D& tex);

    void onDestroy() override;

private:
    struct RendererMati {
        Ref<Component> komponen;
        MeshRendererData* data = nullptr;
    };

    bool Dikecualikan(Transform* t) const;
    void SembunyikanGarasi();
    Color TerapkanPreset(const std::string& id, const Color& warnaBebas, int langit);
    void AturBayanganPalsu(bool mati);
    Routine RenderProbe(Color latar, bool pakaiSkybox);
    void SembunyiSementara(Transform* akar);
    void PasangLayarFoto();
    void UkurLayarFoto();
    void SimpanSettingGarasi();

    void Kunci(Vector3 d, const Color& c, float kuat, float bayangan);
    void Spot(Light* l, const Vector3& pos, const Vector3& bidik, const Color& c, float k, float sudut);
    void Titik(Light* l, const Vector3& pos, const Color& c, float k, float jangkau);
    void Latar(const Color& dinding, float halusDinding, const Color& lantai, float halusLantai);

    MeshRenderer* Bagian(const std::string& nama, std::shared_ptr<Mesh> mesh, const std::shared_ptr<Material>& mat,
                         bool terimaBayangan);
    Light* Lampu(const std::string& nama, int tipe);
    std::shared_ptr<Mesh> BikinMesh(const std::string& nama, std::vector<Vector3> v, std::vector<Vector3> n,
                                    std::vector<uint32_t> t);
    void HancurkanMeshDanMaterial();

    void HentikanUnduhan();
    /// Downloads a sky bundle into the cache; *ada says whether it arrived whole.
    Routine UnduhPaket(std::string namaPaket, std::string namaMat, bool* ada);

    // Targets.
    Ref<Transform> _motor, _char, _rig;
    Ref<Camera> _kam;
    ClearFlags _clearAsli = ClearFlags::Skybox;
    Color _latarAsli;
    bool _kamDisimpan = false;

    std::string _ruangSekarang = "garasi", _pesan;
    float _lantaiY = std::nanf("");
    bool _sibuk = false;

    // Hidden garage.
    bool _garasiDisembunyikan = false;
    std::vector<RendererMati> _rendererMati, _sembunyiProbe;
    std::vector<Ref<Light>> _lampuMati;
    Ref<Light> _lampuLobby;

    // Saved lighting.
    bool _settingDisimpan = false, _awalDisimpan = false;
    RenderSettings _settingGarasi, _awal;

    // The set.
    Ref<GameObject> _set;
    Ref<MeshRenderer> _rLantai, _rDinding, _rNeonA, _rNeonB, _rCincin, _rPanel;
    std::shared_ptr<Material> _matLantai, _matDinding, _matNeonA, _matNeonB, _matPanel;
    std::vector<std::shared_ptr<Mesh>> _mesh;
    std::shared_ptr<Mesh> _meshPanel;
    Ref<Light> _kunci, _isi, _tepi, _tepiB, _lampuNeonA, _lampuNeonB;
    Ref<ReflectionProbeComponent> _probe;
    bool _rtProbeDiubah = false, _rtProbeAsli = false;
    bool _blobDiubah = false, _blobAsli = false;
    std::array<RaycastHit, 12> _hit{};

    // Photo.
    Ref<GameObject> _layarFoto;
    std::shared_ptr<Material> _matFoto;
    std::shared_ptr<Texture2D> _texFoto;
    Color _warnaFoto{0.5f, 0.5f, 0.5f, 1};

    // Sky.
    std::shared_ptr<Material> _matLangit, _sumberLangit;
    int _langitDipakai = -1, _sumberIdx = -1;
    float _rotLangit = 0;
    bool _skyDisimpan = false;
    std::shared_ptr<Material> _skyAsli;
    std::shared_ptr<ZupPaketLangit> _paketLangit;
    bool _unduhDibatalkan = false;
    HttpTask _reqAktif;
    float _progresUnduh = -1;
};

}  // namespace zup::game
