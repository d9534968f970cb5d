#pragma once
// A bike's tape-wrap fit: where its neck pocket and frame rail lie, in the
// bike root's local space. Content data, one per bike id.
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/JsonMath.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup::game {

/// One cross-section of the floor: radii sampled evenly over a full turn in the root's x-y plane.
struct IrisanSelubung {
    Vector3 pusat{0, 0, 0};
    std::vector<float> r;

    /// The radius at an angle (0 along +x, pi/2 along +y); read at pi - angle when mirrored.
    float Jari(float sudut, bool dibalik) const;

    static constexpr auto jsonFields() {
        return std::tuple{jsonField("pusat", &IrisanSelubung::pusat), jsonField("r", &IrisanSelubung::r)};
    }
};

struct BungkusLakbanPas {
    Vector3 kantongPusat{0, 0, 0};
    Vector3 kantongAtas{0, 1, 0};
    float kantongLebar = 0.44f;
    float kantongTebal = 0.3f;
    float kantongTinggi = 0.54f;
    Vector2 profilBawah{0.55f, 0.62f};
    Vector2 profilAtas{1.1f, 1.07f};
    std::vector<Vector3> jalurRel;
    float tambahLebar = 0.04f;
    float atasRel = 0.075f;
    float bawahRel = 0.04f;
    float tengahX = 0;
    std::string namaRangka = "Rangka";
    std::vector<std::string> trondol;
    float meterKeLokal = 1;
    std::vector<IrisanSelubung> lantaiIrisan;
    bool sudutDibalik = false;

    static constexpr auto jsonFields() {
        using P = BungkusLakbanPas;
        return std::tuple{jsonField("kantongPusat", &P::kantongPusat), jsonField("kantongAtas", &P::kantongAtas),
                          jsonField("kantongLebar", &P::kantongLebar), jsonField("kantongTebal", &P::kantongTebal),
                          jsonField("kantongTinggi", &P::kantongTinggi), jsonField("profilBawah", &P::profilBawah),
                          jsonField("profilAtas", &P::profilAtas),     jsonField("jalurRel", &P::jalurRel),
                          jsonField("tambahLebar", &P::tambahLebar),   jsonField("atasRel", &P::atasRel),
                          jsonField("bawahRel", &P::bawahRel),         jsonField("tengahX", &P::tengahX),
                          jsonField("namaRangka", &P::namaRangka),     jsonField("trondol", &P::trondol),
                          jsonField("meterKeLokal", &P::meterKeLokal), jsonField("lantaiIrisan", &P::lantaiIrisan),
                          jsonField("sudutDibalik", &P::sudutDibalik)};
    }
};

}  // namespace zup::game
