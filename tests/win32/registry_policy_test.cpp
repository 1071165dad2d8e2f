/*
 * Checks RegistryPolicy against the real registry. The fixture writes values of several types
 * under a key of its own in the machine and user hives, and the tests read them back by scope
 * through Number and Text. The key is deleted before and after each test, so one test's values
 * cannot answer the next. Writing to the machine hive needs a process with the rights for it.
 */
#include "win32/registry_policy.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace quill::win32 {
namespace {

using platform::PolicyScope;

// A key of the test's own, so no policy of the program's is left behind.
constexpr wchar_t kParent[] = L"Software\\Policies";
// RegDeleteTreeW takes this name below the opened parent, while writing uses the whole path in
// kKey; the narrow path given to policy must name the same key.
constexpr wchar_t kName[] = L"QuillmereRegistryPolicyTest";
constexpr wchar_t kKey[] = L"Software\\Policies\\QuillmereRegistryPolicyTest";

class RegistryPolicyTest : public ::testing::Test {
 protected:
  // In the 64-bit view, where the adapter reads, from either build.
  void SetUp() override {
    for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
      HKEY parent = nullptr;
      if (RegOpenKeyExW(hive, kParent, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, &parent) !=
          ERROR_SUCCESS) {
        // Cleaning goes on with the next hive when this one's parent key is missing or refuses
        // full access.
        continue;
      }
      RegDeleteTreeW(parent, kName);
      RegCloseKey(parent);
    }
  }
  void TearDown() override { SetUp(); }

  static void Put(HKEY hive, const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(hive, kKey, 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  static void PutNumber(HKEY hive, const wchar_t* name, DWORD value) {
    Put(hive, name, REG_DWORD, &value, sizeof value);
  }
  static void PutText(HKEY hive, const wchar_t* name, const std::wstring& text,
                      DWORD type = REG_SZ) {
    // The size is in bytes and counts the closing null: Span takes (4 + 1) * 2 = 10.
    Put(hive, name, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }

  RegistryPolicy policy{"Software\\Policies\\QuillmereRegistryPolicyTest"};
};

TEST_F(RegistryPolicyTest, ReadsEachHiveApartAndOnlyTheTypeAskedFor) {
  EXPECT_EQ(policy.Number(PolicyScope::Machine, "NumFish"), std::nullopt);  // no key at all
  PutNumber(HKEY_LOCAL_MACHINE, L"NumFish", 4);
  PutNumber(HKEY_CURRENT_USER, L"NumFish", 2);
  PutText(HKEY_LOCAL_MACHINE, L"Monitors", L"Span");
  PutText(HKEY_CURRENT_USER, L"FishSpeed", L"3");
  // Seven would fit a DWORD, so the nullopt expected below comes from the type, not from the
  // number's size.
  const DWORD64 wide = 7;
  Put(HKEY_CURRENT_USER, L"PWProtected", REG_QWORD, &wide, sizeof wide);
  PutText(HKEY_CURRENT_USER, L"Monitors", L"Primary", REG_EXPAND_SZ);

  EXPECT_EQ(policy.Number(PolicyScope::Machine, "NumFish"), 4u);
  EXPECT_EQ(policy.Number(PolicyScope::User, "NumFish"), 2u);
  EXPECT_EQ(policy.Text(PolicyScope::Machine, "Monitors", 32), "Span");
  EXPECT_EQ(policy.Number(PolicyScope::Machine, "FishSpeed"), std::nullopt);  // missing
  EXPECT_EQ(policy.Number(PolicyScope::User, "FishSpeed"), std::nullopt);     // a text
  EXPECT_EQ(policy.Text(PolicyScope::Machine, "NumFish", 32), std::nullopt);  // a number
  EXPECT_EQ(policy.Number(PolicyScope::User, "PWProtected"), std::nullopt);   // a QWORD
  // An expandable text reads expanded, as RegGetValueW gives it.
  EXPECT_EQ(policy.Text(PolicyScope::User, "Monitors", 32), "Primary");
}

TEST_F(RegistryPolicyTest, TextsBeyondTheLongestTakenAreNothing) {
  PutText(HKEY_CURRENT_USER, L"Monitors", L"Primary");
  EXPECT_EQ(policy.Text(PolicyScope::User, "Monitors", 7), "Primary");
  // The limit counts characters without the closing null: Primary has 7, so 6 gives nothing rather
  // than a shortened text.
  EXPECT_EQ(policy.Text(PolicyScope::User, "Monitors", 6), std::nullopt);
  PutText(HKEY_CURRENT_USER, L"Monitors", std::wstring(5000, L'x'));
  EXPECT_EQ(policy.Text(PolicyScope::User, "Monitors", 32), std::nullopt);
  PutText(HKEY_CURRENT_USER, L"Monitors", L"");
  EXPECT_EQ(policy.Text(PolicyScope::User, "Monitors", 32), "");
}

}  // namespace
}  // namespace quill::win32
