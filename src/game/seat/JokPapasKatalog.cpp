/*
 * Loads the seat catalogue through Resources and answers lookups by position or by key. Each
 * lookup goes through Ambil, which registers the JSON loader before its first load and keeps the
 * result in one shared cache until Lupakan empties it.
 */
#include "game/seat/JokPapasKatalog.h"

#include "platform/fs/Files.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

struct Cache {
    std::shared_ptr<JokPapasKatalog> isi;
    bool dicari = false;
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

void JokPapasKatalog::Pasang() {
    static bool sekali = false;
    if (sekali) return;
    sekali = true;
    Resources::registerLoader<JokPapasKatalog>({".json"}, [](const std::string& file) -> std::shared_ptr<Asset> {
        auto text = Files::readAll(file);
        JokPapasKatalog::Isi isi;
        // The order matters: a file that could not be read must stop here before the text is
        // dereferenced.
        if (!text || !fromJson(*text, isi)) {
            Log::warning("[JOK-PAPAS] katalog tidak terbaca: " + file);
            return nullptr;
        }
        auto k = std::make_shared<JokPapasKatalog>();
        k->daftar = std::move(isi.daftar);
        return k;
    });
}

std::shared_ptr<JokPapasKatalog> JokPapasKatalog::Ambil() {
    Cache& c = cache();
    if (c.dicari && c.isi) return c.isi;
    c.dicari = true;
    Pasang();
    c.isi = Resources::load<JokPapasKatalog>(JALUR);
    return c.isi;
}

void JokPapasKatalog::Lupakan() { cache() = Cache{}; }

int JokPapasKatalog::Jumlah() {
    auto k = Ambil();
    return k ? static_cast<int>(k->daftar.size()) : 0;
}

const JokPapasKatalog::Entri* JokPapasKatalog::Ke(int indeks) {
    auto k = Ambil();
    // With three entries 0 to 2 pass, while -1 and 3 give none. Cari relies on this, since Indeks
    // reports an unknown key as -1.
    if (!k || indeks < 0 || indeks >= static_cast<int>(k->daftar.size())) return nullptr;
    // Points into the cached catalogue's vector, so don't hold it across Lupakan.
    return &k->daftar[static_cast<size_t>(indeks)];
}

int JokPapasKatalog::Indeks(std::string_view kunci) {
    if (kunci.empty()) return -1;
    auto k = Ambil();
    if (!k) return -1;
    for (size_t i = 0; i < k->daftar.size(); ++i)
        if (k->daftar[i].kunci == kunci) return static_cast<int>(i);
    return -1;
}

std::string JokPapasKatalog::KunciKe(int indeks) {
    const Entri* e = Ke(indeks);
    return e ? e->kunci : std::string();
}

}  // namespace zup::game
