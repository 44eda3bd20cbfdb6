// The program's resources (the menu, the accelerator table, the dialog
// templates), registered with the platform at start-up. Their ids are in
// res/ids.h.
#pragma once

void RegisterTessaryResources();
// The dialog templates, registered with the resources.
void RegisterTessaryDialogs();
