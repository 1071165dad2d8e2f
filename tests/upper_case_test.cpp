#include "password/upper_case.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// One table for both builds: a password stored by one must match in the other.
namespace quill::password {
namespace {

struct CaseMapping {
  const char* name;
  std::string text;
  std::string upper;
};
void PrintTo(const CaseMapping& c, std::ostream* out) { *out << c.name; }

class UpperCaseTest : public ::testing::TestWithParam<CaseMapping> {};

TEST_P(UpperCaseTest, MapsLettersAndNothingElse) {
  EXPECT_EQ(UpperCase(GetParam().text), GetParam().upper);
}

INSTANTIATE_TEST_SUITE_P(
    Mappings, UpperCaseTest,
    ::testing::Values(
        CaseMapping{"AsciiKeepsBlanksDigitsAndPunctuation", " pass Word 1!\t", " PASS WORD 1!\t"},
        CaseMapping{"Latin", "\xC3\xA9t\xC3\xA9 \xC3\xB6", "\xC3\x89T\xC3\x89 \xC3\x96"},  // été ö
        CaseMapping{"SharpSHasNoSimpleCapital",
                    "stra\xC3\x9F"
                    "e",
                    "STRA\xC3\x9F"
                    "E"},  // straße
        // αβγ, and σοφός with its accented vowel and final sigma
        CaseMapping{"Greek", "\xCE\xB1\xCE\xB2\xCE\xB3 \xCF\x83\xCE\xBF\xCF\x86\xCF\x8C\xCF\x82",
                    "\xCE\x91\xCE\x92\xCE\x93 \xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8C\xCE\xA3"},
        CaseMapping{"Cyrillic", "\xD0\xB6\xD1\x91", "\xD0\x96\xD0\x81"},   // жё
        CaseMapping{"CapitalTakesAByteMore", "\xC9\x90", "\xE2\xB1\xAF"},  // ɐ → Ɐ
        CaseMapping{"CapitalTakesAByteLess", "\xC4\xB1", "I"},             // dotless ı
        // Deseret 𐐨 stays: Windows versions differ in mapping beyond the plane.
        CaseMapping{"BeyondTheBasicPlaneStays", "a\xF0\x90\x90\xA8", "A\xF0\x90\x90\xA8"},
        // A stray byte, an encoded surrogate and a cut-off sequence pass as they are.
        CaseMapping{"BytesThatAreNotUtf8Stay",
                    "\xFF"
                    "a\xED\xA0\x80"
                    "b\xC3",
                    "\xFF"
                    "A\xED\xA0\x80"
                    "B\xC3"},
        CaseMapping{"OverlongFormStays", "\xC1\xA1", "\xC1\xA1"}, CaseMapping{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<CaseMapping>& param) { return param.param.name; });

}  // namespace
}  // namespace quill::password
