#pragma once

// Bitmap resources: sprite sheet k is kSheetResourceBase + k; the same sheets
// painted for 144 and 192 dpi follow at their own bases.
#define QUILL_SHEET_RESOURCE_BASE 101
#define QUILL_SHEET_144_RESOURCE_BASE 111
#define QUILL_SHEET_192_RESOURCE_BASE 121

// Icon resources. The lowest id is the one the system shows for the program file.
#define QUILL_ICON_FISH 1
#define QUILL_ICON_PADLOCK 2
#define QUILL_ICON_WARNING 3
