/*
 * Connects the suspension parts to the rest of the game. installSuspensi registers one reader per
 * template key, and each reader puts a component on the node and fills it from JSON. The small
 * value readers share one rule: a missing key keeps the present value and passes, while a value of
 * the wrong kind fails the node through gagal. Spring data is loaded through a cache and shared
 * between nodes. The remaining hooks add and test MotorPargoy, pass on network data, quiet the
 * followers on mirrored twins and build the lobby panel when the lobby scene loads.
 */
#include "game/chassis/SuspensiInstall.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/MirrorPartLink.h"
#include "game/catalogue/TemplateNodes.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/chassis/BorgolShockAktif.h"
#include "game/chassis/GaragePargoyManager.h"
#include "game/chassis/MotorHeightNet.h"
#include "game/chassis/MotorPargoy.h"
#include "game/chassis/MotorPargoyNet.h"
#include "game/chassis/PerShock.h"
#include "game/chassis/ShockAktif.h"
#include "game/chassis/ShockDepanAktif.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/ui/Canvas.h"

namespace zup::game {
namespace {

// ---------------------------------------------------------------- template readers

bool vektor(const JsonValue& v, const char* k, Vector3& out) {
    // Takes exactly three finite numbers. They are stored as they are read, so [1, 2, "x"] fails
    // with x and y already changed.
    const JsonValue* x = v.find(k);
    if (!x) return true;
    if (!x->isArray() || x->size() != 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        auto f = x->at(i).asFloat();
        if (!f || !std::isfinite(*f)) return false;
        (&out.x)[i] = *f;
    }
    return true;
}

bool angka(const JsonValue& v, const char* k, float& out) {
    const JsonValue* x = v.find(k);
    if (!x) return true;
    auto f = x->asFloat();
    if (!f || !std::isfinite(*f)) return false;
    out = *f;
    return true;
}

bool bulat(const JsonValue& v, const char* k, int32_t& out) {
    const JsonValue* x = v.find(k);
    if (!x) return true;
    auto f = x->asInt64();
    // Whole numbers outside -100000 to 100000 are refused, which also keeps the narrowing to 32
    // bits exact.
    if (!f || *f < -100000 || *f > 100000) return false;
    out = static_cast<int32_t>(*f);
    return true;
}

bool benar(const JsonValue& v, const char* k, bool& out) {
    const JsonValue* x = v.find(k);
    if (!x) return true;
    auto b = x->asBool();
    if (!b) return false;
    out = *b;
    return true;
}

void teks(const JsonValue& v, const char* k, std::string& out) { out = v.stringOr(k, out); }

// Adds to the list instead of replacing it. Unlike the number readers it reports nothing: entries
// that are not text are skipped, and a value that is not an array is ignored.
void daftarTeks(const JsonValue& v, const char* k, std::vector<std::string>& out) {
    const JsonValue* x = v.find(k);
    if (!x || !x->isArray()) return;
    for (size_t i = 0; i < x->size(); ++i)
        if (auto s = x->at(i).asString()) out.emplace_back(*s);
}

bool angkaDaftar(const JsonValue& v, const char* k, std::vector<float>& out, size_t maks) {
    const JsonValue* x = v.find(k);
    if (!x) return true;
    // The length is checked before a single number is read, so an oversized list costs no memory.
    // The old content is cleared only when the key is present and fits.
    if (!x->isArray() || x->size() > maks) return false;
    out.clear();
    for (size_t i = 0; i < x->size(); ++i) {
        auto f = x->at(i).asFloat();
        if (!f || !std::isfinite(*f)) return false;
        out.push_back(*f);
    }
    return true;
}

// Returns false in every case, so a reader can fill in the message and fail in one statement, also
// in the form "ok || gagal(...)".
bool gagal(std::string& error, const std::string& kunci, GameObject& o) {
    error = "'" + kunci + "' has a bad value in node " + o.name();
    return false;
}

bool bacaShock(const JsonValue& v, GameObject& o, std::string& error) {
    if (!v.isObject()) return gagal(error, "shockAktif", o);
    // An existing component is reused, so a node read again does not end up with two. The
    // component stays on the node even if a later value fails.
    auto* s = o.getComponent<ShockAktif>() ? o.getComponent<ShockAktif>() : o.addComponent<ShockAktif>();
    teks(v, "acuan", s->jalur.acuan);
    teks(v, "per", s->jalur.per);
    teks(v, "perAtas", s->jalur.perAtas);
    daftarTeks(v, "bagianMataB", s->jalur.bagianMataB);
    daftarTeks(v, "bagianTengah", s->jalur.bagianTengah);
    if (!vektor(v, "mataA", s->mataA) || !vektor(v, "mataB", s->mataB) || !angka(v, "skalaMin", s->skalaMin) ||
        !angka(v, "skalaMax", s->skalaMax) || !angka(v, "geserMin", s->geserMin) ||
        !angka(v, "geserMax", s->geserMax) || !angka(v, "bagiTengah", s->bagiTengah) || !benar(v, "aktif", s->aktif))
        return gagal(error, "shockAktif", o);
    return true;
}

// A spring's rest shape: its sample tables and rest mesh, read once per resource.
struct DataPer {
    // Serves purely as a holder of values here; bacaPer copies its fields onto the component on
    // the node.
    PerShock contoh;
    std::shared_ptr<Mesh> mesh;
};

const DataPer* muatPer(const std::string& jalur) {
    static std::map<std::string, std::unique_ptr<DataPer>> cache;
    auto it = cache.find(jalur);
    if (it != cache.end()) return it->second.get();
    // The empty slot is made before loading, so a resource that fails stays in the cache as null:
    // later calls return null without reading it again. The reference stays valid because a
    // std::map does not move its entries.
    auto& slot = cache[jalur];
    auto isi = CatalogueServices::MuatTeks(jalur);
    auto doc = isi ? JsonValue::parse(*isi) : std::nullopt;
    if (!doc || !doc->isObject()) {
        Log::warning("[Shock] data per " + jalur + " tidak terbaca");
        return nullptr;
    }
    auto d = std::make_unique<DataPer>();
    PerShock& p = d->contoh;
    constexpr size_t kMaksSampel = 4096;
    bool ok = vektor(*doc, "dasar", p.dasar) && vektor(*doc, "sumbu", p.sumbu) && vektor(*doc, "arah0", p.arah0) &&
              bulat(*doc, "putar", p.putar) && angka(*doc, "sudutAwal", p.sudutAwal) && angka(*doc, "kawat", p.kawat) &&
              bulat(*doc, "titikPerLilit", p.titikPerLilit) && bulat(*doc, "sisi", p.sisi) &&
              angkaDaftar(*doc, "zT", p.zT, kMaksSampel) && angkaDaftar(*doc, "rT", p.rT, kMaksSampel) &&
              p.zT.size() == p.rT.size() && p.sisi >= 3 && p.sisi <= 64;
    std::vector<float> v, n, uv;
    std::vector<float> tri;
    // The vertex count the tables imply: 10 samples and 8 sides give 12 * 8 + 2 = 98. It is worked
    // out even when the checks above failed, hence the lower bound on the sides, which keeps a
    // negative number out of the unsigned product.
    const size_t titik = (p.zT.size() + 2) * static_cast<size_t>(std::max(p.sisi, 3)) + 2;
    // Since ok comes first, the large lists are not read after a bad header. The count also caps
    // their lengths.
    ok = ok && angkaDaftar(*doc, "v", v, titik * 3) && angkaDaftar(*doc, "n", n, titik * 3) &&
         angkaDaftar(*doc, "uv", uv, titik * 2) && angkaDaftar(*doc, "tri", tri, titik * 12);
    // Positions and normals must match the count exactly. Texture coordinates may be missing or of
    // another length, and are then left out below.
    if (!ok || v.size() != titik * 3 || n.size() != v.size()) {
        Log::warning("[Shock] data per " + jalur + " tidak cocok");
        return nullptr;
    }
    // A path without a slash gives npos, and npos + 1 wraps to 0, so the whole path becomes the
    // name.
    auto mesh = std::make_shared<Mesh>(jalur.substr(jalur.find_last_of('/') + 1));
    std::vector<Vector3> pv(titik), pn(titik);
    for (size_t i = 0; i < titik; ++i) {
        pv[i] = {v[i * 3], v[i * 3 + 1], v[i * 3 + 2]};
        pn[i] = {n[i * 3], n[i * 3 + 1], n[i * 3 + 2]};
    }
    mesh->setVertices(std::move(pv));
    mesh->setNormals(std::move(pn));
    if (uv.size() == titik * 2) {
        std::vector<Vector2> puv(titik);
        for (size_t i = 0; i < titik; ++i) puv[i] = {uv[i * 2], uv[i * 2 + 1]};
        mesh->setUv(0, std::move(puv));
    }
    std::vector<uint32_t> idx;
    for (float f : tri) {
        // Indices arrive as floats and are checked before the cast, since a negative or too large
        // one would point outside the vertices. The largest count the limits allow is 4098 * 64 +
        // 2 = 262274, which a float still holds exactly.
        if (f < 0 || f >= static_cast<float>(titik)) {
            Log::warning("[Shock] data per " + jalur + " punya indeks di luar");
            return nullptr;
        }
        idx.push_back(static_cast<uint32_t>(f));
    }
    if (idx.size() % 3 != 0 || !mesh->setTriangles(std::move(idx))) return nullptr;
    d->mesh = mesh;
    // The slot is filled last, so half-built data does not reach the cache.
    slot = std::move(d);
    return slot.get();
}

bool bacaPer(const JsonValue& v, GameObject& o, std::string& error) {
    if (!v.isObject()) return gagal(error, "perShock", o);
    // The data is loaded before a component is added, so a node with bad spring data gets no
    // PerShock from this call.
    const DataPer* d = muatPer(v.stringOr("data"));
    if (!d) return gagal(error, "perShock", o);
    auto* p = o.getComponent<PerShock>() ? o.getComponent<PerShock>() : o.addComponent<PerShock>();
    const PerShock& c = d->contoh;
    p->dasar = c.dasar;
    p->sumbu = c.sumbu;
    p->arah0 = c.arah0;
    p->putar = c.putar;
    p->sudutAwal = c.sudutAwal;
    p->kawat = c.kawat;
    p->titikPerLilit = c.titikPerLilit;
    p->sisi = c.sisi;
    p->zT = c.zT;
    p->rT = c.rT;
    // The sample tables are copied, but the rest mesh is shared by all springs that name the same
    // resource. Code that bends a spring must not write into this mesh.
    p->meshDiam = d->mesh;
    if (!benar(v, "lilitIkutPanjang", p->lilitIkutPanjang) || !angka(v, "porsiLilit", p->porsiLilit) ||
        !bulat(v, "maksTambah", p->maksTambah))
        return gagal(error, "perShock", o);
    auto* f = o.getComponent<MeshFilter>() ? o.getComponent<MeshFilter>() : o.addComponent<MeshFilter>();
    f->sharedMesh = d->mesh;
    p->_mf = f;
    return true;
}

bool bacaShockDepan(const JsonValue& v, GameObject& o, std::string& error) {
    if (!v.isObject()) return gagal(error, "shockDepan", o);
    auto* s = o.getComponent<ShockDepanAktif>() ? o.getComponent<ShockDepanAktif>() : o.addComponent<ShockDepanAktif>();
    auto& j = s->jalur;
    // Pairs each key with the field it fills. Only the path text is stored here; ShockDepanAktif
    // looks the paths up when a copy wakes.
    for (auto [k, out] : {std::pair{"kakiKiri", &j.kakiKiri}, std::pair{"kakiKanan", &j.kakiKanan},
                          std::pair{"bagianBawah", &j.bagianBawah}, std::pair{"bagianAtas", &j.bagianAtas},
                          std::pair{"tengahKiri", &j.tengahKiri}, std::pair{"atasKiri", &j.atasKiri},
                          std::pair{"tengahKanan", &j.tengahKanan}, std::pair{"atasKanan", &j.atasKanan}})
        teks(v, k, *out);
    // The chain stops at the first bad value, so the fields after it keep what they had. Range is
    // not checked here, only that the values are finite numbers or true and false.
    bool ok = angka(v, "panjangModel", s->panjangModel) && vektor(v, "titikBawahAwal", s->titikBawahAwal) &&
              vektor(v, "titikAtasAwal", s->titikAtasAwal) && benar(v, "asIkutTabung", s->asIkutTabung) &&
              angka(v, "skalaAsMin", s->skalaAsMin) && angka(v, "skalaAsMax", s->skalaAsMax) &&
              angka(v, "skalaMin", s->skalaMin) && angka(v, "skalaMax", s->skalaMax) &&
              benar(v, "pakaiTitikAsRoda", s->pakaiTitikAsRoda) && vektor(v, "lubangKiri", s->lubangKiri) &&
              vektor(v, "lubangKanan", s->lubangKanan) && benar(v, "ikutUkuranBawaan", s->ikutUkuranBawaan) &&
              angka(v, "diameterPipaModel", s->diameterPipaModel) && benar(v, "ikutPanjangBawaan", s->ikutPanjangBawaan) &&
              angka(v, "yMolorBawah", s->yMolorBawah) && angka(v, "yMolorAtas", s->yMolorAtas) &&
              angka(v, "skalaBawahMin", s->skalaBawahMin) && angka(v, "skalaBawahMax", s->skalaBawahMax) &&
              angka(v, "yPotongBawah", s->yPotongBawah) && angka(v, "yPotongAtas", s->yPotongAtas);
    return ok || gagal(error, "shockDepan", o);
}

bool bacaBorgol(const JsonValue& v, GameObject& o, std::string& error) {
    if (!v.isObject()) return gagal(error, "borgolShock", o);
    auto* b = o.getComponent<BorgolShockAktif>() ? o.getComponent<BorgolShockAktif>() : o.addComponent<BorgolShockAktif>();
    teks(v, "badan", b->jalur.badan);
    daftarTeks(v, "bagian", b->jalur.bagian);
    bool ok = angka(v, "xKlem", b->xKlem) && angka(v, "diameterKlem", b->diameterKlem) &&
              angka(v, "yAtasBadan", b->yAtasBadan) && angka(v, "batasJembatan", b->batasJembatan) &&
              benar(v, "ikutLebarGarpu", b->ikutLebarGarpu) && angka(v, "pasKlem", b->pasKlem) &&
              angka(v, "geserTinggi", b->geserTinggi) && benar(v, "pakaiSocket", b->pakaiSocket);
    return ok || gagal(error, "borgolShock", o);
}

bool bacaTitikDepan(const JsonValue& v, GameObject& o, std::string& error) {
    if (!v.isObject()) return gagal(error, "titikShockDepan", o);
    auto* t = o.getComponent<TitikShockDepan>() ? o.getComponent<TitikShockDepan>() : o.addComponent<TitikShockDepan>();
    // A missing kind means the lower marker, but an unknown word is an error. The comparison is
    // exact, so "atas" is refused.
    const std::string jenis = v.stringOr("jenis", "Bawah");
    if (jenis == "Atas") t->jenis = TitikShockDepan::Jenis::Atas;
    else if (jenis == "AsRoda") t->jenis = TitikShockDepan::Jenis::AsRoda;
    else if (jenis == "Bawah") t->jenis = TitikShockDepan::Jenis::Bawah;
    else return gagal(error, "titikShockDepan", o);
    bool ok = angka(v, "diameterPipaBawaan", t->diameterPipaBawaan) && benar(v, "adaBorgolBawaan", t->adaBorgolBawaan) &&
              benar(v, "borgolIkutAtas", t->borgolIkutAtas) && vektor(v, "borgolBawaan", t->borgolBawaan);
    return ok || gagal(error, "titikShockDepan", o);
}

bool bacaSocket(const JsonValue& v, GameObject& o, std::string& error) {
    // The value is a plain number, not an object. BuatMolor uses the socket's position on the leg
    // and does not read this diameter.
    auto d = v.asFloat();
    if (!d || !std::isfinite(*d) || *d < 0) return gagal(error, "socketBorgol", o);
    auto* s = o.getComponent<SocketBorgol>() ? o.getComponent<SocketBorgol>() : o.addComponent<SocketBorgol>();
    s->diameter = *d;
    return true;
}

bool bacaTitikShock(const JsonValue& v, GameObject& o, std::string& error) {
    auto s = v.asString();
    // Here the kind must be given, unlike the front fork marker with its default, and it is
    // checked before a component is added.
    if (!s || (*s != "Bawah" && *s != "Atas")) return gagal(error, "titikShock", o);
    auto* t = o.getComponent<TitikShock>() ? o.getComponent<TitikShock>() : o.addComponent<TitikShock>();
    t->jenis = *s == "Atas" ? TitikShock::Jenis::Atas : TitikShock::Jenis::Bawah;
    return true;
}

// ---------------------------------------------------------------- the lobby panel

void tambahAlat(ZupModifUI& menu, const std::string& rail, const std::string& label, std::function<void()> buka) {
    for (auto& r : menu.railMotor) {
        if (r.label != rail) continue;
        for (const auto& t : r.tools)
            if (t && t->label == label) return;
        auto alat = std::make_shared<ZupModifUI::ToolEntry>();
        alat->label = label;
        alat->onBuka.addListener(std::move(buka));
        r.tools.push_back(std::move(alat));
        return;
    }
}

class PargoyLobi : public Behaviour {
public:
    void start() override {
        ZupModifUI* menu = ZupModifUI::Instance.get();
        // Without the menu there is nothing to attach to, so the helper removes itself and builds
        // no panel.
        if (!menu) {
            destroy(&gameObject());
            return;
        }
        Canvas* kanvas = ui::kanvas("PargoyPanel", 100);
        auto* p = kanvas->gameObject().addComponent<GaragePargoyManager>();
        p->Bangun(kanvas->transform());
        // As the paint shop: the menu's main area goes, its screen stays, so the lobby keeps its own hidden.
        GameObject* utama = menu->main ? menu->main.get() : menu->screen.get();
        p->panelsToHide.push_back(utama);
        p->panelKembali = utama;
        // The menu entry can outlive the panel, so the listener holds a Ref and checks it on each
        // click instead of keeping a bare pointer.
        Ref<GaragePargoyManager> ref = p;
        tambahAlat(*menu, "Kaki-kaki", "PARGOY", [ref] {
            if (auto* s = ref.get()) s->OpenMenu();
        });
        // Called after the tool is in the rail, so that the new entry is included. The helper
        // object has then done its work and goes away.
        menu->SusunEntri();
        destroy(&gameObject());
    }
};

}  // namespace

void installSuspensi() {
    // These names are the keys a template node uses, so changing one here breaks the templates
    // that carry it.
    TemplateNodes::TambahKunci("shockAktif", bacaShock);
    TemplateNodes::TambahKunci("perShock", bacaPer);
    TemplateNodes::TambahKunci("titikShock", bacaTitikShock);
    TemplateNodes::TambahKunci("shockDepan", bacaShockDepan);
    TemplateNodes::TambahKunci("titikShockDepan", bacaTitikDepan);
    TemplateNodes::TambahKunci("socketBorgol", bacaSocket);
    TemplateNodes::TambahKunci("borgolShock", bacaBorgol);

    MotorHeightNet::kait().tambahPargoy = [](GameObject& bike) {
        // Tested first, so asking twice for the same bike does not add a second component.
        if (!bike.getComponent<MotorPargoy>()) bike.addComponent<MotorPargoy>();
    };
    GarageUIManager::kait().tesPargoy = [](GameObject& motor, float detik) {
        auto* p = motor.getComponent<MotorPargoy>();
        // False tells the caller that no test was started, either because the bike lacks the
        // component or because it does not apply at the moment.
        if (!p || !p->Berlaku()) return false;
        p->TesLobi(detik);
        return true;
    };
    BikeNetworkSetup::kait().bacaDataModif.push_back(
        [](GameObject& go, const std::string& daftar) { MotorPargoyNet::ProsesDaftar(go, daftar); });

    // The new hook keeps the earlier one and calls it first. Wrapping it again on a second call
    // would make the chain longer and switch the same parts off twice, so it is done once. The
    // front fork is not covered here, because it tests for a twin itself in onEnable.
    static bool sekali = false;
    if (!sekali) {
        sekali = true;
        // A twin copies its original's poses; its own followers would fight them.
        auto lama = MirrorPartLink::saatDiikat;
        MirrorPartLink::saatDiikat = [lama](GameObject& kembar) {
            if (lama) lama(kembar);
            for (ShockAktif* s : kembar.getComponentsInChildren<ShockAktif>(true)) s->setEnabled(false);
        };
    }

    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) {
        // A fresh helper is made at each load of the lobby scene. The panel is built in its start,
        // not here, so the menu has the chance to register itself first.
        if (scene.name() == ShellScenes::LOBI) GameObject::create("PargoyLobi (otomatis)")->addComponent<PargoyLobi>();
    });
}

}  // namespace zup::game
