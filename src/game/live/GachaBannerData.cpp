/*
 * Builds banners from JSON and answers sums and lookups over their reward data. DariJson starts
 * from a default-constructed banner, and the small readers overwrite a field only when its key
 * exists with a fitting type, so a missing or mistyped value leaves the default. Failures that
 * reject a banner return null, with the reason passed through `error`. MuatSemua hands the folder
 * to the shared catalogue loader.
 */
#include "game/live/GachaBannerData.h"

#include "game/catalogue/CatalogueServices.h"
#include "game/economy/EkonomiRebase.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/ui/SpriteLoader.h"

namespace zup::game::Gacha {

namespace {

void teks(const JsonValue& j, const char* kunci, std::string& ke) {
    if (const JsonValue* v = j.find(kunci); v && v->asString()) ke = std::string(*v->asString());
}

void bendera(const JsonValue& j, const char* kunci, bool& ke) {
    if (const JsonValue* v = j.find(kunci); v && v->asBool()) ke = *v->asBool();
}

void angka(const JsonValue& j, const char* kunci, int64_t& ke) {
    if (const JsonValue* v = j.find(kunci); v && v->asInt64()) ke = *v->asInt64();
}

void angka(const JsonValue& j, const char* kunci, int32_t& ke) {
    // A number outside the 32-bit range is ignored rather than cut down: 3000000000 leaves the
    // default in place.
    if (const JsonValue* v = j.find(kunci); v && v->asInt64() && *v->asInt64() >= INT32_MIN && *v->asInt64() <= INT32_MAX)
        ke = int32_t(*v->asInt64());
}

void gambar(const JsonValue& j, const char* kunci, std::shared_ptr<Sprite>& ke) {
    std::string jalur;
    teks(j, kunci, jalur);
    // An absent or empty path loads nothing and leaves the sprite as it was.
    if (!jalur.empty()) ke = SpriteLoader::load(jalur);
}

}  // namespace

// The fields keep their unconverted amounts and the conversion happens on the way out, so a caller
// must not convert the result again.
int64_t GachaBannerData::GetDuplicateCoinByRarity(GachaRarity r) const {
    switch (r) {
        case GachaRarity::Common: return EkonomiRebase::KoinHadiahGacha(duplicateCoinCommon);
        case GachaRarity::Rare: return EkonomiRebase::KoinHadiahGacha(duplicateCoinRare);
        case GachaRarity::Epic: return EkonomiRebase::KoinHadiahGacha(duplicateCoinEpic);
        case GachaRarity::Legendary: return EkonomiRebase::KoinHadiahGacha(duplicateCoinLegendary);
        case GachaRarity::Mythic: return EkonomiRebase::KoinHadiahGacha(duplicateCoinMythic);
    }
    return 0;
}

// Weights need not add up to 1 or 100: entries of 70, 25 and 5 give 100, and an empty pool gives
// 0.
float GachaBannerData::GetTotalRate() const {
    float total = 0;
    for (const auto& e : rewardPool)
        if (e) total += e->rate;
    return total;
}

std::shared_ptr<GachaBannerData> GachaBannerData::DariJson(std::string_view json, std::string& error) {
    auto doc = JsonValue::parse(json);
    if (!doc || !doc->isObject()) return error = "not a JSON object", nullptr;
    const JsonValue& j = *doc;
    auto b = std::make_shared<GachaBannerData>();
    teks(j, "bannerID", b->bannerID);
    // An absent bannerID keeps the struct's default, so only an explicit empty string is refused
    // here. The ID ends all four preference keys, so changing it detaches a banner from its stored
    // player state.
    if (b->bannerID.empty()) return error = "empty bannerID", nullptr;
    teks(j, "bannerName", b->bannerName);
    teks(j, "description", b->description);
    gambar(j, "bannerCover", b->bannerCover);
    angka(j, "costPerPull", b->costPerPull);
    angka(j, "costPer10Pull", b->costPer10Pull);
    bendera(j, "enablePity", b->enablePity);
    angka(j, "pityThreshold", b->pityThreshold);
    // Stricter than the other fields: an unknown rarity name rejects the banner, while a value
    // that is not a string leaves the default.
    if (const JsonValue* v = j.find("guaranteedRarity"); v && v->asString()) {
        auto r = RarityDariNama(*v->asString());
        if (!r) return error = "unknown guaranteedRarity", nullptr;
        b->guaranteedRarity = *r;
    }
    bendera(j, "enableFreeDailyPull", b->enableFreeDailyPull);
    angka(j, "freeDailyCooldownHours", b->freeDailyCooldownHours);
    angka(j, "tokensPerPull", b->tokensPerPull);
    angka(j, "mythicBonusToken", b->mythicBonusToken);
    angka(j, "pityBonusToken", b->pityBonusToken);
    if (const JsonValue* pool = j.find("rewardPool"); pool && pool->isArray()) {
        for (size_t i = 0; i < pool->size(); ++i) {
            if (pool->at(i).isNull()) {
                // A null keeps its place so that later entries hold their index; GetTotalRate
                // skips it.
                b->rewardPool.push_back(nullptr);
                continue;
            }
            auto e = GachaRewardEntry::Baca(pool->at(i), error);
            // One entry that Baca turns down rejects the whole banner, not just that slot.
            if (!e) return nullptr;
            b->rewardPool.push_back(std::move(e));
        }
    }
    angka(j, "duplicateCoinCommon", b->duplicateCoinCommon);
    angka(j, "duplicateCoinRare", b->duplicateCoinRare);
    angka(j, "duplicateCoinEpic", b->duplicateCoinEpic);
    angka(j, "duplicateCoinLegendary", b->duplicateCoinLegendary);
    angka(j, "duplicateCoinMythic", b->duplicateCoinMythic);
    teks(j, "featuredItemName", b->featuredItemName);
    gambar(j, "featuredItemIcon", b->featuredItemIcon);
    return b;
}

std::vector<std::shared_ptr<GachaBannerData>> GachaBannerData::MuatSemua() {
    return CatalogueServices::MuatSemuaJson<GachaBannerData>(FOLDER, "GACHA");
}

}  // namespace zup::game::Gacha
