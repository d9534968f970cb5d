#pragma once
// The HD still renderer: freezes the world, raises the quality, renders the
// camera several times with sub-pixel jitter into a big target, averages the
// samples, blurs around the subject (own bokeh, else the engine's depth of
// field), reads the picture back, turns and crops it, stamps the watermark and
// hands it over. One render at a time; Beres (or a false `lanjut`) makes the
// running one stop at its next step and hand over none.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace zup {
class Camera;
class CameraData;
class GameObject;
class Material;
class MeshRendererData;
class RenderTexture;
class Texture;
class Texture2D;
struct VolumeProfile;
enum class RenderTextureFormat;
}  // namespace zup

namespace zup::game {

class ZupJepretHD {
public:
    struct Opsi {
        bool blur = true;
        /// Studio light: the own bokeh is 15 % stronger.
        bool studio = false;
        /// Turn the picture a quarter clockwise (portrait from a landscape camera).
        bool putar = false;
        /// Film grain; above 0 the finishing pass runs.
        float bintik = 0;
        /// The walking player, kept sharp when near the subject.
        Ref<Transform> pemainJalan;
        float skalaRender = 2;
        int sampel = 8;
        /// Own bokeh strength; 0 or less leaves it to the engine's depth of field.
        float bokehKuat = 0.013f;
        /// f-number of the engine's depth of field when the own bokeh is not ready.
        float bukaanCadangan = 3.5f;
        bool watermark = true;
        /// Width over height of the kept middle; 0 keeps the whole picture.
        float potongAspek = 0;
        /// Asked before each step; false stops the render.
        std::function<bool()> lanjut;
        /// Samples done over samples total, after each sample.
        std::function<void(float)> progres;
    };
    using Selesai = std::function<void(std::shared_ptr<Texture2D>)>;

    /// The render routine (the caller awaits it); the callback hears none when busy,
    /// without a camera, when stopped, when the camera went away or when the device fails.
    /// No options means the defaults.
    static Routine Render(Ref<Camera> camera, Vector3 focus, std::optional<Opsi> opsi, Selesai done);
    /// Stops the current render at once: everything raised is put back.
    static void Beres();
    /// A render is running.
    static bool Lagi();
    /// The midpoint of the wheels raised 0.3 m, else the bike raised 0.6 m; zero without a bike.
    static Vector3 PusatMotor(const Transform* bike);
    /// Saves a picture as a JPEG into the gallery, reporting status texts.
    static void SimpanKeGaleri(std::shared_ptr<Texture2D> foto, std::function<void(const std::string&)> status);
    /// Radical inverse of the index in the base.
    static float Halton(int index, int base);

    /// @name Steps, open for the tests
    ///@{
    struct Ukuran {
        int w = 0, h = 0;
    };
    /// The photo's size for a screen, a wanted render scale, the memory in MB and the
    /// device's largest texture.
    static Ukuran HitungUkuran(int layarW, int layarH, float skalaRender, std::uint64_t memoriMB, int maxTekstur);
    /// Samples for the wanted count: 1 without the averaging shader, capped by memory.
    static int HitungSampel(int sampel, std::uint64_t memoriMB, bool adaShaderRata);
    /// Rounds to the nearest integer, halves to even.
    static int Bulat(double v);
    /// The middle of a picture at a width-over-height aspect; the same picture when nothing changes.
    static std::shared_ptr<Texture2D> Potong(std::shared_ptr<Texture2D> src, float aspect);
    /// A quarter turn clockwise: column x, row y goes to column y, row W - 1 - x.
    static std::shared_ptr<Texture2D> Putar(const Texture2D& src);
    /// The own bokeh's focus range for a focus distance.
    static float RentangFokus(float fokus);
    /// The range kept open for a walker at view depth z (unchanged for z <= 0.3).
    static float RentangPejalan(float r, float fokus, float z);
    /// `_Kuat` of the bokeh material.
    static std::array<float, 4> KuatBokeh(float bokehKuat, bool studio);
    /// Half of a photo side, at least 1.
    static int Separuh(int sisi) { return sisi / 2 > 0 ? sisi / 2 : 1; }
    /// A renderer that counts as the subject near the focus point.
    static bool SubjekSah(const MeshRendererData& r, const Vector3& focus);
    /// The size of the running render's photo; 0 x 0 when idle.
    static Ukuran UkuranSekarang();
    /// Bytes of the render targets the running render holds now.
    static std::size_t MemoriTarget();
    /// The most bytes the targets of the running or last render held at once, the
    /// depth of field's half-size targets included.
    static std::size_t MemoriPuncak();
    /// The most those targets may take for a photo of that size: accumulation, big
    /// target, circle of confusion and the two half-size blur targets.
    static std::size_t BatasMemori(Ukuran u);
    /// Samples the running render takes.
    static int SampelSekarang();
    /// The end-of-camera capture of the own bokeh (run by the device's hook).
    static void AmbilKedalaman(CameraData& camera);
    ///@}

    /// Called for each delivered picture (the daily photo mission listens here).
    static inline std::function<void()> FotoDibuat;

private:
    static bool Siapin(Camera& cam, Vector3 focus, const Opsi& o, int& sampel);
    static void BoostRender(bool on);
    static void TeksturPenuh(bool on, const Vector3& focus);
    static void BikinVolume(Camera& cam, float fokus, bool blur, bool bokehSiap, float bukaan);
    static bool SiapinBokeh(Camera& cam, int w, int h, float fokus, const Vector3& focusPoint, const Opsi& o);
    static std::shared_ptr<RenderTexture> KedalamanSubjek(const Camera& cam);
    static std::shared_ptr<RenderTexture> TerapinBokeh(const std::shared_ptr<RenderTexture>& akum);
    static void BeresBokeh();
    static std::shared_ptr<Texture2D> AmbilHasil(const Opsi& o);
    static std::shared_ptr<Texture2D> BacaRT(const RenderTexture& rt, bool putar);
    static void BeresRender();
};

}  // namespace zup::game
