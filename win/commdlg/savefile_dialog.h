// The save-file dialog's control ids, for the layer and for tests that drive it.
#pragma once

#include "win/commdlg/savefile_filter_choice.h"

namespace win::commdlg {

inline constexpr int kFileNameId = 1152;  // edit: the name typed or picked
inline constexpr int kFilesId = 1120;     // list box: files of the folder that match
inline constexpr int kFolderId = 1088;    // static: the folder shown
inline constexpr int kFoldersId = 1121;   // list box: ".." and the subfolders

inline constexpr const char* kSaveDialogTemplate = "TessarySaveFile";
inline constexpr const char* kDefaultSaveCaption = "Save As";

}  // namespace win::commdlg
