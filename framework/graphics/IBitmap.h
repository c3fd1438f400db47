#pragma once
// A loaded editor image and the module-wide list of decoded images.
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

// Decodes one image for the platform: from a file, a module resource or a bundle; false when the
// image is missing or undecodable.
using ImageDecoder = bool (*)(void* context, int resourceId, const char* path, LICE_MemBitmap* out);

// The decoded image of a resource id. The first request of an id goes to decode; the image is
// kept for the module's life and shared by every instance. Null when decode fails (nothing is
// cached then).
const LICE_MemBitmap* LoadImageResource(int resourceId, const char* path, ImageDecoder decode, void* context);

// Whether a path's extension is "png", in any letter case: the one image format the platforms decode.
bool HasPngExtension(const std::string& path);

// How many images this module has decoded so far.
int ImageDecodeCount();
