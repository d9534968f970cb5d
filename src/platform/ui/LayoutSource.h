#pragma once
// What a component tells layout groups about its object's size. A negative
// value means "no opinion"; among the object's sources the highest priority
// with an opinion wins, ties going to the larger value.

namespace zup {

class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    /// Called children first, before the sizes below are read on that axis.
    virtual void calculateLayoutInputHorizontal() {}
    virtual void calculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

/// Components that size or place rect transforms during a layout pass:
/// called parents first, horizontal for the whole tree before vertical.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void setLayoutHorizontal() = 0;
    virtual void setLayoutVertical() = 0;
    /// Self controllers (size fitters) run before the groups on the same object.
    virtual bool controlsSelf() const { return false; }
};

/// Objects that can leave their parent's layout group.
class LayoutIgnorer {
public:
    virtual ~LayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace zup
