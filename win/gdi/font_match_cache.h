// Remembering what fontconfig matched for each font request, from one run to
// the next, so that the first picture can be drawn without loading
// fontconfig's configuration (several milliseconds at every start). A
// remembered match is used only while its font file keeps its size and time
// of modification, and only by the build that remembered it; once the first
// picture shows, each match used is asked of fontconfig again, and a changed
// answer is remembered for the next start.
#pragma once

#include <fontconfig/fontconfig.h>

#include <cstddef>
#include <optional>
#include <string>

namespace win::gdi {

// What the font mapper asks fontconfig for.
struct FaceRequest {
  std::string faceName;  // UTF-8; empty: only the generic family
  std::string generic;   // "sans-serif", "serif", "monospace"
  int weight = 400;
  bool italic = false;
  bool fixedPitch = false;
  bool operator==(const FaceRequest&) const = default;
};

// What fontconfig answered: everything a face is opened from.
struct FaceMatch {
  std::string file;
  int index = 0;
  bool embolden = false;
  bool hasMatrix = false;
  FcMatrix matrix{1, 0, 0, 1};
  std::string family;  // UTF-8
  int fcWeight = FC_WEIGHT_REGULAR;
  int spacing = FC_PROPORTIONAL;
  bool operator==(const FaceMatch& o) const {
    return file == o.file && index == o.index && embolden == o.embolden &&
           hasMatrix == o.hasMatrix && matrix.xx == o.matrix.xx && matrix.xy == o.matrix.xy &&
           matrix.yx == o.matrix.yx && matrix.yy == o.matrix.yy && family == o.family &&
           fcWeight == o.fcWeight && spacing == o.spacing;
  }
};

// Asks fontconfig (loading it first) as the font mapper does, which
// defines it; nothing when it finds no face.
std::optional<FaceMatch> FontconfigMatch(const FaceRequest& request);

// Keeps the matches in a file in this directory from now on (the x11 host
// turns this on; without it every match is asked of fontconfig). Reads what
// an earlier run of this build kept there.
void UseFontMatchCache(const std::string& directory);

// How many matches are remembered at most; a new one beyond makes the one
// used longest ago be forgotten.
inline constexpr size_t kRememberedMatchLimit = 128;

// The match for a request: remembered and still valid, else fontconfig's
// (then remembered).
std::optional<FaceMatch> MatchRequest(const FaceRequest& request);

// Asks fontconfig again for every match taken from memory in this run and
// keeps its answers for the next run. The faces of this run stay as they
// are, so that its windows keep one look. Does nothing the second time.
void CheckRememberedFontMatches();

}  // namespace win::gdi
