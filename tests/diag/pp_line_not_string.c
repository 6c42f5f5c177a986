#line 10 x
