/*
 * Builds the tape as two meshes, a crumpled base layer and the strips over it, and dresses them in
 * tape materials. Bangun settles the settings, the fit record and the root-to-local matrix, then
 * sends each surface (pocket, floor, extra objects) through BuatSatu, which appends to two shared
 * containers in bike-root space. Only KeMesh moves the points into local space. BuatSatu leaves
 * the current surface's part number and height range in members that the wrinkle functions read,
 * so those functions depend on it having run first. Bike parts the fit lists are hidden while the
 * tape is shown and given back on disable or destroy.
 */
#include "game/decor/BungkusLakbanBentuk.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/MotorModManager.h"
#include "game/decor/BungkusLakban.h"
#include "game/decor/Permukaan.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

// Steps around the base layer and around a strip. Grids have one column more, 33 and 41, because
// the seam needs two columns with different texture coordinates.
constexpr int KELILING = 32;
constexpr int KELILING_PITA = 40;
constexpr float kDuaPi = 6.28318530717959f;
constexpr float kDerajat = 0.0174532925199433f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A small generator with the same sequence on every device, so all players see the same strips.
class Acak {
public:
    // Unsigned arithmetic wraps, so large and negative seeds have a defined result on all devices.
    explicit Acak(int seed) : s_(static_cast<uint32_t>(seed) * 2654435761u + 0x9E3779B9u) {}
    float Berikut() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // The top 24 bits over 2^24 give a value from 0 up to but not including 1; 24 bits fit a
        // float exactly, so nothing rounds up to 1.
        return static_cast<float>(s_ >> 8) / 16777216.0f;
    }

private:
    uint32_t s_;
};

// The tape materials by kind, each read once from its content file.
std::shared_ptr<Material> materialSumber(int jenis) {
    static std::map<int, std::shared_ptr<Material>> cache;
    if (jenis < 0 || jenis >= static_cast<int>(BungkusLakban::NAMA_JENIS.size())) return nullptr;
    if (auto it = cache.find(jenis); it != cache.end()) return it->second;
    const std::string nama = "LB_" + BungkusLakban::NAMA_JENIS[static_cast<size_t>(jenis)];
    std::shared_ptr<Material> mat;
    if (auto teks = CatalogueServices::MuatTeks("BungkusLakban/Mat/" + nama)) {
        if (auto v = JsonValue::parse(*teks); v && v->isObject()) {
            mat = std::make_shared<Material>();
            mat->setName(nama);
            if (const JsonValue* c = v->find("color"); c && c->isArray() && c->size() == 4)
                mat->setColor(Color{c->at(0).asFloat().value_or(1), c->at(1).asFloat().value_or(1),
                                    c->at(2).asFloat().value_or(1), c->at(3).asFloat().value_or(1)});
            mat->setFloat("_Smoothness", v->floatOr("smoothness", 0.3f));
            mat->setFloat("_Metallic", v->floatOr("metallic", 0));
            mat->setRenderQueue(static_cast<int>(v->floatOr("renderQueue", 2000)));
        }
    }
    // A failed read is cached as null, so it is not tried again. The cached material is shared;
    // Salin copies it before changing anything.
    cache[jenis] = mat;
    return mat;
}

}  // namespace

// Appends a grid stored row by row and joins neighbouring rows with two triangles per cell. With 3
// columns in an empty container the first cell is 0,1,3 and 1,4,3; with balik it is 0,3,1 and
// 1,3,4, facing the other way.
void BungkusLakbanBentuk::Wadah::Grid(const std::vector<Vector3>& pos, const std::vector<Vector2>& uvs, int kolom,
                                      bool balik) {
    // Taken before the insert, so the indices point at this grid's points behind those of earlier
    // surfaces.
    const uint32_t b = static_cast<uint32_t>(v.size());
    const int baris = kolom > 0 ? static_cast<int>(pos.size()) / kolom : 0;
    v.insert(v.end(), pos.begin(), pos.end());
    uv.insert(uv.end(), uvs.begin(), uvs.end());
    for (int r = 0; r + 1 < baris; ++r)
        for (int k = 0; k + 1 < kolom; ++k) {
            const uint32_t a = b + static_cast<uint32_t>(r * kolom + k), c = a + 1;
            const uint32_t d = a + static_cast<uint32_t>(kolom), e = d + 1;
            if (balik) {
                t.insert(t.end(), {a, d, c, c, d, e});
            } else {
                t.insert(t.end(), {a, c, d, c, e, d});
            }
        }
}

