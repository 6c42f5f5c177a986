/* stdnoreturn.h: the noreturn spelling of _Noreturn (C11 7.23). */
#ifndef __VEXA_STDNORETURN_H
#define __VEXA_STDNORETURN_H
#define noreturn _Noreturn
#endif
