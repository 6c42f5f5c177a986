/* Multibyte characters precede the empty constant, so its byte offset and its visible column
   differ. */
char *s = "中文"; int c = '';