// Refills the given mesh, or creates one if there is none, so rebuilds keep the same mesh object.
// The container stays in root space; m is applied to the copied points.
std::shared_ptr<Mesh> BungkusLakbanBentuk::Wadah::KeMesh(std::shared_ptr<Mesh> mesh, const char* nama,
                                                         const Matrix4x4& m) const {
    if (!mesh) mesh = std::make_shared<Mesh>(nama);
    mesh->clear();
    // 16-bit indices reach 65535, so larger meshes must switch; the change is made a little before
    // that.
    mesh->setIndexFormat(v.size() > 65000 ? IndexFormat::UInt32 : IndexFormat::UInt16);
    std::vector<Vector3> pos;
    pos.reserve(v.size());
    for (const Vector3& p : v) pos.push_back(m.multiplyPoint3x4(p));
    mesh->setVertices(std::move(pos));
    mesh->setUv(0, uv);
    mesh->setTriangles(t, 0);
    // Normals come from the triangles, so positions and indices must be set first, and a wrong
    // winding would turn the lighting inside out.
    mesh->recalculateNormals();
    mesh->recalculateBounds();
    return mesh;
}

Matrix4x4 BungkusLakbanBentuk::RootKeDunia() const { return transform().localToWorldMatrix() * keLokal_; }

Quaternion BungkusLakbanBentuk::PutarMiring(Vector2 d) { return lakban::Permukaan::Miring(d); }

// Replaces the settings completely. From then on Bangun finds s_ filled and reads neither the
// preferences nor the received ones.
void BungkusLakbanBentuk::Terapkan(const BungkusLakbanSetelan& s) {
    s_ = s;
    Bangun();
}

void BungkusLakbanBentuk::BangunUlang() {
    if (pakaiSetelanUji) s_ = setelanUji;
    Bangun();
}

// False only for a bike in a connected room that belongs to someone else. Without a manager, a net
// view or a room the bike counts as the player's own.
bool BungkusLakbanBentuk::MilikSendiri() const {
    const MotorModManager* m = mm_.get();
    if (!m) return true;
    const BikeNetView* v = BikeNetView::of(m->gameObject());
    return !v || !v->connectedInRoom() || v->isMine();
}

// The copy goes through the text form, so it holds just what that form carries. Until something is
// received the defaults are used, and TerimaJaringan replaces them later through Terapkan.
BungkusLakbanSetelan BungkusLakbanBentuk::SetelanJaringan() const {
    const MotorModManager* m = mm_.get();
    const auto* j = m ? m->gameObject().getComponent<BungkusLakbanJaringan>() : nullptr;
    if (j && j->setelan) {
        if (auto salinan = BungkusLakbanSetelan::DariTeks(j->setelan->KeTeks())) return *salinan;
    }
    return {};
}

