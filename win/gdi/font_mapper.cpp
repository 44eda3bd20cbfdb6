#include "win/gdi/font_mapper.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>

#include "win/gdi/font_match_cache.h"
#include "win/gdi/gdi.h"
#include "win/kernel/cp1252.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace win::gdi {

namespace {

// Bits of tmPitchAndFamily. Bit 0 set means variable pitch.
constexpr BYTE kVariablePitchBit = 0x01;
constexpr BYTE kVectorBit = 0x02;
constexpr BYTE kTrueTypeBit = 0x04;

constexpr double kMaxPixelsPerEm = 2000;
constexpr size_t kRealizedCacheLimit = 256;

// Old Windows face names with no face of that name on this system.
struct FaceAlias {
  const char* name;
  const char* replacement;
};
constexpr FaceAlias kFaceAliases[] = {
    {"system", "DejaVu Sans"},     {"ms sans serif", "sans-serif"}, {"helv", "sans-serif"},
    {"small fonts", "sans-serif"}, {"ms serif", "serif"},           {"tms rmn", "serif"},
    {"fixedsys", "monospace"},     {"terminal", "monospace"},
};

// Face measures in font units, read once per face.
struct FaceInfo {
  FontFacePtr face;
  std::string family;  // UTF-8, as fontconfig names it
  int weight = FW_NORMAL;
  bool fixedPitch = false;
  BYTE familyBits = FF_SWISS;
  bool sfnt = false;
  double unitsPerEm = 2048;
  double ascent = 0, descent = 0;  // both positive
  double externalLeading = 0;
  double underlinePosition = 0, underlineThickness = 0;  // centre, below baseline < 0
  double strikeoutPosition = 0, strikeoutSize = 0;       // top, above baseline > 0
};

std::string Lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The face name of a LOGFONT: at most 31 bytes, trailing blanks dropped.
std::string FaceNameOf(const LOGFONT& lf) {
  size_t length = strnlen(lf.lfFaceName, LF_FACESIZE - 1);
  while (length > 0 && lf.lfFaceName[length - 1] == ' ') --length;
  std::string name(lf.lfFaceName, length);
  const std::string lower = Lowercase(name);
  for (const FaceAlias& alias : kFaceAliases) {
    if (lower == alias.name) return alias.replacement;
  }
  return kernel::Cp1252ToUtf8(name);
}

// What the mapper falls back on by the pitch and family the font asks for.
const char* GenericFamily(BYTE pitchAndFamily) {
  const BYTE family = pitchAndFamily & 0xF0;
  if (family == FF_ROMAN) return "serif";
  if (family == FF_SWISS) return "sans-serif";
  if (family == FF_MODERN || (pitchAndFamily & 0x03) == FIXED_PITCH) return "monospace";
  return "sans-serif";
}

int RequestedWeight(const LOGFONT& lf) {
  if (lf.lfWeight <= 0) return FW_NORMAL;
  return std::min<int>(lf.lfWeight, 1000);
}

BYTE FamilyFromFace(const TT_OS2* os2, bool fixedPitch, BYTE requested) {
  if (fixedPitch) return FF_MODERN;
  if (os2 && os2->version != 0xFFFF) {
    // PANOSE: family kind, then serif style for Latin text faces.
    const FT_Byte kind = os2->panose[0], serif = os2->panose[1];
    if (kind == 2 && serif >= 11 && serif <= 13) return FF_SWISS;
    if (kind == 2 && serif >= 2) return FF_ROMAN;
    if (kind == 3) return FF_SCRIPT;
    if (kind == 4) return FF_DECORATIVE;
  }
  return requested != FF_DONTCARE ? requested : FF_SWISS;
}

FontOptionsPtr TextOptions() {
  FontOptionsPtr options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
  // Whole-pixel advances: text extents are sums of integers, as on Windows.
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);
  return options;
}

