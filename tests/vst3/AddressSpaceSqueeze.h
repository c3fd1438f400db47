#pragma once
// Leaves this 32-bit Windows process without a free run of address space of a given size, for as
// long as the object lives, so that allocations that large fail wherever they are made, inside a
// loaded module too. Nothing is committed: the free address space is only reserved.
#include <cstddef>
#include <vector>

namespace TestHost
{
class AddressSpaceSqueeze
{
public:
  explicit AddressSpaceSqueeze(size_t failingSize);
  ~AddressSpaceSqueeze();
  AddressSpaceSqueeze(const AddressSpaceSqueeze&) = delete;
  AddressSpaceSqueeze& operator=(const AddressSpaceSqueeze&) = delete;

  // Whether an allocation of failingSize bytes now fails here.
  bool Holds() const;

private:
  size_t mFailingSize;
  std::vector<void*> mReserved;
};
} // namespace TestHost