void BungkusLakbanBentuk::Bangun() {
    MotorModManager* m = gameObject().getComponentInParent<MotorModManager>(true);
    // Set even when null, because start uses it to decide whether a second try is needed.
    mm_ = m;
    if (!m) return;
    pas_ = BungkusLakban::AmbilPas(m->motorIDString);
    if (!pas_) return;
    // The source is chosen only while s_ is empty: test settings first, then the player's stored
    // ones, then those received for another player's bike. Later rebuilds keep s_.
    if (!s_) {
        if (pakaiSetelanUji) {
            s_ = setelanUji;
        } else if (MilikSendiri()) {
            s_ = BungkusLakban::MuatSetelan(m->motorIDString);
        } else {
            s_ = SetelanJaringan();
        }
    }
    s_->Rapikan();
    Transform* T = transform().parent() ? transform().parent() : &transform();
    const BungkusLakbanMount* bm = T->gameObject().getComponentInParent<BungkusLakbanMount>(true);
    // With a mount, the root's pose as recorded in rootKeMount is used, so the tape follows the
    // mount even if the mount has since moved against the bike root. Without one the live root
    // serves.
    if (bm)
        keLokal_ = T->worldToLocalMatrix() * bm->transform().localToWorldMatrix() * bm->rootKeMount;
    else
        keLokal_ = T->worldToLocalMatrix() * m->transform().localToWorldMatrix();
    // The lower bound keeps the divisions by this value in BuatSatu finite.
    const float mtr = std::max(pas_->meterKeLokal, 0.0001f);
    meter_ = mtr;
    peganganKantong_.reset();
    peganganLantai_.reset();
    Wadah wd, wp;
    // A negative determinant means the matrix mirrors, which turns triangles around; BuatSatu
    // corrects the winding for it.
    const bool cermin = keLokal_.determinant() < 0;
    if (bagian != BAGIAN_BAWAH) {
        lakban::Kantong k(*pas_, *s_, mtr);
        peganganKantong_ = k.Pegangan();
        // Each surface gets its own seed (11, 23, then 37, 42, 47 for extra objects), so wrinkles
        // and strips do not repeat from one to the next.
        BuatSatu(k, wd, wp, mtr, 11, cermin, 0);
    }
    if (bagian != BAGIAN_LEHERAN) {
        // Slices are preferred over the path. With fewer than two of either there is no floor
        // surface, and peganganLantai_ stays empty.
        if (pas_->lantaiIrisan.size() > 1) {
            lakban::LantaiIrisan l(*pas_, *s_, mtr);
            peganganLantai_ = l.Pegangan();
            BuatSatu(l, wd, wp, mtr, 23, cermin, 1);
        } else if (pas_->jalurRel.size() >= 2) {
            lakban::Lantai l(*pas_, *s_, mtr);
            peganganLantai_ = l.Pegangan();
            BuatSatu(l, wd, wp, mtr, 23, cermin, 1);
        }
    }
    // World to root space by way of the local space, so extra objects land in the same root space
    // as the pocket and floor, including a root pose recorded by the mount.
    const Matrix4x4 keRoot = keLokal_.inverse() * T->worldToLocalMatrix();
    for (size_t i = 0; i < s_->objekLilit.size(); ++i) {
        const int seed = 37 + 5 * static_cast<int>(i);
        Transform* o = BungkusLakban::CariJalur(&m->transform(), s_->objekLilit[i]);
        // Skips paths that no longer lead anywhere, and the tape's own objects, which would
        // otherwise be wrapped in themselves.
        if (!o || o == &transform() || o->isChildOf(transform())) continue;
        auto [ada, kotak] = BungkusLakban::BatasLokal(o);
        if (!ada) continue;
        lakban::Kotak k(keRoot * o->localToWorldMatrix(), kotak.center, kotak.extents, mtr);
        BuatSatu(k, wd, wp, mtr, seed, cermin, 2);
    }
    mDasar_ = wd.KeMesh(mDasar_, "LakbanDasar", keLokal_);
    mPita_ = wp.KeMesh(mPita_, "LakbanPita", keLokal_);
    if (MeshFilter* f = dasar.get()) f->sharedMesh = mDasar_;
    if (MeshFilter* f = pita.get()) f->sharedMesh = mPita_;
    PasangMaterial();
    AturTrondol();
    Log::info("[BungkusLakban] " + m->motorIDString + " " + BungkusLakban::NAMA_GAYA[static_cast<size_t>(s_->gaya)] +
              " " + BungkusLakban::NAMA_JENIS[static_cast<size_t>(s_->jenis)] + ": " + std::to_string(wd.v.size()) +
              " titik dasar, " + std::to_string(wp.v.size()) + " titik pita");
}

