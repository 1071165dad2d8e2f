#include "saver/tank.h"

#include "saver/rounding.h"
#include "saver/sprite_sheets.h"

namespace quill::saver {

namespace {

// Painted sheets may differ from the 96-dpi size scaled by a pixel; a fish
// that close to a monitor's edge is drawn there all the same.
constexpr double kSlackPixels = 2;

bool InRange(int value, int count) { return value >= 0 && value < count; }

}  // namespace

Tank::Tank(const Monitor& area, const std::vector<Window>& windows) { SetWindows(area, windows); }

void Tank::SetWindows(const Monitor& area, const std::vector<Window>& windows) {
  area_ = area;
  windows_.clear();
  for (const Window& target : windows) {
    Shown window;
    window.target = target;
    // Unknown to the window: each image may still show where it last was.
    for (Told& told : window.images) told.onMonitor = true;
    windows_.push_back(window);
  }
}

double Tank::WidthTwips() { return area_.width * area_.twipsPerPixelX; }
double Tank::HeightTwips() { return area_.height * area_.twipsPerPixelY; }
double Tank::TwipsPerPixelX() { return area_.twipsPerPixelX; }
double Tank::TwipsPerPixelY() { return area_.twipsPerPixelY; }

std::int32_t Tank::LocalX(const Shown& window, std::int32_t leftTwips) const {
  const Monitor& monitor = window.target.monitor;
  const double pixel = leftTwips / area_.twipsPerPixelX + area_.left - monitor.left;
  return StoreRounded<std::int32_t>(pixel * monitor.twipsPerPixelX);
}

std::int32_t Tank::LocalY(const Shown& window, std::int32_t topTwips) const {
  const Monitor& monitor = window.target.monitor;
  const double pixel = topTwips / area_.twipsPerPixelY + area_.top - monitor.top;
  return StoreRounded<std::int32_t>(pixel * monitor.twipsPerPixelY);
}

bool Tank::OnMonitor(const Shown& window, int image, std::int32_t x, std::int32_t y) const {
  const Picture& picture = images_[image].picture;
  if (!InRange(picture.sheet, kSheetCount)) return false;
  const Monitor& monitor = window.target.monitor;
  const TwipsSize cell = CellSizeTwips(picture.sheet, picture.cell);
  // The window draws the fish at its own scale: the cell's size in twips over its twips per pixel.
  const double left = x / monitor.twipsPerPixelX;
  const double top = y / monitor.twipsPerPixelY;
  const double width = cell.width / monitor.twipsPerPixelX;
  const double height = cell.height / monitor.twipsPerPixelY;
  return left + width > -kSlackPixels && left < monitor.width + kSlackPixels &&
         top + height > -kSlackPixels && top < monitor.height + kSlackPixels;
}

// Brings the window's picture and visibility of the image up to date.
void Tank::Tell(Shown& window, int image) {
  Told& told = window.images[image];
  const Image& now = images_[image];
  if (!(told.picture == now.picture) && now.picture.sheet >= 0) {
    window.target.view->SetPicture(image, now.picture.sheet, now.picture.cell);
    told.picture = now.picture;
    window.changed = true;
  }
  if (now.shown && !told.shown) {
    window.target.view->ShowImage(image);
    told.shown = true;
    window.changed = true;
  }
}

void Tank::SetPicture(int image, int sheet, int cell) {
  if (!InRange(image, platform::kFishSlots)) return;
  images_[image].picture = {sheet, cell};
  for (Shown& window : windows_) {
    if (window.images[image].onMonitor) Tell(window, image);
  }
}

double Tank::ImageHeightTwips(int image) {
  if (windows_.empty()) return 0;
  Shown& primary = windows_.front();
  if (InRange(image, platform::kFishSlots)) Tell(primary, image);
  // Twips are the same length on every monitor: the primary's answer is the area's.
  return primary.target.view->ImageHeightTwips(image);
}

void Tank::MoveImage(int image, std::int32_t leftTwips, std::int32_t topTwips) {
  if (!InRange(image, platform::kFishSlots)) return;
  for (Shown& window : windows_) {
    Told& told = window.images[image];
    const std::int32_t x = LocalX(window, leftTwips);
    const std::int32_t y = LocalY(window, topTwips);
    const bool onMonitor = OnMonitor(window, image, x, y);
    // Off the monitor before and now: the window has nothing to redraw.
    if (!onMonitor && !told.onMonitor) continue;
    if (onMonitor) Tell(window, image);
    window.target.view->MoveImage(image, x, y);
    told.onMonitor = onMonitor;
    window.changed = true;
  }
}

void Tank::ShowImage(int image) {
  if (!InRange(image, platform::kFishSlots)) return;
  images_[image].shown = true;
  for (Shown& window : windows_) {
    if (window.images[image].onMonitor) Tell(window, image);
  }
}

void Tank::SetTimerInterval(int milliseconds) {
  if (!windows_.empty()) windows_.front().target.view->SetTimerInterval(milliseconds);
}

void Tank::Yield() {
  bool yielded = false;
  // By index, and nothing of the list held across a yield: what a yield
  // handles may lay the tank out anew (SetWindows).
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    if (!windows_[i].changed) continue;
    windows_[i].changed = false;
    windows_[i].target.view->Yield();
    yielded = true;
  }
  if (!yielded && !windows_.empty()) windows_.front().target.view->Yield();
}

}  // namespace quill::saver
