#pragma once
// A host block that a binding hands to the plug-in in consecutive parts, because its own buffers
// hold fewer frames: the binding announces the whole block first, and the plug-in asks for each
// call where it sits, so that what spans a block (the reference filters' glide) spans the host's.
class HostBlockParts
{
public:
  struct Part
  {
    int blockFrames; // frames of the whole host block
    bool first;      // the call starts the block
    bool last;       // the call ends it
  };

  void Begin(int nFrames)
  {
    mBlockFrames = nFrames > 0 ? nFrames : 0;
    mLeft = mBlockFrames;
  }

  // A call that does not fit in an announced block stands alone.
  Part Take(int nFrames)
  {
    if (nFrames <= 0 || nFrames > mLeft)
    {
      mLeft = 0;
      return {nFrames > 0 ? nFrames : 0, true, true};
    }
    const bool first = mLeft == mBlockFrames;
    mLeft -= nFrames;
    return {mBlockFrames, first, mLeft == 0};
  }

private:
  int mBlockFrames = 0;
  int mLeft = 0;
};
