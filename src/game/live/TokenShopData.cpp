/*
 * Parses shop assets from JSON into offers, works out when an offer ends, and reads and writes
 * bought flags in the preference store. DariJson builds one shop and hands the elements of its
 * item array to bacaItem, while MuatSemua passes the folder to CatalogueServices.
 * GetEffectiveEndDate asks GachaSchedule before it looks at the asset's own date, and both the
 * expiry test and the remaining time are built on its answer. In the store, a flag counts as set
 * only when its value is exactly 1.
 */
#include "game/live/TokenShopData.h"

#include <limits>

#include "game/catalogue/CatalogueServices.h"
#include "game/economy/TokenManager.h"
#include "game/live/GachaSchedule.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/ui/SpriteLoader.h"

namespace zup::game::Gacha::Token {

namespace {

// A missing key or a value of another type leaves the target as it was, so the defaults written in
// the structs survive. The two helpers below keep the same rule.
void teks(const JsonValue& j, const char* kunci, std::string& ke) {
    if (const JsonValue* v = j.find(kunci); v && v->asString()) ke = std::string(*v->asString());
}

void bendera(const JsonValue& j, const char* kunci, bool& ke) {
    if (const JsonValue* v = j.find(kunci); v && v->asBool()) ke = *v->asBool();
}

template <class T>
void angka(const JsonValue& j, const char* kunci, T& ke) {
    // The range is tested on the 64-bit value before the cast. For an int32_t target, 3000000000
    // is above 2147483647, so the field keeps its default instead of a wrapped number.
    if (const JsonValue* v = j.find(kunci); v && v->asInt64() && *v->asInt64() >= std::numeric_limits<T>::min() &&
                                            *v->asInt64() <= std::numeric_limits<T>::max())
        ke = T(*v->asInt64());
}

std::shared_ptr<TokenShopItem> bacaItem(const JsonValue& j, std::string& error) {
    if (!j.isObject()) return error = "an offer is not an object", nullptr;
    auto it = std::make_shared<TokenShopItem>();
    teks(j, "itemID", it->itemID);
    // The id is required because the schedule lookup and PurchasedKey are both built on it.
    if (it->itemID.empty()) return error = "an offer without itemID", nullptr;
    teks(j, "displayName", it->displayName);
    if (std::string ikon; teks(j, "icon", ikon), !ikon.empty()) it->icon = SpriteLoader::load(ikon);
    teks(j, "description", it->description);
    angka(j, "tokenCost", it->tokenCost);
    // An absent rewardType leaves the offer a Coin one, but a name that TipeDariNama does not know
    // rejects the offer.
    if (const JsonValue* v = j.find("rewardType"); v && v->asString()) {
        auto t = TipeDariNama(*v->asString());
        if (!t) return error = "unknown rewardType in '" + it->itemID + "'", nullptr;
        it->rewardType = *t;
    }
    teks(j, "targetID", it->targetID);
    teks(j, "motorID", it->motorID);
    angka(j, "coinAmount", it->coinAmount);
    bendera(j, "oneTimePurchase", it->oneTimePurchase);
    bendera(j, "enableTimeLimit", it->enableTimeLimit);
    teks(j, "expirationDate", it->expirationDate);
    return it;
}

bool disetel(const std::string& kunci) { return PreferenceStore::shared().getInt(kunci, 0) == 1; }

}  // namespace

DateTime TokenShopItem::GetEffectiveEndDate() const {
    // A schedule entry wins even when enableTimeLimit is off; the asset's date is only read
    // without one.
    if (GachaSchedule::Get(itemID)) return GachaSchedule::ResolveExpiration(itemID, expirationDate);
    if (enableTimeLimit && !expirationDate.empty())
        if (auto d = GachaSchedule::BacaTanggal(expirationDate)) return *d;
    return GachaSchedule::Selamanya();
}

bool TokenShopItem::HasTimeLimit() const {
    if (GachaSchedule::Get(itemID)) return true;
    return enableTimeLimit && !expirationDate.empty();
}

// The comparison is strict, so an offer is still open at the exact tick of its end.
bool TokenShopItem::IsExpired() const { return Clock::current()->localNow().ticks() > GetEffectiveEndDate().ticks(); }

TimeSpan TokenShopItem::GetTimeRemaining() const {
    const DateTime akhir = GetEffectiveEndDate();
    // The no-end date is caught before the subtraction, so callers get a fixed maximum rather than
    // a span that shrinks with the clock.
    if (akhir.ticks() == GachaSchedule::Selamanya().ticks()) return TimeSpan(std::numeric_limits<int64_t>::max());
    const TimeSpan sisa = akhir - Clock::current()->localNow();
    return sisa.ticks() < 0 ? TimeSpan::zero() : sisa;
}

std::shared_ptr<TokenShopData> TokenShopData::DariJson(std::string_view json, std::string& error) {
    auto doc = JsonValue::parse(json);
    if (!doc || !doc->isObject()) return error = "not a JSON object", nullptr;
    const JsonValue& j = *doc;
    auto d = std::make_shared<TokenShopData>();
    teks(j, "shopName", d->shopName);
    teks(j, "description", d->description);
    if (const JsonValue* items = j.find("items"); items && items->isArray()) {
        for (size_t i = 0; i < items->size(); ++i) {
            // A null element is kept as an empty slot, so later offers keep their index. A
            // malformed offer is different: it makes the whole shop fail, with error set by
            // bacaItem.
            if (items->at(i).isNull()) {
                d->items.push_back(nullptr);
                continue;
            }
            auto it = bacaItem(items->at(i), error);
            if (!it) return nullptr;
            d->items.push_back(std::move(it));
        }
    }
    return d;
}

std::vector<std::shared_ptr<TokenShopData>> TokenShopData::MuatSemua() {
    return CatalogueServices::MuatSemuaJson<TokenShopData>(FOLDER, "TOKEN-SHOP");
}

// TokenManager's shop operations live beside the offer record, whose reward types they read.
bool TokenManager::HasPurchased(const TokenShopItem* item) {
    // A repeatable offer never counts as purchased here, whatever the store holds.
    if (!item || !item->oneTimePurchase) return false;
    const std::string& t = item->targetID;
    switch (item->rewardType) {
        case GachaRewardType::Coin: return false;
        case GachaRewardType::PremiumPart:
            // Part flags include the motor when there is one: target "p2" on motor "m1" reads
            // "OWNED_m1_p2", and without a motor "OWNED_p2". An empty target is never owned.
            return !t.empty() && disetel(item->motorID.empty() ? "OWNED_" + t : "OWNED_" + item->motorID + "_" + t);
        case GachaRewardType::PremiumAvatar: return !t.empty() && disetel("OWNED_" + t);
        case GachaRewardType::MotorUnlock: return !t.empty() && disetel("MOTOR_OWNED_" + t);
        case GachaRewardType::RemoveAds: return disetel("REMOVE_ADS");
        case GachaRewardType::FiturPremium: return disetel("OWNED_fiturpremium");
        case GachaRewardType::Premium2: return disetel("OWNED_premium2");
        case GachaRewardType::Premium3: return disetel("OWNED_premium3");
        case GachaRewardType::Premium4: return disetel("OWNED_premium4");
        // Reward types without a case of their own fall back to the flag that MarkAsPurchased
        // writes.
        default: return disetel(item->PurchasedKey());
    }
}

void TokenManager::MarkAsPurchased(const TokenShopItem* item) {
    if (!item || !item->oneTimePurchase) return;
    PreferenceStore::shared().setInt(item->PurchasedKey(), 1);
    PreferenceStore::shared().save();
}

}  // namespace zup::game::Gacha::Token
