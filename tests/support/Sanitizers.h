// Whether the C library's allocator is the one at work: a sanitizer replaces it with its own, whose
// figures (mapped blocks, resident memory) hold its shadow and the freed blocks it keeps aside.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kOwnAllocator = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kOwnAllocator = false;
#else
inline constexpr bool kOwnAllocator = true;
#endif
#else
inline constexpr bool kOwnAllocator = true;
#endif
