#pragma once

#include <string>

// Benchmark builds only: when the saver's steps started and when its first
// frame reached the screen.
namespace quill::win32::steplog {

void RecordTick();
// Only the first call counts.
void RecordFirstPaint();

// Writes steps.log in `directory` (UTF-8): the first painted frame on the
// first line (-1 if there was none), then one line per tick (the first ten
// minutes of them), each in microseconds since the process started.
void Write(const std::string& directory);

}  // namespace quill::win32::steplog
