#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace quill {
namespace {

using Bytes = std::vector<unsigned char>;

// An ICONDIR is 6 bytes, each ICONDIRENTRY 16, each image's BITMAPINFOHEADER 40.
constexpr std::size_t kDirectory = 6;
constexpr std::size_t kEntry = 16;
constexpr std::size_t kInfoHeader = 40;

// The standard 16-colour palette, as RGBQUADs store it: blue, green, red.
constexpr std::array<std::array<unsigned char, 3>, 16> kStandardPalette{{
    {0, 0, 0},
    {0, 0, 128},
    {0, 128, 0},
    {0, 128, 128},
    {128, 0, 0},
    {128, 0, 128},
    {128, 128, 0},
    {192, 192, 192},
    {128, 128, 128},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {255, 255, 0},
    {255, 255, 255},
}};

std::uint32_t Field(const Bytes& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | bytes.at(at + static_cast<std::size_t>(i));
  }
  return value;
}

// Bitmap rows are padded to whole 32-bit words.
std::size_t Stride(std::size_t bits, std::size_t width) { return (bits * width + 31) / 32 * 4; }

struct Size {
  int width;
  int height;
  int bits;
  bool operator<(const Size& o) const {
    return std::tie(width, height, bits) < std::tie(o.width, o.height, o.bits);
  }
  bool operator==(const Size& o) const {
    return std::tie(width, height, bits) == std::tie(o.width, o.height, o.bits);
  }
};

std::ostream& operator<<(std::ostream& out, const Size& s) {
  return out << s.width << "x" << s.height << "@" << s.bits;
}

struct Entry {
  Size size;
  unsigned colours;
  unsigned planes;
  std::size_t length;
  std::size_t offset;
};

// One image as the screen sees it: what the colour bits hold and where the AND mask
// lets the background through. Rows are stored bottom-up; y counts from the top.
struct Picture {
  const Bytes* bytes;
  Entry entry;

  std::size_t Width() const { return static_cast<std::size_t>(entry.size.width); }
  std::size_t Height() const { return static_cast<std::size_t>(entry.size.height); }
  std::size_t Bits() const { return static_cast<std::size_t>(entry.size.bits); }
  std::size_t PaletteBytes() const { return Bits() <= 8 ? 4u << Bits() : 0; }
  std::size_t ColourStart() const { return entry.offset + kInfoHeader + PaletteBytes(); }
  std::size_t MaskStart() const { return ColourStart() + Stride(Bits(), Width()) * Height(); }
  std::size_t End() const { return MaskStart() + Stride(1, Width()) * Height(); }

  std::size_t Row(std::size_t y) const { return Height() - 1 - y; }

  bool Masked(std::size_t x, std::size_t y) const {
    const std::size_t at = MaskStart() + Row(y) * Stride(1, Width()) + x / 8;
    return (bytes->at(at) >> (7 - x % 8)) & 1;
  }

  // 4 bits: the palette index, high nibble first.
  unsigned Index(std::size_t x, std::size_t y) const {
    const unsigned byte = bytes->at(ColourStart() + Row(y) * Stride(4, Width()) + x / 2);
    return x % 2 == 0 ? byte >> 4 : byte & 15;
  }

  // 32 bits: blue, green, red, alpha.
  unsigned Alpha(std::size_t x, std::size_t y) const {
    return bytes->at(ColourStart() + Row(y) * Stride(32, Width()) + 4 * x + 3);
  }
};

struct IconCase {
  const char* path;
  std::vector<Size> sizes;
};

void PrintTo(const IconCase& c, std::ostream* out) { *out << c.path; }

const IconCase kIcons[] = {
    {"assets/icons/fish.ico", {{32, 32, 4}, {16, 16, 4}, {32, 32, 32}, {48, 48, 32}}},
    {"assets/icons/padlock.ico", {{32, 32, 4}, {16, 16, 4}}},
    {"assets/icons/warning.ico", {{32, 32, 4}}},
};

class IconFileTest : public ::testing::TestWithParam<IconCase> {
 protected:
  void SetUp() override {
    std::ifstream in(GetParam().path, std::ios::binary);
    ASSERT_TRUE(in) << "cannot open " << GetParam().path;
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes_.size(), kDirectory);
    ASSERT_EQ(Field(bytes_, 0, 2), 0u) << "reserved";
    ASSERT_EQ(Field(bytes_, 2, 2), 1u) << "type 1 is an icon";
    const std::size_t count = Field(bytes_, 4, 2);
    ASSERT_GE(bytes_.size(), kDirectory + count * kEntry) << "directory runs past the end";
    for (std::size_t n = 0; n < count; ++n) {
      const std::size_t at = kDirectory + n * kEntry;
      // A width or height byte of 0 stands for 256.
      const int width = bytes_[at] == 0 ? 256 : bytes_[at];
      const int height = bytes_[at + 1] == 0 ? 256 : bytes_[at + 1];
      entries_.push_back({{width, height, static_cast<int>(Field(bytes_, at + 6, 2))},
                          bytes_[at + 2],
                          Field(bytes_, at + 4, 2),
                          Field(bytes_, at + 8, 4),
                          Field(bytes_, at + 12, 4)});
    }
  }

  std::uint32_t Info(const Entry& e, std::size_t field, int size) const {
    return Field(bytes_, e.offset + field, size);
  }

  Bytes bytes_;
  std::vector<Entry> entries_;
};

