#pragma once
// One bushing's catalogue and scene hook: the catalogue is read once (a failed
// read is not retried until Reset), registered with the database manager
// unless one of its category already is, and the chip goes back into the
// wheel rail after every scene load, which rebuilds the menu.
#include <memory>
#include <optional>

#include "game/catalogue/MotorPartType.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace zup::game {

struct PartDatabase;

class BushingKatalog {
public:
    /// `aktif` is the owner's feature switch, read at every call.
    BushingKatalog(const char* database, MotorPartType kategori, const char* tag, const char* label,
                   const bool& aktif)
        : _database(database), _kategori(kategori), _tag(tag), _label(label), _aktif(aktif) {}

    /// Hooks `saatScene` to every scene load (once, however often called), then loads and shows.
    void Daftar(void (*saatScene)(Scene, LoadSceneMode));
    void PastikanDatabase();
    void PastikanChip();
    /// Forgets the loaded catalogue; the scene hook stays.
    void Reset();

private:
    const char* _database;
    MotorPartType _kategori;
    const char* _tag;
    const char* _label;
    const bool& _aktif;
    std::shared_ptr<PartDatabase> _db;
    bool _dicoba = false;
    std::optional<EventToken> _token;
};

}  // namespace zup::game
