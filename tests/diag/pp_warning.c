/*
 * #warning reports its text without ending translation, so the declaration below is still read.
 */
#warning check this
#предупреждение и это
int x;
