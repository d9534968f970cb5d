#pragma once
// The analysis of one seat mesh that the seat shaping deforms: the readable
// copy's vertex data, its vertices welded into groups by place and normal,
// which groups touch, the per-vertex floor from texture channel 2, and the work
// arrays every shaping fills (so shaping allocates nothing per vertex). Also
// the fit of another bike's seat onto this one. Analyses are cached for the
// app's life by mesh key (own and catalogue seats) or borrow key (fitted seats);
// a key that gives no analysis is remembered as none.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Mesh;
}

namespace zup::game {

class SumberJok {
public:
    static constexpr int RUAS_PAS = 24;
    static constexpr const char* FOLDER = "JokPapas/";
    using Profil24 = std::array<float, RUAS_PAS>;

    std::string kunci;
    /// The readable mesh the analysis was made from.
    std::shared_ptr<Mesh> mesh;
    std::vector<Vector3> pos;
    std::vector<Vector3> nrm;
    /// First texture coordinates (used only when there is one per vertex).
    std::vector<Vector2> uv;
    std::vector<int> tris;
    std::vector<int> grup;
    /// Floor height per vertex along the bike's up (negative infinity: none); empty when the
    /// mesh carries no floor channel.
    std::vector<float> lantai;
    int jumlahGrup = 0;

    /// @name Work arrays of the shaping (valid until the next shaping of any target)
    ///@{
    std::vector<float> h, t, s, w;
    std::vector<Vector3> posBaru, nrmBaru;
    std::vector<Vector2> uvBaru;
    ///@}

    bool AdaLantai() const { return !lantai.empty(); }

    /// The mesh's name with non-alphanumerics as "_", its vertex count and its bounds' size in
    /// millimetres: "Jok_Beat_001_812_250_80_600". Empty for none.
    static std::string KunciMesh(const Mesh* mesh);
    /// The analysis of a seat mesh on a bike, by its mesh key; none when unsupported.
    static std::shared_ptr<SumberJok> Ambil(const Mesh* mesh);
    /// The analysis of the readable mesh "JokPapas/" + key; none when there is none.
    static std::shared_ptr<SumberJok> AmbilKunci(const std::string& kunci);
    /// True when the key was asked for before (the analysis may be none).
    static bool CobaCache(const std::string& kunci, std::shared_ptr<SumberJok>& out);
    /// A new analysis of a readable mesh (not cached).
    static std::shared_ptr<SumberJok> Buat(const std::string& kunci, std::shared_ptr<Mesh> mesh);
    /// Forgets every cached analysis (tests).
    static void LupakanCache();

    /// Per-group normals of a set of positions (area weighted; zero when degenerate).
    void Kumpul(const std::vector<Vector3>& p, std::vector<Vector3>& out) const;
    /// Authored normals turned as far as the surface around their group turned.
    void HitungNormal(const std::vector<Vector3>& baru, std::vector<Vector3>& out);
    /// Smooths the displacement of the new positions over the neighbour groups, in place.
    void HalusDelta(std::vector<Vector3>& baru, const std::vector<float>& bobot, int putaran, float kuat);

    /// @name Profiles and fitting another seat
    ///@{
    struct DataProfil {
        Profil24 alas{}, tebal{}, lebar{}, tengah{};
        float fMin = 0, fMax = 0;
    };
    /// The 24-bin profile of positions in the frame (r, a, f).
    static DataProfil Profil(const std::vector<Vector3>& p, const Vector3& r, const Vector3& a, const Vector3& f);
    /// A 24-bin profile read at tn in 0..1.
    static float BacaProfil(const Profil24& profil, float tn);
    /// Fits the source seat onto the target (box for up to 8 target positions, else profile) and
    /// caches the result under the key.
    static std::shared_ptr<SumberJok> Pinjam(const std::string& kunci, const SumberJok& sumber, const Vector3& rS,
                                             const Vector3& aS, const Vector3& fS, const Vector3& rT,
                                             const Vector3& aT, const Vector3& fT, const Vector3& minT,
                                             const Vector3& maxT, const std::vector<Vector3>* posTarget);
    static std::shared_ptr<SumberJok> PinjamProfil(const std::string& kunci, const SumberJok& sumber,
                                                   const Vector3& rS, const Vector3& aS, const Vector3& fS,
                                                   const Vector3& rT, const Vector3& aT, const Vector3& fT,
                                                   const std::vector<Vector3>& posTarget);
    ///@}

    /// @name Weld table (read by tests)
    ///@{
    const std::vector<int>& TetanggaAwal() const { return tAwal_; }
    const std::vector<int>& TetanggaDaftar() const { return tDaftar_; }
    ///@}

private:
    static std::shared_ptr<SumberJok> simpanPinjaman(const std::string& kunci, const SumberJok& sumber,
                                                     std::vector<Vector3> posisi, std::vector<Vector3> normal);

    std::vector<Vector3> hitungAsli_, hitungBaru_;
    std::vector<int> tAwal_, tDaftar_;
    std::vector<Vector3> dA_, dB_;
};

}  // namespace zup::game
