/*
 * Raises one counter of the including function on the first inclusion only, and the other on every
 * inclusion, as the guard is defined by then.
 */
#ifndef PP_AFTER_GUARD
#define PP_AFTER_GUARD
pp_after_guard_defs++;
#endif
#ifdef PP_AFTER_GUARD
pp_after_guard++;
#endif
