// A hose as template data: the node key "selangLentur" names a hose data file
// (content path, JSON) or holds the data itself, and builds the hose on the
// node with its seven point objects, its authored mesh and its layers. Also
// plugs the hoses into the placement editor's and file's seams.
//
//   {"namaTampil": "Selang Radiator", "posBawaan": [[x,y,z] x7], "rotBawaan": [[x,y,z,w] x7],
//    "skalaBawaan": 1, "lekukBawaan": 3, "jari": 0.01, "panjangBawaan": 0.3, "batasJarak": 0.06,
//    "pakaiTabung": false, "kunciTebal": false, "rollIkutKepala": false, "titik": [7 names],
//    "ikutKepala": ["Socket_Slincer"] (objects under the hose that follow its head),
//    "warna": [r,g,b,a], "warnaPegangan": [r,g,b,a], "warnaPangkal": [r,g,b,a], "badanTembus": "Body",
//    "mesh": {"v": [...], "n": [...], "uv": [...], "segitiga": [...]},
//    "sarungMesh": [{"nama": "...", "mesh": {...}, "warna": [r,g,b,a]}] (sleeve objects under the hose),
//    "sarungBersama": ["Radiator"] (sleeves on a mesh of a sibling built earlier, shared with other hoses),
//    "bentuk": {"selang": layer, "sarung": [layer...]}}
#include <cmath>

#include "game/catalogue/FitmentPart.h"
#include "game/catalogue/TemplateNodes.h"
#include "game/fitment/FitmentData.h"
#include "game/fitment/FitmentItemUtuh.h"
#include "game/fitment/FitmentManager.h"
#include "game/fitment/FitmentSorot.h"
#include "game/fitment/SelangLentur.h"
#include "game/fitment/FitmentTembusBody.h"
#include "game/fitment/SelangLenturTembus.h"
#include "game/fitment/SelangLenturUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/json/JsonValue.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

bool angka(const JsonValue& a, size_t n, float* out) {
    if (!a.isArray() || a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        auto f = a.at(i).asFloat();
        if (!f) return false;
        out[i] = *f;
    }
    return true;
}

std::shared_ptr<Material> bahan(const JsonValue& v, std::string_view kunci, const std::string& nama, bool cincin) {
    const JsonValue* c = v.find(kunci);
    float w[4] = {1, 1, 1, 1};
    if (!c || !angka(*c, 4, w)) return nullptr;
    auto m = std::make_shared<Material>();
    m->setName(nama);
    m->setColor(Color{w[0], w[1], w[2], w[3]});
    if (cincin) m->setFloat(SelangLentur::CincinID, 0);
    return m;
}

// The authored mesh of the hose: flat arrays of positions, normals, texture coordinates, triangles.
std::shared_ptr<Mesh> meshBawaan(const JsonValue& v, const std::string& nama, std::string& error) {
    const JsonValue* pos = v.find("v");
    const JsonValue* nor = v.find("n");
    const JsonValue* uv = v.find("uv");
    const JsonValue* tri = v.find("segitiga");
    if (!pos || !nor || !tri || !pos->isArray() || pos->size() % 3 || !nor->isArray() || nor->size() != pos->size())
        return error = "the hose mesh needs 'v', 'n' and 'segitiga'", nullptr;
    const size_t n = pos->size() / 3;
    std::vector<Vector3> vs(n), ns(n);
    std::vector<Vector2> uvs;
    for (size_t i = 0; i < n; ++i) {
        vs[i] = {pos->at(i * 3).asFloat().value_or(0), pos->at(i * 3 + 1).asFloat().value_or(0),
                 pos->at(i * 3 + 2).asFloat().value_or(0)};
        ns[i] = {nor->at(i * 3).asFloat().value_or(0), nor->at(i * 3 + 1).asFloat().value_or(1),
                 nor->at(i * 3 + 2).asFloat().value_or(0)};
    }
    if (uv && uv->isArray() && uv->size() == n * 2) {
        uvs.resize(n);
        for (size_t i = 0; i < n; ++i)
            uvs[i] = {uv->at(i * 2).asFloat().value_or(0), uv->at(i * 2 + 1).asFloat().value_or(0)};
    }
    std::vector<uint32_t> ts;
    ts.reserve(tri->size());
    for (size_t i = 0; i < tri->size(); ++i) {
        auto t = tri->at(i).asInt64();
        if (!t || *t < 0 || static_cast<size_t>(*t) >= n) return error = "the hose mesh has a triangle index out of range", nullptr;
        ts.push_back(static_cast<uint32_t>(*t));
    }
    auto m = std::make_shared<Mesh>(nama);
    m->setVertices(std::move(vs));
    m->setNormals(std::move(ns));
    if (!uvs.empty()) m->setUv(0, std::move(uvs));
    m->setTriangles(std::move(ts), 0);
    m->recalculateBounds();
    return m;
}