TEST_P(IconFileTest, ListsTheExpectedSizesAndDepths) {
  std::vector<Size> found;
  for (const Entry& e : entries_) found.push_back(e.size);
  std::vector<Size> expected = GetParam().sizes;
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
}

// Windows reads each image through its directory entry and then trusts the bitmap
// header; an entry that disagrees with its bitmap, or two images that overlap,
// show as garbage or not at all.
TEST_P(IconFileTest, EachEntryHoldsExactlyItsOwnUncompressedBitmap) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  for (const Entry& e : entries_) {
    SCOPED_TRACE(::testing::PrintToString(e.size));
    const Picture p{&bytes_, e};
    ASSERT_LE(e.offset + e.length, bytes_.size()) << "image runs past the end of the file";
    ASSERT_GE(e.length, kInfoHeader);
    EXPECT_EQ(e.colours, e.size.bits == 4 ? 16u : 0u) << "colour count";
    EXPECT_EQ(e.planes, 1u);
    EXPECT_EQ(Info(e, 0, 4), kInfoHeader) << "biSize";
    EXPECT_EQ(static_cast<std::int32_t>(Info(e, 4, 4)), e.size.width) << "biWidth";
    EXPECT_EQ(static_cast<std::int32_t>(Info(e, 8, 4)), 2 * e.size.height)
        << "biHeight counts the colour rows and the mask rows";
    EXPECT_EQ(Info(e, 12, 2), 1u) << "biPlanes";
    EXPECT_EQ(Info(e, 14, 2), static_cast<std::uint32_t>(e.size.bits)) << "biBitCount";
    EXPECT_EQ(Info(e, 16, 4), 0u) << "biCompression must be BI_RGB";
    EXPECT_EQ(p.End() - e.offset, e.length) << "header, palette, colour rows and mask";
    spans.emplace_back(e.offset, e.offset + e.length);
  }
  std::sort(spans.begin(), spans.end());
  ASSERT_FALSE(spans.empty());
  EXPECT_GE(spans.front().first, kDirectory + entries_.size() * kEntry);
  for (std::size_t n = 1; n < spans.size(); ++n) {
    EXPECT_LE(spans[n - 1].second, spans[n].first) << "images overlap";
  }
}

// Where the mask shows the background, the colour bits are XORed onto it, so
// anything but black there would smear the screen round the picture. A 32-bit
// image whose alpha is all zero is drawn through its mask instead, and one whose
// mask disagrees with its alpha has the wrong outline wherever the mask is used.
TEST_P(IconFileTest, ImagesAreTransparentRoundAPictureAndBlackUnderTheMask) {
  for (const Entry& e : entries_) {
    SCOPED_TRACE(::testing::PrintToString(e.size));
    const Picture p{&bytes_, e};
    ASSERT_LE(p.End(), bytes_.size());
    if (e.size.bits == 4) {
      for (std::size_t i = 0; i < kStandardPalette.size(); ++i) {
        const std::size_t at = e.offset + kInfoHeader + 4 * i;
        EXPECT_EQ((std::array<unsigned char, 3>{bytes_[at], bytes_[at + 1], bytes_[at + 2]}),
                  kStandardPalette[i])
            << "palette entry " << i;
      }
    }
    int masked = 0;
    int shown = 0;
    for (std::size_t y = 0; y < p.Height(); ++y) {
      for (std::size_t x = 0; x < p.Width(); ++x) {
        const bool hidden = p.Masked(x, y);
        (hidden ? masked : shown) += 1;
        if (e.size.bits == 4) {
          if (hidden) {
            ASSERT_EQ(p.Index(x, y), 0u) << "at (" << x << ", " << y << ")";
          }
        } else {
          ASSERT_EQ(hidden, p.Alpha(x, y) == 0) << "at (" << x << ", " << y << ")";
        }
      }
    }
    EXPECT_GT(masked, 0) << "no transparent background";
    EXPECT_GT(shown, 0) << "no picture";
  }
}

// Names the cases after the files: Icons/IconFileTest.*/fish and so on.
std::string IconName(const ::testing::TestParamInfo<IconCase>& c) {
  const std::string path = c.param.path;
  const std::size_t slash = path.rfind('/') + 1;
  return path.substr(slash, path.rfind('.') - slash);
}

INSTANTIATE_TEST_SUITE_P(Icons, IconFileTest, ::testing::ValuesIn(kIcons), IconName);

}  // namespace
}  // namespace quill
