/*
 * Connects the decor parts to the game through JSON node readers, bike hooks, garage preview
 * callbacks and spawn data entries. A reader receives a node's JSON and its object, builds the
 * components or meshes there, and on malformed input returns false with a message naming the node.
 * installDecor registers the readers and hooks on each call, while the steps after its static flag
 * run once per process.
 */
#include "game/decor/DecorInstall.h"

#include <cmath>
#include <map>

#include "game/catalogue/MotorModHooks.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/TemplateNodes.h"
#include "game/pillion/GanjelJok.h"
#include "game/decor/BenderaSpion.h"
#include "game/decor/BungkusLakban.h"
#include "game/decor/BungkusLakbanBentuk.h"
#include "game/decor/JerigenTeks.h"
#include "game/decor/ZupAturLakban.h"
#include "game/decor/ZupTulisJerigen.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Font.h"

namespace zup::game {
namespace {

// Reuses a child of that name and adds only what it lacks, so reading the same node again does not
// double the mesh objects.
GameObject* objekMesh(GameObject& induk, const char* nama) {
    Transform* ada = induk.transform().find(nama);
    GameObject* go = ada ? &ada->gameObject() : GameObject::create(nama, &induk.transform());
    if (!go->getComponent<MeshFilter>()) go->addComponent<MeshFilter>();
    if (!go->getComponent<MeshRenderer>()) go->addComponent<MeshRenderer>();
    return go;
}

// A tape part's root: {"bagian": 0|1|2, "pakaiSetelanUji": bool}; the two mesh objects are made here.
bool bacaLakban(const JsonValue& v, GameObject& go, std::string& error) {
    // The comma operator stores the message and then returns false; the other readers report
    // errors in the same way.
    if (!v.isObject()) return error = "'bungkusLakban' must be an object in node " + go.name(), false;
    auto* b = go.getComponent<BungkusLakbanBentuk>();
    if (!b) b = go.addComponent<BungkusLakbanBentuk>();
    // The number is cut towards zero before the range test, so 1.7 counts as 1.
    const int bagian = static_cast<int>(v.floatOr("bagian", 0));
    if (bagian < 0 || bagian > 2) return error = "'bagian' must be 0, 1 or 2 in node " + go.name(), false;
    b->bagian = bagian;
    // Without the key the component keeps its value; a value that is not a boolean counts as
    // false.
    if (const JsonValue* u = v.find("pakaiSetelanUji")) b->pakaiSetelanUji = u->asBool().value_or(false);
    b->dasar = objekMesh(go, "LakbanDasar")->getComponent<MeshFilter>();
    b->pita = objekMesh(go, "LakbanPita")->getComponent<MeshFilter>();
    return true;
}

// A font file shipped in content/fonts, read once.
std::shared_ptr<Font> fontKiriman(const std::string& berkas) {
    static std::map<std::string, std::shared_ptr<Font>> cache;
    const std::string jalur = Resources::contentRoot() + "/fonts/" + berkas;
    auto it = cache.find(jalur);
    if (it == cache.end()) {
        std::string nama = berkas;
        // The font's name is the file name without its last extension, so "a.b.ttf" gives "a.b".
        if (const auto titik = nama.rfind('.'); titik != std::string::npos) nama.erase(titik);
        // Whatever the load returns is kept, so a path is not loaded a second time.
        it = cache.emplace(jalur, Font::load(nama, jalur)).first;
    }
    return it->second;
}

// An absent vector is accepted and leaves the caller's default in place. An element that is not a
// number reads as 0, but a wrong count or a non-finite value fails.
bool bacaVektor3(const JsonValue* v, Vector3& out) {
    if (!v) return true;
    if (!v->isArray() || v->size() != 3) return false;
    out = {v->at(0).asFloat().value_or(0), v->at(1).asFloat().value_or(0), v->at(2).asFloat().value_or(0)};
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

// A lettered can: {"font": [name, ...] in the lettering's font order, "label": {"position", "euler",
// "scale", "color"}}; the label quad "Jerigen_LabelTeks" is made here, before the component, so
// the component finds it when it wakes.
bool bacaJerigen(const JsonValue& v, GameObject& go, std::string& error) {
    if (!v.isObject()) return error = "'jerigenTeks' must be an object in node " + go.name(), false;
    GameObject* label = GameObject::create(JerigenTeks::NAMA_LABEL, &go.transform());
    if (const JsonValue* l = v.find("label")) {
        if (!l->isObject()) return error = "'label' must be an object in node " + go.name(), false;
        Vector3 p{0, 0, 0}, e{0, 0, 0}, sk{1, 1, 1};
        if (!bacaVektor3(l->find("position"), p) || !bacaVektor3(l->find("euler"), e) ||
            !bacaVektor3(l->find("scale"), sk))
            return error = "the label's position, euler and scale must be three numbers in node " + go.name(), false;
        label->transform().setLocalPosition(p);
        label->transform().setLocalEulerAngles(e);
        label->transform().setLocalScale(sk);
        auto mat = std::make_shared<Material>();
        mat->setName("Jerigen_Label");
        if (const JsonValue* c = l->find("color"); c && c->isArray() && c->size() == 4)
            mat->setColor(Color{c->at(0).asFloat().value_or(1), c->at(1).asFloat().value_or(1),
                                c->at(2).asFloat().value_or(1), c->at(3).asFloat().value_or(1)});
        label->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::quad();
        label->addComponent<MeshRenderer>()->setSharedMaterial(mat);
    }
    auto* j = go.addComponent<JerigenTeks>();
    // Without a "label" entry the child has no MeshFilter, so this reference stays empty.
    j->label = label->getComponent<MeshFilter>();
    if (const JsonValue* f = v.find("font")) {
        if (!f->isArray()) return error = "'font' must be a list in node " + go.name(), false;
        for (size_t i = 0; i < f->size(); ++i) {
            auto nama = f->at(i).asString();
            std::shared_ptr<Font> font;
            for (size_t k = 0; nama && k < JerigenTeks::NAMA_FONT.size(); ++k)
                if (JerigenTeks::NAMA_FONT[k] == *nama) font = fontKiriman(JerigenTeks::BERKAS_FONT[k]);
            // Pushed even when the name is unknown: the empty entry keeps later fonts at their
            // JSON index, so an unknown name followed by a known one gives an empty slot 0 and a
            // font in slot 1.
            j->font.push_back(font);
        }
    }
    return true;
}

// Appends a quad with four vertices of its own, so recalculated normals stay flat across the
// pole's edges. Starting at vertex 4 the triangles are 4, 5, 6 and 4, 6, 7; the corner order
// decides which way the quad faces.
void sisi(std::vector<Vector3>& v, std::vector<uint32_t>& t, const Vector3& a, const Vector3& b, const Vector3& c,
          const Vector3& d) {
    const uint32_t i = static_cast<uint32_t>(v.size());
    v.insert(v.end(), {a, b, c, d});
    t.insert(t.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

// A flag: a thin pole and a cloth in the y-z plane hanging back from its top, readable so it can
// wave. {"lebar", "tinggi", "tiang", "warna": [r,g,b,a]}.
bool bacaKain(const JsonValue& v, GameObject& go, std::string& error) {
    if (!v.isObject()) return error = "'kainBendera' must be an object in node " + go.name(), false;
    const float lebar = v.floatOr("lebar", 0.16f), tinggi = v.floatOr("tinggi", 0.1f), tiang = v.floatOr("tiang", 0.26f);
    Color warna{1, 1, 1, 1};
    if (const JsonValue* c = v.find("warna"); c && c->isArray() && c->size() == 4)
        warna = {c->at(0).asFloat().value_or(1), c->at(1).asFloat().value_or(1), c->at(2).asFloat().value_or(1),
                 c->at(3).asFloat().value_or(1)};
    std::vector<Vector3> pos;
    std::vector<Vector2> uv;
    std::vector<uint32_t> ttiang, tkain;
    // Half the pole's thickness, making it 0.008 wide.
    const float r = 0.004f;
    const Vector3 p0{-r, 0, -r}, p1{r, 0, -r}, p2{r, 0, r}, p3{-r, 0, r};
    const Vector3 up{0, tiang, 0};
    // Four upright sides, each listed bottom, top, top, bottom while going round the pole; the
    // ends stay open.
    sisi(pos, ttiang, p0, p0 + up, p1 + up, p1);
    sisi(pos, ttiang, p1, p1 + up, p2 + up, p2);
    sisi(pos, ttiang, p2, p2 + up, p3 + up, p3);
    sisi(pos, ttiang, p3, p3 + up, p0 + up, p0);
    // The 16 pole vertices need uvs too, since the uv list has to match the vertex list one to
    // one.
    uv.resize(pos.size(), Vector2{0, 0});
    // 8 by 5 cells give 9 * 6 = 54 vertices for one face of the cloth, so the whole mesh has 16 +
    // 2 * 54 = 124.
    constexpr int kx = 8, ky = 5;
    // The cloth is built twice, with opposite winding and separate vertices, so it shows from both
    // sides with proper normals. The faces sit 0.0012 apart, which keeps them from flickering
    // through each other.
    for (int muka = 0; muka < 2; ++muka) {
        const uint32_t b = static_cast<uint32_t>(pos.size());
        for (int j = 0; j <= ky; ++j)
            for (int i = 0; i <= kx; ++i) {
                const float u = static_cast<float>(i) / kx, w = static_cast<float>(j) / ky;
                // Column 0 touches the back of the pole and row 0 its top. With the default sizes
                // the far lower corner lies at y = 0.26 - 0.1 = 0.16 and z = -0.004 - 0.16 =
                // -0.164.
                pos.push_back({muka == 0 ? 0.0006f : -0.0006f, tiang - w * tinggi, -r - u * lebar});
                // u runs backwards on the second face, so a picture on the cloth is not mirrored
                // when seen from there.
                uv.push_back({muka == 0 ? u : 1 - u, 1 - w});
            }
        for (int j = 0; j < ky; ++j)
            for (int i = 0; i < kx; ++i) {
                // a and c are neighbours in one row, d and e the vertices below them. For the
                // first face b is 16, so cell i = 2, j = 1 has a = 27, c = 28, d = 36 and e = 37.
                const uint32_t a = b + static_cast<uint32_t>(j * (kx + 1) + i), c = a + 1, d = a + kx + 1, e = d + 1;
                if (muka == 0)
                    tkain.insert(tkain.end(), {a, d, c, c, d, e});
                else
                    tkain.insert(tkain.end(), {a, c, d, c, e, d});
            }
    }
    auto mesh = std::make_shared<Mesh>(go.name() + "_Kain");
    mesh->setVertices(std::move(pos));
    mesh->setUv(0, std::move(uv));
    // Submesh 0 is the pole and 1 the cloth; the material list below must keep that order.
    mesh->setSubMeshCount(2);
    mesh->setTriangles(std::move(ttiang), 0);
    mesh->setTriangles(std::move(tkain), 1);
    // Needs the triangles of both submeshes, so it follows them.
    mesh->recalculateNormals();
    mesh->recalculateBounds();
    auto* f = go.addComponent<MeshFilter>();
    f->sharedMesh = mesh;
    auto* rd = go.addComponent<MeshRenderer>();
    auto matTiang = std::make_shared<Material>();
    matTiang->setName("BenderaSpion_Tiang");
    matTiang->setColor(Color{0.75f, 0.75f, 0.78f, 1});
    matTiang->setFloat("_Metallic", 0.8f);
    auto matKain = std::make_shared<Material>();
    matKain->setName(BenderaSpion::AWALAN_KAIN);
    matKain->setColor(warna);
    rd->setSharedMaterials({matTiang, matKain});
    return true;
}

}  // namespace

// Must run before templates that use these three keys are read, since the readers become known
// only here.
void installDecor() {
    TemplateNodes::TambahKunci("bungkusLakban", bacaLakban);
    TemplateNodes::TambahKunci("kainBendera", bacaKain);
    TemplateNodes::TambahKunci("jerigenTeks", bacaJerigen);
    MotorModHooks::SaatDibuat().Pasang("BungkusLakban.Siapkan",
                                       [](const KaitPasang& k) { BungkusLakban::Siapkan(k.motor); });
    MotorModHooks::SaatDibuat().Pasang("BenderaSpion.Siapkan", [](const KaitPasang& k) { BenderaSpion::Siapkan(k.motor); });
    MotorModHooks::SetelahPasang().Pasang("BenderaSpion.SetelahPasangPart", [](const KaitPasang& k) {
        BenderaSpion::SetelahPasangPart(k.motor, k.tipe, k.pemain);
    });
    // A received part goes through the same handler as a fitted one, with the player flag fixed to
    // false.
    MotorModHooks::SetelahTerima().Pasang("BenderaSpion.SetelahPasangPart", [](const KaitPasang& k) {
        BenderaSpion::SetelahPasangPart(k.motor, k.tipe, false);
    });
    MotorModHooks::SetelahLepas().Pasang("BenderaSpion.TerapkanGantian", [](const KaitPasang& k) {
        // The hook reports removals of other part types too, so the type is checked first.
        if (k.tipe == MotorPartType::BenderaSpion) BenderaSpion::TerapkanGantian(k.motor);
    });
    GarageUIKait& g = GarageUIManager::kait();
    // Plain assignment, so calling installDecor again replaces these callbacks instead of stacking
    // them.
    g.cadangkanPratinjau = [](const std::string& motorId, MotorPartType t) { BenderaSpion::Cadangkan(motorId, t); };
    g.hapusCadangan = [](const std::string& motorId) { BenderaSpion::HapusCadangan(motorId); };
    g.kembalikanPratinjau = [](MotorModManager& m) { BenderaSpion::Kembalikan(&m); };

    // The steps below include a push_back onto a shared list, which would gain a duplicate on
    // every further call without this flag.
    static bool sekali = false;
    if (sekali) return;
    sekali = true;
    BungkusLakban::Daftar();
    BenderaSpion::Daftar();
    // The carried cargo item keeps its lettering on when its other behaviours are switched off.
    GanjelJok::tetapNyala.push_back([](const Behaviour& b) { return dynamic_cast<const JerigenTeks*>(&b) != nullptr; });
    ZupAturLakban::PasangOtomatis();
    ZupTulisJerigen::PasangOtomatis();
    // Adds an entry only when the bike has tape data; the prefix tells it apart from other entries
    // in the same list.
    GameplayManager::DaftarDataModif(600, "Lakban", [](const MotorSpawnInfo& info, std::vector<std::string>& entri) {
        if (auto teks = BungkusLakban::DataJaringan(info.motorId)) entri.push_back("LAKBANSET:" + *teks);
    });
    GameplayManager::DaftarDataModif(610, "Jerigen", [](const MotorSpawnInfo& info, std::vector<std::string>& entri) {
        if (auto teks = JerigenTeks::DataJaringan(info.motorId)) entri.push_back("JERIGEN:" + *teks);
    });
    // A room copy's "LAKBANSET:" and "JERIGEN:" entries come through the state sync's list.
}

}  // namespace zup::game
