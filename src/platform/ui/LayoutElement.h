#pragma once
// Overrides the sizes an object reports to its parent's layout group, or
// takes it out of the group. Values below zero leave a size unset.

#include "platform/core/Component.h"
#include "platform/core/StructureVersion.h"
#include "platform/ui/LayoutSource.h"

namespace zup {

class LayoutElement final : public Behaviour, public LayoutSource, public LayoutIgnorer {
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    /// Kept layout lists are gathered again when this changes.
    void setIgnoreLayout(bool on) {
        if (on != ignoreLayout_) ++activationVersion();
        ignoreLayout_ = on;
    }
    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return priority_; }
    void setMinWidth(float v) { minWidth_ = v; }
    void setMinHeight(float v) { minHeight_ = v; }
    void setPreferredWidth(float v) { preferredWidth_ = v; }
    void setPreferredHeight(float v) { preferredHeight_ = v; }
    void setFlexibleWidth(float v) { flexibleWidth_ = v; }
    void setFlexibleHeight(float v) { flexibleHeight_ = v; }
    void setLayoutPriority(int p) { priority_ = p; }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int priority_ = 1;
};

}  // namespace zup
