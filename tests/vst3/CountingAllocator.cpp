#include "CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace CountingAllocator
{
std::atomic<long long> gLiveBytes{0};
std::atomic<long long> gAllocations{0};
std::atomic<long long> gFailAt{-1};
std::atomic<int> gLogLength{0};
int gLog[kLogSize];
thread_local int tWorker = 0;
} // namespace CountingAllocator

using namespace CountingAllocator;

namespace
{
void* Allocate(std::size_t size)
{
  const long long n = ++gAllocations;
  if (n == gFailAt.load()) throw std::bad_alloc();
  if (tWorker)
  {
    const int at = gLogLength++;
    if (at < kLogSize) gLog[at] = tWorker;
  }
  auto* block = static_cast<std::size_t*>(std::malloc(size + 16));
  if (!block) throw std::bad_alloc();
  *block = size;
  gLiveBytes += static_cast<long long>(size);
  return reinterpret_cast<char*>(block) + 16;
}

void Free(void* p) noexcept
{
  if (!p) return;
  auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - 16);
  gLiveBytes -= static_cast<long long>(*block);
  std::free(block);
}
} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
