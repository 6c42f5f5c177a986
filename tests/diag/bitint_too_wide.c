/* Asks for 129 bits, one more than a 128-bit integer holds. */
_BitInt(129) x;
