#pragma once
#include <cstddef>
#include <string>

namespace zumora {

// A new id of that many characters from "0-9a-zA-Z", from the system's cryptographic random
// source: the name of one stored request or cached value of the logging library.
std::string createUID(std::size_t length = 16);

}  // namespace zumora
