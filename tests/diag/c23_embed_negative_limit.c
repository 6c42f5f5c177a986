#embed "c23_embed_negative_limit.c" limit(-1)
