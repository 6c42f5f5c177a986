/* This letter takes two bytes in UTF-8, and a u8 constant holds one. */
int c = u8'я';
