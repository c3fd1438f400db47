#pragma once
// Single-line text: through FreeType with the face fontconfig picks for a family name, or on
// Windows through GDI with the font of that face name.
#include "lice.h"

class LICE_Font
{
public:
  // The font for a family, pixel size and style (0 normal, 1 bold, 2 italic); shared by the whole
  // module and released when it unloads.
  // Null when no face can be found.
  static LICE_Font* Find(const char* family, int pixelSize, int style);

  // Width and height of the text's box: the advances, and the line's ascent plus descent.
  void Measure(const char* utf8, int* width, int* height);
  // Draws with the box's top left corner at (x, y).
  void Draw(LICE_MemBitmap* dest, const char* utf8, int x, int y, LICE_pixel color, float alpha, int mode,
            const LICE_Rect* clip = nullptr);

  int Ascent() const { return mAscent; }
  // The family of the face in use, as the font file names it.
  const char* FamilyName() const;

  ~LICE_Font();
  LICE_Font(const LICE_Font&) = delete;
  LICE_Font& operator=(const LICE_Font&) = delete;

private:
  LICE_Font() = default;
  void* mFace = nullptr;
  int mAscent = 0;
  int mDescent = 0;
};
