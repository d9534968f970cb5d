/*
 * Works out how fast and how healthy a bike's engine is from the parts fitted to it, and handles
 * overheating and service. Fitted parts, ownership and overheat flags live in the preference store
 * under keys that contain the bike id, and the speed and condition methods read the fitted parts
 * from there on each call. Best/good/bad lists come from the baked recipes unless a remote file,
 * applied first from the cache and then from the network, replaces them slot by slot.
 * HitungSpeedInti is the core of the speed and condition results, and ApplySpeedToMotor writes the
 * outcome into a bike's controls. Fitting or removing a part and applying a recipe file end in
 * TandaiRacikanBerubah.
 */
#include "game/engine/EngineTuningManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "game/engine/AdvancedEngineAudio.h"
#include "game/engine/DynoManager.h"
#include "game/engine/EngineBike.h"
#include "game/engine/MotorEngineCondition.h"
#include "game/engine/SidikHash.h"
#include "game/shell/ZupAlamat.h"
#include "platform/core/GameObject.h"
#include "platform/http/HttpClient.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/TextFormat.h"
#include "platform/text/Utf16.h"

namespace zup::game {

namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }

// A null list counts as containing nothing.
bool contains(const std::vector<std::string>* list, const std::string& id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

// Ordinal order is the order of UTF-16 units.
bool ordinalLess(const std::string& a, const std::string& b) { return Utf16::fromUtf8(a) < Utf16::fromUtf8(b); }

// Takes the list by value, so sorting leaves the caller's order alone. The result doesn't depend
// on the input order: {"b","a"} and {"a","b"} both give "a,b".
std::string joinSorted(std::vector<std::string> list) {
    std::sort(list.begin(), list.end(), ordinalLess);
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += list[i];
    }
    return out;
}

// Log text uses the invariant culture, so its numbers look the same on every device.
template <class... Args>
std::string fmt(std::string_view pattern, Args&&... args) {
    return TextFormat::format(Culture::invariant(), pattern, std::forward<Args>(args)...);
}

// Reads a string member; absent or null gives empty. False for another type.
bool readText(const JsonValue& obj, std::string_view key, std::string& out) {
    const JsonValue* v = obj.find(key);
    if (!v || v->isNull()) return true;
    auto s = v->asString();
    if (!s) return false;
    out = std::string(*s);
    return true;
}

