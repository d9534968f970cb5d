#pragma once
// Lines a fitted rim and tyre up with the bike's wheel: each part turns so
// that its measured axle matches the wheel's right axis and its measured
// centre moves onto the axle; the tyre takes the rim's width and is reshaped
// (BanIkutVelg) so that its bead sits on the rim's lip. Stateless: every call
// works from the parts' data and their current poses.

namespace zup {
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

struct ModPartData;

class RodaRapi {
public:
    /// One side: straightens the rim (with its orientation), then fits, straightens and
    /// seats the tyre. Lengths in metres.
    static void RapikanSisi(Transform* roda, GameObject* velg, const ModPartData* dataVelg, GameObject* ban,
                            const ModPartData* dataBan, float tumpang, float profilMin, float flens, float faktorVelg,
                            float tebal, bool balik, float putar);
    /// Turns the part so its axle lies along the wheel's right axis (then the turn and the flip
    /// about an axis square to it), and moves its centre onto the axle line.
    static void Luruskan(GameObject* part, const ModPartData* d, Transform* roda, Transform* acuan, bool balik,
                         float putar);
    /// A radius in the part's local units, in world units.
    static float JariDunia(const Transform& part, const ModPartData& d, float jari);
    /// A width along the part's axle in its local units, in world units.
    static float LebarDunia(const Transform& part, const ModPartData& d, float lebar);
    /// World radius of the rim's lip, with the part's correction.
    static float JariBibirVelg(const Transform& velg, const ModPartData& d);
    /// Scales the tyre's width (local x) to the rim's.
    static void PasLebarBan(GameObject* velg, const ModPartData* dataVelg, GameObject* ban, const ModPartData* dataBan,
                            float flens);
    /// Seats the tyre's bead on the rim's lip with its own section height times the thickness.
    static void PasBan(GameObject* velg, const ModPartData* dataVelg, GameObject* ban, const ModPartData* dataBan,
                       float tumpang, float profilMin, float faktorVelg, float tebal);
    /// A turn brought into -180..180 degrees.
    static float PutarSetengah(float putar);
};

}  // namespace zup::game
