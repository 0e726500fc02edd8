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
    std::vector<std::thread> workers;
    int band = (rows + static_cast<int>(threads) - 1) / static_cast<int>(threads);
    for (int start = y0; start < y1; start += band)
        workers.emplace_back([=, &row] {
            for (int y = start; y < std::min(y1, start + band); ++y) row(y);
        });
    for (auto& worker : workers) worker.join();
}

}  // namespace artgen
