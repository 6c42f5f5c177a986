/* Uses an imaginary type, which the C standard leaves optional. */
_Imaginary double x;
