/*
 * Basic types of every modemapi interface.
 *
 * ULONG, nuv_ulong and nuv_size_t are 32 bits on every target, the 64-bit development host
 * included, so structure layouts, callback arguments and wire widths never change with the host.
 */
#ifndef MODEMAPI_QMTYPES_H
#define MODEMAPI_QMTYPES_H

#include <stdint.h>

#ifdef __cplusplus
#define QM_BEGIN_DECLS extern "C" {
#define QM_END_DECLS }
#else
#define QM_BEGIN_DECLS
#define QM_END_DECLS
#endif

/* A function whose result must be looked at: dropping an error does not compile quietly (C and C++,
 * the same attribute, so that a function's second, prefixed name carries it too). */
#if defined(__GNUC__)
#define QM_CHECKRETURN __attribute__((warn_unused_result))
#else
#define QM_CHECKRETURN
#endif

#if defined(__GNUC__)
#define QM_NORETURN __attribute__((noreturn))
#else
#define QM_NORETURN
#endif

/*
 * Declares PREFIX##fn with the type of fn. The library exports some functions under a second,
 * prefixed name (NUVSDKLITE_, NUVSDKLITEFW_, NUVSDKLITELIBSDP_); both names reach one body.
 *
 * The prefixed names are codec and message-core functions whose result is an error code, so the
 * declaration states the unused-result check itself: __typeof__ carries the function's type but
 * not its attributes under clang (g++ keeps them), and a dropped error must not compile quietly
 * with either compiler. QM_DECLARE_PREFIXED_UNCHECKED is for the few runtime operations whose
 * result may be ignored (memory and cursor operations, buffer release).
 */
#define QM_DECLARE_PREFIXED(prefix, fn) extern __typeof__(fn) prefix##fn QM_CHECKRETURN;
#define QM_DECLARE_PREFIXED_UNCHECKED(prefix, fn) extern __typeof__(fn) prefix##fn;

/* Defines PREFIX##fn as a second name of fn (in the translation unit that defines fn). */
#if defined(__clang__)
#define QM_ALIAS_ATTR(fn) __attribute__((alias(#fn)))
#else
#define QM_ALIAS_ATTR(fn) __attribute__((alias(#fn), copy(fn)))
#endif
#define QM_EXPORT_ALIAS(prefix, fn) extern __typeof__(fn) prefix##fn QM_ALIAS_ATTR(fn);

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t ULONG;
typedef uint64_t ULONGLONG;
typedef char CHAR;

typedef uint8_t nuv_uint8;
typedef uint16_t nuv_uint16;
typedef uint32_t nuv_uint32;
typedef uint64_t nuv_uint64;
typedef uint32_t nuv_ulong;
typedef char nuv_char;
typedef int nuv_bool;
typedef uint32_t nuv_size_t;

#endif
