#include "AddressSpaceSqueeze.h"

#include <windows.h>

#include <cstdlib>

namespace TestHost
{
AddressSpaceSqueeze::AddressSpaceSqueeze(size_t failingSize) : mFailingSize(failingSize)
{
  // Reservations from the largest down to half the failing size: afterwards no free run holds one
  // of half that size, so none holds the whole of it.
  const size_t smallest = failingSize / 2;
  size_t size = smallest;
  while (size <= (size_t(1) << 30)) size *= 2;
  mReserved.reserve(4096);
  for (; size >= smallest; size /= 2)
    while (void* block = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS)) mReserved.push_back(block);
}

AddressSpaceSqueeze::~AddressSpaceSqueeze()
{
  for (void* block : mReserved) VirtualFree(block, 0, MEM_RELEASE);
}

bool AddressSpaceSqueeze::Holds() const
{
  // Through a pointer the compiler cannot see through: it may drop a malloc whose block is freed.
  void* (*volatile allocate)(size_t) = std::malloc;
  void* block = allocate(mFailingSize);
  std::free(block);
  return block == nullptr;
}
} // namespace TestHost
