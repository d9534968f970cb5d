/*
 * Turns the poses of a bike's pieces into placement JSON and back, and writes that text to disk.
 * Saving starts with Kumpul, which compares live transforms with each piece's stored defaults;
 * Simpan then resolves the path through Jalur and has Tulis build the text. Reading is separate:
 * Baca works on text alone and touches no file. It keeps unusable entries and flags them in
 * hingga, so the caller decides what to do with them.
 */
#include "game/fitment/FitmentData.h"

#include <cmath>

#include "game/catalogue/FitmentPart.h"
#include "game/fitment/FitmentSumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

// A missing vector or component is zero; a number beyond single precision or a value that is
// not a number makes the entry unusable.
Vector3 bacaVektor(const JsonValue* v, bool& hingga) {
    // The flag is cleared here and never set back to true, so one flag can collect the result of
    // several vectors. For example, {"y":0.1} gives (0, 0.1, 0) and leaves the flag as it was.
    Vector3 out{};
    if (!v) return out;
    if (!v->isObject()) {
        hingga = false;
        return out;
    }
    float* komponen[] = {&out.x, &out.y, &out.z};
    const char* nama[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        const JsonValue* k = v->find(nama[i]);
        if (!k) continue;
        auto f = k->asFloat();
        if (!f || !std::isfinite(*f)) {
            hingga = false;
            // The bad component stays zero and the others are still read, so a flagged vector may
            // be partly filled.
            continue;
        }
        *komponen[i] = *f;
    }
    return out;
}

// A missing key and a value that is not a string both come out empty. The text is copied because
// the parsed document is gone once Baca returns.
std::string bacaTeks(const JsonValue& o, const char* key) {
    const JsonValue* v = o.find(key);
    auto s = v ? v->asString() : std::nullopt;
    return s ? std::string(*s) : std::string{};
}

void tulisVektor(JsonWriter& w, const char* key, const Vector3& v) {
    w.key(key);
    w.beginObject();
    w.key("x");
    w.writeFloat(v.x);
    w.key("y");
    w.writeFloat(v.y);
    w.key("z");
    w.writeFloat(v.z);
    w.endObject();
}

// The limit applies to a squared length: 1e-10 means a distance of 0.00001. A piece shifted by
// 0.00002 gives 4e-10 and counts as moved. Positions, degrees and scales share this limit.
bool sama(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < FitmentData::EPS_SAMA; }

}  // namespace

std::string FitmentData::NamaBerkas(std::string_view motorId) { return "fitment_" + std::string(motorId) + ".json"; }

// Both separators are refused before the name is built: "a/b" would otherwise become
// "fitment_a/b.json", a file inside another folder.
std::optional<std::filesystem::path> FitmentData::Jalur(std::string_view motorId) {
    // One plain file name: an id from a setup file or a peer never names a folder.
    if (motorId.empty() || motorId.find_first_of("/\\") != std::string_view::npos) return std::nullopt;
    // A bike id from a setup file or a peer must not reach outside the data folder.
    return AppFolders::shared().join(AppFolder::Data, NamaBerkas(motorId));
}

std::optional<FitmentData::Hasil> FitmentData::Baca(std::string_view teks, std::string& error) {
    auto doc = JsonValue::parse(teks);
    if (!doc) {
        error = "not JSON";
        return std::nullopt;
    }
    Hasil h;
    const JsonValue* parts = doc->isObject() ? doc->find("parts") : nullptr;
    // A root without a list is not an error: the record is empty and adaDaftar stays false,
    // whereas "parts":[] gives an empty record with adaDaftar true.
    if (!parts || !parts->isArray()) return h;
    h.adaDaftar = true;
    for (size_t i = 0; i < parts->size(); ++i) {
        const JsonValue& e = parts->at(i);
        PartData pd;
        if (e.isObject()) {
            pd.id = bacaTeks(e, "id");
            pd.pos = bacaVektor(e.find("pos"), pd.hingga);
            pd.rot = bacaVektor(e.find("rot"), pd.hingga);
            pd.scale = bacaVektor(e.find("scale"), pd.hingga);
            pd.sumber = bacaTeks(e, "sumber");
        } else {
            // An element that is not an object still takes its place in the result, with an empty
            // id, so positions match the list in the text.
            pd.hingga = false;
        }
        h.data.parts.push_back(std::move(pd));
    }
    return h;
}

// The hingga flag is not part of the text; Baca works it out afresh from the numbers.
std::string FitmentData::Tulis(const FitmentDataWrapper& data) {
    JsonWriter w(JsonStyle::Compact);
    w.beginObject();
    w.key("parts");
    w.beginArray();
    for (const PartData& p : data.parts) {
        w.beginObject();
        w.key("id");
        w.writeString(p.id);
        tulisVektor(w, "pos", p.pos);
        tulisVektor(w, "rot", p.rot);
        tulisVektor(w, "scale", p.scale);
        w.key("sumber");
        w.writeString(p.sumber);
        w.endObject();
    }
    w.endArray();
    w.endObject();
    return w.take();
}

FitmentDataWrapper FitmentData::Kumpul(GameObject& motor) {
    FitmentDataWrapper out;
    for (FitmentPart* p : motor.getComponentsInChildren<FitmentPart>(true)) {
        if (!p) continue;
        // The pose is relative to the parent, so moving a piece does not make the pieces below it
        // count as moved.
        const Transform& t = p->transform();
        const Vector3 pos = t.localPosition(), rot = t.localEulerAngles(), skala = t.localScale();
        const bool berubah = !sama(pos, p->defaultPos) || !sama(rot, p->defaultRot) || !sama(skala, p->defaultScale);
        // The hook is asked only about pieces still at their default pose; a moved piece is stored
        // whatever it answers.
        if (!berubah && !(selaluSimpan && selaluSimpan(*p))) continue;
        // The values follow the field order of PartData. Three neighbouring fields are Vector3, so
        // swapping them there would still compile and store rotation as position.
        out.parts.push_back({p->PartID(), pos, rot, skala, FitmentSumber::Dari(p), true});
    }
    return out;
}

bool FitmentData::Simpan(std::string_view motorId, const FitmentDataWrapper& data) {
    auto jalur = Jalur(motorId);
    if (!jalur) {
        Log::warning("[FitmentLoader] no placement file for bike id '" + std::string(motorId) + "'");
        return false;
    }
    // An empty record is written too, as {"parts":[]}, and so replaces the entries of an earlier
    // save.
    if (!Files::writeAll(*jalur, Tulis(data))) {
        Log::warning("[FitmentLoader] placement file " + jalur->string() + " not written; the old one stays");
        return false;
    }
    return true;
}

}  // namespace zup::game
