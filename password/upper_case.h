#pragma once

#include <string>
#include <string_view>

namespace quill::password {

// The upper-case form of a password, in UTF-8, the one form in which
// passwords are compared and stored: each letter of the Basic Multilingual
// Plane becomes the system's simple upper-case mapping of it; everything else
// (spaces, digits, characters beyond that plane, bytes that are not UTF-8)
// stays as it is, and nothing is trimmed. Characters beyond the plane stay
// because Windows versions differ in whether they map them.
std::string UpperCase(std::string_view utf8);

}  // namespace quill::password
