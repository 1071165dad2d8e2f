#pragma once

// Bitmap resources: sprite sheet k is kSheetResourceBase + k.
#define QUILL_SHEET_RESOURCE_BASE 101

// Icon resources. The lowest id is the one the system shows for the program file.
#define QUILL_ICON_FISH 1
#define QUILL_ICON_PADLOCK 2
#define QUILL_ICON_WARNING 3
