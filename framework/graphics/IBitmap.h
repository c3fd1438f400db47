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

// Decodes one image for the platform: from a file, a module resource or a bundle; false when the
// image is missing or undecodable.
using ImageDecoder = bool (*)(void* context, int resourceId, const char* path, LICE_MemBitmap* out);

// The decoded image of a resource id. The first request of an id goes to decode; the image is
// kept for the module's life and shared by every instance. Null when decode fails (nothing is
// cached then).
const LICE_MemBitmap* LoadImageResource(int resourceId, const char* path, ImageDecoder decode, void* context);

// Whether a path's extension is "png", in any letter case.
bool HasPngExtension(const std::string& path);

// The default decoder: the file in the image folder named by the last part of path, whose
// extension must be "png" in any letter case.
bool DecodeImageFromDirectory(int resourceId, const char* path, LICE_MemBitmap* out);

// How many images this module has decoded so far.
int ImageDecodeCount();
