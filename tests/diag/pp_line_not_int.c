#line 10L