ScaledFontPtr MakeScaledFont(cairo_font_face_t* face, double xScale, double yScale) {
  cairo_matrix_t fontMatrix, ctm;
  cairo_matrix_init_scale(&fontMatrix, xScale, yScale);
  cairo_matrix_init_identity(&ctm);
  FontOptionsPtr options = TextOptions();
  ScaledFontPtr scaled(cairo_scaled_font_create(face, &fontMatrix, &ctm, options.get()));
  if (cairo_scaled_font_status(scaled.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return scaled;
}

// Reads the face's measures through a scaled font cairo makes for it.
bool ReadFaceMeasures(FaceInfo& info, int spacing, BYTE requestedFamily) {
  ScaledFontPtr probe = MakeScaledFont(info.face.get(), 16, 16);
  if (!probe) return false;
  FT_Face ft = cairo_ft_scaled_font_lock_face(probe.get());
  if (!ft) return false;
  bool ok = FT_IS_SCALABLE(ft) && ft->units_per_EM > 0;
  if (ok) {
    info.unitsPerEm = ft->units_per_EM;
    info.sfnt = FT_IS_SFNT(ft);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
    const bool useOs2 = os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0;
    // Windows sizes TrueType cells by the OS/2 "Win" ascent and descent.
    info.ascent = useOs2 ? os2->usWinAscent : ft->ascender;
    info.descent = useOs2 ? os2->usWinDescent : -ft->descender;
    if (info.ascent + info.descent <= 0) {
      info.ascent = ft->units_per_EM * 0.8;
      info.descent = ft->units_per_EM * 0.2;
    }
    const double lineAscent = hhea ? hhea->Ascender : ft->ascender;
    const double lineDescent = hhea ? hhea->Descender : ft->descender;
    const double lineGap = hhea ? hhea->Line_Gap : ft->height - (ft->ascender - ft->descender);
    info.externalLeading =
        std::max(0.0, lineGap - ((info.ascent + info.descent) - (lineAscent - lineDescent)));
    info.underlinePosition =
        ft->underline_position ? ft->underline_position : -0.1 * ft->units_per_EM;
    info.underlineThickness =
        ft->underline_thickness > 0 ? ft->underline_thickness : 0.05 * ft->units_per_EM;
    const bool hasStrikeout = os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0;
    info.strikeoutPosition = hasStrikeout ? os2->yStrikeoutPosition : 0.3 * ft->units_per_EM;
    info.strikeoutSize = hasStrikeout ? os2->yStrikeoutSize : info.underlineThickness;

    info.fixedPitch = spacing >= FC_MONO || FT_IS_FIXED_WIDTH(ft);
    info.familyBits = FamilyFromFace(useOs2 ? os2 : nullptr, info.fixedPitch, requestedFamily);
  }
  cairo_ft_scaled_font_unlock_face(probe.get());
  return ok;
}

// Opens the face fontconfig matched, with only the file and the synthesis
// fontconfig asks for: the rendering options stay ours, whatever the user's
// fontconfig says.
std::shared_ptr<const FaceInfo> OpenFace(const FaceMatch& match, int weight, BYTE requestedFamily) {
  FcPatternPtr facePattern(FcPatternCreate());
  if (!facePattern) return nullptr;
  FcPatternAddString(facePattern.get(), FC_FILE,
                     reinterpret_cast<const FcChar8*>(match.file.c_str()));
  FcPatternAddInteger(facePattern.get(), FC_INDEX, match.index);
  if (match.embolden) FcPatternAddBool(facePattern.get(), FC_EMBOLDEN, FcTrue);
  if (match.hasMatrix) FcPatternAddMatrix(facePattern.get(), FC_MATRIX, &match.matrix);

  auto info = std::make_shared<FaceInfo>();
  info->face.reset(cairo_ft_font_face_create_for_pattern(facePattern.get()));
  if (cairo_font_face_status(info->face.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  info->family = match.family;
  info->weight = match.embolden ? std::max(weight, static_cast<int>(FW_BOLD))
                                : FcWeightToOpenType(match.fcWeight);
  if (!ReadFaceMeasures(*info, match.spacing, requestedFamily)) return nullptr;
  return info;
}

std::shared_ptr<const FaceInfo> MatchFace(const std::string& faceName, const char* generic,
                                          int weight, bool italic, bool fixedPitch,
                                          BYTE requestedFamily) {
  const std::optional<FaceMatch> match =
      MatchRequest(FaceRequest{faceName, generic, weight, italic, fixedPitch});
  if (!match) return nullptr;
  return OpenFace(*match, weight, requestedFamily);
}

}  // namespace

std::optional<FaceMatch> FontconfigMatch(const FaceRequest& request) {
  LoadFontconfig();
  FcPatternPtr pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  const auto text = [](const std::string& s) {
    return reinterpret_cast<const FcChar8*>(s.c_str());
  };
  if (!request.faceName.empty())
    FcPatternAddString(pattern.get(), FC_FAMILY, text(request.faceName));
  // An unknown face still comes out in the right style.
  FcPatternAddString(pattern.get(), FC_FAMILY, text(request.generic));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(request.weight));
  FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (request.fixedPitch) FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern)) return std::nullopt;
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  FcPatternPtr found(FcFontMatch(nullptr, pattern.get(), &result));
  if (!found) return std::nullopt;

  FaceMatch match;
  FcChar8* file = nullptr;
  if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
    return std::nullopt;
  match.file = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(found.get(), FC_INDEX, 0, &match.index);
  FcBool embolden = FcFalse;
  FcPatternGetBool(found.get(), FC_EMBOLDEN, 0, &embolden);
  match.embolden = embolden != FcFalse;
  FcMatrix* matrix = nullptr;
  if (FcPatternGetMatrix(found.get(), FC_MATRIX, 0, &matrix) == FcResultMatch && matrix) {
    match.hasMatrix = true;
    match.matrix = *matrix;
  }
  FcChar8* family = nullptr;
  if (FcPatternGetString(found.get(), FC_FAMILY, 0, &family) == FcResultMatch && family) {
    match.family = reinterpret_cast<const char*>(family);
  }
  FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &match.fcWeight);
  FcPatternGetInteger(found.get(), FC_SPACING, 0, &match.spacing);
  return match;
}

