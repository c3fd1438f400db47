#pragma once
// The parameter state as plain bytes in a host's record or stream buffer: the one place that
// decides whether a state is taken (whole, or not at all) and whether a host's room holds one.
class IPlugBase;

namespace ParameterStateBytes
{
// The length of a whole state: eight bytes per parameter.
int Length(const IPlugBase& plug);

// Applies the state in the first Length bytes of data when nBytes covers them and returns true;
// a shorter (or negative) count is refused and changes nothing. Bytes beyond the state are not read.
bool Restore(IPlugBase& plug, const void* data, long long nBytes);

// Writes the current state into data and returns its length; -1, with nothing written, when it
// cannot be serialised or does not fit into room bytes. Without room: the host made the record
// from the length it was given.
int Save(IPlugBase& plug, void* data, long long room);
int Save(IPlugBase& plug, void* data);

// True when data holds a whole state whose values match the current ones (CompareState); a record
// shorter than a whole state never matches.
bool Matches(const IPlugBase& plug, const void* data, long long nBytes);
} // namespace ParameterStateBytes
