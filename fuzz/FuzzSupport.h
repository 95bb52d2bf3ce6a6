// What the fuzz targets share: a broken promise ends the run where the fuzzer keeps the
// input that broke it, and the fixed head of an input is read as typed fields.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzz {

[[noreturn]] inline void Broken(const char* Promise) {
    std::fprintf(stderr, "broken promise: %s\n", Promise);
    std::abort();
}

template <typename T>
T Field(const unsigned char* Head, std::size_t Offset) {
    T Value;
    std::memcpy(&Value, Head + Offset, sizeof Value);
    return Value;
}

}  // namespace fuzz
