// SPDX-License-Identifier: MIT
#pragma once
// Programmer errors: a message and an abort, in every build type.
#include <cstdio>
#include <cstdlib>

// Checks a condition and, when it is false, prints its text, place and message, then aborts. The
// do/while wrapper makes it one statement, so it fits an unbraced if/else; cond is evaluated
// exactly once, and msg must be a C string.
#define KA_ASSERT(cond, msg)                                                                            \
    do {                                                                                                \
        if (!(cond)) {                                                                                  \
            std::fprintf(stderr, "assertion failed: %s (%s:%d): %s\n", #cond, __FILE__, __LINE__, msg); \
            std::abort();                                                                               \
        }                                                                                               \
    } while (0)
