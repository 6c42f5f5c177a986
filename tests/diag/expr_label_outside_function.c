/* Takes the address of a label at file scope, where no labels exist. */
void *p = &&somewhere;
