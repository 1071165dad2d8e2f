#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/profile_file.h"
#include "platform/random_source.h"
#include "platform/saver_view.h"
#include "platform/screen.h"

namespace quill::testing {

// Stands in for every platform interface at once. Each call is appended to
// `calls` as text, in order, and answered from the values a test sets.
class FakePlatform : public platform::Screen,
                     public platform::RandomSource,
                     public platform::SaverView,
                     public platform::ProfileFile {
 public:
  // Screen: 640 x 480 pixels at 15 twips per pixel unless a test says otherwise.
  double widthTwips = 9600;
  double heightTwips = 7200;
  double twipsPerPixelX = 15;
  double twipsPerPixelY = 15;

  // Random numbers handed out in order; Rnd() fails the test when they run out.
  std::deque<double> randoms;

  // Image heights: by default the height of the cell last set, from the
  // sprite-sheet sizes; a test may fix them instead.
  std::map<int, double> imageHeights;

  // Profile file contents: file -> section -> key -> value, as GetString sees them.
  std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> profile;

  // Runs inside Yield(), to stand for events dispatched there.
  std::function<void()> onYield;

  std::vector<std::string> calls;

  // Calls whose text starts with prefix, in order.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const;

  double WidthTwips() override;
  double HeightTwips() override;
  double TwipsPerPixelX() override;
  double TwipsPerPixelY() override;

  void Randomize() override;
  double Rnd() override;

  void SetPicture(int image, int sheet, int cell) override;
  double ImageHeightTwips(int image) override;
  void MoveImage(int image, std::int32_t leftTwips, std::int32_t topTwips) override;
  void ShowImage(int image) override;
  void SetTimerInterval(int milliseconds) override;
  void Yield() override;

  std::string GetString(const std::string& file, const std::string& section, const std::string& key,
                        std::size_t bufferSize) override;
  void WriteString(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) override;

 private:
  std::map<int, int> pictureSheet_;
};

}  // namespace quill::testing
