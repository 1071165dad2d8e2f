#pragma once

#include <cstdint>
#include <deque>
#include <ostream>
#include <vector>

#include "platform/random_source.h"
#include "platform/saver_view.h"
#include "platform/screen.h"
#include "saver/fish_model.h"
#include "saver/sprite_sheets.h"
#include "settings/settings.h"

namespace quill::testing {

// Where InitFish puts the fish rows, which hang on each image's height in
// twips: the fake platform and the saver window must give the same.

struct FishLayoutCase {
  const char* name;
  int widthPixels;
  int heightPixels;
  double twipsPerPixel;
  std::vector<int> sheets;  // one per fish
  std::vector<std::int32_t> rows;
};

// Sheet heights, at every DPI: 0: 1020, 1: 870, 2: 1185, 3: 1500, 4: 1755
// twips. The stack is widened when it ends above 60 % of the screen height and
// re-spaced when it then ends above 75 %.
inline const std::vector<FishLayoutCase> kFishLayoutCases = {
    // 640 x 480 at 96 dpi: 9600 x 7200 twips.
    {"OneFishFixedRow", 640, 480, 15, {3}, {4680}},
    {"TwoFishFixedRows", 640, 480, 15, {4, 4}, {1800, 4320}},
    {"ThreeFishFixedRows", 640, 480, 15, {0, 1, 2}, {1080, 3240, 5400}},
    {"WideningThenReSpacing", 640, 480, 15, {1, 1, 1, 1}, {0, 1131, 2262, 3393}},
    {"WideningOnly", 640, 480, 15, {2, 2, 2, 2}, {0, 1959, 3918, 5877}},
    {"ReSpacingOnly", 640, 480, 15, {3, 3, 3, 3}, {0, 1950, 3900, 5850}},
    {"FiveFishNeither", 640, 480, 15, {4, 4, 4, 4, 4}, {0, 1895, 3790, 5685, 7580}},
    {"SixFishNeither", 640, 480, 15, {0, 1, 2, 3, 4, 0}, {0, 1101, 2040, 3319, 4939, 6834}},
    // Scaled screens: the fish keep their twips, so only the screen's height
    // in twips changes the rows.
    {"At144DpiWidened", 1920, 1080, 10, {0, 0, 0, 0, 0, 0}, {0, 1917, 3834, 5751, 7668, 9585}},
    {"At144DpiMixedSheets", 2560, 1440, 10, {0, 1, 2, 3, 4, 0}, {0, 2097, 3991, 6310, 9055, 12144}},
    {"At192DpiReSpaced", 1920, 1080, 7.5, {0, 0, 0, 0, 0, 0}, {0, 1326, 2652, 3978, 5304, 6630}},
    // 120 dpi has no sheet painted for it: the 144-dpi one is resized.
    {"At120DpiWideningThenReSpacing", 1280, 720, 12, {1, 1, 1, 1}, {0, 1131, 2262, 3393}},
};

// The case's screen, in twips.
class CaseScreen final : public platform::Screen {
 public:
  explicit CaseScreen(const FishLayoutCase& c) : case_(c) {}
  double WidthTwips() override { return case_.widthPixels * case_.twipsPerPixel; }
  double HeightTwips() override { return case_.heightPixels * case_.twipsPerPixel; }
  double TwipsPerPixelX() override { return case_.twipsPerPixel; }
  double TwipsPerPixelY() override { return case_.twipsPerPixel; }

 private:
  const FishLayoutCase& case_;
};

// Draws that send every fish rightwards on the case's sheets, in the order
// InitFish makes them: direction, then sheet, fish by fish.
class CaseRandom final : public platform::RandomSource {
 public:
  explicit CaseRandom(const FishLayoutCase& c) {
    for (const int sheet : c.sheets) {
      draws_.push_back(0.25);                                // Int(2r + 1) = 1
      draws_.push_back((sheet + 0.5) / saver::kSheetCount);  // Int(5r) = sheet
    }
  }
  void Randomize() override {}
  double Rnd() override {
    if (draws_.empty()) return 0;
    const double draw = draws_.front();
    draws_.pop_front();
    return draw;
  }

 private:
  std::deque<double> draws_;
};

// The rows InitFish gives the case's fish on `screen`, drawn through `view`.
inline std::vector<std::int32_t> LaidOutRows(const FishLayoutCase& c, platform::Screen& screen,
                                             platform::SaverView& view) {
  CaseRandom random(c);
  settings::Settings settings;
  settings.FishSpeed = 1;
  settings.NumFish = static_cast<std::int16_t>(c.sheets.size() - 1);
  saver::FishModel model(screen, random, view, settings);
  model.InitFish();
  std::vector<std::int32_t> rows;
  for (std::size_t i = 0; i < c.sheets.size(); ++i) rows.push_back(model.fish()[i].y);
  return rows;
}

// Names the case in test output, in place of its bytes.
inline void PrintTo(const FishLayoutCase& c, std::ostream* out) { *out << c.name; }

}  // namespace quill::testing
