#pragma once

#include <vector>

#include "saver/monitor_layout.h"

namespace quill::saver {

// What a change of the display layout does to the saver's windows.
struct DisplayChange {
  // For each monitor now (the primary first): the window before that stays
  // over it, or -1 where a new window is opened. The primary's window always
  // stays: it holds the hot keys, the frame timer and the event loop.
  std::vector<int> windowOf;
  // For each monitor now: whether its fish are laid out anew, at its size
  // and scaling: a new window, or a kept one whose monitor changed either.
  std::vector<bool> layOutAnew;
  // The windows before that cover no monitor now.
  std::vector<int> closing;
};

DisplayChange PlanDisplayChange(const std::vector<MonitorLayout>& before,
                                const std::vector<MonitorLayout>& after);

}  // namespace quill::saver
