// move.cpp: (to be written)
