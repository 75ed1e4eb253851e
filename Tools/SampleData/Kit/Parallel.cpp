// A loop works through its indices itself, and takes on a helper thread whenever it finds a core to spare.
#include "Tools/SampleData/Kit/Parallel.h"

#include <atomic>
#include <thread>
#include <vector>

namespace sample {
namespace {

std::atomic<int> spare_cores = static_cast<int>(std::thread::hardware_concurrency()) - 1;

bool claim_core() {
    int spare = spare_cores.load();
    return spare > 0 && spare_cores.compare_exchange_strong(spare, spare - 1);
}

}  // namespace

void parallel_for(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next = 0;
    const auto help = [&] {
        for (size_t index = next++; index < count; index = next++) {
            work(index);
        }
        ++spare_cores;
    };

    std::vector<std::thread> helpers;
    for (size_t index = next++; index < count; index = next++) {
        while (next < count && helpers.size() + 1 < count && claim_core()) {
            helpers.emplace_back(help);
        }
        work(index);
    }

    // While it only waits, this thread's core is free for the loops inside the last pieces of work.
    ++spare_cores;
    for (std::thread& helper : helpers) {
        helper.join();
    }
    --spare_cores;
}

}  // namespace sample
