// Control ids of the drivers' set-up dialog, for tests that drive it.
#pragma once

namespace win::printers {

enum : int {
  kOrientationGroupId = 1000,
  kPortraitId = 1001,
  kLandscapeId = 1002,
  kPaperLabelId = 1003,
  kPaperListId = 1004,
};

}  // namespace win::printers
