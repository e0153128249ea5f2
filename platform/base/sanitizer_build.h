// Whether this build runs under AddressSanitizer (and with it LeakSanitizer).
// GCC names the sanitizer with a macro, clang with a feature test.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define KELM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELM_ADDRESS_SANITIZER 1
#endif
#endif

namespace platform {

#if defined(KELM_ADDRESS_SANITIZER)
constexpr bool AddressSanitizerBuild = true;
#else
constexpr bool AddressSanitizerBuild = false;
#endif

}  // namespace platform