// The node key's data: the object itself, or the content file a path names (kept in berkas).
const JsonValue* data(const JsonValue& nilai, std::optional<JsonValue>& berkas, const GameObject& o,
                      std::string& error) {
    auto jalur = nilai.asString();
    if (!jalur) return &nilai;
    auto teks = Resources::load<TextAsset>(std::string(*jalur));
    if (teks) berkas = JsonValue::parse(teks->text());
    if (!berkas) return error = "hose data '" + std::string(*jalur) + "' not readable for node " + o.name(), nullptr;
    return &*berkas;
}

// Shows the authored mesh of v["mesh"] on the object in v["warna"]; its filter, or none (error set).
MeshFilter* pasangMesh(const JsonValue& v, GameObject& o, std::string& error) {
    const JsonValue* m = v.find("mesh");
    if (!m) return error = "no 'mesh' for node " + o.name(), nullptr;
    auto mesh = meshBawaan(*m, o.name() + "_Mesh", error);
    if (!mesh) return error += " in node " + o.name(), nullptr;
    auto* f = o.getComponent<MeshFilter>();
    if (!f) f = o.addComponent<MeshFilter>();
    f->sharedMesh = std::move(mesh);
    auto* r = o.getComponent<MeshRenderer>();
    if (!r) r = o.addComponent<MeshRenderer>();
    if (auto mat = bahan(v, "warna", o.name() + "_Bahan", false)) r->setSharedMaterial(std::move(mat));
    return f;
}

bool bacaSelang(const JsonValue& nilai, GameObject& o, std::string& error) {
    std::optional<JsonValue> berkas;
    const JsonValue* v = data(nilai, berkas, o, error);
    if (!v) return false;
    if (!v->isObject()) return error = "'selangLentur' must be an object or a path in node " + o.name(), false;
    auto* s = o.addComponent<SelangLentur>();
    s->namaTampil = v->stringOr("namaTampil", "Selang");
    s->skalaBawaan = v->floatOr("skalaBawaan", 1);
    s->lekukBawaan = static_cast<int32_t>(v->floatOr("lekukBawaan", 3));
    s->jari = v->floatOr("jari", 0.0001f);
    s->panjangBawaan = v->floatOr("panjangBawaan", 0.005f);
    s->batasJarak = v->floatOr("batasJarak", 0.0065f);
    auto bendera = [&](const char* k) {
        const JsonValue* b = v->find(k);
        return b && b->asBool().value_or(false);
    };
    s->pakaiTabung = bendera("pakaiTabung");
    s->namaBadanTembus = v->stringOr("badanTembus");
    s->kunciTebal = bendera("kunciTebal");
    s->rollIkutKepala = bendera("rollIkutKepala");
    if (const JsonValue* a = v->find("ikutKepala"); a && a->isArray())
        for (size_t i = 0; i < a->size(); ++i)
            if (auto n = a->at(i).asString(); n && !n->empty()) s->namaIkutKepala.emplace_back(*n);
    // Incomplete point lists are left short: the hose then warns and stays as authored.
    if (const JsonValue* p = v->find("posBawaan"); p && p->isArray())
        for (size_t i = 0; i < p->size(); ++i) {
            float f[3];
            if (!angka(p->at(i), 3, f)) return error = "'posBawaan' entries must be [x,y,z] in node " + o.name(), false;
            s->posBawaan.push_back({f[0], f[1], f[2]});
        }
    if (const JsonValue* r = v->find("rotBawaan"); r && r->isArray())
        for (size_t i = 0; i < r->size(); ++i) {
            float f[4];
            if (!angka(r->at(i), 4, f)) return error = "'rotBawaan' entries must be [x,y,z,w] in node " + o.name(), false;
            s->rotBawaan.push_back({f[0], f[1], f[2], f[3]});
        }
    s->bahanPegangan = bahan(*v, "warnaPegangan", o.name() + "_Pegangan", true);
    s->bahanPeganganPangkal = bahan(*v, "warnaPangkal", o.name() + "_PeganganPangkal", true);
    const JsonValue* nama = v->find("titik");
    const size_t jumlah = std::min(s->posBawaan.size(), s->rotBawaan.size());
    for (size_t i = 0; i < jumlah && i < SelangLentur::N_TITIK; ++i) {
        std::string n = o.name() + "_Titik" + std::to_string(i);
        if (nama && nama->isArray() && i < nama->size())
            if (auto t = nama->at(i).asString()) n = std::string(*t);
        GameObject* g = GameObject::create(n, &o.transform());
        g->transform().setLocalPosition(s->posBawaan[i]);
        g->transform().setLocalRotation(s->rotBawaan[i]);
        g->transform().setLocalScale({s->skalaBawaan, s->skalaBawaan, s->skalaBawaan});
        g->addComponent<MeshFilter>();
        g->addComponent<MeshRenderer>()->enabled = false;
        g->addComponent<FitmentPart>();
        auto* t = g->addComponent<SelangLenturTitik>();
        t->selang = s;
        t->indeks = static_cast<int>(i);
        s->titik.emplace_back(g);
    }
    if (v->find("mesh")) {
        MeshFilter* f = pasangMesh(*v, o, error);
        if (!f) return false;
        s->mfSelang = f;
    }
    if (const JsonValue* a = v->find("sarungMesh"); a && a->isArray())
        for (size_t i = 0; i < a->size(); ++i) {
            const JsonValue& e = a->at(i);
            GameObject* g =
                GameObject::create(e.stringOr("nama", o.name() + "_Sarung" + std::to_string(i)), &o.transform());
            MeshFilter* f = pasangMesh(e, *g, error);
            if (!f) return false;
            s->mfSarung.emplace_back(f);
        }
    // Meshes shared with other hoses: filters of objects built before this node under the same parent.
    if (const JsonValue* a = v->find("sarungBersama"); a && a->isArray())
        for (size_t i = 0; i < a->size(); ++i) {
            const std::string n(a->at(i).asString().value_or(""));
            Transform* induk = o.transform().parent();
            Transform* t = induk && !n.empty() ? induk->find(n) : nullptr;
            MeshFilter* f = t ? t->gameObject().getComponent<MeshFilter>() : nullptr;
            if (!f) return error = "shared sleeve mesh '" + n + "' not found beside node " + o.name(), false;
            s->mfSarung.emplace_back(f);
        }
    if (const JsonValue* b = v->find("bentuk")) {
        s->bentuk = SelangLenturBentuk::Baca(*b, error);
        if (!s->bentuk) return error += " in node " + o.name(), false;
    }
    return true;
}

