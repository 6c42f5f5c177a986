/* stdbool.h: boolean type and values (C11 7.18). */
#ifndef __VEXA_STDBOOL_H
#define __VEXA_STDBOOL_H
#if !defined __STDC_VERSION__ || __STDC_VERSION__ <= 201710L
/* In C23 bool, true and false are keywords. */
#define bool _Bool
#define true 1
#define false 0
#endif
#define __bool_true_false_are_defined 1
#endif
