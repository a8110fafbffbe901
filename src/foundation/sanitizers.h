// Which sanitizer a build runs under, told alike by gcc (__SANITIZE_*__) and clang (__has_feature).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define LW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LW_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef LW_ADDRESS_SANITIZER
#define LW_ADDRESS_SANITIZER 0
#endif

#if defined(__SANITIZE_THREAD__)
#define LW_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LW_THREAD_SANITIZER 1
#endif
#endif
#ifndef LW_THREAD_SANITIZER
#define LW_THREAD_SANITIZER 0
#endif
