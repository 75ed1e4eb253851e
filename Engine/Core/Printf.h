// Lets the compiler check the arguments of a printf-like function against its format.
#pragma once

#if defined(__clang__)
#define ENG_PRINTF(format_index, first_argument) __attribute__((format(printf, format_index, first_argument)))
#elif defined(__GNUC__)
#define ENG_PRINTF(format_index, first_argument) __attribute__((format(gnu_printf, format_index, first_argument)))
#else
#define ENG_PRINTF(format_index, first_argument)
#endif
