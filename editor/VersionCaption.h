#pragma once
// The editor's version caption: "v" and the version as major.minor.patch.
#include <string>

std::string VersionCaption(int version);
