/*
 * Bumps the includer's pp_once_mixed wherever its text lands, so include it inside a function
 * body.
 */
#pragma однократно
pp_once_mixed++;
