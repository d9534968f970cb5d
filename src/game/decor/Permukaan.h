#pragma once
// The surfaces the tape wraps, all in the bike root's space: the neck pocket,
// the rail floor, the sliced floor and a box around an extra object. A point
// is addressed by s, the distance along the centre line (caps reach Tutup
// beyond either end), and a, the angle around it.
#include <vector>

#include "game/decor/BungkusLakbanPas.h"
#include "game/decor/BungkusLakbanSetelan.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup::game::lakban {

class Permukaan {
public:
    virtual ~Permukaan() = default;
    float Panjang = 0;
    float Tutup = 0;

    virtual Vector3 Titik(float a, float s) const = 0;
    virtual Vector2 Separuh(float s) const = 0;
    virtual Vector3 Tengah(float s) const = 0;
    virtual std::vector<Vector3> Pegangan() const { return {}; }

    /// Outward unit normal, or zero where the surface degenerates.
    Vector3 Normal(float a, float s) const;
    /// Rotation about x by d.x after the rotation about z by d.y (degrees).
    static Quaternion Miring(Vector2 d);
    /// The pull at relative position f along a floor.
    static Vector3 GeserZona(const std::vector<Vector3>& tarik, float f);
    /// End-cap shrink factor; sBadan is s within the body, lebih how far beyond an end.
    float Susut(float s, float& sBadan, float& lebih) const;

protected:
    static float Se(float c, float e);
};

/// Normalised, or zero for a length not above 1e-5.
Vector3 Satuan(const Vector3& v);

class Kantong : public Permukaan {
public:
    Kantong(const BungkusLakbanPas& p, const BungkusLakbanSetelan& s, float m);
    Vector3 C, U, X, F;
    float W = 0, D = 0;
    Vector2 pB, pA;
    Vector3 Titik(float a, float s) const override;
    Vector2 Separuh(float s) const override;
    Vector3 Tengah(float s) const override;
    std::vector<Vector3> Pegangan() const override;
};

class Lantai : public Permukaan {
public:
    Lantai(const BungkusLakbanPas& p, const BungkusLakbanSetelan& s, float m);
    std::vector<Vector3> P;
    std::vector<float> S;
    float tambah = 0, atas = 0, bawah = 0, lebarK = 1, tengahX = 0;
    Vector3 geser;
    Quaternion putar = Quaternion::identity();
    Vector3 poros;
    Vector3 Titik(float a, float s) const override;
    Vector2 Separuh(float s) const override;
    Vector3 Tengah(float s) const override;
    std::vector<Vector3> Pegangan() const override;
    Vector3 Putar(const Vector3& x) const;
    static Vector3 CatmullRom(const std::vector<Vector3>& k, float t);
    void Ambil(float s, Vector3& c, Vector3& T) const;
    static Vector3 Atas(const Vector3& T);
};

class LantaiIrisan : public Permukaan {
public:
    LantaiIrisan(const BungkusLakbanPas& p, const BungkusLakbanSetelan& s, float m);
    std::vector<IrisanSelubung> I;
    std::vector<float> S;
    std::vector<Vector3> naik;
    float lebarK = 1, tebalK = 1;
    bool dibalik = false;
    Vector3 geser;
    Quaternion putar = Quaternion::identity();
    Vector3 poros;
    Vector3 Titik(float a, float s) const override;
    Vector2 Separuh(float s) const override;
    Vector3 Tengah(float s) const override;
    std::vector<Vector3> Pegangan() const override;
    Vector3 Putar(const Vector3& x) const;
    void Irisan(float s, const IrisanSelubung*& a, const IrisanSelubung*& b, float& u, Vector3& nk, int& j) const;
    Vector3 Arah(float s) const;
};

class Kotak : public Permukaan {
public:
    Kotak(const Matrix4x4& keRoot, const Vector3& pusat, const Vector3& separuh, float m);
    Vector3 C, U, X, F;
    float hx = 0, hf = 0;
    Vector3 Titik(float a, float s) const override;
    Vector2 Separuh(float) const override { return {hx, hf}; }
    Vector3 Tengah(float s) const override;
};

}  // namespace zup::game::lakban
