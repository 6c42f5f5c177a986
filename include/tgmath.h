/* tgmath.h: the type-generic maths macros (C11 7.25) need complex types
   and the type-generic builtins, which vexa does not have yet. The C
   library's header would fail deep inside with a message about types, so
   the reason is given here instead. */
#error "<tgmath.h> is not supported by vexa yet: it needs _Complex types; include <math.h> instead"