namespace {

// The weighted average Windows has long used for the average character
// width: lower-case letters and the space, by their frequency in English.
long WeightedAdvanceSum(const std::array<int, 256>& advance) {
  static constexpr int kLetterWeights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                             56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
  long sum = 166L * advance[' '];
  for (int i = 0; i < 26; ++i) sum += static_cast<long>(kLetterWeights[i]) * advance['a' + i];
  return sum;  // in thousandths of a pixel
}

int AverageCharWidth(const std::array<int, 256>& advance) {
  return static_cast<int>((WeightedAdvanceSum(advance) + 500) / 1000);
}

bool FillGlyphTable(RealizedFont& font) {
  FT_Face ft = cairo_ft_scaled_font_lock_face(font.scaled.get());
  if (!ft) return false;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t ch = kernel::Cp1252ToUnicode(static_cast<unsigned char>(byte));
    // Controls and the unassigned bytes show the face's missing-glyph box.
    const bool printable = ch >= 0x20 && ch != 0x7F && !(ch >= 0x80 && ch < 0xA0);
    font.glyph[byte] = printable ? FT_Get_Char_Index(ft, ch) : 0;
  }
  cairo_ft_scaled_font_unlock_face(font.scaled.get());
  for (int byte = 0; byte < 256; ++byte) {
    cairo_glyph_t glyph{font.glyph[byte], 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font.scaled.get(), &glyph, 1, &extents);
    font.advance[byte] = static_cast<int>(std::lround(extents.x_advance));
  }
  return cairo_scaled_font_status(font.scaled.get()) == CAIRO_STATUS_SUCCESS;
}

void MeasureInk(RealizedFont& font) {
  const int ascent = font.metrics.tmAscent, descent = font.metrics.tmDescent;
  double left = 0, right = 0, above = 0, below = 0;
  for (int byte = 0x20; byte < 256; ++byte) {
    cairo_glyph_t glyph{font.glyph[byte], 0, 0};
    cairo_text_extents_t e;
    cairo_scaled_font_glyph_extents(font.scaled.get(), &glyph, 1, &e);
    if (e.width <= 0 || e.height <= 0) continue;
    left = std::max(left, -e.x_bearing);
    right = std::max(right, e.x_bearing + e.width - font.advance[byte]);
    above = std::max(above, -e.y_bearing - ascent);
    below = std::max(below, e.y_bearing + e.height - descent);
  }
  // One more pixel all round for antialiasing and hinting.
  font.inkLeft = static_cast<int>(std::ceil(left)) + 1;
  font.inkRight = static_cast<int>(std::ceil(right)) + 1;
  font.inkAbove = static_cast<int>(std::ceil(above)) + 1;
  font.inkBelow = static_cast<int>(std::ceil(below)) + 1;
}

