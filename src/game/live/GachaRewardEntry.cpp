/*
 * Reads pool rewards from JSON and answers when a reward ends and how it behaves once owned. Baca
 * fills an entry field by field: odd or missing plain fields keep their defaults, but an unknown
 * type or rarity rejects the whole record. Names and numbers convert through two tables that
 * follow the enumerations. The end date comes from GachaSchedule when it holds the entry's ID and
 * from the entry's own date otherwise, so the same reward can change its answer once a schedule
 * arrives.
 */
#include "game/live/GachaRewardEntry.h"

#include <array>

#include "game/live/GachaSchedule.h"
#include "platform/json/JsonValue.h"
#include "platform/text/Clock.h"
#include "platform/ui/SpriteLoader.h"

namespace zup::game::Gacha {

namespace {

constexpr std::array<const char*, 5> kRarity = {"Common", "Rare", "Epic", "Legendary", "Mythic"};
// The position is the enumeration's number: "CarUnlock" stands at index 7 because CarUnlock is 7.
// A name out of place would parse into, and print as, a different type.
constexpr std::array<const char*, 10> kTipe = {"Coin",         "PremiumPart", "PremiumAvatar", "MotorUnlock", "RemoveAds",
                                               "FiturPremium", "Premium2",    "CarUnlock",     "Premium3",    "Premium4"};

template <class E, size_t N>
std::optional<E> dariNama(std::string_view nama, const std::array<const char*, N>& daftar) {
    for (size_t i = 0; i < N; ++i)
        if (nama == daftar[i]) return E(int32_t(i));
    return std::nullopt;
}

// An enumeration field given by name or by number.
template <class E, size_t N>
bool bacaEnum(const JsonValue& j, const char* kunci, const std::array<const char*, N>& daftar, E& ke, std::string& error) {
    const JsonValue* v = j.find(kunci);
    // An absent or null field is no error and leaves the default in ke.
    if (!v || v->isNull()) return true;
    // A string must match a name exactly, so "7" is refused while the number 7 is taken. For type
    // the numbers 0 to 9 pass and 10 is an error.
    if (auto s = v->asString()) {
        if (auto e = dariNama<E>(*s, daftar)) return ke = *e, true;
    } else if (auto n = v->asInt64(); n && *n >= 0 && *n < int64_t(N)) {
        return ke = E(int32_t(*n)), true;
    }
    error = std::string("unknown ") + kunci;
    return false;
}

void teks(const JsonValue& j, const char* kunci, std::string& ke) {
    if (const JsonValue* v = j.find(kunci); v && v->asString()) ke = std::string(*v->asString());
}

void bendera(const JsonValue& j, const char* kunci, bool& ke) {
    if (const JsonValue* v = j.find(kunci); v && v->asBool()) ke = *v->asBool();
}

}  // namespace

std::string NamaRarity(GachaRarity r) {
    const auto i = int32_t(r);
    return i >= 0 && i < int32_t(kRarity.size()) ? kRarity[size_t(i)] : std::to_string(i);
}

std::string NamaTipe(GachaRewardType t) {
    const auto i = int32_t(t);
    return i >= 0 && i < int32_t(kTipe.size()) ? kTipe[size_t(i)] : std::to_string(i);
}

std::optional<GachaRarity> RarityDariNama(std::string_view nama) { return dariNama<GachaRarity>(nama, kRarity); }
std::optional<GachaRewardType> TipeDariNama(std::string_view nama) { return dariNama<GachaRewardType>(nama, kTipe); }

bool GachaRewardEntry::IsOneTimeFlag() const {
    // Relies on the values 3 to 9 being consecutive; a type numbered outside them is not a
    // one-time flag.
    const auto t = int32_t(type);
    return t >= int32_t(GachaRewardType::MotorUnlock) && t <= int32_t(GachaRewardType::Premium4);
}

bool GachaRewardEntry::CanBeDuplicate() const {
    return type == GachaRewardType::PremiumPart || type == GachaRewardType::PremiumAvatar;
}

DateTime GachaRewardEntry::GetEffectiveEndDate() const {
    // A schedule entry takes over even when enableTimeLimit is off, and expirationDate then serves
    // as its fallback.
    if (GachaSchedule::Get(entryID)) return GachaSchedule::ResolveExpiration(entryID, expirationDate);
    if (enableTimeLimit && !expirationDate.empty())
        if (auto d = GachaSchedule::BacaTanggal(expirationDate)) return *d;
    return GachaSchedule::Selamanya();
}

bool GachaRewardEntry::HasTimeLimit() const {
    // True does not promise a finite end: with a date text that cannot be read,
    // GetEffectiveEndDate still gives Selamanya.
    if (GachaSchedule::Get(entryID)) return true;
    return enableTimeLimit && !expirationDate.empty();
}

bool GachaRewardEntry::IsExpired() const {
    // Strictly later, so a reward is still valid at the exact tick of its end date.
    return Clock::current()->localNow().ticks() > GetEffectiveEndDate().ticks();
}

std::shared_ptr<GachaRewardEntry> GachaRewardEntry::Baca(const JsonValue& j, std::string& error) {
    if (!j.isObject()) return error = "a reward is not an object", nullptr;
    auto e = std::make_shared<GachaRewardEntry>();
    teks(j, "entryID", e->entryID);
    teks(j, "displayName", e->displayName);
    if (std::string ikon; teks(j, "icon", ikon), !ikon.empty()) e->icon = SpriteLoader::load(ikon);
    // entryID is read before this so that the message can name the record, as in "unknown type in
    // 'x'".
    if (!bacaEnum(j, "type", kTipe, e->type, error)) return error += " in '" + e->entryID + "'", nullptr;
    if (!bacaEnum(j, "rarity", kRarity, e->rarity, error)) return error += " in '" + e->entryID + "'", nullptr;
    teks(j, "targetID", e->targetID);
    teks(j, "motorID", e->motorID);
    if (const JsonValue* v = j.find("coinAmount"); v && v->asInt64()) e->coinAmount = *v->asInt64();
    bendera(j, "koinSkalaBaru", e->koinSkalaBaru);
    if (const JsonValue* v = j.find("rate"); v && v->asFloat()) e->rate = *v->asFloat();
    bendera(j, "excludeFromPity", e->excludeFromPity);
    bendera(j, "enableTimeLimit", e->enableTimeLimit);
    teks(j, "expirationDate", e->expirationDate);
    return e;
}

}  // namespace zup::game::Gacha
