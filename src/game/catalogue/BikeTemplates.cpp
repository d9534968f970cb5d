/*
 * Turns JSON bike descriptions into game objects. Bangun works in a fixed order: child nodes,
 * body, part manager with its slots, controller, registered extra sections, then the after-build
 * steps. Daftarkan registers a builder that runs Bangun on a template's root, and Spawn finds the
 * template for a bike id and places a copy of it. The extra sections and after-build steps sit in
 * static lists shared by every build, so they must be added before the bikes that need them are
 * built.
 */
#include "game/catalogue/BikeTemplates.h"

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/TemplateNodes.h"
#include "game/ride/BikeInputProvider.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideEffectTemplates.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/physics/ColliderShape.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {
namespace {

// A value of the wrong type is treated like a missing key and gives the fallback without a log;
// angka and benar below work the same way.
std::string teks(const JsonValue& o, const char* key, const std::string& fallback = {}) {
    const JsonValue* v = o.find(key);
    auto s = v ? v->asString() : std::nullopt;
    return s ? std::string(*s) : fallback;
}

float angka(const JsonValue& o, const char* key, float fallback) {
    const JsonValue* v = o.find(key);
    auto f = v ? v->asFloat() : std::nullopt;
    return f ? *f : fallback;
}

bool benar(const JsonValue& o, const char* key, bool fallback) {
    const JsonValue* v = o.find(key);
    auto b = v ? v->asBool() : std::nullopt;
    return b ? *b : fallback;
}

Transform* cari(GameObject& root, const std::string& nama) {
    // An optional link left out of the JSON arrives as an empty name and so becomes null instead
    // of an error.
    if (nama.empty()) return nullptr;
    if (root.name() == nama) return &root.transform();
    return root.transform().findDeep(nama);
}

bool bacaSlot(const JsonValue& s, GameObject& root, ModSlot& slot, std::string& error) {
    // The comma expression stores the message and returns false in one statement; the other error
    // exits use the same form.
    if (!s.isObject()) return error = "a slot must be an object", false;
    const std::string tipe = teks(s, "partType");
    auto t = TipeDariNama(tipe);
    if (!t) return error = "slot with unknown part type '" + tipe + "'", false;
    slot.partType = *t;
    slot.slotName = teks(s, "slotName", tipe);
    // Without an explicit name, the mount point is looked for as "Mount_" followed by the part
    // type's text. It is the one link a slot cannot do without: a miss fails the build, while the
    // camera and mirror links below may stay null.
    const std::string mount = teks(s, "mountPoint", "Mount_" + tipe);
    slot.mountPoint = cari(root, mount);
    if (!slot.mountPoint) return error = "slot " + tipe + " names a missing mount point " + mount, false;
    slot.cameraAngle = cari(root, teks(s, "cameraAngle"));
    slot.tembusBodyAkar = cari(root, teks(s, "tembusBodyAkar"));
    slot.defaultPartID = teks(s, "defaultPartID");
    slot.mirrorKiriKanan = benar(s, "mirrorKiriKanan", false);
    const std::string sumbu = teks(s, "sumbuMirror", "X");
    // Only an exact "Y" or "Z" changes the axis; other text, a lower-case "y" included, gives X.
    slot.sumbuMirror = sumbu == "Y" ? MirrorAxis::Y : sumbu == "Z" ? MirrorAxis::Z : MirrorAxis::X;
    slot.bidangMirror = cari(root, teks(s, "bidangMirror"));
    slot.offsetTengah = angka(s, "offsetTengah", 0);
    slot.tulisanJanganKebalik = benar(s, "tulisanJanganKebalik", false);
    return true;
}

// Runs after the nodes exist, since the rig is found by name. body is null when the template has
// no body section.
void bacaController(const JsonValue& c, GameObject& root, RideBody* body, const std::string& motorId) {
    auto* ctl = root.addComponent<RodalajuBikeController>();
    // The saved lobby pose and tyre radius are keyed by the part manager's bike id.
    ctl->bikeId = motorId;
    BikeReferences& r = ctl->bikeReferences;
    // These names are fixed, so a template's nodes must use them exactly; one that is not found
    // leaves its reference null without a message.
    r.Rotator = cari(root, "Rotator");
    r.WheelieTransform = cari(root, "WheelieTransform");
    r.LeanTransform = cari(root, "LeanTransform");
    r.FrontWheelParent = cari(root, "FrontWheelParent");
    r.RearWheelParent = cari(root, "RearWheelParent");
    r.FrontWheel = cari(root, "FrontWheel");
    r.RearWheel = cari(root, "RearWheel");
    r.BikeSteering = cari(root, "BikeSteering");
    r.BikeModel = cari(root, "BikeModel");
    r.BikeRb = body;
    RideEffectTemplates::registerAll();  // the default effect names below must load
    r.skidmarksPrefab = teks(c, "skidmarks", RideEffectTemplates::kSkidmarks);
    r.tireSmokePrefab = teks(c, "tireSmoke", RideEffectTemplates::kTireSmoke);
    // Without a shift sound the controller never announces a shift nor cuts the drive.
    if (benar(c, "gearShiftSound", true)) ctl->bikeAudio.gearShiftSound = RideEffectTemplates::makeGearShiftSource();
    ctl->manualTransmission = benar(c, "manualTransmission", false);
    BikeSettings& s = ctl->bikeSettings;
    // The setting's own default serves as the fallback, so a template lists only the values in
    // which it differs.
    s.maxSpeed = angka(c, "maxSpeed", s.maxSpeed);
    s.acceleration = angka(c, "acceleration", s.acceleration);
    s.maxTurnAngle = angka(c, "maxTurnAngle", s.maxTurnAngle);
    s.maxLeanAngle = angka(c, "maxLeanAngle", s.maxLeanAngle);
    s.maxWheelieAngle = angka(c, "maxWheelieAngle", s.maxWheelieAngle);
    BikeGeometry& g = ctl->bikeGeometry;
    g.FrontWheelRadius = angka(c, "frontWheelRadius", g.FrontWheelRadius);
    g.RearWheelRadius = angka(c, "rearWheelRadius", g.RearWheelRadius);
    g.RearWheelWidth = angka(c, "rearWheelWidth", g.RearWheelWidth);
    if (const JsonValue* gs = c.find("gearSpeeds"); gs && gs->isArray() && gs->size() > 0) {
        // A non-empty list replaces the default gears completely instead of merging with them, and
        // an entry that is not a number becomes 0: [30, "x", 90] gives 30, 0, 90. An absent or
        // empty list keeps the defaults.
        ctl->gearSpeeds.clear();
        for (size_t i = 0; i < gs->size(); ++i) ctl->gearSpeeds.push_back(static_cast<int32_t>(gs->at(i).asInt64().value_or(0)));
    }
    // Keys and the riding HUD's touch controls ride every catalogue bike.
    root.addComponent<BikeInputProvider>()->controller = ctl;
}

std::vector<std::pair<std::string, BikeTemplates::PembacaBagian>>& bagianTambahan() {
    // A static inside a function is made on first use, so sections can be added even during
    // another file's static initialisation.
    static std::vector<std::pair<std::string, BikeTemplates::PembacaBagian>> list;
    return list;
}

}  // namespace

