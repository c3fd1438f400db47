#pragma once
// The parameter state as plain bytes in a host's record (the Pro Tools settings chunk), for the
// bindings whose hosts hand over memory rather than a stream.
class IPlugBase;

namespace ParameterStateBytes
{
// The length of a whole state: eight bytes per parameter.
int Length(const IPlugBase& plug);

// Restores from the first nBytes of data; only a whole state's length is read, and a shorter one
// restores what it covers (UnserializeParams). Returns UnserializeParams' position.
int Restore(IPlugBase& plug, const void* data, int nBytes);

// True when data holds a whole state whose values match the current ones (CompareState); a record
// shorter than a whole state never matches.
bool Matches(const IPlugBase& plug, const void* data, int nBytes);
} // namespace ParameterStateBytes
