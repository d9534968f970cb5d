#pragma once
// Canvases that give way while a panel of another owner is open over them (the parcel job's
// panel under the room's player list or the race creator's tool): each named canvas gets a
// group of its own, faded out and passing taps through, and is given back when the panel
// closes. The group is ours, not the canvas's switch, which belongs to the show camera.

#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace zup {
class CanvasGroup;
}

namespace zup::game {

class KanvasMengalah {
public:
    explicit KanvasMengalah(std::vector<std::string> nama) : nama_(std::move(nama)) {}
    ~KanvasMengalah() { atur(false); }
    KanvasMengalah(const KanvasMengalah&) = delete;
    KanvasMengalah& operator=(const KanvasMengalah&) = delete;

    /// Hides the named canvases while `mengalah` holds and gives them back once it does not.
    void atur(bool mengalah);

private:
    std::vector<std::string> nama_;
    std::vector<Ref<CanvasGroup>> grup_;
    bool mengalah_ = false;
};

}  // namespace zup::game