std::shared_ptr<const RealizedFont> MakeRealizedFont(const FaceInfo& face, const LOGFONT& lf) {
  const double cellUnits = face.ascent + face.descent;
  double pixelsPerEm = lf.lfHeight > 0 ? lf.lfHeight * face.unitsPerEm / cellUnits
                                       : -static_cast<double>(lf.lfHeight);
  pixelsPerEm = std::clamp(pixelsPerEm, 1.0, kMaxPixelsPerEm);
  const double scale = pixelsPerEm / face.unitsPerEm;

  auto font = std::make_shared<RealizedFont>();
  TEXTMETRIC& tm = font->metrics;
  const int ascent = static_cast<int>(std::lround(face.ascent * scale));
  if (lf.lfHeight > 0 && lf.lfHeight <= kMaxPixelsPerEm) {
    // A cell height asked for is the cell height given.
    tm.tmHeight = lf.lfHeight;
    tm.tmAscent = static_cast<int16_t>(std::min<int>(ascent, lf.lfHeight));
    tm.tmDescent = static_cast<int16_t>(tm.tmHeight - tm.tmAscent);
  } else {
    tm.tmAscent = static_cast<int16_t>(ascent);
    tm.tmDescent = static_cast<int16_t>(std::lround(face.descent * scale));
    tm.tmHeight = static_cast<int16_t>(tm.tmAscent + tm.tmDescent);
  }
  tm.tmInternalLeading =
      static_cast<int16_t>(std::max<long>(0, tm.tmHeight - std::lround(pixelsPerEm)));
  tm.tmExternalLeading = static_cast<int16_t>(std::lround(face.externalLeading * scale));

  font->scaled = MakeScaledFont(face.face.get(), pixelsPerEm, pixelsPerEm);
  if (!font->scaled || !FillGlyphTable(*font)) return nullptr;
  int average = AverageCharWidth(font->advance);
  const long naturalSum = WeightedAdvanceSum(font->advance);
  if (lf.lfWidth > 0 && naturalSum > 0) {
    // A width asked for is the average character width: stretch to it,
    // measured on the unrounded average so the whole line of text scales
    // as asked. Advances are rounded to whole pixels after the stretch, so
    // the average is checked again and the stretch nudged if it missed.
    double stretch = std::min(lf.lfWidth * 1000.0 / static_cast<double>(naturalSum), 64.0);
    for (int attempt = 0; attempt < 4; ++attempt) {
      font->scaled = MakeScaledFont(face.face.get(), pixelsPerEm * stretch, pixelsPerEm);
      if (!font->scaled || !FillGlyphTable(*font)) return nullptr;
      average = AverageCharWidth(font->advance);
      if (average == lf.lfWidth) break;
      stretch *= (lf.lfWidth * 1000.0) / std::max(1L, WeightedAdvanceSum(font->advance));
    }
  }
  tm.tmAveCharWidth = static_cast<int16_t>(average);
  int widest = 0;
  for (int byte = 0x20; byte < 256; ++byte) {
    if (font->glyph[byte] != 0) widest = std::max(widest, font->advance[byte]);
  }
  tm.tmMaxCharWidth = static_cast<int16_t>(widest);
  tm.tmWeight = static_cast<int16_t>(face.weight);
  tm.tmFirstChar = 0x1E;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = ' ';
  tm.tmPitchAndFamily =
      static_cast<BYTE>(face.familyBits | kVectorBit | (face.sfnt ? kTrueTypeBit : 0) |
                        (face.fixedPitch ? 0 : kVariablePitchBit));
  tm.tmCharSet = ANSI_CHARSET;

  const int baseline = tm.tmAscent;
  font->underlineThickness =
      std::max(1, static_cast<int>(std::lround(face.underlineThickness * scale)));
  font->underlineTop = baseline + static_cast<int>(std::lround(-face.underlinePosition * scale)) -
                       font->underlineThickness / 2;
  font->underlineTop =
      std::clamp(font->underlineTop, baseline + 1,
                 std::max<int>(baseline + 1, tm.tmHeight - font->underlineThickness));
  font->strikeoutThickness = std::max(1, static_cast<int>(std::lround(face.strikeoutSize * scale)));
  font->strikeoutTop = baseline - static_cast<int>(std::lround(face.strikeoutPosition * scale));
  MeasureInk(*font);
  font->faceName = kernel::Utf8ToCp1252(face.family);
  return font;
}

