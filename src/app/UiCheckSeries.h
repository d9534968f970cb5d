#pragma once
// The layout check every few frames from the script's first mark on (--check-ui-every), so
// faults that last a moment (a toast, a warning, a control's first frame) show as well as
// those at the marks. A fault is logged when it appears, labelled by the last mark and the
// frames since ("[UiCheck] <mark>+<n>f WxH: ..."), and not again while it stays; rectangles
// are left out of that comparison, as moving things change them every frame.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/UiLayoutCheck.h"

namespace zup {

class UiCheckSeries {
public:
    using Check = std::function<std::vector<UiLayoutCheck::Fault>()>;
    using Sink = std::function<void(const std::string& line)>;

    UiCheckSeries(int every, Check check, Sink log);

    /// A scripted mark: later checks count their frames from here.
    void mark(const std::string& label);
    /// One frame ended: every `every` frames after a mark the screen is checked.
    void frame(const std::string& size);
    /// "[UiCheck] every N frames WxH: C checks, F faults" for the end of the run.
    std::string summary(const std::string& size) const;

private:
    static std::string withoutRects(std::string detail);

    int every_;
    Check check_;
    Sink log_;
    std::string last_;
    int since_ = 0;
    int checks_ = 0;
    int logged_ = 0;
    std::set<std::string> seen_;
};

}  // namespace zup
