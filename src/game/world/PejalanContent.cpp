/*
 * Builds pedestrian areas from a map's JSON layout as child objects carrying ZupTitikNpc.
 * installPejalan registers the handler that calls bangunPejalan with the host object and map name.
 * A missing file, unreadable JSON or absent list yields no areas from the layout rather than an
 * error.
 */
#include "game/world/PejalanContent.h"

#include "game/world/ZupTitikNpc.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/scenedata/SceneUi.h"

namespace zup::game {
namespace {

// Accepts the null that find gives for a missing key, so callers need no check of their own.
float angka(const JsonValue* v, float bawaan) {
    const auto f = v ? v->asFloat() : std::nullopt;
    return f ? *f : bawaan;
}

ZupTitikNpc* area(GameObject& induk, const Vector3& pos, float yaw, ZupTitikNpc::Bentuk bentuk, int jumlah, int i) {
    GameObject* go = GameObject::create("TitikNpc_" + std::to_string(i), &induk.transform());
    go->transform().setPositionAndRotation(pos, Quaternion::euler(0, yaw, 0));
    auto* t = go->addComponent<ZupTitikNpc>();
    t->bentuk = bentuk;
    t->jumlah = jumlah;
    return t;
}

}  // namespace

SetelanPejalan& setelanPejalan() {
    static SetelanPejalan s;
    return s;
}

int bangunPejalan(GameObject& induk, const std::string& map) {
    auto file = Resources::load<TextAsset>("Peta/" + map);
    auto doc = file ? JsonValue::parse(file->text()) : std::nullopt;
    const JsonValue* list = doc && doc->isObject() ? doc->find("pejalan") : nullptr;
    int n = 0;
    if (list && list->isArray())
        for (size_t i = 0; i < list->size(); ++i) {
            const JsonValue& e = list->at(i);
            const JsonValue* pos = e.find("pos");
            // A skipped entry uses up no number: with the second of three malformed, the children
            // are TitikNpc_0 and TitikNpc_1.
            if (!pos || !pos->isArray() || pos->size() != 3) continue;
            const Vector3 p{angka(&pos->at(0), 0), angka(&pos->at(1), 0), angka(&pos->at(2), 0)};
            const JsonValue* b = e.find("bentuk");
            const bool bulat = b && b->asString() && *b->asString() == "Bulat";
            // Anything but "Bulat" becomes Lurus, and a missing count becomes 2; a fraction is
            // cut, so 2.9 is also 2.
            area(induk, p, angka(e.find("yaw"), 0), bulat ? ZupTitikNpc::Bentuk::Bulat : ZupTitikNpc::Bentuk::Lurus,
                 static_cast<int>(angka(e.find("jumlah"), 2)), n++);
        }
    if (setelanPejalan().tabrak && map == "Bandung") {
        // One route point: the pedestrian keeps within 0.8 m of the boulevard's centre line.
        ZupTitikNpc* t = area(induk, {0, 0, 50}, 0, ZupTitikNpc::Bentuk::Bulat, 1, n++);
        t->seringAksi = 1;
        GameObject::create("Titik", &t->transform())->transform().setPosition({0, 0, 50});
    }
    return n;
}

void installPejalan() {
    SceneUi::registerComponent("ZupTitikNpc", [](GameObject& o, const std::string& map) {
        const bool aktif = o.activeSelf();
        // Kept inactive while building, because area sets bentuk and jumlah only after adding the
        // component. The former state is put back afterwards, so an object that was off stays off.
        o.setActive(false);
        const int n = bangunPejalan(o, map);
        if (n == 0) Log::warning("[NpcJalan] peta " + map + " tanpa area pejalan");
        o.setActive(aktif);
    });
}

}  // namespace zup::game
