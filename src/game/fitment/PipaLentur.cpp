/*
 * Fits an exhaust pipe from one bike onto another by placing its neck on the exhaust hole and
 * bending the rest so that its socket comes near the bike's target point. Coba steps back when the
 * fit table has a row, lets Hitung work out a plan without touching the scene, and has Terapkan
 * carry it out. Terapkan moves a hose's points if the part has a ready SelangLentur, and otherwise
 * bends copies of the meshes. Those copies sit in a shared cache counted by use, which Tambah and
 * Lepas adjust.
 */
#include "game/fitment/PipaLentur.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "game/catalogue/FitmentPart.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "game/catalogue/MotorModManager.h"
#include "game/fitment/KnalpotLintas.h"
#include "game/fitment/PasPartData.h"
#include "game/fitment/SelangLentur.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"

namespace zup::game {
namespace {

// The angle between two rotations, degrees: 0 when they nearly coincide.
float sudut(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative are the same turn, hence the absolute value. A dot of 0.7071
    // gives 2 * 45 = 90 degrees.
    const float d = std::fabs(Quaternion::dot(a, b));
    if (d > 0.999999f) return 0;
    return 2 * std::acos(std::min(d, 1.0f)) * 57.29578f;
}

Vector3 v(const KnalpotJalur::V3& p) { return {p.x, p.y, p.z}; }

Matrix4x4 lokalKe(const Transform& t) { return Matrix4x4::trs(t.localPosition(), t.localRotation(), t.localScale()); }

// Where the fitted pipe's neck ended up, in the mount's space, beside the plan's numbers.
void catat(GameObject& objek, const PipaLentur::Rencana& r) {
    const Transform& t = objek.transform();
    Vector3 leher = t.localPosition();
    if (const auto* s = objek.getComponent<SelangLentur>(); s && !s->titik.empty() && s->titik[0])
        leher = t.parent() ? t.parent()->inverseTransformPoint(s->titik[0]->transform().position())
                           : s->titik[0]->transform().position();
    else if (const KnalpotJalur::Pipa* p = KnalpotJalur::CariPipa(r.pipaID))
        leher = r.lokal.multiplyPoint3x4(KnalpotJalur::V(p->leher));
    char teks[200];
    std::snprintf(teks, sizeof teks, "leher (%.3f, %.3f, %.3f), putar %.1f\xC2\xB0, geser %.3f m, meleset %.3f m",
                  static_cast<double>(leher.x), static_cast<double>(leher.y), static_cast<double>(leher.z),
                  static_cast<double>(r.putarDerajat), static_cast<double>(r.geserM), static_cast<double>(r.melesetM));
    Log::info("[PipaLentur] " + r.pipaID + " dipasang di lubang knalpot " + r.motor + ": " + teks +
              (r.perluTekuk ? ", ditekuk" : ", tidak ditekuk"));
}

}  // namespace

std::string PipaLentur::Bersih(const std::string& id) {
    if (id.empty()) return "_";
    std::string s = id;
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return s;
}

void PipaLentur::Reset() {
    _dataNgaco.clear();
    _cache.clear();
}

// False means the object was not touched. Once a plan exists the answer is true, even if Terapkan
// then refuses to bend, because the pipe already has its rigid pose.
bool PipaLentur::Coba(MotorModManager* mm, ModSlot* slot, const ModPartData* part, GameObject* objek) {
    if (!Aktif || !mm || !slot || !part || !objek) return false;
    // Wildcard rows count too: a "*" row for this slot is enough to keep the pipe out of this
    // path.
    if (PasPartData* pas = PasPartData::Instance(); pas && pas->aktif && pas->Cari(mm->motorIDString, slot->partType, part->id))
        return false;
    std::string motor = KnalpotLintas::NamaMotor(mm->gameObject().name());
    // The lobby renames its bike on show ("MotorLobi"): its template then comes from its id.
    if (!KnalpotJalur::CariMotor(motor))
        if (const MotorIDDatabase::Entry* e = MotorIDDatabase::Cari(mm->motorIDString); e && !e->prefabName.empty())
            motor = e->prefabName;
    Rencana r;
    if (!Hitung(motor, mm->motorIDString, slot->partType, part->id, r)) return false;
    Terapkan(*objek, r);
    catat(*objek, r);
    return true;
}

bool PipaLentur::Hitung(const std::string& motor, const std::string& id, MotorPartType slot, const std::string& pipaID,
                        Rencana& out) {
    return Hitung(motor, id, slot, pipaID, KnalpotJalur::CariAtur(motor, pipaID), out);
}

// out is written only on success. atur may be null for no correction; the plan keeps the pointer,
// so it must stay valid as long as r.atur is read.
bool PipaLentur::Hitung(const std::string& motor, const std::string& id, MotorPartType slot, const std::string& pipaID,
                        const KnalpotJalur::Atur* atur, Rencana& out) {
    if (!Aktif) return false;
    const KnalpotJalur::Motor* m = KnalpotJalur::CariMotor(motor);
    const KnalpotJalur::Pipa* p = KnalpotJalur::CariPipa(pipaID);
    if (!m || !p || !m->lubangM || !m->targetM) return false;
    if (pipaID == m->pipaBawaan || p->garis.size() < 2 || p->motorAsal.empty() || p->skalaAsal <= 0) return false;
    Quaternion rot;
    float s = 1;
    if (!KnalpotLintas::PoseRumah(motor, id, slot, p->motorAsal, p->skalaAsal, rot, s)) return false;
    const Vector3 lubang = v(*m->lubangM), target = v(*m->targetM);
    // The hole's distance is rescaled by the pipe's source scale over its scale here: 1 / 0.5 *
    // 0.7 is 1.4, over the limit, so the plan is refused.
    const float jarak = p->skalaAsal / std::max(s, 0.000001f) * lubang.magnitude();
    if (jarak > 1.2f) {
        if (_dataNgaco.insert(motor).second) {
            char angka[32];
            std::snprintf(angka, sizeof angka, "%.1f", static_cast<double>(jarak));
            Log::warning("[PipaLentur] lubang knalpot " + motor + " " + angka +
                         " m dari mount (data KnalpotJalur.json ngaco) \xE2\x86\x92 pipa ga dipindah, cara lama.");
        }
        return false;
    }
    float batasPutar = MAKS_PUTAR, porsi = MAKS_GESER_PORSI;
    if (atur) {
        // Negative limits keep the defaults, but a putar or geser of 0 is valid and forbids that
        // motion. angkat turns about an axis in the mount's space, so it multiplies from the left.
        // This has to precede posLokal, which puts the neck on the hole for the changed scale and
        // rotation.
        if (atur->skala > 0.01f) s *= atur->skala;
        if (atur->putar >= 0) batasPutar = atur->putar;
        if (atur->geser >= 0) porsi = atur->geser;
        const Vector3 kanan = m->kananM ? v(*m->kananM) : Vector3::right();
        if (std::fabs(atur->angkat) > 0.01f && kanan.sqrMagnitude() > 0.000001f)
            rot = Quaternion::angleAxis(atur->angkat, kanan.normalized()) * rot;
    }
    Rencana r;
    r.motor = motor;
    r.pipaID = pipaID;
    r.atur = atur;
    // The part's origin is set back by the scaled, turned neck offset: hole (0, 0, 1), neck (0, 0,
    // 0.1), scale 2 and no turn give (0, 0, 0.8), and 0.8 + 0.2 lands on the hole.
    r.posLokal = lubang - rot * (KnalpotJalur::V(p->leher) * s);
    r.rotLokal = rot;
    r.skala = s;
    r.lokal = Matrix4x4::trs(r.posLokal, rot, {s, s, s});
    SiapkanGaris(*p, r);
    const Vector3 sock = r.lokal.multiplyPoint3x4(KnalpotJalur::V(p->socket));
    Quaternion putar = Quaternion::identity();
    if ((sock - lubang).sqrMagnitude() > 0.000001f && (target - lubang).sqrMagnitude() > 0.000001f) {
        putar = Quaternion::fromToRotation(sock - lubang, target - lubang);
        const float a = sudut(Quaternion::identity(), putar);
        // With a limit of 20 degrees and a needed turn of 30, slerp takes 0.667 of the turn.
        if (a > batasPutar) putar = Quaternion::slerp(Quaternion::identity(), putar, batasPutar / std::max(a, 0.001f));
    }
    // What the turn leaves open is closed by a shift, capped by the length that can flex: scale 1,
    // porsi 0.1, uTotal 1 and uKaku 0.15 allow 0.085.
    Vector3 geser = target - (lubang + putar * (sock - lubang));
    const float boleh = s * porsi * (r.uTotal - r.uKaku);
    if (geser.magnitude() > boleh) geser = geser.normalized() * boleh;
    // Read from right to left: move the hole to the origin, turn, then move back with the shift
    // added. The next two lines express the same motion in the pipe's own space, where the line
    // and the weights are.
    const Matrix4x4 M = Matrix4x4::translate(lubang + geser) * Matrix4x4::rotate(putar) * Matrix4x4::translate(-lubang);
    r.penuh = r.lokal.inverse() * M * r.lokal;
    r.putarLokal = Quaternion::inverse(rot) * putar * rot;
    r.putarDerajat = sudut(Quaternion::identity(), putar);
    r.geserM = geser.magnitude();
    r.melesetM = (M.multiplyPoint3x4(sock) - target).magnitude();
    r.perluTekuk = TEKUK_OTOMATIS && (r.geserM > 0.003f || r.putarDerajat > 0.3f);
    if (SILENCER_SEPERTI_BAWAAN && m->targetRotM && m->targetSkalaM > 0.00001f) {
        r.sockAtur = true;
        r.sockRotM = KnalpotLintas::Q({"", "", "", m->targetRotM, 1});
        r.sockSkalaM = m->targetSkalaM;
    }
    out = std::move(r);
    return true;
}

void PipaLentur::SiapkanGaris(const KnalpotJalur::Pipa& pipa, Rencana& r) {
    const size_t n = pipa.garis.size();
    r.garis.clear();
    r.u.clear();
    for (const auto& g : pipa.garis) r.garis.push_back(v(g));
    // u is the length along the line up to a point: steps of 0.3 and 0.7 give 0, 0.3, 1.
    for (size_t i = 0; i < n; ++i) r.u.push_back(i == 0 ? 0 : r.u[i - 1] + (r.garis[i] - r.garis[i - 1]).magnitude());
    r.uTotal = std::max(n ? r.u.back() : 0.0f, 0.00001f);
    float kaku = 0.15f * r.uTotal;
    // The mean radius of the last quarter serves as the measure of a thin pipe. The last point
    // fatter than that times GEMUK ends the stiff stretch, so a thick body is not bent. A radius
    // list of another length is ignored.
    if (n >= 1 && pipa.jari.size() == n) {
        float jumlah = 0;
        int cacah = 0;
        for (size_t i = 0; i < n; ++i)
            if (r.u[i] >= 0.75f * r.uTotal) {
                jumlah += pipa.jari[i];
                ++cacah;
            }
        const float rata = cacah ? jumlah / static_cast<float>(cacah) : 0;
        if (cacah > 0 && rata > 0)
            for (size_t i = n; i-- > 0;)
                if (pipa.jari[i] > rata * GEMUK) {
                    kaku = std::max(kaku, r.u[i]);
                    break;
                }
    }
    r.uKaku = std::min(kaku, (1 - MIN_LENTUR_PORSI) * r.uTotal);
    r.kelas = pipa.meshKelas;
}

// Finds the nearest place on the line and turns its length from the start into a weight: 1 up to
// uKaku, then a smooth fall to 0 at the end. Halfway down gives 0.5, a quarter of the way 0.84.
// The start travels with the socket, which gets the full motion, and the end keeps its place.
float PipaLentur::Bobot(const Rencana& r, const Vector3& p) {
    float busur = 0;
    if (r.garis.size() >= 2) {
        float terbaik = -1;
        for (size_t i = 0; i + 1 < r.garis.size(); ++i) {
            const Vector3 a = r.garis[i], ab = r.garis[i + 1] - a;
            const float l2 = ab.sqrMagnitude();
            const float t = l2 <= 1e-12f ? 0 : std::clamp(Vector3::dot(p - a, ab) / l2, 0.0f, 1.0f);
            const float d = (a + ab * t - p).sqrMagnitude();
            if (terbaik < 0 || d < terbaik) {
                terbaik = d;
                busur = r.u[i] + t * (r.u[i + 1] - r.u[i]);
            }
        }
    }
    if (busur <= r.uKaku) return 1;
    const float x = std::clamp((busur - r.uKaku) / std::max(r.uTotal - r.uKaku, 0.00001f), 0.0f, 1.0f);
    return 1 - x * x * (3 - 2 * x);
}

Vector3 PipaLentur::Tekuk(const Rencana& r, const Vector3& p) {
    if (!r.perluTekuk) return p;
    const float w = Bobot(r, p);
    if (w <= 0) return p;
    return p + (r.penuh.multiplyPoint3x4(p) - p) * w;
}

// The socket is a child of the pipe, so the pipe's rotation and scale are divided out: a target
// scale of 1 under a pipe of 0.8 gives 1.25.
void PipaLentur::AturSocket(Transform* socket, const Rencana& r) {
    if (!socket || !r.sockAtur) return;
    socket->setLocalRotation(Quaternion::inverse(r.rotLokal) * r.sockRotM);
    const float k = r.sockSkalaM / std::max(r.skala, 0.00001f);
    socket->setLocalScale({k, k, k});
}

// Points start from their stored default positions, so applying a plan twice does not add up.
// Point 0, the neck, keeps its position.
void PipaLentur::TerapkanSelang(SelangLentur& s, const Rencana& r) {
    for (int i = 0; i < SelangLentur::N_TITIK && static_cast<size_t>(i) < s.titik.size(); ++i) {
        GameObject* t = s.titik[static_cast<size_t>(i)].get();
        if (!t) continue;
        if (i >= 1 && static_cast<size_t>(i) < s.posBawaan.size())
            t->transform().setLocalPosition(Tekuk(r, s.posBawaan[static_cast<size_t>(i)]));
        if (i == SelangLentur::I_KEPALA && static_cast<size_t>(i) < s.rotBawaan.size())
            t->transform().setLocalRotation(r.perluTekuk ? r.putarLokal * s.rotBawaan[static_cast<size_t>(i)]
                                                         : s.rotBawaan[static_cast<size_t>(i)]);
    }
    for (const Ref<GameObject>& t : s.titik)
        if (t)
            if (auto* fp = t->getComponent<FitmentPart>()) fp->ForceRecapture();
    s.Periksa(true);
}

// keAkar takes the mesh's space to the pipe's, where the weight is defined, and balik brings the
// result back. Normals and tangents turn by the same weight, and are skipped if their count
// differs from the vertices.
std::shared_ptr<Mesh> PipaLentur::BuatTekuk(const Mesh& sumber, const Matrix4x4& keAkar, const Rencana& r) {
    auto m = std::make_shared<Mesh>(sumber);
    m->setName(sumber.name() + "_lentur");
    std::vector<Vector3> vs = sumber.vertices(), ns = sumber.normals();
    std::vector<Vector4> ts = sumber.tangents();
    const bool pakaiN = ns.size() == vs.size(), pakaiT = ts.size() == vs.size();
    const Matrix4x4 balik = keAkar.inverse();
    for (size_t i = 0; i < vs.size(); ++i) {
        const Vector3 p = keAkar.multiplyPoint3x4(vs[i]);
        const float w = Bobot(r, p);
        if (w <= 0) continue;
        vs[i] = balik.multiplyPoint3x4(p + (r.penuh.multiplyPoint3x4(p) - p) * w);
        if (!pakaiN && !pakaiT) continue;
        const Quaternion q = Quaternion::slerp(Quaternion::identity(), r.putarLokal, w);
        if (pakaiN) ns[i] = balik.multiplyVector(q * keAkar.multiplyVector(ns[i])).normalized();
        if (pakaiT) {
            const Vector3 t = balik.multiplyVector(q * keAkar.multiplyVector({ts[i].x, ts[i].y, ts[i].z})).normalized();
            ts[i] = {t.x, t.y, t.z, ts[i].w};
        }
    }
    m->setVertices(std::move(vs));
    if (pakaiN) m->setNormals(std::move(ns));
    if (pakaiT) m->setTangents(std::move(ts));
    m->recalculateBounds();
    m->uploadMeshData(true);
    return m;
}

void PipaLentur::Tambah(const std::vector<std::string>& kunci) {
    for (const std::string& k : kunci)
        if (auto it = _cache.find(k); it != _cache.end()) ++it->second.pakai;
}

// Dropping the entry ends the cache's own hold; a filter still showing the mesh keeps it alive. A
// release has to match one use counted by Terapkan or Tambah.
void PipaLentur::Lepas(const std::vector<std::string>& kunci) {
    for (const std::string& k : kunci) {
        auto it = _cache.find(k);
        if (it == _cache.end()) continue;
        if (--it->second.pakai <= 0) _cache.erase(it);
    }
}

bool PipaLentur::Terapkan(GameObject& part, const Rencana& r) {
    Transform& t = part.transform();
    t.setLocalPosition(r.posLokal);
    t.setLocalRotation(r.rotLokal);
    t.setLocalScale({r.skala, r.skala, r.skala});
    if (auto* s = part.getComponent<SelangLentur>(); s && s->Siap()) {
        TerapkanSelang(*s, r);
        return true;
    }
    Transform* socket = t.find("Socket_Slincer");
    // A deeper match is refused, because the socket's local position is used below as a point in
    // the pipe's space.
    if (socket && socket->parent() != &t) socket = nullptr;
    if (!r.perluTekuk) {
        AturSocket(socket, r);
        return true;
    }
    std::vector<MeshFilter*> pemegang = part.getComponentsInChildren<MeshFilter>(true);
    const size_t n = pemegang.size();
    // Class 2 bends the mesh, 1 moves the object whole, others stay. A class list of another
    // length means 2 throughout, and the root cannot be class 1, since moving it would move the
    // whole pipe.
    auto kelas = [&](size_t i) {
        int k = r.kelas.size() == n ? r.kelas[i] : 2;
        if (k == 1 && &pemegang[i]->gameObject() == &part) k = 2;
        return k;
    };
    // Sources are checked before the first filter moves, so an unreadable mesh leaves the pipe
    // rigid rather than half bent.
    std::vector<std::shared_ptr<Mesh>> sumber(n);
    for (size_t i = 0; i < n; ++i) {
        if (kelas(i) != 2 || !pemegang[i]->sharedMesh) continue;
        // Our meshes stay readable unless uploaded as not; the built-in copy path is the fallback.
        if (pemegang[i]->sharedMesh->isReadable()) sumber[i] = pemegang[i]->sharedMesh;
        if (!sumber[i]) {
            Log::warning("[PipaLentur] mesh " + r.pipaID + "[" + std::to_string(i) + "] tidak readable & salinan Resources/" +
                         KunciMesh(r.pipaID, static_cast<int>(i)) + " tidak ada \xE2\x86\x92 pipa tidak ditekuk (bake menu 10).");
            return false;
        }
    }
    const Matrix4x4 keDunia = t.localToWorldMatrix(), keLokal = t.worldToLocalMatrix();
    const Quaternion rotPart = t.rotation();
    struct Catat {
        Matrix4x4 keAkar;
        Vector3 pos;
        Quaternion rot;
    };
    // World poses are gathered before the objects move, since filters can be nested. Writing them
    // back below also returns a staying child to its place after its parent has moved.
    std::vector<Catat> catat(n);
    for (size_t j = 0; j < n; ++j) {
        Transform& h = pemegang[j]->transform();
        catat[j].keAkar = keLokal * h.localToWorldMatrix();
        if (kelas(j) == 1) {
            catat[j].pos = (keDunia * r.penuh * catat[j].keAkar).multiplyPoint3x4({});
            catat[j].rot = rotPart * r.putarLokal * Quaternion::inverse(rotPart) * h.rotation();
        } else {
            catat[j].pos = h.position();
            catat[j].rot = h.rotation();
        }
    }
    // Worked out before the loop, which may move the socket if it carries a mesh itself.
    Vector3 sockPos{};
    Quaternion sockRot = Quaternion::identity();
    if (socket) {
        sockPos = r.penuh.multiplyPoint3x4(socket->localPosition());
        sockRot = r.putarLokal * socket->localRotation();
    }
    for (size_t j = 0; j < n; ++j) {
        Transform& h = pemegang[j]->transform();
        if (&h != &t) {
            h.setPosition(catat[j].pos);
            h.setRotation(catat[j].rot);
        }
        if (kelas(j) != 2 || !sumber[j]) continue;
        auto* jejak = part.getComponent<PipaLenturJejak>();
        if (!jejak) jejak = part.addComponent<PipaLenturJejak>();
        // The key leaves out the plan's numbers, so another plan for the same bike and pipe gets
        // the stored mesh while its entry lives. The key noted in jejak stands for one use.
        const std::string kunci = r.motor + "|" + r.pipaID + "|" + std::to_string(j);
        Simpanan& e = _cache[kunci];
        if (!e.mesh) e.mesh = BuatTekuk(*sumber[j], catat[j].keAkar, r);
        ++e.pakai;
        jejak->kunci.push_back(kunci);
        pemegang[j]->sharedMesh = e.mesh;
    }
    if (socket) {
        socket->setLocalPosition(sockPos);
        socket->setLocalRotation(sockRot);
    }
    // Comes last because it replaces the bent rotation with the plan's fixed one when sockAtur is
    // set.
    AturSocket(socket, r);
    return true;
}

void installPipaLentur() {
    KnalpotLintas::pipaLenturCoba = [](MotorModManager& mm, ModSlot& slot, const ModPartData& part, GameObject& objek) {
        return PipaLentur::Coba(&mm, &slot, &part, &objek);
    };
}

}  // namespace zup::game
