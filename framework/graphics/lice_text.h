#pragma once
// Single-line text through FreeType. Arial is drawn with the Liberation Sans faces that ship in
// the bundle's Resources folder; other families, and Arial where those files are missing, with
// the face fontconfig picks. On Windows through GDI, with the installed font of the face name.
#include "lice.h"

class LICE_Font
{
public:
  // The font for a family, pixel size and style (0 normal, 1 bold, 2 italic); shared by the whole
  // module and released when it unloads.
  // Null when no face can be found.
  static LICE_Font* Find(const char* family, int pixelSize, int style);
  // Where the shipped faces are looked for; by default the Resources folder of the bundle that
  // holds this module. Programs that link the framework statically set it before the first Find.
  // Windows modules ship no faces: GDI ignores it.
  static void SetDirectory(const char* path);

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
