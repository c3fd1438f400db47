#pragma once
// Nothing thrown inside a call from the host may reach the host.
#include <cstdio>

#include "AAX.h"

template <class F> AAX_Result AAX_Guarded(F&& call, AAX_Result onException = AAX_ERROR_UNKNOWN_EXCEPTION)
{
  try
  {
    return call();
  }
  catch (...)
  {
    return onException;
  }
}

// Writes a text into a caller's buffer of size bytes, cut short to fit and always terminated.
inline AAX_Result AAX_CopyText(const char* text, char* out, int32_t size)
{
  if (!out || size <= 0) return AAX_ERROR_INVALID_ARGUMENT;
  std::snprintf(out, static_cast<size_t>(size), "%s", text ? text : "");
  return AAX_SUCCESS;
}
