// The verifier's text form and the check against it. Any text: a verifier
// only in its one canonical form, with a count a file may carry. Any count,
// salt and key: the text reads back as the same verifier exactly when the
// count is one a file may carry. Any secret: a verifier made of it matches
// it and nothing else tried here. Derivations use at most kFuzzIterations
// rounds, so that a case stays fast.
//
// Input: the stored text first (a FuzzedDataProvider string, ended by a
// backslash and one more character), then the secret; the count, salt and key
// come from the last bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "password/verifier.h"

namespace {

using namespace quill;
using password::Verifier;

constexpr std::uint32_t kFuzzIterations = 16;

template <std::size_t N>
void Fill(FuzzedDataProvider& input, std::array<std::uint8_t, N>& out) {
  const std::vector<std::uint8_t> bytes = input.ConsumeBytes<std::uint8_t>(N);
  std::copy(bytes.begin(), bytes.end(), out.begin());
}

bool SameVerifier(const Verifier& a, const Verifier& b) {
  return a.iterations == b.iterations && a.salt == b.salt && a.key == b.key;
}

// The same salt and key with a count the fuzzer can afford.
Verifier Fast(Verifier verifier) {
  verifier.iterations = 1 + verifier.iterations % kFuzzIterations;
  return verifier;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz::Check;
  FuzzedDataProvider input(data, size);
  Verifier made;
  made.iterations = input.ConsumeIntegral<std::uint32_t>();
  Fill(input, made.salt);
  Fill(input, made.key);
  const std::string text = input.ConsumeRandomLengthString(512);
  const std::string secret = input.ConsumeRemainingBytesAsString();

  if (const std::optional<Verifier> parsed = password::ParseVerifier(text)) {
    Check(parsed->iterations >= password::kMinIterations &&
              parsed->iterations <= password::kMaxIterations,
          "a verifier's count is one a file may carry");
    Check(password::FormatVerifier(*parsed) == text, "a verifier has one text");
    password::VerifierMatches(Fast(*parsed), secret);
  }

  const std::optional<Verifier> reread = password::ParseVerifier(password::FormatVerifier(made));
  const bool allowed =
      made.iterations >= password::kMinIterations && made.iterations <= password::kMaxIterations;
  Check(reread.has_value() == allowed, "a verifier's text reads back when its count is allowed");
  if (reread) Check(SameVerifier(*reread, made), "a verifier's text reads back as itself");

  const std::optional<Verifier> own = password::MakeVerifier(secret, Fast(made).iterations);
  Check(own.has_value(), "a verifier can be made of any secret");
  Check(password::VerifierMatches(*own, secret), "a verifier matches its secret");
  Check(!password::VerifierMatches(*own, secret + "x"), "a verifier matches no longer text");
  // HMAC pads its key with NULs, so NULs added at the end make no other
  // password; a typed text holds none.
  const bool typeable = text.find('\0') == text.npos && secret.find('\0') == secret.npos;
  if (typeable && text != secret) {
    Check(!password::VerifierMatches(*own, text), "a verifier matches no other text");
  }
  return 0;
}
