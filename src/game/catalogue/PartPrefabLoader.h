#pragma once
// Part templates, loaded on demand. A part's template path names a holder:
// a text resource {"template": {node tree}} read from the asset packs first,
// then the built-in resources, built once into a template and cached. A path
// with a template registered in code is used as it is.
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace zup::game {

/// Marks the root of a part template (and every part object made from one).
class PrefabPartModif : public Behaviour {
public:
    /// The holder path the template came from.
    std::string jalur;
};

class PartPrefabLoader {
public:
    /// Part templates are always loaded on demand.
    static bool ModeLazy() { return true; }
    /// Part templates loaded since the last clean-up after which the cleaner asks for one.
    static inline int batasBersih = 12;
    /// Loading ahead in the background; off runs every done action at once.
    static inline bool muatDuluAktif = true;

    /// The part template at the path, or none for an empty path or a holder that is missing or
    /// has no template (one warning per path, naming the path and the name).
    static GameObject* Muat(const std::string& jalur, const std::string& namaLog = {});
    /// Loads the template ahead under a new ticket and runs done on a later frame, unless a newer
    /// load or a cancel came meanwhile. Runs done at once with loading ahead off, an empty path or
    /// outside play (before the first frame or without a loaded scene).
    static void MuatDulu(const std::string& jalur, std::function<void()> done);
    /// True while a load ahead is pending and began less than 5 s ago.
    static bool LagiMuat();
    /// Cancels every pending load ahead; their done actions never run.
    static void BatalMuatDulu();
    /// Part templates loaded since the last clean-up.
    static int DimuatSejakBersih();
    /// Forgets the cached templates this loader built (not those registered in code);
    /// called by the cleaner. Returns how many were dropped.
    static int Bersihkan();
    /// Forgets the cache, warnings and pending loads (tests).
    static void Reset();
    /// The memory clean-up request (ZupBersihMemori.Minta with a reason); unset cleans the cache here.
    static inline std::function<void(const std::string& alasan)> mintaBersih;
};

/// In the lobby: once batasBersih part templates were loaded and no load came for the calm pause,
/// asks for a memory clean-up ("part modif"), or cleans the loader's cache itself.
class PembersihPart : public Behaviour {
public:
    float jedaTenang = 3;
    void update() override;

private:
    int terakhir_ = -1;
    float sejak_ = 0;
};

}  // namespace zup::game
