#embed "c23_embed_unknown_param.c" foo(1)