void BikeTemplates::TambahBagian(std::string kunci, PembacaBagian pembaca) {
    bagianTambahan().emplace_back(std::move(kunci), std::move(pembaca));
}

// Stops at the first failure with the reason in error. What was added before that point stays on
// root; nothing is rolled back.
bool BikeTemplates::Bangun(GameObject& root, const std::string& text, std::string& error) {
    auto json = JsonValue::parse(text);
    if (!json || !json->isObject()) return error = "not a JSON object", false;
    const JsonValue& j = *json;
    // The nodes come first because the slots and the controller look up their objects by name in
    // this tree.
    if (const JsonValue* nodes = j.find("nodes")) {
        if (!TemplateNodes::BangunAnak(*nodes, root, error)) return false;
    }
    RideBody* body = nullptr;
    if (const JsonValue* b = j.find("body"); b && b->isObject()) {
        // Added before the controller, which is handed this pointer.
        body = root.addComponent<RideBody>();
        body->settings.mass = angka(*b, "mass", body->settings.mass);
        Vector3 ukuran{angka(*b, "width", 0.3f), angka(*b, "height", 0.6f), angka(*b, "length", 1.6f)};
        body->addCollider(ColliderShape::box(ukuran, {0, angka(*b, "centerY", 0.5f), 0}));
    }
    auto* mm = root.addComponent<MotorModManager>();
    mm->motorIDString = teks(j, "motorIDString");
    mm->motorName = teks(j, "motorName", mm->motorIDString);
    mm->motorPrice = static_cast<int>(angka(j, "motorPrice", 0));
    mm->rodaRapi = benar(j, "rodaRapi", false);
    if (const JsonValue* slots = j.find("slots")) {
        if (!slots->isArray()) return error = "'slots' must be a list", false;
        for (size_t i = 0; i < slots->size(); ++i) {
            ModSlot slot;
            if (!bacaSlot(slots->at(i), root, slot, error)) return false;
            // Checked before the push, so a slot does not meet itself. One slot per part type is
            // the rule, as the manager finds slots by type.
            if (mm->SlotDari(slot.partType)) return error = "two slots of type " + std::string(NamaTipe(slot.partType)), false;
            mm->modSlots.push_back(std::move(slot));
        }
    }
    // Comes after the part manager is filled, because the controller takes its bike id from there.
    if (const JsonValue* c = j.find("controller"); c && c->isObject()) bacaController(*c, root, body, mm->motorIDString);
    for (const auto& [kunci, baca] : bagianTambahan()) {
        const JsonValue* bagian = j.find(kunci);
        // A section absent from the JSON is skipped. On failure the reader's own message gets the
        // key in front: "no lamp" from a section "lights" becomes "lights: no lamp".
        if (bagian && !baca(root, *bagian, error)) return error = kunci + ": " + error, false;
    }
    // Reached only when every earlier stage succeeded, so these steps see the complete bike; empty
    // functions are passed over.
    for (const auto& langkah : SetelahBangun())
        if (langkah) langkah(root);
    return true;
}

