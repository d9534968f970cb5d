#include "game/shell/ZupHudFont.h"

#include <filesystem>

#include "platform/fs/Files.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::shared_ptr<Font> fontDari(const JsonValue* v, const std::string& folder) {
    if (!v || !v->isObject()) return nullptr;
    auto str = [&](const char* k) -> std::string {
        const JsonValue* e = v->find(k);
        auto s = e ? e->asString() : std::nullopt;
        return s ? std::string(*s) : std::string();
    };
    const std::string nama = str("nama"), reguler = str("reguler"), tebal = str("tebal");
    if (reguler.empty()) return nullptr;
    const std::string f = (std::filesystem::path(folder) / reguler).string();
    const std::string b = tebal.empty() ? std::string() : (std::filesystem::path(folder) / tebal).string();
    return Font::load(nama.empty() ? reguler : nama, f, b);
}

const char* kNamaPeran[] = {"Judul", "Tombol", "Isi", "Keterangan", "Angka"};

}  // namespace

std::optional<Color> warnaDariHex(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    float ch[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        const int hi = hexDigit(hex[1 + i * 2]), lo = hexDigit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i] = float(hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::shared_ptr<ZupHudFont> ZupHudFont::dariJson(const std::string& json, const std::string& folder) {
    auto doc = JsonValue::parse(json);
    if (!doc || !doc->isObject()) {
        Log::warning("[TemaUI] aset tema rusak");
        return nullptr;
    }
    auto aset = std::make_shared<ZupHudFont>();
    if (const JsonValue* v = doc->find("aktif")) aset->aktif = v->asBool().value_or(true);
    if (const JsonValue* v = doc->find("tanpaIkon")) aset->tanpaIkon = v->asBool().value_or(false);
    aset->judul = fontDari(doc->find("judul"), folder);
    aset->isi = fontDari(doc->find("isi"), folder);
    aset->ttf = fontDari(doc->find("ttf"), folder);
    if (const JsonValue* p = doc->find("palet"); p && p->isObject()) {
        for (size_t i = 0; i < p->size(); ++i) {
            auto s = p->at(i).asString();
            auto c = s ? warnaDariHex(*s) : std::nullopt;
            if (!c) {
                Log::warning("[TemaUI] warna '" + std::string(p->keyAt(i)) + "' tidak terbaca");
                continue;
            }
            aset->palet[std::string(p->keyAt(i))] = *c;
        }
    }
    if (const JsonValue* g = doc->find("gayaTeks"); g && g->isObject()) {
        aset->adaGayaTeks = true;
        for (int r = 0; r < 5; ++r) {
            const JsonValue* e = g->find(kNamaPeran[r]);
            if (!e || !e->isObject()) continue;
            GayaTeksPeran gaya;
            if (const JsonValue* f = e->find("font")) {
                const std::string nama(f->asString().value_or(""));
                gaya.font = nama == "judul" ? aset->judul : nama == "isi" ? aset->isi : nama == "ttf" ? aset->ttf : nullptr;
            }
            if (const JsonValue* v = e->find("skala")) gaya.skala = v->asFloat().value_or(1.0f);
            if (const JsonValue* v = e->find("tebal")) gaya.tebal = v->asBool();
            if (const JsonValue* v = e->find("miring")) gaya.miring = v->asBool().value_or(false);
            if (const JsonValue* v = e->find("kapital")) gaya.kapital = v->asBool().value_or(false);
            if (const JsonValue* v = e->find("spasiHuruf")) gaya.spasiHuruf = v->asFloat().value_or(0.0f);
            if (const JsonValue* v = e->find("spasiBaris")) gaya.spasiBaris = v->asFloat().value_or(0.0f);
            aset->gayaTeks[size_t(r)] = gaya;
        }
    }
    return aset;
}

void ZupHudFont::daftarkanPemuat() {
    Resources::registerLoader<ZupHudFont>({".json"}, [](const std::string& file) -> std::shared_ptr<Asset> {
        auto text = Files::readAll(file);
        if (!text) return nullptr;
        return dariJson(*text, Resources::contentRoot());
    });
}

std::shared_ptr<ZupHudFont> ZupHudFont::Muat() { return Resources::load<ZupHudFont>(PATH); }

}  // namespace zup::game
