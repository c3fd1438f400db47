#pragma once
// The plug-in base of the format this build is for.
#if defined(KALVIX_FORMAT_AAX)
#include "IPlugAAX.h"
using IPlugFormatBase = IPlugAAX;
#elif defined(KALVIX_FORMAT_RTAS)
#include "IPlugRTAS.h"
using IPlugFormatBase = IPlugRTAS;
#else
#include "IPlugVST3.h"
using IPlugFormatBase = IPlugVST3;
#endif
