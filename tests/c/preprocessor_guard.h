/*
 * Adds one to the includer's counter unless PP_GUARD is already defined.
 */
#ifndef PP_GUARD
#define PP_GUARD
pp_guarded++;
#endif
