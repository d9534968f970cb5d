/*
 * Turns one bike's list of hidden panel ids into a path, a JSON text and back. Jalur checks the id
 * before it becomes a path, Baca reads that path and hands the text to Urai, and Tulis writes what
 * Teks builds. TeksRoom takes a shorter way and cuts the array out of the file's text without
 * parsing it. Nothing is kept between calls, and failures come back as values.
 */
#include "game/chassis/TrondolBerkas.h"

#include <algorithm>

#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/log/Log.h"

namespace zup::game {

// The search set is given with its length, 3, because a plain literal would end at the NUL and let
// an id holding one through. "b1" gives "trondol_b1.json"; "a/b" gives none.
std::optional<std::filesystem::path> TrondolBerkas::Jalur(const std::string& bikeId, const std::string& tag) {
    // The id names a file of the data folder: a bare name only, never a path.
    const bool bare = !bikeId.empty() && bikeId != "." && bikeId != ".." &&
                      bikeId.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
    auto path = bare ? AppFolders::shared().join(AppFolder::Data, "trondol_" + bikeId + ".json") : std::nullopt;
    if (!path) Log::warning(tag + " id motor '" + bikeId + "' bukan nama berkas, trondol tidak dibaca/ditulis");
    return path;
}

std::optional<std::vector<std::string>> TrondolBerkas::Urai(std::string_view teks, std::string& error) {
    auto json = JsonValue::parse(teks);
    if (!json || !json->isObject()) {
        error = json ? "bukan objek JSON" : "JSON rusak";
        return std::nullopt;
    }
    std::vector<std::string> ids;
    const JsonValue* list = json->find("hiddenIDs");
    if (!list || list->isNull()) return ids;
    if (!list->isArray()) {
        error = "hiddenIDs bukan daftar";
        return std::nullopt;
    }
    // One entry that is not text rejects the whole list, so a caller never works with part of it.
    for (size_t i = 0; i < list->size(); ++i) {
        auto s = list->at(i).asString();
        if (!s) {
            error = "hiddenIDs berisi bukan teks";
            return std::nullopt;
        }
        if (std::find(ids.begin(), ids.end(), *s) == ids.end()) ids.emplace_back(*s);
    }
    return ids;
}

TrondolBerkas::Isi TrondolBerkas::Baca(const std::filesystem::path& path) {
    Isi isi;
    if (!Files::exists(path)) return isi;
    // Set before the read, so a file that exists but fails to read or parse reports ada true, ok
    // false and no ids.
    isi.ada = true;
    auto teks = Files::readAll(path);
    if (!teks) {
        isi.ok = false;
        isi.error = "berkas tidak terbaca";
        return isi;
    }
    auto ids = Urai(*teks, isi.error);
    if (!ids) {
        isi.ok = false;
        return isi;
    }
    isi.ids = std::move(*ids);
    return isi;
}

std::string TrondolBerkas::Teks(const std::vector<std::string>& ids) {
    JsonWriter w;
    w.beginObject();
    w.key("hiddenIDs");
    w.beginArray();
    for (const auto& id : ids) w.writeString(id);
    w.endArray();
    w.endObject();
    return w.take();
}

bool TrondolBerkas::Tulis(const std::filesystem::path& path, const std::vector<std::string>& ids, std::string& error) {
    if (Files::writeAll(path, Teks(ids))) return true;
    error = "berkas tidak bisa ditulis";
    return false;
}

std::optional<std::string> TrondolBerkas::TeksRoom(const std::string& bikeId) {
    const bool bare = !bikeId.empty() && bikeId != "." && bikeId != ".." &&
                      bikeId.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
    auto path = bare ? AppFolders::shared().join(AppFolder::Data, "trondol_" + bikeId + ".json") : std::nullopt;
    if (!path || !Files::exists(*path)) return std::nullopt;
    auto teks = Files::readAll(*path);
    if (!teks) return std::nullopt;
    // For {"hiddenIDs":["a","b"]} the brackets stand at 13 and 21, so 21 - 13 + 1 = 9 characters
    // are returned: ["a","b"].
    const size_t buka = teks->find('['), tutup = teks->rfind(']');
    if (buka == std::string::npos || tutup == std::string::npos || tutup < buka) return std::nullopt;
    return teks->substr(buka, tutup - buka + 1);
}

}  // namespace zup::game
