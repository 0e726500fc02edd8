// Splits a run of rows over a few threads for big pictures. Each pixel is
// computed on its own, so the result does not depend on the split.
#pragma once

#include <algorithm>
#include <thread>
#include <vector>

namespace artgen {

template <typename RowFunction>
void forEachRow(int y0, int y1, long pixelsPerRow, RowFunction row) {
    constexpr long kSmall = 1 << 16;  // below this, threads cost more than they save
    int rows = y1 - y0;
    unsigned threads = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    if (rows <= 1 || threads == 1 || static_cast<long>(rows) * pixelsPerRow < kSmall) {
        for (int y = y0; y < y1; ++y) row(y);
        return;
    }
    // Rows are dealt out in turn, so that costly rows next to each other share the work.
    std::vector<std::thread> workers;
    int count = static_cast<int>(std::min<unsigned>(threads, static_cast<unsigned>(rows)));
    for (int k = 0; k < count; ++k)
        workers.emplace_back([=, &row] {
            for (int y = y0 + k; y < y1; y += count) row(y);
        });
    for (auto& worker : workers) worker.join();
}

}  // namespace artgen
