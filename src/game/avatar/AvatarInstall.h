#pragma once
// What the executable calls once at start-up, after installCatalogue:
//
//   zup::game::installAvatar();
//
// It registers the rider model "Karakter/ZupRider", deletes orphan clothing
// livery pictures at every start, and in the lobby stands the dressed rider
// beside the show bike with the clothing livery panels. Until the wardrobe
// exists, keys dress the lobby rider: H next helmet, T next top, C next skin
// colour, 8 saves style slot 1, 9 puts it on.
namespace zup {
class GameObject;
}

namespace zup::game {

struct AvatarOptions {
    /// Stand the rider in the lobby (the garage turns this off when it shows its own).
    bool riderDiLobi = true;
    /// Delete orphan clothing pictures before the first scene (off when the bike liveries'
    /// start-up clean-up does it, tops and bottoms first).
    bool bersihLivery = true;
};

void installAvatar(const AvatarOptions& options = {});

/// The lobby rider beside the show bike, named "RiderLobi"; replaces an earlier one.
GameObject* TampilkanRiderLobi();

}  // namespace zup::game
