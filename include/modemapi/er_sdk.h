/*
 * Fatal defect report. erAbort formats "erAbort: API Fatal error -> <text>, Data: <data>" (the SDK
 * process's build says "SDK"), cuts it to 80 characters, logs it and ends the process; it never
 * returns. It is meant for defects a correct build cannot meet, never for run-time conditions.
 */
#ifndef MODEMAPI_ER_SDK_H
#define MODEMAPI_ER_SDK_H

#include "qmtypes.h"

QM_BEGIN_DECLS

/* Reports the defect (stringp: what went wrong, data: a value that tells more) and ends the process. */
QM_NORETURN void erAbort(char *stringp, nuv_ulong data);
/* Count of characters before the terminating NUL. */
nuv_uint32 erstrlen(const char *stringp);

QM_END_DECLS

#endif
