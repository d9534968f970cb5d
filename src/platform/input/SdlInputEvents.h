#pragma once
// Turns window events into raw input events. Only built when SDL2 is present;
// the window layer calls it for each event it polls.

#include "platform/input/InputEvent.h"

#include <optional>

union SDL_Event;

namespace zup {

/// The input event for an SDL event, or none for events input does not use.
/// screenWidth/screenHeight are the window's size in pixels: y is flipped to the
/// bottom-left origin and normalised touch coordinates are scaled to pixels.
std::optional<InputEvent> translateSdlEvent(const SDL_Event& event, int screenWidth, int screenHeight);

}  // namespace zup