void BungkusLakbanBentuk::BuatSatu(const lakban::Permukaan& p, Wadah& wd, Wadah& wp, float m, int seed, bool cermin,
                                   int bagianK) {
    const BungkusLakbanSetelan s = s_ ? *s_ : BungkusLakbanSetelan{};
    bagianK_ = bagianK;
    // Samples 9 rings of 12 points for the height range that FaktorKerut needs. It must be stored
    // before the first KerutKempis call, or the wrinkles would follow the previous surface's
    // range.
    float yMin = 1e30f, yMaks = -1e30f;
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j < 12; ++j) {
            const float y = p.Titik(kDuaPi * static_cast<float>(j) / 12, p.Panjang * static_cast<float>(i) / 8).y;
            yMin = std::min(yMin, y);
            yMaks = std::max(yMaks, y);
        }
    yMinK_ = yMin;
    yRentangK_ = std::max(yMaks - yMin, 0.0001f);
    const float w = s.lebarPita * m;
    // Lengths here are metres times m: wrinkles of about 14 mm, and a noise frequency q of 12 per
    // metre whatever the bike's scale.
    const float A0 = 0.014f * m;
    const float q = 12 / m;
    const float e = p.Panjang / 2;
    const Vector3 c1 = p.Titik(0.1f, e) - p.Titik(0, e);
    const Vector3 c2 = p.Titik(0, e + 0.01f * m) - p.Titik(0, e);
    // Compares the direction around crossed with the direction along against the surface normal; a
    // negative result means the grid's usual winding faces inward.
    const bool kedalam = Vector3::dot(Vector3::cross(c1, c2), p.Normal(0, e)) < 0;
    // Two flips cancel: an inward grid under a mirroring matrix already faces outward and is not
    // reversed.
    const bool balik = kedalam != cermin;

    // One row per 3 cm with at least 8, plus 6: a length of 0.5 m gives 17 + 6 = 23 rows.
    const int R = std::max(static_cast<int>(std::ceil(p.Panjang / (0.03f * m))), 8) + 6;
    const float keliling = KelilingKira(p, p.Panjang / 2);
    std::vector<Vector3> pos;
    std::vector<Vector2> uvs;
    pos.reserve(static_cast<size_t>((KELILING + 1) * R));
    uvs.reserve(pos.capacity());
    for (int j = 0; j < R; ++j) {
        // Runs evenly from -Tutup to Panjang + Tutup, so the rows cover the closing ends beyond
        // both edges.
        const float sj = (2 * p.Tutup + p.Panjang) * clamp01(static_cast<float>(j) / static_cast<float>(R - 1)) - p.Tutup;
        Vector3 awal;
        for (int k = 0; k <= KELILING; ++k) {
            const float u = static_cast<float>(k) / KELILING * keliling / (8 * w);
            // The seam column repeats the first point exactly, leaving no gap from rounding, but
            // takes the full u. Sharing the first column's u would run the texture backwards
            // across the last cell.
            if (k == KELILING) {
                pos.push_back(awal);
                uvs.push_back({keliling / (8 * w), sj / w});
                continue;
            }
            const float a = kDuaPi * static_cast<float>(k) / KELILING;
            const Vector3 n = p.Normal(a, sj);
            Vector3 titik = p.Titik(a, sj);
            // May move titik, so it has to run before the point is used.
            const float f = KerutKempis(p, sj, titik);
            const Vector3 hasil = titik + n * (f * A0 * Kerut(a, sj, q, seed));
            if (k == 0) awal = hasil;
            pos.push_back(hasil);
            uvs.push_back({u, sj / w});
        }
    }
    wd.Grid(pos, uvs, KELILING + 1, balik);

    // Seeded from surface, style and count alone, so equal settings give the same strips in each
    // rebuild.
    Acak acak(seed * 31 + s.gaya * 7 + s.jumlahLilitan);
    const float o = 0.003f * m;
    const float Ak = 0.35f * A0;
    pusatPita_.clear();
    if (s.gaya == 0) {
        // Steps of 0.85 strip widths make neighbours overlap. For a length of 10 widths, 9.7 /
        // 0.85 rounds up to 12 strips; the last centre would be 9.85 and is held at 9.65 so the
        // strip stays near the edge.
        int n = static_cast<int>(std::ceil((p.Panjang - 0.3f * w) / (0.85f * w)));
        n = std::max(n, 1);
        for (int j = 0; j < n; ++j) {
            const float c = std::min(0.5f * w + 0.85f * w * static_cast<float>(j), p.Panjang - 0.35f * w);
            // Drawn in separate statements because C++ does not fix the order in which arguments
            // are evaluated, and the sequence must match on all devices.
            const float d1 = acak.Berikut();
            const float d2 = acak.Berikut();
            pusatPita_.push_back(c);
            // Tilts lie between -4 and 4 degrees. Each strip sits 0.6 mm higher than the one
            // before, so overlapping strips do not share a plane and flicker.
            Pita(p, wp, c, w, d1 * 8 - 4, 0, o + static_cast<float>(j) * 0.0006f * m, d2, Ak, q, seed + j, balik);
        }
    } else if (s.gaya == 1) {
        const int n = s.jumlahLilitan;
        for (int j = 0; j < n; ++j) {
            // Centres lie in the middle of equal shares: 4 strips sit at 1/8, 3/8, 5/8 and 7/8 of
            // the length.
            const float c = (static_cast<float>(j) + 0.5f) * p.Panjang / static_cast<float>(n);
            pusatPita_.push_back(c);
            Pita(p, wp, c, w, 0, 0, o, acak.Berikut(), Ak, q, seed + j, balik);
        }
    } else {
        const int n = s.jumlahLilitan;
        // Strips come in pairs that share a centre and tilt opposite ways, forming a cross. 5
        // strips make 3 centres at 1/6, 1/2 and 5/6, the last with a single strip.
        const int P = std::max((n + 1) / 2, 1);
        for (int j = 0; j < n; ++j) {
            const float c = (static_cast<float>(j / 2) + 0.5f) * p.Panjang / static_cast<float>(P);
            const float g = j % 2 == 0 ? 1.0f : -1.0f;
            pusatPita_.push_back(c);
            Pita(p, wp, c, w, g * s.sudutSilang, g * 10, o + static_cast<float>(j) * 0.0015f * m, acak.Berikut(), Ak,
                 q, seed + j, balik);
        }
    }
}

