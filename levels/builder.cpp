// builder.cpp: (to be written)
