// The font dialog's pieces: the faces it offers, the size arithmetic, and
// the ids of its controls (for tests that drive it).
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

namespace win::commdlg {

// The styles of a face, as offered in the dialog's style list.
enum FontStyle : int { kRegular = 0, kItalic = 1, kBold = 2, kBoldItalic = 3 };
const char* StyleName(int style);

struct FaceEntry {
  std::string name;                               // Windows-1252
  bool styles[4] = {false, false, false, false};  // indexed by FontStyle
};

// The scalable faces fontconfig knows, sorted by name without regard to
// case, each with the styles it has. Faces whose names do not fit a
// LOGFONT or Windows-1252 are left out.
std::vector<FaceEntry> ListScalableFaces();

// Points to lfHeight and back for a device of dpi pixels per inch.
int16_t HeightForPoints(int points, int dpi);
int PointsForHeight(int lfHeight, int dpi);

// The sizes the size list offers, in points.
const std::vector<int>& CommonPointSizes();

// The named colours of the colour list.
struct NamedColor {
  const char* name;
  COLORREF color;
};
const std::vector<NamedColor>& NamedColors();

// Control ids of the dialog.
enum : int {
  kFaceListId = 1136,
  kStyleListId = 1137,
  kSizeListId = 1138,
  kColorComboId = 1139,
  kStrikeOutId = 1040,
  kUnderlineId = 1041,
  kEffectsGroupId = 1072,
  kColorLabelId = 1091,
};
// The dialog's caption, by which tests find it.
inline constexpr const char* kFontDialogCaption = "Font";
inline constexpr const char* kSampleText = "AaBbYyZz";

}  // namespace win::commdlg
