#pragma once
// The layout pass: sizes are gathered children first and applied parents
// first, all widths before all heights (heights of wrapped text depend on
// widths). Canvases run it over their whole tree every update.

#include <vector>

namespace zup {

class LayoutSource;
class RectTransform;

class LayoutRebuilder {
public:
    /// Runs the layout pass over `root` and everything below it, now.
    static void rebuild(RectTransform& root);
    /// The same, for callers that need sizes before the next canvas update.
    static void forceRebuildLayoutImmediate(RectTransform& root) { rebuild(root); }
    /// Asks for a pass at the next canvas update (every update runs one anyway).
    static void markLayoutForRebuild(RectTransform&) {}
    /// During a pass: the enabled layout sources of an object gathered at its start
    /// (and whether it ignores layout); null outside a pass or for objects not in it.
    static const std::vector<LayoutSource*>* sourcesInPass(const RectTransform& rect, bool& ignores);
};

}  // namespace zup
