#pragma once
// A small stand-in for macOS's bundle services, over POSIX. A bundle is a folder laid out as
// <bundle>/Contents/Info.plist, <bundle>/Contents/<platform>/<binary> and
// <bundle>/Contents/Resources/; its identifier is the CFBundleIdentifier of its Info.plist.
// Bundles are reference-counted; an open bundle (one with a reference) can be found by its
// identifier. Every function may be called from any thread.
#include <memory>
#include <string>

namespace Bundles
{
struct Bundle;
using BundleRef = Bundle*;

// Opens the bundle at a folder and returns one reference for the caller; the same folder opened
// twice gives the same bundle. Null when the folder does not exist. A bundle whose Info.plist is
// missing or unreadable opens all the same, without an identifier.
BundleRef Open(const char* bundlePath);
// Adds a reference; returns the bundle (null stays null).
BundleRef Retain(BundleRef bundle);
// Drops a reference; the last one closes the bundle.
void Release(BundleRef bundle);
int ReferenceCount(BundleRef bundle);
// Whether a reference is one of the open bundles (compared only, never followed).
bool IsOpen(const void* reference);

// The first opened of the open bundles with this identifier, with one reference for the caller;
// null when none has it.
BundleRef FindByIdentifier(const char* identifier);

std::string Identifier(BundleRef bundle);
// The bundle's folder, as an absolute path without symbolic links.
std::string Path(BundleRef bundle);
std::string ResourceDirectory(BundleRef bundle);
// The file <name>.<type> in the bundle's resources; empty when there is no such regular file, or
// when name or type is empty or not a plain file name.
std::string ResourcePath(BundleRef bundle, const char* name, const char* type);

// The bundle folder that holds a binary at <bundle>/Contents/<platform>/<binary>; empty when the
// binary does not lie in a bundle.
std::string BundlePathOfBinary(const std::string& binaryPath);
// The bundle folder that holds the loaded binary containing address (empty as above).
std::string BundlePathOfCode(const void* address);

// Holds one reference for a scope.
struct Releaser
{
  void operator()(BundleRef bundle) const { Release(bundle); }
};
using BundleHolder = std::unique_ptr<Bundle, Releaser>;
} // namespace Bundles
