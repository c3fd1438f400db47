#pragma once
// The body of a call that a host makes into the plug-in. Nothing thrown inside may reach the host:
// an exception that crosses the module boundary aborts it (a 32-bit Windows host always).
#include <type_traits>

namespace HostCall
{
// The body's answer, or onFailure when anything is thrown inside it.
template <class Body> std::invoke_result_t<Body&> Guarded(Body&& body, std::invoke_result_t<Body&> onFailure) noexcept
{
  try
  {
    return body();
  }
  catch (...)
  {
    return onFailure;
  }
}
} // namespace HostCall
