/*
 * Finds the renderers a part covers by climbing from the part's parent, then sets their enabled
 * flag through Atur, which runs on enable, on disable and in every late update. The search result
 * is kept between frames and refreshed only when the parent changes or pieces are still missing.
 */
#include "game/world/CoverBlokSembunyi.h"

#include <set>

#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/TemplateNodes.h"
#include "platform/core/GameObject.h"
#include "platform/json/JsonValue.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

constexpr int JEDA_CARI = 15;

// Starts at t itself, so the root object counts as inside.
bool diDalam(const Transform& t, const Transform& akar) {
    for (const Transform* p = &t; p; p = p->parent())
        if (p == &akar) return true;
    return false;
}

}  // namespace

void CoverBlokSembunyi::Cari() {
    _r.clear();
    _sudahCari = true;
    if (nama.empty()) return;
    const std::set<std::string> dicari(nama.begin(), nama.end());
    const Transform& sendiri = transform();
    // Each level searches its whole subtree afresh, so the list is cleared to avoid double
    // entries. Climbing ends once every distinct name has matched or the part manager's object is
    // reached.
    for (Transform* level = transform().parent(); level; level = level->parent()) {
        _r.clear();
        std::set<std::string> cocok;
        auto ambil = [&](Component* c, MeshRendererData* d) {
            const std::string& n = c->gameObject().name();
            // The part's own renderers are skipped, or a part with a listed name would hide
            // itself.
            if (!dicari.count(n) || diDalam(c->transform(), sendiri)) return;
            _r.push_back({c, d});
            cocok.insert(n);
        };
        GameObject& go = level->gameObject();
        for (MeshRenderer* r : go.getComponentsInChildren<MeshRenderer>(true)) ambil(r, r);
        for (SkinnedMeshRenderer* r : go.getComponentsInChildren<SkinnedMeshRenderer>(true)) ambil(r, r);
        if (cocok.size() == dicari.size() || go.getComponent<MotorModManager>()) break;
    }
}

void CoverBlokSembunyi::Atur(bool tampil) {
    Transform* induk = transform().parent();
    bool cari = !_sudahCari || induk != _induk.get();
    // While fewer renderers than names are known, only every 15th such call searches again, so
    // pieces added late are found without a search per frame.
    if (!cari && _r.size() < nama.size()) cari = ++_coba % JEDA_CARI == 0;
    if (cari) {
        _induk = induk;
        Cari();
    }
    for (const Ditemukan& d : _r)
        if (d.pemilik && d.data->enabled != tampil) d.data->enabled = tampil;
}

void CoverBlokSembunyi::DaftarKunci() {
    TemplateNodes::TambahKunci("coverSembunyi", [](const JsonValue& v, GameObject& o, std::string& error) {
        if (!v.isArray()) return error = "'coverSembunyi' must be a list of names in node " + o.name(), false;
        std::vector<std::string> daftar;
        for (size_t i = 0; i < v.size(); ++i) {
            const auto s = v.at(i).asString();
            if (!s) return error = "'coverSembunyi' must hold names only in node " + o.name(), false;
            daftar.emplace_back(*s);
        }
        // Added only after the whole list has passed, so a bad entry leaves the node without the
        // component.
        auto* c = o.addComponent<CoverBlokSembunyi>();
        c->nama = std::move(daftar);
        return true;
    });
}

}  // namespace zup::game