std::vector<std::function<void(GameObject&)>>& BikeTemplates::SetelahBangun() {
    static std::vector<std::function<void(GameObject&)>> daftar;
    return daftar;
}

bool BikeTemplates::Daftarkan(const std::string& path, const std::string& text) {
    std::string error;
    // Checked once now so a broken file is reported at start-up, not at the first spawn.
    if (!JsonValue::parse(text)) {
        Log::warning("[BikeTemplates] " + path + " is not readable");
        return false;
    }
    // Path and text are captured by copy because the builder outlives this call. The check above
    // covers JSON syntax only; a fault in the content, such as a missing mount point, is logged
    // when the builder runs.
    Resources::registerTemplate(path, [path, text](GameObject& root) {
        std::string e;
        if (!Bangun(root, text, e)) Log::warning("[BikeTemplates] " + path + ": " + e);
    });
    return true;
}

// Returns how many templates were registered; an unreadable one is left out of the count and does
// not stop the rest.
int BikeTemplates::DaftarkanSemua() {
    int n = 0;
    for (const auto& [path, text] : CatalogueServices::MuatSemuaTeks(std::string(FOLDER)))
        if (Daftarkan(path, text)) ++n;
    return n;
}

std::string BikeTemplates::IdTerpilih() {
    const std::string id = CatalogueServices::Prefs().getString(KUNCI_TERPILIH);
    // A saved id that the database does not hold falls back to the first entry, and an empty
    // database gives an empty id.
    if (MotorIDDatabase::Cari(id)) return id;
    const auto& e = MotorIDDatabase::Instance().entries;
    return e.empty() ? std::string{} : e.front().motorID;
}

// An id without a template path and a path that does not load end the same way, with a warning and
// null, so callers must check the result.
GameObject* BikeTemplates::Spawn(std::string_view motorId, const Vector3& posisi, const Quaternion& rotasi) {
    const std::string jalur = MotorIDDatabase::JalurTemplate(motorId);
    GameObject* tpl = jalur.empty() ? nullptr : Resources::loadTemplate(jalur);
    if (!tpl) {
        Log::warning("[BikeTemplates] no template for bike " + std::string(motorId));
        return nullptr;
    }
    return instantiate(*tpl, posisi, rotasi);
}

}  // namespace zup::game