void BungkusLakbanBentuk::Pita(const lakban::Permukaan& p, Wadah& wadah, float c, float w, float miringSisi,
                               float miringDepan, float offset, float geserTekstur, float Ak, float q, int seed,
                               bool balik) {
    const Vector2 h = p.Separuh(c);
    const float ts = std::tan(miringSisi * kDerajat);
    const float tf = std::tan(miringDepan * kDerajat);
    std::vector<Vector3> pos(static_cast<size_t>((KELILING_PITA + 1) * 3));
    std::vector<Vector2> uvs(pos.size());
    // Columns go around, rows across: index = row * columns + column.
    float jalan = 0;
    Vector3 sebelum;
    for (int i = 0; i <= KELILING_PITA; ++i) {
        const float a = kDuaPi * static_cast<float>(i) / KELILING_PITA;
        for (int j = 0; j < 3; ++j) {
            // The tilt shifts the strip along the length as it goes around, in proportion to the
            // half extents, which makes a slanted ring. j = 0, 1, 2 gives the edge at -w/2, the
            // middle and the edge at +w/2.
            float s = c + h.x * ts * std::cos(a) + h.y * tf * std::sin(a) + (0.5f * static_cast<float>(j) - 0.5f) * w;
            // Tilted strips near an end are held within half the closing cap and do not run past
            // it.
            s = std::clamp(s, -p.Tutup / 2, p.Panjang + p.Tutup / 2);
            const Vector3 n = p.Normal(a, s);
            Vector3 titik = p.Titik(a, s);
            const float f = KerutKempis(p, s, titik);
            // The fixed 2 * Ak * f outweighs the deepest wrinkle of about -0.8 * Ak * f, so the
            // strip's own ripple never takes it below its offset.
            const Vector3 hasil = titik + n * (2 * Ak * f + offset + f * Kerut(a, s, q, seed) * Ak);
            const size_t idx = static_cast<size_t>(j * (KELILING_PITA + 1) + i);
            pos[idx] = hasil;
            if (j == 1) {
                // Length is measured along the middle row and used for all three, so the texture
                // keeps its scale on any shape and stays straight across the strip.
                if (i > 0) jalan += Vector3::distance(sebelum, hasil);
                sebelum = hasil;
            }
        }
        for (int j = 0; j < 3; ++j)
            uvs[static_cast<size_t>(j * (KELILING_PITA + 1) + i)] = {jalan / (8 * w) + geserTekstur,
                                                                     0.5f * static_cast<float>(j)};
    }
    wadah.Grid(pos, uvs, KELILING_PITA + 1, balik);
}

