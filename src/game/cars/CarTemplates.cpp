/*
 * Turns the JSON texts of the car folder into templates, and builds a car from one when its
 * template runs. DaftarkanSemua keeps each text in a callback; the callback runs Bangun, which
 * makes the node tree first and then finds by name the objects that the car's parts and mod slots
 * point to. PasangKunci has to come before a build, as nodes may use the key and kinds it
 * registers. The first fault fills the shared error string, stops the build and is logged.
 */
#include "game/cars/CarTemplates.h"

#include "game/cars/CarColorLoader.h"
#include "game/cars/CarInteraction.h"
#include "game/cars/CarLiveryLoader.h"
#include "game/cars/CarModManager.h"
#include "game/cars/CarNetworkSync.h"
#include "game/cars/CarRig.h"
#include "game/cars/CarTemplateKinds.h"
#include "game/cars/PaintablePartMobil.h"
#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/TemplateNodes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup::game {

namespace {

// An empty name gives null, so a link left out of the JSON simply stays unset. The root can be
// named too: it is compared before the search goes deeper.
Transform* cari(GameObject& root, const std::string& nama) {
    if (nama.empty()) return nullptr;
    if (root.name() == nama) return &root.transform();
    return root.transform().findDeep(nama);
}

bool bacaSlot(const JsonValue& s, GameObject& root, CarModSlot& slot, std::string& error) {
    // The comma expression sets error and then yields false, a form the other readers here use as
    // well.
    if (!s.isObject()) return error = "a slot must be an object", false;
    const auto tipe = CarPartDariNama(s.stringOr("partType"));
    if (!tipe) return error = "slot with unknown part type '" + s.stringOr("partType") + "'", false;
    slot.partType = *tipe;
    slot.slotName = s.stringOr("slotName", NamaCarPart(*tipe));
    if (const JsonValue* m = s.find("mountPoints"); m && m->isArray()) {
        for (size_t i = 0; i < m->size(); ++i) {
            // An entry that is not text becomes an empty name, which cari never finds, so it fails
            // the slot just as a misspelt one does.
            const std::string nama(m->at(i).asString().value_or(""));
            Transform* t = cari(root, nama);
            if (!t) return error = "slot " + slot.slotName + " names a missing mount point '" + nama + "'", false;
            slot.mountPoints.emplace_back(t);
        }
    }
    // Unlike a mount point, a camera angle that is not found is no fault: it stays null.
    slot.cameraAngle = cari(root, s.stringOr("cameraAngle"));
    slot.defaultPartID = s.stringOr("defaultPartID");
    return true;
}

bool bacaCat(const JsonValue& v, GameObject& o, std::string& error) {
    // A plain "Body" is taken as the area itself; only the object form can also carry a
    // materialIndex.
    const JsonValue* area = v.isObject() ? v.find("area") : &v;
    const auto nama = area ? area->asString() : std::nullopt;
    const auto t = nama ? AreaDariNama(*nama) : std::nullopt;
    if (!t) return error = "catMobil names no paint area", false;
    auto* p = o.addComponent<PaintablePartMobil>();
    p->partType = *t;
    if (v.isObject()) p->materialIndex = static_cast<int32_t>(v.floatOr("materialIndex", 0));
    return true;
}

}  // namespace

void CarTemplates::PasangKunci() {
    TemplateNodes::TambahKunci("catMobil", bacaCat);
    CarTemplateKinds::Pasang();
}

bool CarTemplates::Bangun(GameObject& root, const std::string& id, const std::string& text, std::string& error) {
    const auto j = JsonValue::parse(text);
    if (!j || !j->isObject()) return error = "not a JSON object", false;
    root.setName(id);
    if (const JsonValue* nodes = j->find("nodes"); nodes && !TemplateNodes::BangunAnak(*nodes, root, error)) return false;
    // The root's own parts, once every node they link to stands.
    if (const JsonValue* c = j->find("components"); c && !TemplateNodes::BangunKomponen(*c, root, error)) return false;
    auto* ia = root.addComponent<CarInteraction>();
    ia->carName = j->stringOr("carName");
    const JsonValue* harga = j->find("carPrice");
    // A missing price counts as 0, while one that does not read as an integer, or is negative,
    // fails the car.
    const auto h = harga ? harga->asInt64() : std::optional<std::int64_t>{0};
    if (!h || *h < 0) return error = "bad carPrice", false;
    ia->carPrice = *h;
    const JsonValue* gacha = j->find("gachaOnly");
    ia->gachaOnly = gacha && gacha->asBool().value_or(false);
    if (Transform* t = cari(root, j->stringOr("camera"))) ia->carCamera = &t->gameObject();
    if (Transform* t = cari(root, j->stringOr("canvas"))) ia->carCanvas = &t->gameObject();
    ia->exitPoint = cari(root, j->stringOr("exitPoint"));
    ia->posisimotor = cari(root, j->stringOr("posisimotor"));
    auto* mm = root.addComponent<CarModManager>();
    root.addComponent<CarColorLoader>()->carMod = mm;
    root.addComponent<CarLiveryLoader>();
    root.addComponent<CarNetworkSetup>();
    auto* rig = root.addComponent<CarRig>();
    if (const JsonValue* badan = j->find("body")) CarTemplateKinds::BacaBadan(*badan, *rig);
    if (const JsonValue* slots = j->find("slots")) {
        if (!slots->isArray()) return error = "'slots' must be a list", false;
        for (size_t i = 0; i < slots->size(); ++i) {
            CarModSlot slot;
            if (!bacaSlot(slots->at(i), root, slot, error)) return false;
            mm->modSlots.push_back(std::move(slot));
        }
    }
    return true;
}

int CarTemplates::DaftarkanSemua() {
    int n = 0;
    for (const auto& [jalur, teks] : CatalogueServices::MuatSemuaTeks(FOLDER)) {
        // Only the syntax is tested here, so a text with a bad carPrice is still registered and
        // counted, and fails with a warning when it is built.
        if (!JsonValue::parse(teks)) {
            Log::warning("[CarShop] " + jalur + " tidak bisa dibaca");
            continue;
        }
        // "CarPrefabs/pickup" gives "pickup". Without a slash, npos + 1 wraps to 0 and the whole
        // path becomes the id.
        const std::string id = jalur.substr(jalur.find_last_of('/') + 1);
        Resources::registerTemplate(std::string(FOLDER) + "/" + id, [jalur, id, teks](GameObject& root) {
            std::string e;
            if (!Bangun(root, id, teks, e)) Log::warning("[CarShop] " + jalur + ": " + e);
        });
        ++n;
    }
    return n;
}

}  // namespace zup::game
