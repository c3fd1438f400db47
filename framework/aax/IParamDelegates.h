#pragma once
// How a framework parameter reads to an AAX host: the taper of a floating parameter is the
// parameter's own normalised mapping, numbers are shown as the parameter shows them followed by
// its unit, and the values of a list are shown by their display texts.
#include <memory>

#include "AAX_Parameters.h"
#include "IParam.h"

// Makes the host parameter that stands for param, under the identifier id.
std::unique_ptr<AAX_IParameter> MakeHostParameter(const IParam& param, const char* id);

// The host's "Master Bypass": an off/on integer parameter.
std::unique_ptr<AAX_IParameter> MakeBypassParameter(const char* id, const char* name);
