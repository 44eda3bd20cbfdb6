// The faces and sizes the font dialog offers.
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>

#include "win/commdlg/choosefont.h"
#include "win/gdi/cairo_handles.h"
#include "win/gdi/font_mapper.h"
#include "win/kernel/cp1252.h"

namespace win::commdlg {
namespace {

using ObjectSetPtr = std::unique_ptr<FcObjectSet, win::gdi::CallDestroy<FcObjectSetDestroy>>;
using FontSetPtr = std::unique_ptr<FcFontSet, win::gdi::CallDestroy<FcFontSetDestroy>>;

// The cast to unsigned char matters: a Windows-1252 letter above 127 may be a negative char, which
// std::tolower must not be given.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The style a face's pattern stands for.
int StyleOf(const FcPattern* pattern) {
  // These defaults stand when the pattern lacks the property, since fontconfig writes the value
  // only on a match.
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
  // Weights between regular and bold, such as demibold, count as not bold; heavier ones count as
  // bold. Any slant but roman, oblique included, counts as italic.
  const bool bold = weight >= FC_WEIGHT_BOLD;
  const bool italic = slant != FC_SLANT_ROMAN;
  return (bold ? kBold : 0) | (italic ? kItalic : 0);
}

}  // namespace

// A style outside 0 to 3 gives an empty string, never null.
const char* StyleName(int style) {
  static const char* const names[] = {"Regular", "Italic", "Bold", "Bold Italic"};
  return style >= 0 && style < 4 ? names[style] : "";
}

std::vector<FaceEntry> ListScalableFaces() {
  win::gdi::LoadFontconfig();
  win::gdi::FcPatternPtr pattern(FcPatternCreate());
  if (!pattern) return {};
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // The listed patterns carry only the properties named here, so whatever StyleOf reads has to be
  // among them.
  ObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, nullptr));
  if (!objects) return {};
  FontSetPtr fonts(FcFontList(nullptr, pattern.get(), objects.get()));
  if (!fonts) return {};
  // Keyed by the lower-case name, so the list is sorted without regard to case.
  std::map<std::string, FaceEntry> faces;
  for (int i = 0; i < fonts->nfont; ++i) {
    const FcPattern* font = fonts->fonts[i];
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
    const std::string utf8(reinterpret_cast<const char*>(family));
    const std::string name = win::kernel::Utf8ToCp1252(utf8);
    // A name that lost characters in the conversion could not be asked for.
    if (name.empty() || name.size() >= LF_FACESIZE || win::kernel::Cp1252ToUtf8(name) != utf8)
      continue;
    // Each member of a family comes as its own pattern and sets one style flag in the shared
    // entry. Names that differ only in case merge, and the first spelling met is shown.
    FaceEntry& entry = faces[Lower(name)];
    if (entry.name.empty()) entry.name = name;
    entry.styles[StyleOf(font)] = true;
  }
  std::vector<FaceEntry> list;
  for (auto& [key, entry] : faces) {
    // Every face is offered as Regular: the font mapper draws a face that
    // has no upright normal member with the member it has.
    entry.styles[kRegular] = true;
    list.push_back(entry);
  }
  return list;
}

// The result is negative, meaning em height, and its fraction is cut off: 10 points at 96 dpi is
// 960 / 72, giving -13.
int16_t HeightForPoints(int points, int dpi) { return static_cast<int16_t>(-(points * dpi / 72)); }

int PointsForHeight(int lfHeight, int dpi) {
  if (dpi <= 0) return 0;
  const int pixels = lfHeight < 0 ? -lfHeight : lfHeight;
  // Adding half of dpi rounds to the nearest point, which makes up for the cut fraction: 13 pixels
  // at 96 dpi is (936 + 48) / 96, giving 10 again.
  return (pixels * 72 + dpi / 2) / dpi;
}

// Keep these ascending: FillSizes finds the place for an extra size with std::lower_bound.
const std::vector<int>& CommonPointSizes() {
  static const std::vector<int> sizes = {8,  9,  10, 11, 12, 14, 16, 18,
                                         20, 22, 24, 26, 28, 36, 48, 72};
  return sizes;
}

const std::vector<NamedColor>& NamedColors() {
  static const std::vector<NamedColor> colors = {
      {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)},    {"Green", RGB(0, 128, 0)},
      {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},      {"Purple", RGB(128, 0, 128)},
      {"Teal", RGB(0, 128, 128)},    {"Gray", RGB(128, 128, 128)},  {"Silver", RGB(192, 192, 192)},
      {"Red", RGB(255, 0, 0)},       {"Lime", RGB(0, 255, 0)},      {"Yellow", RGB(255, 255, 0)},
      {"Blue", RGB(0, 0, 255)},      {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
      {"White", RGB(255, 255, 255)},
  };
  return colors;
}

}  // namespace win::commdlg
