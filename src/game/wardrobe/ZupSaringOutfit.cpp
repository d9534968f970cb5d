/*
 * Decides which catalogue items a body may be offered and puts an item list into display order.
 * Boleh expects the group that GrupBadan derives for the same body id, and falls back on the
 * item's own list of bodies or on the body's default outfit. Urutkan compares by Peringkat first,
 * then by price among paid items, then by NamaAlami. No state is kept between calls; body entries
 * are looked up afresh through the database manager.
 */
#include "game/wardrobe/ZupSaringOutfit.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <unordered_map>

#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/garage/menus/GarageUIManager.h"

namespace zup::game {
namespace {

using T = MotorPartType;

// Null covers three cases alike: no manager, an unknown id, or an entry that is not a body.
const ModPartData* badan(const std::string& id) {
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    const ModPartData* d = db ? db->GetPartByID(id) : nullptr;
    return d && d->partType == T::Badan ? d : nullptr;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

char kecil(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Reads at most nine digits; a longer run goes on as the next number.
std::int64_t bacaAngka(std::string_view s, size_t& i) {
    // The limit tests the value, not the length, so leading zeros do not use it up and v ends at
    // 999,999,999 at most.
    std::int64_t v = 0;
    while (i < s.size() && digit(s[i]) && v < 100'000'000) v = v * 10 + (s[i++] - '0');
    return v;
}

bool lainDaftar(T t) { return t == T::Badan || t == T::Postur || t == T::Ekspresi || AvatarCustomizer::IsWarna(t); }

}  // namespace

TipeBadan ZupSaringOutfit::GrupBadan(const std::string& badanId) {
    if (const ModPartData* b = badan(badanId)) return b->tipeBadan;
    return badanId == "Cewek" ? TipeBadan::Cewek : TipeBadan::Cowok;
}

bool ZupSaringOutfit::Tercantum(const ModPartData& d, const std::string& badanId) {
    return std::find(d.bisaDipakaiKarakter.begin(), d.bisaDipakaiKarakter.end(), badanId) != d.bisaDipakaiKarakter.end();
}

bool ZupSaringOutfit::BawaanBadan(const ModPartData& d, const std::string& badanId) {
    // An item without an id is turned away first, or it would match a body whose default slot is
    // blank.
    const ModPartData* b = d.id.empty() ? nullptr : badan(badanId);
    if (!b) return false;
    for (const std::string* id : {&b->atasanBawaan, &b->bawahanBawaan, &b->rambutBawaan, &b->sepatuBawaan, &b->tasBawaan})
        if (*id == d.id) return true;
    return false;
}

bool ZupSaringOutfit::Boleh(const ModPartData* d, MotorPartType tipe, const std::string& badanId, TipeBadan grup) {
    if (!d) return false;
    if ((AvatarCustomizer::IsWarna(tipe) || tipe == T::Postur || tipe == T::Ekspresi) && d->tipeBadan == TipeBadan::Semua)
        return true;
    // A Khusus body gets only what lists it; because this comes before the next test, even the
    // empty entry must name it.
    if (grup == TipeBadan::Khusus) return Tercantum(*d, badanId);
    if (GarageUIManager::ItemTidakPakai(d)) return true;
    switch (d->tipeBadan) {
    case TipeBadan::Cowok: return grup == TipeBadan::Cowok && (badanId == "Cowok" || Tercantum(*d, badanId));
    case TipeBadan::Cewek: return grup == TipeBadan::Cewek && (badanId == "Cewek" || Tercantum(*d, badanId));
    case TipeBadan::Khusus:
        // Only the first listed body counts here: a list of A, B admits A, while B needs the item
        // among its own defaults.
        return (!d->bisaDipakaiKarakter.empty() && d->bisaDipakaiKarakter.front() == badanId) || BawaanBadan(*d, badanId);
    case TipeBadan::Semua: return grup == TipeBadan::Cowok || Tercantum(*d, badanId);
    }
    return false;
}

bool ZupSaringOutfit::Event(const ModPartData& d) {
    if (d.worldCupEventOnly) return true;
    std::string id = d.id;
    std::transform(id.begin(), id.end(), id.begin(), kecil);
    return id.find("bola") != std::string::npos || id.find("pildun") != std::string::npos;
}

int ZupSaringOutfit::Peringkat(const ModPartData& d) {
    if (GarageUIManager::ItemTidakPakai(&d)) return 0;
    // The first match wins, so an event item whose id starts with "Custom" ranks 5, not 4.
    if (Event(d)) return 5;
    if (d.id.starts_with("Custom")) return 4;
    if (d.tipeBadan != TipeBadan::Semua) return 1;
    if (d.price < 1 || d.caraBayar == CaraBayar::Gratis) return 2;
    return 3;
}

int ZupSaringOutfit::NamaAlami(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Digit runs compare by value: "Helm 2" precedes "Helm 10" because 2 < 10, while "07" ties
        // with "7" and the rest of the names decides.
        if (digit(a[i]) && digit(b[j])) {
            const std::int64_t x = bacaAngka(a, i), y = bacaAngka(b, j);
            if (x != y) return x < y ? -1 : 1;
            continue;
        }
        const char p = kecil(a[i]), q = kecil(b[j]);
        if (p != q) return static_cast<unsigned char>(p) < static_cast<unsigned char>(q) ? -1 : 1;
        ++i;
        ++j;
    }
    const size_t sisaA = a.size() - i, sisaB = b.size() - j;
    return sisaA == sisaB ? 0 : (sisaA < sisaB ? -1 : 1);
}

void ZupSaringOutfit::Urutkan(std::vector<const ModPartData*>& daftar, MotorPartType tipe) {
    if (daftar.size() < 2 || lainDaftar(tipe)) return;
    // Original positions settle full ties; a pointer that occurs twice keeps its first position.
    std::unordered_map<const ModPartData*, size_t> pertama;
    for (size_t i = 0; i < daftar.size(); ++i) pertama.try_emplace(daftar[i], i);
    std::stable_sort(daftar.begin(), daftar.end(), [&](const ModPartData* a, const ModPartData* b) {
        if (a == b) return false;
        // Null entries sink to the end of the list.
        if (!a || !b) return a != nullptr;
        const int ra = Peringkat(*a), rb = Peringkat(*b);
        if (ra != rb) return ra < rb;
        if (ra == 3 && a->price != b->price) return a->price < b->price;
        if (const int n = NamaAlami(a->partName, b->partName); n != 0) return n < 0;
        return pertama[a] < pertama[b];
    });
}

}  // namespace zup::game
