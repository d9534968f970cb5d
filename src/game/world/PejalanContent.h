#pragma once
// The street people as map content: the scene component "ZupTitikNpc:<map>" puts a
// pedestrian area under its object for every entry of the layout's "pejalan" list.
#include <string>

namespace zup {
class GameObject;
}

namespace zup::game {

/// What a run may add (zup's --setting pejalan.tabrak=1): one pedestrian standing on the
/// Bandung boulevard 60 m ahead of the start, where a ride passes fast.
struct SetelanPejalan {
    bool tabrak = false;
};
SetelanPejalan& setelanPejalan();

/// The areas of layout "Peta/<map>" under the object; the count made.
int bangunPejalan(GameObject& induk, const std::string& map);
void installPejalan();

}  // namespace zup::game
