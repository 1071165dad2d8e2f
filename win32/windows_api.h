#pragma once

// <windows.h> for files that also see the platform interfaces: winbase.h
// keeps an empty Yield() macro from 16-bit days that would swallow
// SaverView::Yield.
#include <windows.h>
#undef Yield
