#include "lice_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <strings.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "Bundle.h"

namespace
{
// FreeType's library and faces are not thread-safe: every use goes through this lock.
std::mutex& FontLock()
{
  static std::mutex lock;
  return lock;
}

// FreeType's library and the faces opened from it, released together when the module unloads
// (hosts load and unload a plug-in module many times in one process).
struct FontCache
{
  FontCache()
  {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~FontCache()
  {
    fonts.clear();
    if (library) FT_Done_FreeType(library);
  }

  FT_Library library = nullptr;
  std::map<std::tuple<std::string, int, int>, std::unique_ptr<LICE_Font>> fonts;
  std::string directory;
  bool directorySet = false;
};

FontCache& Fonts()
{
  static FontCache cache;
  return cache;
}

// The faces that ship with the module stand in for Arial, whose metrics they share, so that the
// editor's text looks the same on every machine whatever fonts it has.
std::string BundledFontFile(FontCache& cache, const char* family, int style)
{
  if (!family || (strcasecmp(family, "Arial") != 0 && strcasecmp(family, "Liberation Sans") != 0)) return "";
  static const char* const kFaces[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                       "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"};
  if (!cache.directorySet)
  {
    // The Resources folder of the bundle that holds this code, whichever program loaded it.
    const std::string bundle = Bundles::BundlePathOfCode(reinterpret_cast<const void*>(&BundledFontFile));
    cache.directory = bundle.empty() ? std::string() : bundle + "/Contents/Resources";
    cache.directorySet = true;
  }
  if (cache.directory.empty()) return "";
  const std::string file = cache.directory + "/" + kFaces[style & 3];
  return access(file.c_str(), R_OK) == 0 ? file : "";
}

// The face fontconfig picks for a family.
std::string MatchFontFile(const char* family, int style)
{
  std::string file;
  if (!FcInit()) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family && *family ? family : "sans-serif"));
  if (!pattern) return file;
  FcPatternAddInteger(pattern, FC_WEIGHT, (style & 1) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, (style & 2) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match)
  {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

// Next code point of a UTF-8 text; malformed bytes are taken as Latin-1.
unsigned NextCodePoint(const unsigned char*& p)
{
  const unsigned c = *p++;
  if (c < 0x80) return c;
  int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
  unsigned cp = c & (0x3Fu >> extra);
  const unsigned char* q = p;
  for (int i = 0; i < extra; ++i)
  {
    if ((*q & 0xC0) != 0x80) return c;
    cp = (cp << 6) | (*q++ & 0x3F);
  }
  p = q;
  return extra ? cp : c;
}
} // namespace

LICE_Font* LICE_Font::Find(const char* family, int pixelSize, int style)
{
  std::lock_guard<std::mutex> guard(FontLock());
  auto& fonts = Fonts().fonts;
  const auto key = std::make_tuple(std::string(family ? family : ""), pixelSize, style);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second.get();

  LICE_Font* font = nullptr;
  FT_Library library = Fonts().library;
  std::string file = BundledFontFile(Fonts(), family, style);
  if (file.empty()) file = MatchFontFile(family, style);
  FT_Face face = nullptr;
  if (library && !file.empty() && FT_New_Face(library, file.c_str(), 0, &face) == 0)
  {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize > 0 ? pixelSize : 1));
    font = new LICE_Font();
    font->mFace = face;
    font->mAscent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    font->mDescent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  }
  fonts[key].reset(font);
  return font;
}

void LICE_Font::SetDirectory(const char* path)
{
  std::lock_guard<std::mutex> guard(FontLock());
  Fonts().directory = path ? path : "";
  Fonts().directorySet = true;
}

LICE_Font::~LICE_Font()
{
  if (mFace) FT_Done_Face(static_cast<FT_Face>(mFace));
}

const char* LICE_Font::FamilyName() const
{
  const FT_Face face = static_cast<FT_Face>(mFace);
  return (face && face->family_name) ? face->family_name : "";
}

void LICE_Font::Measure(const char* utf8, int* width, int* height)
{
  std::lock_guard<std::mutex> guard(FontLock());
  FT_Face face = static_cast<FT_Face>(mFace);
  int w = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8 ? utf8 : "");
  while (*p)
  {
    const unsigned cp = NextCodePoint(p);
    if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) w += static_cast<int>((face->glyph->advance.x + 32) >> 6);
  }
  if (width) *width = w;
  if (height) *height = mAscent + mDescent;
}

void LICE_Font::Draw(LICE_MemBitmap* dest, const char* utf8, int x, int y, LICE_pixel color, float alpha, int mode,
                     const LICE_Rect* clip)
{
  if (!dest) return;
  std::lock_guard<std::mutex> guard(FontLock());
  FT_Face face = static_cast<FT_Face>(mFace);
  int penX = x;
  const int baseline = y + mAscent;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8 ? utf8 : "");
  while (*p)
  {
    const unsigned cp = NextCodePoint(p);
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot glyph = face->glyph;
    const FT_Bitmap& bm = glyph->bitmap;
    const int gx = penX + glyph->bitmap_left;
    const int gy = baseline - glyph->bitmap_top;
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
    {
      for (unsigned row = 0; row < bm.rows; ++row)
        for (unsigned col = 0; col < bm.width; ++col)
        {
          const unsigned char cover = bm.buffer[static_cast<int>(row) * bm.pitch + static_cast<int>(col)];
          if (cover)
            LICE_PutPixel(dest, gx + static_cast<int>(col), gy + static_cast<int>(row), color,
                          alpha * (cover / 255.f), mode, clip);
        }
    }
    penX += static_cast<int>((glyph->advance.x + 32) >> 6);
  }
}
