#pragma once
// The test executable's global operator new counts allocations and live bytes, can fail a
// chosen allocation, and logs which worker thread made each one.
#include <atomic>

namespace CountingAllocator
{
extern std::atomic<long long> gLiveBytes;
extern std::atomic<long long> gAllocations;
extern std::atomic<long long> gFailAt; // the allocation number that throws, -1 for none

constexpr int kLogSize = 1 << 20;
extern std::atomic<int> gLogLength;
extern int gLog[kLogSize];
extern thread_local int tWorker; // 0: not logged
} // namespace CountingAllocator
