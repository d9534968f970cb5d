/*
 * Reads the roster text leniently: an unusable root gives no roster at all, while a bad entry or
 * field costs only itself. Muat chooses the source, a hook or the built-in resource, and DariJson
 * turns the resource's text into profiles.
 */
#include "game/netsync/PembalapAIDaftar.h"

#include <array>

#include "game/netsync/BalapKlonAman.h"
#include "platform/core/Resources.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup::game {

namespace {

// A missing or non-text value leaves the default in place, but an empty string does overwrite it.
void Teks(const JsonValue& o, std::string_view kunci, std::string& ke) {
    if (const JsonValue* v = o.find(kunci))
        if (auto s = v->asString()) ke = std::string(*s);
}

// An enumeration by its name ("Agresif") or number; anything else keeps the default.
template <class E, size_t N>
void Pilihan(const JsonValue& o, std::string_view kunci, const std::array<std::string_view, N>& nama, E& ke) {
    // The names must stand in the order of the enumerators, since the index becomes the value. For
    // gaya, "Nekat" and 2 both give Nekat, while 3 or "nekat" keeps Rapi.
    const JsonValue* v = o.find(kunci);
    if (!v) return;
    if (auto s = v->asString()) {
        for (size_t i = 0; i < N; ++i)
            if (*s == nama[i]) ke = static_cast<E>(i);
    } else if (auto n = v->asInt64(); n && *n >= 0 && *n < static_cast<std::int64_t>(N)) {
        ke = static_cast<E>(*n);
    }
}

}  // namespace

std::optional<PembalapAIDaftar> PembalapAIDaftar::DariJson(std::string_view teks) {
    const std::optional<JsonValue> akar = JsonValue::parse(teks);
    if (!akar || !akar->isObject()) return std::nullopt;
    const JsonValue* daftar = akar->find("profil");
    if (!daftar || !daftar->isArray()) return std::nullopt;
    static constexpr std::array<std::string_view, 3> GAYA = {"Rapi", "Agresif", "Nekat"};
    static constexpr std::array<std::string_view, 3> MOTOR = {"Acak", "SamaPemain", "Tertentu"};
    PembalapAIDaftar d;
    // A new roster starts with JUMLAH blank profiles, which would otherwise stand before the ones
    // read.
    d.profil.clear();
    for (size_t i = 0; i < daftar->size(); ++i) {
        const JsonValue& o = daftar->at(i);
        // Skipped entries leave no gap, so later profiles move up. An empty array still gives a
        // roster, one with no profiles.
        if (!o.isObject()) continue;
        Profil p;
        Teks(o, "nama", p.nama);
        Teks(o, "julukan", p.julukan);
        Pilihan(o, "gaya", GAYA, p.gaya);
        Teks(o, "badan", p.badan);
        Teks(o, "atasan", p.atasan);
        Teks(o, "bawahan", p.bawahan);
        Teks(o, "rambut", p.rambut);
        Teks(o, "sepatu", p.sepatu);
        Teks(o, "helm", p.helm);
        Pilihan(o, "motor", MOTOR, p.motor);
        Teks(o, "motorID", p.motorID);
        if (const JsonValue* v = o.find("placeholder"))
            if (auto b = v->asBool()) p.placeholder = *b;
        d.profil.push_back(std::move(p));
    }
    return d;
}

std::optional<PembalapAIDaftar> PembalapAIDaftar::Muat() {
    // The hook's answer is final: when it gives none, the resource is not tried.
    if (BalapKait::kait().muatDaftar) return BalapKait::kait().muatDaftar();
    const auto teks = Resources::load<TextAsset>(JALUR_RESOURCES);
    if (!teks) return std::nullopt;
    auto d = DariJson(teks->text());
    // Only an unreadable roster is logged; a missing one returns none silently.
    if (!d) Log::warning(std::string("[Balap] ") + JALUR_RESOURCES + " tidak terbaca");
    return d;
}

}  // namespace zup::game
