/* A statement expression needs a function around it, and this is file scope. */
int x = ({ 1; });
