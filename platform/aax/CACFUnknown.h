#pragma once
// The reference-counted object base of the module's host-visible objects. A class that derives
// from it and from one or more interfaces answers IACFUnknown's three calls with the Internal ones
// below. An object starts with one reference, the one its creator hands to the host; the last
// Release deletes it through its virtual destructor.
#include <atomic>

#include "ACFBase.h"

class CACFUnknown
{
public:
  CACFUnknown();
  virtual ~CACFUnknown();
  CACFUnknown(const CACFUnknown&) = delete;
  CACFUnknown& operator=(const CACFUnknown&) = delete;

  // The interfaces the object answers; the base answers IID_IACFUnknown with unknown.
  virtual ACFRESULT InternalQueryInterface(const acfIID& iid, void** ppOut);
  acfUInt32 InternalAddRef();
  acfUInt32 InternalRelease();

  // How many objects of this kind the module holds right now (for the unload query).
  static int LiveObjects();

protected:
  // The IACFUnknown face of this object, handed out for IID_IACFUnknown.
  virtual IACFUnknown* UnknownFace() = 0;

private:
  std::atomic<acfUInt32> mRefs{1};
};

// Answers IACFUnknown's calls in a class that derives from CACFUnknown and an interface.
#define ACF_FORWARD_UNKNOWN_TO_BASE()                                                          \
  ACFRESULT QueryInterface(const acfIID& iid, void** ppOut) override                          \
  {                                                                                            \
    return InternalQueryInterface(iid, ppOut);                                                 \
  }                                                                                            \
  acfUInt32 AddRef() override { return InternalAddRef(); }                                     \
  acfUInt32 Release() override { return InternalRelease(); }
