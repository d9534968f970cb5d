#pragma once
// Keeps the small blocks ENet allocates for every command and packet (tens of
// thousands a second with thousands of riders) on free lists instead of
// handing each back to malloc, whose bins the churn kept reordering. For the
// room server process only: install before ENet starts.

namespace zup {

class EnetMemoryPool {
public:
    /// Gives ENet the pool's allocation calls; false when ENet refuses them.
    static bool install();
};

}  // namespace zup
