#include "game/garage/showroom/GrafikZUPConfig.h"

#include <optional>

#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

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
    auto angka = [&](const char* k, auto& v) {
        if (const JsonValue* x = akar->find(k))
            if (auto d = x->asDouble()) v = static_cast<std::decay_t<decltype(v)>>(*d);
    };
    if (const JsonValue* x = akar->find("pakaiGarasiShowroom"))
        if (auto b = x->asBool()) c.pakaiGarasiShowroom = *b;
    if (const JsonValue* x = akar->find("sceneGarasi"))
        if (auto s = x->asString()) c.sceneGarasi = std::string(*s);
    angka("resolusiProbeGarasi", c.resolusiProbeGarasi);
    angka("terangPanelStudio", c.terangPanelStudio);
    angka("smoothnessLantaiGarasi", c.smoothnessLantaiGarasi);
    angka("tierMinimumRim", c.tierMinimumRim);
    angka("terangRimLight", c.terangRimLight);
    return c;
}

const GrafikZUPConfig& GrafikZUPConfig::Muat() {
    auto& c = cache();
    if (!c) {
        auto teks = Resources::load<TextAsset>("GrafikZUP");
        c = teks ? DariJson(teks->text()) : GrafikZUPConfig{};
    }
    return *c;
}

void GrafikZUPConfig::Lupakan() { cache().reset(); }

}  // namespace zup::game
