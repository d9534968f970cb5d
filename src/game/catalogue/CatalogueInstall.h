#pragma once
// What the executable calls once at start-up, after installShell and before
// FrameLoop::start:
//
//   zup::game::installCatalogue();
//
// It reads the setup-file key setting, registers the bike templates under
// "MotorPrefabs/", brings up the part catalogue with the first scene, and
// plugs the bike-id database and the part list into the riding scenes' spawn.
// Until the garage exists, the lobby shows the selected bike.
#include <string>
#include <vector>

namespace zup {
class GameObject;
}

namespace zup::game {

struct CatalogueOptions {
    /// Show the selected bike in the lobby (the garage turns this off when it shows its own).
    bool motorDiLobi = true;
    /// Put the modification menu in the lobby.
    bool menuDiLobi = true;
};

void installCatalogue(const CatalogueOptions& options = {});

/// The lobby's show bike: the selected bike's template at the lobby point (or the origin),
/// named "MotorLobi"; none when no bike can be made. Replaces an earlier one.
GameObject* TampilkanMotorLobi();

/// The part entries of a bike's spawn list, "type:partId" per template slot from its saved state.
void IsiEntriPart(GameObject& templat, const std::string& motorId, std::vector<std::string>& entri);

}  // namespace zup::game
