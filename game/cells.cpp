// cells.cpp: (to be written)
