#embed "no such file.bin"
