#pragma once
// The layout pass: sizes are gathered children first and applied parents
// first, all widths before all heights (heights of wrapped text depend on
// widths). Canvases run it over their whole tree every update.

namespace zup {

class RectTransform;

class LayoutRebuilder {
public:
    /// Runs the layout pass over `root` and everything below it, now.
    static void rebuild(RectTransform& root);
    /// The same, for callers that need sizes before the next canvas update.
    static void forceRebuildLayoutImmediate(RectTransform& root) { rebuild(root); }
    /// Asks for a pass at the next canvas update (every update runs one anyway).
    static void markLayoutForRebuild(RectTransform&) {}
};

}  // namespace zup