// A mesh several hoses bend parts of (a radiator with its outlets): {"mesh": {...}, "warna": [r,g,b,a]}
// or the path of such a file. Built before the hoses that name it.
bool bacaBersama(const JsonValue& nilai, GameObject& o, std::string& error) {
    std::optional<JsonValue> berkas;
    const JsonValue* v = data(nilai, berkas, o, error);
    if (!v) return false;
    return pasangMesh(*v, o, error) != nullptr;
}

}  // namespace

void installSelang() {
    TemplateNodes::TambahKunci("selangLentur", bacaSelang);
    TemplateNodes::TambahKunci("selangBersama", bacaBersama);
    FitmentTetangga& t = FitmentManager::tetangga;
    t.cariTitikDiLayar = [](Camera& c, Vector2 p) {
        FitmentTetangga::Titik hasil;
        float jarak = 0;
        hasil.part = SelangLentur::CariTitikDiLayar(c, p.x, p.y, hasil.kena, jarak);
        return hasil;
    };
    t.cariBadanDiLayar = [](Camera& c, Vector2 p) {
        FitmentTetangga::Badan hasil;
        hasil.part = SelangLentur::CariBadanDiLayar(c, p.x, p.y, hasil.jarak, hasil.tepat);
        return hasil;
    };
    t.colliderSelang = [](const ColliderComponent* k, const FitmentPart* p) { return SelangLentur::ColliderSelang(k, p); };
    t.keUtuh = [](FitmentPart* p) { return SelangLentur::KeUtuh(p); };
    t.saatFitment = [](bool buka) { SelangLentur::SaatFitment(buka); };
    t.sebelumSimpan = [](const std::vector<FitmentPart*>& parts) { SelangLentur::SebelumSimpan(parts); };
    t.lewatiPilihSemua = [](const FitmentPart& p) { return SelangLentur::LewatiPilihSemua(&p); };
    t.namaTampil = [](const FitmentPart& p) { return SelangLenturTitik::NamaTampil(p); };
    FitmentData::selaluSimpan = [](const FitmentPart& p) { return SelangLenturTitik::SelaluSimpan(p); };
    FitmentSorot::bagianPipaUtuh = [](const Transform& a, const Transform& b) {
        return SelangLentur::BagianPipaUtuh(a, b);
    };
    FitmentItemUtuh::lewatiPilihSemua = [](const FitmentPart& p) { return SelangLentur::LewatiPilihSemua(&p); };
    // The see-through views and the hose tools.
    SelangLentur::pastikanPanel = [](bool buka) { SelangLenturUI::Pastikan(FitmentManager::Instance.get(), buka); };
    t.tembusPastikan = [](bool aktif) { FitmentTembusBody::Pastikan(FitmentManager::Instance.get(), aktif); };
    t.tembusLepas = [] { FitmentTembusBody::Lepas(); };
    t.tembusDiumpetin = [](const ColliderComponent* k, const FitmentPart* p) { return FitmentTembusBody::Diumpetin(k, p); };
    t.selangTembusLepas = [] { SelangLenturTembus::Lepas(); };
    t.selangTembusDiumpetin = [](const ColliderComponent* k) { return SelangLenturTembus::Diumpetin(k, nullptr); };
    static bool sekali = false;
    if (sekali) return;
    sekali = true;
    StartupHooks::addBeforeFirstScene(SelangLentur::BersihStatik);
    StartupHooks::addBeforeFirstScene(SelangLenturTembus::Bersih);
    StartupHooks::addBeforeFirstScene(FitmentTembusBody::Bersih);
}

}  // namespace zup::game
