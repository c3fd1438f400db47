#include "CACFUnknown.h"

namespace
{
std::atomic<int> gLiveObjects{0};
} // namespace

CACFUnknown::CACFUnknown()
{
  ++gLiveObjects;
}

CACFUnknown::~CACFUnknown()
{
  --gLiveObjects;
}

ACFRESULT CACFUnknown::InternalQueryInterface(const acfIID& iid, void** ppOut)
{
  if (!ppOut) return ACF_E_POINTER;
  *ppOut = nullptr;
  if (iid == IID_IACFUnknown)
  {
    *ppOut = UnknownFace();
    InternalAddRef();
    return ACF_OK;
  }
  return ACF_E_NOINTERFACE;
}

acfUInt32 CACFUnknown::InternalAddRef()
{
  return ++mRefs;
}

acfUInt32 CACFUnknown::InternalRelease()
{
  const acfUInt32 left = --mRefs;
  if (left == 0) delete this;
  return left;
}

int CACFUnknown::LiveObjects()
{
  return gLiveObjects.load();
}
