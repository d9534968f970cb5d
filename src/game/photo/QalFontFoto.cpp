/*
 * Loads a small JSON asset through the resource system and turns its "judul" entry into a font.
 * Muat registers the ".json" loader before the first load, and that loader reads the file and
 * passes its text to dariJson.
 */
#include "game/photo/QalFontFoto.h"

#include <filesystem>

#include "platform/fs/Files.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup::game {

// Text that is no JSON object gives null, but a missing "judul" or "reguler" still gives a holder,
// with judul left empty.
std::shared_ptr<QalFontFoto> QalFontFoto::dariJson(const std::string& json, const std::string& folder) {
    auto doc = JsonValue::parse(json);
    if (!doc || !doc->isObject()) {
        Log::warning("[FontFoto] bukan objek JSON");
        return nullptr;
    }
    auto aset = std::make_shared<QalFontFoto>();
    if (const JsonValue* j = doc->find("judul"); j && j->isObject()) {
        auto str = [&](const char* k) {
            const JsonValue* e = j->find(k);
            // A missing key and a value that is no string both read as empty.
            auto s = e ? e->asString() : std::nullopt;
            return s ? std::string(*s) : std::string();
        };
        const std::string nama = str("nama"), reguler = str("reguler");
        if (!reguler.empty())
            aset->judul = Font::load(nama.empty() ? reguler : nama, (std::filesystem::path(folder) / reguler).string());
    }
    return aset;
}

std::shared_ptr<QalFontFoto> QalFontFoto::Muat() {
    static bool terdaftar = false;
    if (!terdaftar) {
        terdaftar = true;
        Resources::registerLoader<QalFontFoto>({".json"}, [](const std::string& file) -> std::shared_ptr<Asset> {
            auto text = Files::readAll(file);
            return text ? dariJson(*text, Resources::contentRoot()) : nullptr;
        });
    }
    return Resources::load<QalFontFoto>(PATH);
}

}  // namespace zup::game
