/*
 * Turns the "GrafikZUP" JSON resource into one cached settings object shared by its users. Muat
 * fills the cache on first use by passing the text to DariJson, which starts from the struct's
 * defaults and overwrites only what it can read. Lupakan empties the cache, so the next Muat loads
 * again. The showroom copies the result, while the fake shadow code asks Muat each frame.
 */
#include "game/garage/showroom/GrafikZUPConfig.h"

#include <algorithm>
#include <optional>

#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/render/RenderResources.h"

namespace zup::game {
namespace {

// Empty until Muat fills it; the function-local static is built on first use, so it does not
// depend on the start-up order of other globals.
std::optional<GrafikZUPConfig>& cache() {
    static std::optional<GrafikZUPConfig> c;
    return c;
}

}  // namespace

GrafikZUPConfig GrafikZUPConfig::DariJson(const std::string& json) {
    GrafikZUPConfig c;
    const auto akar = JsonValue::parse(json);
    if (!akar || !akar->isObject()) {
        Log::warning("[GrafikZUP] konfigurasi tidak terbaca, pakai bawaan");
        return c;
    }
    // Writes only when the key exists and converts, so a wrong type keeps the default. The cast
    // follows the field's type: 300.7 for an int field becomes 300.
    auto angka = [&](const char* k, auto& v) {
        if (const JsonValue* x = akar->find(k))
            if (auto d = x->asDouble()) v = static_cast<std::decay_t<decltype(v)>>(*d);
    };
    auto saklar = [&](const char* k, bool& v) {
        if (const JsonValue* x = akar->find(k))
            if (auto b = x->asBool()) v = *b;
    };
    // An array replaces the default list as a whole. Entries that do not convert are dropped and
    // later ones move up, which shifts their index for PerTier; an empty array leaves an empty
    // list.
    auto angkaList = [&](const char* k, std::vector<float>& v) {
        const JsonValue* x = akar->find(k);
        if (!x || !x->isArray()) return;
        v.clear();
        for (std::size_t i = 0; i < x->size(); ++i)
            if (auto f = x->at(i).asFloat()) v.push_back(*f);
    };
    auto teksList = [&](const char* k, std::vector<std::string>& v) {
        const JsonValue* x = akar->find(k);
        if (!x || !x->isArray()) return;
        v.clear();
        for (std::size_t i = 0; i < x->size(); ++i)
            if (auto t = x->at(i).asString()) v.emplace_back(*t);
    };
    // Needs at least three numbers, otherwise the default stays; extra ones are ignored.
    auto tiga = [&](const char* k, Vector3& v) {
        std::vector<float> f;
        angkaList(k, f);
        if (f.size() >= 3) v = Vector3{f[0], f[1], f[2]};
    };
    // A fourth number is the alpha. [0.5, 0.6, 0.7] gives alpha 1, and fewer than three numbers
    // keep the default colour.
    auto warna = [&](const char* k, Color& v) {
        std::vector<float> f;
        angkaList(k, f);
        if (f.size() >= 3) v = Color{f[0], f[1], f[2], f.size() > 3 ? f[3] : 1.0f};
    };
    // Gives an empty path for a missing or non-text key, and the callers then skip the resource
    // load and keep the field's null default.
    auto jalur = [&](const char* k) -> std::string {
        const JsonValue* x = akar->find(k);
        auto t = x ? x->asString() : std::nullopt;
        return t ? std::string(*t) : std::string();
    };
    teksList("sceneGameplay", c.sceneGameplay);
    saklar("pakaiCahayaBaru", c.pakaiCahayaBaru);
    angka("batasRangeLampuRaksasa", c.batasRangeLampuRaksasa);
    angka("rangeLampuRaksasaBaru", c.rangeLampuRaksasaBaru);
    saklar("ambientGradien", c.ambientGradien);
    angka("kaliCakrawala", c.kaliCakrawala);
    angka("kaliTanah", c.kaliTanah);
    saklar("aturSudutMatahari", c.aturSudutMatahari);
    tiga("rotasiMatahariSiang", c.rotasiMatahariSiang);
    tiga("rotasiMatahariSore", c.rotasiMatahariSore);
    angka("intensitasMalam", c.intensitasMalam);
    saklar("pakaiKabut", c.pakaiKabut);
    angkaList("jarakPandang", c.jarakPandang);
    angka("kabutDiUjung", c.kabutDiUjung);
    angkaList("kaliKekentalan", c.kaliKekentalan);
    warna("warnaKabutSiang", c.warnaKabutSiang);
    warna("warnaKabutSore", c.warnaKabutSore);
    warna("warnaKabutMalam", c.warnaKabutMalam);
    angka("kaliKekentalanHujan", c.kaliKekentalanHujan);
    warna("warnaKabutHujan", c.warnaKabutHujan);
    teksList("kameraDikecualikan", c.kameraDikecualikan);
    saklar("pakaiBayanganPalsu", c.pakaiBayanganPalsu);
    // While this stays null, BayanganPalsuZUP switches itself off in its start.
    if (const std::string m = jalur("materialBayangan"); !m.empty()) c.materialBayangan = RenderResources::material(m);
    angka("jarakMatiBayangan", c.jarakMatiBayangan);
    saklar("pakaiLUT", c.pakaiLUT);
    angka("tierMinimumLUT", c.tierMinimumLUT);
    angka("intensitasLUT", c.intensitasLUT);
    if (const std::string t = jalur("lutSiang"); !t.empty()) c.lutSiang = RenderResources::texture(t);
    if (const std::string t = jalur("lutSore"); !t.empty()) c.lutSore = RenderResources::texture(t);
    if (const std::string t = jalur("lutMalam"); !t.empty()) c.lutMalam = RenderResources::texture(t);
    saklar("pakaiGarasiShowroom", c.pakaiGarasiShowroom);
    if (const JsonValue* x = akar->find("sceneGarasi"))
        if (auto s = x->asString()) c.sceneGarasi = std::string(*s);
    angka("resolusiProbeGarasi", c.resolusiProbeGarasi);
    angka("terangPanelStudio", c.terangPanelStudio);
    angka("smoothnessLantaiGarasi", c.smoothnessLantaiGarasi);
    angka("tierMinimumRim", c.tierMinimumRim);
    angka("terangRimLight", c.terangRimLight);
    return c;
}

// A missing resource caches the plain defaults, so the load is not retried on each call. The
// returned reference points into the cache and must not be kept across Lupakan.
const GrafikZUPConfig& GrafikZUPConfig::Muat() {
    auto& c = cache();
    if (!c) {
        auto teks = Resources::load<TextAsset>("GrafikZUP");
        c = teks ? DariJson(teks->text()) : GrafikZUPConfig{};
    }
    return *c;
}

float GrafikZUPConfig::PerTier(const std::vector<float>& daftar, int tier, float cadangan) {
    // Has to precede the clamp, whose upper bound would be -1 for an empty list. For six entries,
    // level 7 reads index 5 and level -1 reads index 0.
    if (daftar.empty()) return cadangan;
    return daftar[static_cast<std::size_t>(std::clamp(tier, 0, static_cast<int>(daftar.size()) - 1))];
}

void GrafikZUPConfig::Lupakan() { cache().reset(); }

}  // namespace zup::game