class FontMapper {
 public:
  std::shared_ptr<const RealizedFont> Realize(const LOGFONT& lf) {
    const std::string faceName = FaceNameOf(lf);
    const char* generic = GenericFamily(lf.lfPitchAndFamily);
    const int weight = RequestedWeight(lf);
    const bool italic = lf.lfItalic != 0;
    const bool fixedPitch = (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH;
    std::string key = Lowercase(faceName);
    key += '\n';
    key += generic;
    key += '\n' + std::to_string(weight) + (italic ? "i" : "r") + (fixedPitch ? "f" : "v");

    auto found = faces_.find(key);
    if (found == faces_.end()) {
      if (faces_.size() >= kFaceRequestLimit) EvictFaces();
      found = faces_
                  .emplace(key, MatchFace(faceName, generic, weight, italic, fixedPitch,
                                          lf.lfPitchAndFamily & 0xF0))
                  .first;
    }
    const std::shared_ptr<const FaceInfo> face = found->second;
    if (!face) return nullptr;

    const auto sizeKey = std::make_tuple(face.get(), lf.lfHeight, std::max<int>(0, lf.lfWidth));
    auto sized = sizes_.find(sizeKey);
    if (sized != sizes_.end()) return sized->second.font;
    std::shared_ptr<const RealizedFont> font = MakeRealizedFont(*face, lf);
    if (!font) return nullptr;
    if (sizes_.size() >= kRealizedCacheLimit) EvictSizes();
    sizes_.emplace(sizeKey, Sized{face, font});
    return font;
  }

  size_t faces() const { return faces_.size(); }

 private:
  // A size holds its face, so that the face (whose address is in the key)
  // lives as long as the entry.
  struct Sized {
    std::shared_ptr<const FaceInfo> face;
    std::shared_ptr<const RealizedFont> font;
  };

  // Forgets the sizes no font object holds any more.
  void EvictSizes() {
    for (auto it = sizes_.begin(); it != sizes_.end();) {
      it = it->second.font.use_count() == 1 ? sizes_.erase(it) : std::next(it);
    }
  }

  // Forgets the faces no size is kept of, after the sizes no font object
  // holds. Every face name a puzzle file or a LOGFONT names is a request of
  // its own, so without this the faces would only ever grow.
  void EvictFaces() {
    EvictSizes();
    for (auto it = faces_.begin(); it != faces_.end();) {
      it = it->second.use_count() <= 1 ? faces_.erase(it) : std::next(it);
    }
  }

  std::map<std::string, std::shared_ptr<const FaceInfo>> faces_;
  std::map<std::tuple<const FaceInfo*, int, int>, Sized> sizes_;
};

FontMapper& Mapper() {
  static FontMapper mapper;
  return mapper;
}

}  // namespace

// The original system font was a narrow bold bitmap face, 16 pixels high
// with an average width of 7; the dialogs and panels were laid out for it,
// so the 7 px average (and the 7 x 16 dialog base units that follow from
// it) is what keeps their text inside them. Measured bold at a 16-pixel
// cell through this mapper: average / widest, then "CANCEL", "CENTER",
// "Line 1 Justification --->", "Auto Mirror Imaging" and the longest
// welcome line, in pixels:
//   DejaVu Sans, as drawn:            8 / 20    61  60  182  159  378
//   DejaVu Sans, scaled to average 7: 7 / 17    53  52  156  139  330
//   DejaVu Sans Condensed:            7 / 18    54  53  158  142  334
//   Liberation Sans (Arial's sizes):  7 / 14    59  59  159  140  336
// The scaled face measures narrowest and comes with the fonts every
// installation has (the condensed faces are an extra package). Calibrating
// the scale on whatever face fontconfig gives keeps the average at 7 when
// another face stands in for it. No face fits "CANCEL" into the 47 pixels
// inside a 30-unit button or the label into 80 units; those dialogs are
// laid out wider instead.
SystemFaceChoice ChooseSystemFace() { return {"DejaVu Sans", FW_BOLD, 7}; }

void LoadFontconfig() {
  static const bool loaded = [] {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler configurationLeaks;
#endif
    return FcInit() == FcTrue;
  }();
  (void)loaded;
}

std::shared_ptr<const RealizedFont> RealizeFont(const LOGFONT& lf) {
  try {
    return Mapper().Realize(lf);
  } catch (...) {
    return nullptr;
  }
}

size_t FaceRequestsKept() { return Mapper().faces(); }

}  // namespace win::gdi
