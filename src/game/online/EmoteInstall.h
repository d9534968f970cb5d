#pragma once
// The emotes in the game: every walking character gets its emote controller,
// and the riding scenes' walking controls get the emote menu and its button.

namespace zup {
class Transform;
}

namespace zup::game {

class EmoteUI;

void installEmote();
/// The menu (closed) and its button "BtnEmote" under the walking controls' root.
EmoteUI& bangunMenuEmote(Transform& kontrolJalan);

}  // namespace zup::game
