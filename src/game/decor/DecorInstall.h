#pragma once
// Tape wraps and mirror flags in the running game: the template keys of their
// parts, the part manager's steps, the part databases and menu chips, the
// room entry of the tape settings and its receiver, and the garage preview's
// flag backup.
namespace zup::game {

void installDecor();

}  // namespace zup::game