// Absent or null leaves the list as it is and counts as success. On a wrong type the elements read
// so far stay in out, so the caller has to drop the whole result, as parseRacikan does.
bool readTextList(const JsonValue& obj, std::string_view key, std::vector<std::string>& out) {
    const JsonValue* v = obj.find(key);
    if (!v || v->isNull()) return true;
    if (!v->isArray()) return false;
    for (size_t i = 0; i < v->size(); ++i) {
        if (v->at(i).isNull()) {
            // A null element is kept as an empty string. It can't match a fitted part, because the
            // callers skip slots whose part id is empty.
            out.emplace_back();
            continue;
        }
        auto s = v->at(i).asString();
        if (!s) return false;
        out.emplace_back(*s);
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void EngineTuningManager::awake() {
    Instance = this;
    // A URL that is already set wins over the looked-up one.
    if (racikanUrl.empty()) racikanUrl = ZupAlamat::Berkas("RACIKANZUP");
    TandaiRacikanBerubah();
}

void EngineTuningManager::start() {
    std::string cached = prefs().getString(kOverrideKey);
    // The cached file goes in before the fetch starts, so the last accepted recipes are in force
    // until an answer arrives, and remain so if none does.
    if (!cached.empty()) ApplyRacikanJson(cached);
    if (useBackendRacikan) startRoutine(FetchRacikan());
}

void EngineTuningManager::onDestroy() {
    // If another instance has taken over Instance in the meantime, it must stay registered.
    if (Instance.get() == this) Instance = nullptr;
}

void EngineTuningManager::resetStatics() {
    versiRacikan_ = 0;
    sidikMotor_.clear();
    sidikFile_ = 0;
    // Clearing the ready flag makes the next fingerprint query read the cached file again.
    sidikSiap_ = false;
}

// ---------------------------------------------------------------- recipes and parts

const EngineRecipeData* EngineTuningManager::GetRecipeForMotor(const std::string& motorId) const {
    // The first entry wins when a bike id occurs twice.
    for (const auto& r : allRecipes)
        if (r.motorID == motorId) return &r;
    return nullptr;
}

const EnginePartData* EngineTuningManager::GetPartByID(const std::string& partId) const {
    if (partId.empty()) return nullptr;
    for (const auto& p : allEngineParts)
        if (p.id == partId) return &p;
    return nullptr;
}

std::vector<const EnginePartData*> EngineTuningManager::GetPartsForSlot(EngineSlotType slot) const {
    std::vector<const EnginePartData*> out;
    for (const auto& p : allEngineParts)
        if (p.engineSlot == slot) out.push_back(&p);
    return out;
}

// Each key is built once per bike and slot and then served from keyCache_. A slot value outside
// the enum range would index past the array, so it goes through scratchKey_ instead. The next such
// call overwrites that string, so don't hold on to the returned reference.
const std::string& EngineTuningManager::GetPrefsKey(const std::string& motorId, EngineSlotType slot) {
    int v = static_cast<int>(slot);
    if (v < 0 || v >= kEngineSlotCount) {
        scratchKey_ = "ENGINE_" + motorId + "_" + engineSlotName(slot);
        return scratchKey_;
    }
    auto& keys = keyCache_[motorId];
    if (keys[v].empty()) keys[v] = "ENGINE_" + motorId + "_" + engineSlotName(slot);
    return keys[v];
}

std::string EngineTuningManager::GetEquippedPartID(const std::string& motorId, EngineSlotType slot) {
    return prefs().getString(GetPrefsKey(motorId, slot));
}

void EngineTuningManager::EquipEnginePart(const std::string& motorId, EngineSlotType slot, const std::string& partId) {
    // A copy, so the key stays intact even if another lookup reuses scratchKey_ before the write.
    std::string key = GetPrefsKey(motorId, slot);
    // Called while the store still holds the old part. Moved below the write, it would run with
    // the new one already in place.
    DynoManager::SebelumRacikanBerubah(motorId, slot);
    prefs().setString(key, partId);
    EngineBike::save();
    TandaiRacikanBerubah();
    Log::info(fmt("[ENGINE] Pasang {0} ke slot {1} motor {2}", partId, engineSlotName(slot), motorId));
}

void EngineTuningManager::UnequipEnginePart(const std::string& motorId, EngineSlotType slot) {
    std::string key = GetPrefsKey(motorId, slot);
    DynoManager::SebelumRacikanBerubah(motorId, slot);
    // With the key gone, GetEquippedPartID returns an empty string, which the calculations treat
    // as an empty slot.
    prefs().deleteKey(key);
    EngineBike::save();
    TandaiRacikanBerubah();
    Log::info(fmt("[ENGINE] Lepas part dari slot {0} motor {1}", engineSlotName(slot), motorId));
}

// Ownership is per bike: a part bought for one bike isn't owned on another.
bool EngineTuningManager::IsEnginePartOwned(const std::string& partId, const std::string& motorId) const {
    return prefs().getInt("OWNED_" + motorId + "_" + partId, 0) == 1;
}

// Only records the ownership. No money is taken here, so the caller has to settle the price first.
void EngineTuningManager::PurchaseEnginePart(const std::string& partId, const std::string& motorId) {
    prefs().setInt("OWNED_" + motorId + "_" + partId, 1);
    EngineBike::save();
    Log::info("[ENGINE] Part " + partId + " DIBELI untuk motor " + motorId);
}

// The slot is found by its engineSlotName text, so the name in the file must match it exactly. A
// null result means the baked lists apply.
const RacikanSlotRecipe* EngineTuningManager::GetOverrideSlot(const std::string& motorId, EngineSlotType slot) const {
    if (!override_) return nullptr;
    auto bike = override_->find(motorId);
    if (bike == override_->end()) return nullptr;
    auto s = bike->second.find(engineSlotName(slot));
    return s == bike->second.end() ? nullptr : &s->second;
}

// An override replaces all three lists of the slot together. If the file omits "bad", the slot has
// no bad parts, and the baked ones aren't used. The pointers refer into override_ or the recipe
// slot, so they must not be kept across ApplyRacikanJson, which replaces the map.
EffectiveSlot EngineTuningManager::effectiveSlot(const std::string& motorId, const EngineRecipeSlot& slot) const {
    if (const RacikanSlotRecipe* o = GetOverrideSlot(motorId, slot.slot)) return {&o->best, &o->good, &o->bad};
    return {&slot.bestPartID, &slot.goodPartIDs, &slot.badPartIDs};
}

// Only the Roller slot depends on the bike, namely on whether it is manual. An empty id counts as
// not manual.
bool EngineTuningManager::SlotBerlaku(const std::string& motorId, EngineSlotType slot) {
    if (slot != EngineSlotType::Roller) return true;
    bool manual = !motorId.empty() && EngineBike::manualOf(motorId);
    return SlotBerlaku(manual, slot);
}

// ---------------------------------------------------------------- remote recipe file

std::optional<RacikanFile> EngineTuningManager::parseRacikan(const std::string& text) {
    // Returns nullopt for invalid JSON or a field of the wrong type. One such field rejects the
    // whole file, so a half-read recipe never gets into force. A null root or missing "recipes" is
    // no error: the file comes back with hasRecipes false, which ApplyRacikanJson turns down.
    auto root = JsonValue::parse(text);
    auto fail = [](const std::string& why) -> std::optional<RacikanFile> {
        Log::warning("[Racikan] Parse gagal: " + why + " — keep bake.");
        return std::nullopt;
    };
    if (!root) return fail("teks bukan JSON yang sah");
    RacikanFile file;
    if (root->isNull()) return file;
    if (!root->isObject()) return fail("bukan objek JSON");
    if (const JsonValue* v = root->find("version"); v && !v->isNull()) {
        auto n = v->asInt64();
        // The range check comes before the cast, so the narrowing can't change the number.
        if (!n || *n < INT32_MIN || *n > INT32_MAX) return fail("'version' bukan bilangan bulat");
        file.version = static_cast<int32_t>(*n);
    }
    const JsonValue* recipes = root->find("recipes");
    if (!recipes || recipes->isNull()) return file;
    if (!recipes->isArray()) return fail("'recipes' bukan array");
    file.hasRecipes = true;
    for (size_t i = 0; i < recipes->size(); ++i) {
        const JsonValue& b = recipes->at(i);
        if (b.isNull()) continue;  // a missing entry is skipped everywhere
        if (!b.isObject()) return fail("entri motor bukan objek");
        RacikanMotorRecipe bike;
        if (!readText(b, "motorID", bike.motorID)) return fail("'motorID' bukan teks");
        const JsonValue* slots = b.find("slots");
        if (slots && !slots->isNull()) {
            if (!slots->isArray()) return fail("'slots' bukan array");
            // Also set for an empty array. Such a bike gets a fingerprint in HitungSidikResep but
            // no override in ApplyRacikanJson.
            bike.hasSlots = true;
            for (size_t j = 0; j < slots->size(); ++j) {
                const JsonValue& s = slots->at(j);
                if (s.isNull()) continue;
                if (!s.isObject()) return fail("entri slot bukan objek");
                RacikanSlotRecipe slot;
                if (!readText(s, "slot", slot.slot) || !readText(s, "best", slot.best) ||
                    !readTextList(s, "good", slot.good) || !readTextList(s, "bad", slot.bad))
                    return fail("isi slot salah tipe");
                bike.slots.push_back(std::move(slot));
            }
        }
        file.recipes.push_back(std::move(bike));
    }
    return file;
}

// Builds the new map aside and swaps it in only when at least one bike has a named slot, so a
// false return leaves the recipes in force untouched. Success replaces the whole map: a bike
// missing from the new file falls back to its baked lists.
bool EngineTuningManager::ApplyRacikanJson(const std::string& text) {
    if (text.empty()) return false;
    auto file = parseRacikan(text);
    if (!file || !file->hasRecipes || file->recipes.empty()) return false;
    std::map<std::string, SlotMap> fresh;
    for (const auto& bike : file->recipes) {
        if (bike.motorID.empty() || !bike.hasSlots) continue;
        SlotMap slots;
        for (const auto& s : bike.slots) {
            if (s.slot.empty()) continue;
            // A later entry for the same slot replaces the earlier one.
            slots[s.slot] = s;
        }
        if (!slots.empty()) fresh[bike.motorID] = std::move(slots);
    }
    if (fresh.empty()) return false;
    // Counted before the move, after which fresh can no longer be relied on for its size.
    size_t bikes = fresh.size();
    override_ = std::move(fresh);
    overrideVersion_ = file->version;
    HitungSidikResep(*file);
    TandaiRacikanBerubah();
    Log::info(fmt("[Racikan] Override kepasang: v{0}, {1} motor (dari backend).", file->version,
                  static_cast<int64_t>(bikes)));
    return true;
}

// Cuts from the first opening brace to the last closing one, dropping whatever surrounds the
// object: 'x {"a":1} y' becomes '{"a":1}'. Text without such a pair is returned whole and left for
// the parser to reject.
std::string EngineTuningManager::potongJson(const std::string& body) {
    size_t open = body.find('{');
    size_t close = body.rfind('}');
    if (open != std::string::npos && close != std::string::npos && open < close)
        return body.substr(open, close - open + 1);
    return body;
}

Routine EngineTuningManager::FetchRacikan() {
    if (racikanUrl.empty()) co_return;
    HttpRequest request;
    // The changing tick count makes each URL different, so a cache on the way doesn't answer with
    // an older copy.
    int64_t ticks = Clock::current()->localNow().ticks();
    request.url = racikanUrl + "?t=" + std::to_string(ticks);
    // Rounded up to whole seconds and never below 3: 4.2 gives 5, and 1 gives 3.
    int seconds = std::max(3, static_cast<int>(std::ceil(racikanFetchTimeout)));
    request.timeout = std::chrono::seconds(seconds);
    HttpTask task = HttpClient::shared().send(std::move(request));
    // Capture by address: a copied task inside the awaited expression gets
    // released twice by g++ 12's coroutine lowering.
    const HttpTask* pending = &task;
    auto answered = waitUntil([pending] { return pending->isDone(); });
    co_await answered;
    const HttpResponse& res = task.response();
    if (!res.succeeded()) {
        // Uses the transport error's text, or the HTTP status when there was an answer. If the
        // error has no text, its name stands in, so the warning always carries a cause.
        std::string why = res.error != HttpError::None ? res.errorText : "HTTP " + std::to_string(res.status);
        if (why.empty()) why = httpErrorName(res.error);
        Log::warning(fmt("[Racikan] Fetch gagal ({0}): {1} — pakai cache/bake.", static_cast<int64_t>(res.status), why));
        co_return;
    }
    std::string cut = potongJson(res.body);
    if (ApplyRacikanJson(cut)) {
        // Stored only after it was applied, so an unusable download doesn't overwrite the last
        // working cache.
        prefs().setString(kOverrideKey, cut);
        EngineBike::save();
    }
}

// Computes one fingerprint per bike and one for the whole file. Part lists, slot lines and bike
// ids are sorted before hashing, so reordering them in the file changes nothing, while a changed
// part does alter the hashed text.
void EngineTuningManager::HitungSidikResep(const RacikanFile& file) {
    if (!file.hasRecipes) return;
    std::map<std::string, std::string> perBike;
    std::vector<std::string> ids;
    for (const auto& bike : file.recipes) {
        if (bike.motorID.empty() || !bike.hasSlots) continue;
        std::vector<std::string> lines;
        for (const auto& s : bike.slots) {
            if (s.slot.empty()) continue;
            // Slot "S" with best "a", good {"c","b"} and bad {"d"} gives "S=a/b,c/d".
            lines.push_back(s.slot + "=" + s.best + "/" + joinSorted(s.good) + "/" + joinSorted(s.bad));
        }
        std::sort(lines.begin(), lines.end(), ordinalLess);
        uint32_t h = SidikHash::kStart;
        for (const auto& line : lines) h = SidikHash::fold(line, h);
        perBike[bike.motorID] = SidikHash::hex(h);
        ids.push_back(bike.motorID);
    }
    std::sort(ids.begin(), ids.end(), ordinalLess);
    uint32_t whole = SidikHash::kStart;
    // The file's fingerprint folds the bikes' fingerprints together with their ids, so moving a
    // recipe to another bike shows up as well.
    for (const auto& id : ids) whole = SidikHash::fold(id + ":" + perBike[id], whole);
    sidikMotor_ = std::move(perBike);
    sidikFile_ = whole;
    sidikSiap_ = true;
}

void EngineTuningManager::SiapkanSidikResep() {
    if (sidikSiap_) return;
    // Set before reading, so an empty or broken cache is tried once and not parsed again on each
    // query. HitungSidikResep sets the flag too, so fingerprints of an applied file aren't
    // replaced by those of the cache.
    sidikSiap_ = true;
    std::string cached = prefs().getString(kOverrideKey);
    if (cached.empty()) return;
    LogCapture quiet;  // a broken cache only leaves the fingerprint empty
    if (auto file = parseRacikan(cached)) HitungSidikResep(*file);
}

std::string EngineTuningManager::SidikResepWeb(const std::string& motorId) {
    SiapkanSidikResep();
    auto it = sidikMotor_.find(motorId);
    // A bike without a fingerprint gives an empty string.
    return it == sidikMotor_.end() ? std::string() : it->second;
}

uint32_t EngineTuningManager::SidikFileWeb() {
    SiapkanSidikResep();
    return sidikFile_;
}

// ---------------------------------------------------------------- speed and condition

float EngineTuningManager::HitungSpeedInti(const std::string& motorId, const EngineRecipeData* recipe, int& badCount) {
    badCount = 0;
    if (!recipe) {
        // insert reports true only for an id that is new to the set, which limits the warning to
        // one per bike however often the speed is asked for.
        if (!motorId.empty() && missingLogged_.insert(motorId).second)
            Log::warning("[ENGINE] Resep untuk motor " + motorId +
                         " TIDAK DITEMUKAN! Pakai default. (warning ini cuma muncul 1x per motor)");
        return 80;
    }
    if (recipe->recipe.empty()) return recipe->baseMaxSpeed;
    int n = 0;
    float total = 0;
    for (const auto& s : recipe->recipe) {
        // Slots that don't apply to this bike are left out of both n and total. Otherwise they
        // would take a share of the gain, and the full-set bonus could never be reached.
        if (!applicable(motorId, s.slot)) continue;
        ++n;
        total += std::max(0.0f, s.speedBonus);
    }
    if (n == 0) return recipe->baseMaxSpeed;
    float combo = std::max(0.0f, perfectComboBonus);
    // The gain the slots share, sized so that a full set of best parts ends at maxTunedSpeed once
    // the combo is multiplied in. With base 60, maximum 130 and a combo of 0.3, room is 130 / 1.3
    // - 60 = 40. Two slots of equal bonus get 20 each, and both best give (60 + 40) * 1.3 = 130.
    float room = std::max(0.0f, recipe->maxTunedSpeed / (1 + combo) - recipe->baseMaxSpeed);
    // When the bonuses add up to about zero, the slot count stands in to avoid dividing by zero.
    float divisor = total > 0.0001f ? total : static_cast<float>(n);
    float speed = recipe->baseMaxSpeed;
    int bests = 0;
    for (const auto& s : recipe->recipe) {
        if (!applicable(motorId, s.slot)) continue;
        std::string part = GetEquippedPartID(motorId, s.slot);
        if (part.empty()) continue;
        EffectiveSlot e = effectiveSlot(motorId, s);
        bool bad = contains(e.bad, part);
        // Counted before the best and good checks, so a part listed as both best and bad raises
        // the speed and still counts as bad. GetBadPartCount counts by the same rule.
        if (bad) ++badCount;
        float share = room * std::max(0.0f, s.speedBonus) / divisor;
        if (part == *e.best) {
            speed += share;
            ++bests;
        } else if (contains(e.good, part)) {
            speed += share * goodPartMultiplier;
        } else if (bad) {
            speed -= share * badPartPenalty;
        }
    }
    // An empty slot keeps bests below n, so the combo needs a best part in every applicable slot.
    if (bests >= n) speed *= 1 + combo;
    // Bad parts can't push the result below 70% of the base speed: a base of 60 never gives less
    // than 42.
    if (speed < 0.7f * recipe->baseMaxSpeed) return 0.7f * recipe->baseMaxSpeed;
    return std::min(speed, recipe->maxTunedSpeed);
}

float EngineTuningManager::HitungSpeedTanpaDyno(const std::string& motorId) {
    int bad = 0;
    return HitungSpeedInti(motorId, GetRecipeForMotor(motorId), bad);
}

float EngineTuningManager::CalculateMaxSpeed(const std::string& motorId) {
    const EngineRecipeData* recipe = GetRecipeForMotor(motorId);
    int bad = 0;
    float s = HitungSpeedInti(motorId, recipe, bad);
    // Without a recipe there is no base speed to hand to DynoManager, so the default is returned
    // as it is.
    if (!recipe) return s;
    return DynoManager::TerapkanKeSpeed(motorId, s, recipe->baseMaxSpeed);
}

// 80 is also what HitungSpeedInti returns for a bike without a recipe, so their ratio is then 1.
float EngineTuningManager::GetBaseSpeed(const std::string& motorId) const {
    const EngineRecipeData* recipe = GetRecipeForMotor(motorId);
    return recipe && recipe->baseMaxSpeed > 0 ? recipe->baseMaxSpeed : 80.0f;
}

// Position of the current speed between base and tuned maximum, from 0 to 1: with 60 and 130, a
// speed of 95 gives 0.5. A span of zero or less returns 0 before the division.
float EngineTuningManager::GetPerformanceLevel(const std::string& motorId) {
    const EngineRecipeData* recipe = GetRecipeForMotor(motorId);
    if (!recipe) return 0;
    float span = recipe->maxTunedSpeed - recipe->baseMaxSpeed;
    if (span <= 0) return 0;
    return std::clamp((CalculateMaxSpeed(motorId) - recipe->baseMaxSpeed) / span, 0.0f, 1.0f);
}

// Returns 0 for no recipe or nothing fitted, 1 as soon as one fitted part is bad, 3 when every
// applicable slot holds its best part, and 2 for the rest. An empty slot rules out 3 but doesn't
// count as bad.
int EngineTuningManager::HitungTipeRacikan(const std::string& motorId) {
    const EngineRecipeData* recipe = GetRecipeForMotor(motorId);
    if (!recipe || recipe->recipe.empty()) return 0;
    bool anyFitted = false, anyBad = false, allBest = true;
    for (const auto& s : recipe->recipe) {
        if (!applicable(motorId, s.slot)) continue;
        std::string part = GetEquippedPartID(motorId, s.slot);
        if (part.empty()) {
            allBest = false;
            continue;
        }
        anyFitted = true;
        EffectiveSlot e = effectiveSlot(motorId, s);
        if (contains(e.bad, part)) anyBad = true;
        if (part != *e.best) allBest = false;
    }
    if (!anyFitted) return 0;
    if (anyBad) return 1;
    return allBest ? 3 : 2;
}

int EngineTuningManager::GetBadPartCount(const std::string& motorId) {
    const EngineRecipeData* recipe = GetRecipeForMotor(motorId);
    if (!recipe) return 0;
    int bad = 0;
    for (const auto& s : recipe->recipe) {
        if (!applicable(motorId, s.slot)) continue;
        std::string part = GetEquippedPartID(motorId, s.slot);
        if (!part.empty() && contains(effectiveSlot(motorId, s).bad, part)) ++bad;
    }
    return bad;
}

// The worse level is tested first, since a ratio below its threshold would usually pass the milder
// test too. Either a low speed ratio or enough bad parts is sufficient, and a part limit below 1
// switches the count rule off.
EngineConditionLevel EngineTuningManager::levelFor(float ratio, int bad) const {
    if (ratio < parahThreshold || (badPartsForParah >= 1 && bad >= badPartsForParah))
        return EngineConditionLevel::NgedenParah;
    if (ratio < sehatThreshold || (badPartsForRingan >= 1 && bad >= badPartsForRingan))
        return EngineConditionLevel::NgedenRingan;
    return EngineConditionLevel::Sehat;
}

float EngineTuningManager::badnessFor(float ratio, int bad) const {
    // Runs from 0 at sehatThreshold to 1 at 0.7, the lowest ratio HitungSpeedInti can give. With a
    // threshold of 0.9, a ratio of 0.8 gives 0.5. A threshold of exactly 0.7 would divide by zero,
    // hence the separate case.
    float a = sehatThreshold == 0.7f ? 0.0f : std::clamp((ratio - sehatThreshold) / (0.7f - sehatThreshold), 0.0f, 1.0f);
    float b = badPartsForParah < 1 ? 0.0f : std::clamp(static_cast<float>(bad) / badPartsForParah, 0.0f, 1.0f);
    // The worse of the two measures counts; they aren't added up.
    return std::clamp(std::max(a, b), 0.0f, 1.0f);
}

EngineConditionLevel EngineTuningManager::GetConditionLevel(const std::string& motorId) {
    return levelFor(CalculateMaxSpeed(motorId) / GetBaseSpeed(motorId), GetBadPartCount(motorId));
}

float EngineTuningManager::GetConditionBadness(const std::string& motorId) {
    return badnessFor(CalculateMaxSpeed(motorId) / GetBaseSpeed(motorId), GetBadPartCount(motorId));
}

// Gets level and badness from a single pass over the slots. It works on the speed before
// DynoManager's adjustment, whereas GetConditionLevel and GetConditionBadness include it, so the
// results can differ.
void EngineTuningManager::HitungKondisi(const std::string& motorId, EngineConditionLevel& level, float& badness) {
    const EngineRecipeData* recipe = GetRecipeForMotor(motorId);
    int bad = 0;
    float speed = HitungSpeedInti(motorId, recipe, bad);
    float base = recipe && recipe->baseMaxSpeed > 0 ? recipe->baseMaxSpeed : 80.0f;
    float ratio = speed / base;
    level = levelFor(ratio, bad);
    badness = badnessFor(ratio, bad);
}

const std::string& EngineTuningManager::OverheatKey(const std::string& motorId) {
    auto& key = overheatKeys_[motorId];
    if (key.empty()) key = "ENGINE_OVERHEAT_" + motorId;
    return key;
}

bool EngineTuningManager::IsOverheated(const std::string& motorId) {
    // A bike without a stored flag counts as not overheated.
    return !motorId.empty() && prefs().getInt(OverheatKey(motorId), 0) == 1;
}

void EngineTuningManager::SetOverheated(const std::string& motorId, bool value) {
    if (motorId.empty()) return;
    prefs().setInt(OverheatKey(motorId), value ? 1 : 0);
    EngineBike::save();
    Log::info(fmt("[ENGINE] Motor {0} overheat = {1}", motorId, value));
}

// The key holds no bike id, so there is one free service in total, not one per bike.
bool EngineTuningManager::ServisGratisTersedia() const {
    return servisPertamaGratis && prefs().getInt(KUNCI_SERVIS_GRATIS, 0) == 0;
}

bool EngineTuningManager::ServisMotor(const std::string& motorId) {
    // A bike that isn't overheated counts as serviced, and neither the free service nor coins are
    // used.
    if (!IsOverheated(motorId)) return true;
    int64_t cost = 0;
    auto gratis = [&] {
        prefs().setInt(KUNCI_SERVIS_GRATIS, 1);
        EngineBike::save();
    };
    if (ServisGratisTersedia()) {
        gratis();
        Log::info("[ENGINE] Servis " + motorId + " pakai jatah GRATIS pertama.");
    } else if (biayaServis < 1) {
        // A price below 1 also marks the free service as used, so a price set later applies from
        // the next service on.
        gratis();
    } else {
        cost = biayaServis;
        // No value means there is no payment hook or it gave no answer, and false means the coins
        // don't suffice. Both leave the engine blown; only true goes on to clear the flag.
        const std::optional<bool> paid = EngineBike::spendMoney ? EngineBike::spendMoney(cost) : std::nullopt;
        if (!paid) return false;
        if (!*paid) {
            Log::warning(fmt("[ENGINE] Servis {0} GAGAL — coin kurang (butuh {1:N0}).", motorId, cost));
            return false;
        }
    }
    SetOverheated(motorId, false);
    MotorEngineCondition::ResetGrace(motorId);
    Log::info(fmt("[ENGINE] Motor {0} DISERVIS (-{1:N0} coin) → sehat lagi.", motorId, cost));
    return true;
}

void EngineTuningManager::ApplySpeedToMotor(GameObject* bike, const std::optional<std::string>& spawnId) {
    if (!bike) return;
    std::optional<std::string> id = EngineBike::idOf(*bike);
    // The bike's own id takes precedence; spawnId is used only when the bike yields none.
    if (!id) id = spawnId;
    if (!id) {
        Log::warning("[ENGINE] MotorModManager ga ketemu di motor!");
        return;
    }
    float top = CalculateMaxSpeed(*id);
    bool blown = IsOverheated(*id);
    if (blown) {
        // JEBOL_PARAH caps the limp ratio at a quarter of the base speed: with a ratio of 0.4 and
        // a base of 60, the top speed is 15 where it would otherwise be 24.
        float r = MotorEngineCondition::JEBOL_PARAH ? std::min(limpSpeedRatio, 0.25f) : limpSpeedRatio;
        top = GetBaseSpeed(*id) * r;
        Log::info(fmt("[ENGINE] Motor {0} OVERHEAT → limp speed {1:F0} (servis dulu buat normal).", *id, top));
    }
    std::optional<BikeControls> c = EngineBike::controlsOf(*bike);
    if (!c || !c->maxSpeed || !c->acceleration) {
        Log::warning("[ENGINE] RodalajuBikeController ga ketemu di motor!");
        return;
    }
    float old = *c->maxSpeed;
    *c->maxSpeed = top;
    // This control is optional and gets the base speed, regardless of tuning or overheating.
    if (c->maxSpeedAcuanBelok) *c->maxSpeedAcuanBelok = GetBaseSpeed(*id);
    // Compares with the speed the controls held until now; the floor of 1 avoids dividing by zero.
    // Acceleration follows 30% of the change: from 60 to 90, k is 1.5 and the factor 1.15.
    float k = top / std::max(old, 1.0f);
    *c->acceleration *= 1 + (k - 1) * 0.3f;
    // A blown engine gets no acceleration gain from the dyno.
    if (!blown) *c->acceleration *= DynoManager::PengaliAkselerasi(*id);
    if (auto* audio = bike->getComponent<AdvancedEngineAudio>()) audio->SetTuningLevel(GetPerformanceLevel(*id));
    Log::info(fmt("[ENGINE] Motor {0}: maxSpeed {1:F0} → {2:F0}, accel adjusted by {3:F2}x", *id, old, top, k));
}

}  // namespace zup::game
