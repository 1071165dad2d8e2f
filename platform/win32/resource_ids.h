#pragma once

// Bitmap resources: sprite sheet k is kSheetResourceBase + k.
#define QUILL_SHEET_RESOURCE_BASE 101
