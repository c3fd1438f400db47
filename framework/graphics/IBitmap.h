#pragma once
// A loaded editor image and where the editor's images come from.
#include <string>

#include "lice.h"

// A decoded image shared by every instance of the module, with its frame layout.
struct IBitmap
{
  const LICE_MemBitmap* mData = nullptr;
  int W = 0;
  int H = 0;
  int N = 1;
  bool mFramesAreHorizontal = false;

  IBitmap() = default;
  IBitmap(const LICE_MemBitmap* data, int w, int h, int n = 1, bool framesAreHorizontal = false)
    : mData(data), W(w), H(h), N(n > 0 ? n : 1), mFramesAreHorizontal(framesAreHorizontal)
  {
  }
  int FrameWidth() const { return mFramesAreHorizontal ? W / N : W; }
  int FrameHeight() const { return mFramesAreHorizontal ? H : H / N; }
};

// The folder the images are read from. By default the Resources folder of the bundle that holds
// this module (.../Contents/x86_64-linux/X.so -> .../Contents/Resources); programs that link the
// framework statically set it themselves.
void SetImageDirectory(const char* path);
std::string GetImageDirectory();
// The Resources folder of the bundle for a module path inside it.
std::string BundleResourceDirectoryOf(const std::string& modulePath);

// The decoded image of a resource id, read on first use from the image folder under the last part
// of path, whose extension must be "png". Decoded once per module and kept for its life; null
// when the file is missing or undecodable (nothing is cached then).
const LICE_MemBitmap* LoadImageResource(int resourceId, const char* path);

// How many images this module has decoded so far.
int ImageDecodeCount();
