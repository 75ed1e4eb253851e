// Spreading independent pieces of work over the machine's cores.
#pragma once

#include <cstddef>
#include <functional>

namespace sample {

// Calls `work` once for every index below `count`, in no fixed order, and returns when all are done. Calls may be
// nested: an inner loop takes up the cores that the outer one leaves idle.
void parallel_for(size_t count, const std::function<void(size_t)>& work);

// The same for every element of a vector or an array.
template <class Items, class Work>
void parallel_for_each(Items& items, Work work) {
    parallel_for(std::size(items), [&](size_t index) { work(items[index]); });
}

}  // namespace sample
