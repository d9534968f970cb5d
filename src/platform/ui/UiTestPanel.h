#pragma once
// A small panel that exercises the drawing of the UI (panels, sliced and
// filled images, text with tags, a layout row of buttons, a slider and a
// toggle), for headless screenshots and for looking at the toolkit.

namespace zup {

class Canvas;

/// Builds the panel on a new overlay canvas scaled against 1920 x 1080; returns the canvas.
Canvas* buildUiTestPanel();

}  // namespace zup
