#pragma once
// Exports of the test's stand-ins for the host libraries.
#if defined(_WIN32)
#define HOST_STAND_IN_EXPORT __declspec(dllexport)
#else
#define HOST_STAND_IN_EXPORT __attribute__((visibility("default")))
#endif