// Noise is read on a circle through cos and sin, so angle 0 and a full turn give the same value
// and no step shows at the seam. Results lie roughly between -0.8 and 1.1.
float BungkusLakbanBentuk::Kerut(float a, float s, float q, int seed) {
    const float cs = 1.7f * std::cos(a), sn = 1.7f * std::sin(a), z = s * q;
    const float sd = static_cast<float>(seed);
    const float p1 = Mathf::perlinNoise(cs + sd + 3.1f, sn + z);
    const float p2 = Mathf::perlinNoise(2.3f * cs + 11.7f + sd, 2.3f * sn + 2.1f * z);
    const float p3 = Mathf::perlinNoise(5 * cs + 5.5f, 5 * sn + 5 * z + sd);
    // Turns the noise into sharp folds: p2 = 0.5 gives r = 1 and adds 0.7, while p2 = 0.75 gives
    // 0.5 and, cubed, adds only about 0.09.
    const float r = 1 - std::fabs(2 * p2 - 1);
    return (p1 - 0.5f) * 0.8f + 0.7f * r * r * r + (p3 - 0.5f) * 0.4f - 0.2f;
}

// Looks up the wrinkle strength by relative height on the current surface, 0 at the lowest sampled
// point and 1 at the highest. Points on the closing ends were not sampled and can fall slightly
// outside.
float BungkusLakbanBentuk::FaktorKerut(const Vector3& titik) const {
    const BungkusLakbanSetelan s = s_ ? *s_ : BungkusLakbanSetelan{};
    return s.Kerut(bagianK_, (titik.y - yMinK_) / yRentangK_);
}

// A negative factor means shrinking instead of wrinkling: -0.3 moves titik to 0.7 of its distance
// from the centre line and returns 0, so no wrinkle is added. The floor of 0.02 keeps the ring
// from collapsing to a point.
float BungkusLakbanBentuk::KerutKempis(const lakban::Permukaan& p, float s, Vector3& titik) const {
    const float f = FaktorKerut(titik);
    if (f >= 0) return f;
    const Vector3 c = p.Tengah(s);
    const float g = std::max(f + 1, 0.02f);
    titik = c + (titik - c) * g;
    return 0;
}

// Sum of 24 chords, so slightly under the true length on a round shape; it is used only to scale
// the base texture.
float BungkusLakbanBentuk::KelilingKira(const lakban::Permukaan& p, float s) {
    float total = 0;
    Vector3 sebelum = p.Titik(0, s);
    for (int i = 1; i <= 24; ++i) {
        const Vector3 t = p.Titik(kDuaPi * static_cast<float>(i) / 24, s);
        total += Vector3::distance(sebelum, t);
        sebelum = t;
    }
    return total;
}

