/* The operating-system layer of the runtime, as the library uses it. */
#ifndef MODEMAPI_OSAPI_H
#define MODEMAPI_OSAPI_H

#include "qmtypes.h"

QM_BEGIN_DECLS

/* Writes a NUL-terminated text to the API process's log. */
void nuv_osapilog(const char *text);
/* Logs a NUL-terminated text and ends the SDK process; does not return. */
QM_NORETURN void nuv_ossdkabort(const char *text);

QM_END_DECLS

#endif
