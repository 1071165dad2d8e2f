// Not a test: how long one password check against a verifier of the stored
// strength takes, beside the bare PBKDF2 derivation it rests on. The check
// should cost no more than 1.1 times the derivation.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "password/password_store.h"
#include "password/process_values.h"
#include "password/upper_case.h"
#include "password/verifier.h"
#include "platform/crypto.h"
#include "platform/profile_file.h"

namespace {

using namespace quill;

class NoFile : public platform::ProfileFile {
 public:
  std::string GetString(const std::string&, const std::string&, const std::string&,
                        std::size_t) override {
    return {};
  }
  bool WriteString(const std::string&, const std::string&, const std::string&,
                   const std::string&) override {
    return true;
  }
  bool FileReadable(const std::string&) override { return false; }
  bool CopyFileBytes(const std::string&, const std::string&) override { return false; }
  void RemoveFile(const std::string&) override {}
};

constexpr int kRounds = 5;

// Seconds one run takes; exits when the run fails.
double Seconds(const std::function<bool()>& run) {
  const auto start = std::chrono::steady_clock::now();
  if (!run()) {
    std::fprintf(stderr, "the run failed\n");
    std::exit(1);
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

}  // namespace

int main() {
  const std::string typed = "Bench password";
  password::ProcessValues values;
  NoFile file;
  password::PasswordStore store(values, file);
  if (!store.StorePassword(typed)) {
    std::fprintf(stderr, "no verifier could be made\n");
    return 1;
  }

  const std::string secret = password::UpperCase(typed);
  const std::array<std::uint8_t, password::kSaltSize> salt{};
  std::array<std::uint8_t, password::kKeySize> key{};
  const auto check = [&] { return store.PasswordMatches(typed); };
  const auto derive = [&] {
    return platform::crypto::Pbkdf2HmacSha256(secret, salt.data(), salt.size(),
                                              password::kStoreIterations, key.data(), key.size());
  };
  // The two take turns, and the fastest round of each counts: the one the
  // rest of the machine disturbed least.
  double checkSeconds = 1e9;
  double deriveSeconds = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    checkSeconds = std::min(checkSeconds, Seconds(check));
    deriveSeconds = std::min(deriveSeconds, Seconds(derive));
  }

  const double ratio = checkSeconds / deriveSeconds;
  std::printf("PasswordMatches, %u iterations: %.3f s\n",
              static_cast<unsigned>(password::kStoreIterations), checkSeconds);
  std::printf("PBKDF2 alone:                   %.3f s\n", deriveSeconds);
  std::printf("ratio: %.3f (aim: at most 1.1) %s\n", ratio, ratio <= 1.1 ? "ok" : "OVER");
  return 0;
}