std::shared_ptr<Material> BungkusLakbanBentuk::Salin(int jenis, float transparan) {
    std::shared_ptr<Material> sumber = materialSumber(jenis);
    if (!sumber) return nullptr;
    auto salinan = std::make_shared<Material>(*sumber);
    const int q = sumber->renderQueue();
    if (salinan->hasProperty("_BaseColor")) {
        Color c = salinan->getColor("_BaseColor");
        // An opaque source takes the chosen opacity directly; one that already blends is
        // multiplied, so 0.5 at a setting of 0.8 gives 0.4.
        c.a = q < 2500 ? transparan : sumber->getColor("_BaseColor").a * transparan;
        salinan->setColor("_BaseColor", c);
    }
    // Alpha alone does not show on an opaque material, so blending is switched on, depth writing
    // off, and the queue moved behind the opaque ones. From 0.99 up the material stays opaque.
    if (transparan < 0.99f && q < 2500) {
        salinan->setFloat("_Surface", 1);
        salinan->setFloat("_Blend", 0);
        salinan->setFloat("_SrcBlend", 5);
        salinan->setFloat("_DstBlend", 10);
        salinan->setFloat("_ZWrite", 0);
        salinan->enableKeyword("_SURFACE_TYPE_TRANSPARENT");
        salinan->setRenderQueue(3000);
    }
    return salinan;
}

void BungkusLakbanBentuk::PasangMaterial() {
    const BungkusLakbanSetelan s = s_ ? *s_ : BungkusLakbanSetelan{};
    matPita_ = Salin(s.jenis, s.transparan);
    // For styles that leave gaps the base gets a contrasting kind: plastic under foil, foil under
    // the others. The full style uses one kind for both layers.
    const int jenisDasar = s.gaya == 0 ? s.jenis : (s.jenis == 2 ? 1 : 2);
    matDasar_ = Salin(jenisDasar, s.transparan);
    auto pasang = [](MeshFilter* f, const std::shared_ptr<Material>& mat) {
        // A material that could not be read leaves the renderer with the one it had.
        if (!f || !mat) return;
        if (auto* r = f->gameObject().getComponent<MeshRenderer>()) r->setSharedMaterial(mat);
    };
    pasang(dasar.get(), matDasar_);
    pasang(pita.get(), matPita_);
}

void BungkusLakbanBentuk::AturTrondol() {
    // Gives back the earlier set first; otherwise parts hidden by the last build would count as
    // switched off by someone else below and drop out of the search.
    Tampilkan();
    MotorModManager* m = mm_.get();
    if (!m || !pas_ || pas_->trondol.empty()) return;
    std::vector<Transform*> tumpukan{&m->transform()};
    while (!tumpukan.empty()) {
        Transform* t = tumpukan.back();
        tumpukan.pop_back();
        for (size_t i = 0; i < t->childCount(); ++i) tumpukan.push_back(t->getChild(i));
        if (t == &transform() || t->isChildOf(transform())) continue;
        const std::string& nama = t->gameObject().name();
        // Compares whole names as they stand, clone marks included.
        if (std::find(pas_->trondol.begin(), pas_->trondol.end(), nama) == pas_->trondol.end()) continue;
        auto* r = t->gameObject().getComponent<MeshRenderer>();
        // A renderer that is already off is not recorded, so Tampilkan will not switch on what
        // other code has hidden.
        if (!r || r->forceRenderingOff) continue;
        r->forceRenderingOff = true;
        disembunyi_.push_back(r);
    }
}

// The handles may have lost their renderer by now, hence the null check. Clearing the list makes a
// second call do nothing.
void BungkusLakbanBentuk::Tampilkan() {
    for (auto& r : disembunyi_)
        if (MeshRenderer* x = r.get()) x->forceRenderingOff = false;
    disembunyi_.clear();
}

void BungkusLakbanBentuk::onEnable() { Bangun(); }

void BungkusLakbanBentuk::start() {
    // Second try for a shape that had no bike above it when it was enabled.
    if (!mm_) Bangun();
}

// Settings and meshes stay, so enabling again rebuilds with the same settings and hides the parts
// again.
void BungkusLakbanBentuk::onDisable() { Tampilkan(); }

void BungkusLakbanBentuk::onDestroy() {
    // Comes before the releases so that the bike is not left with invisible parts once the tape is
    // gone.
    Tampilkan();
    mDasar_.reset();
    mPita_.reset();
    matDasar_.reset();
    matPita_.reset();
}

}  // namespace zup::game
