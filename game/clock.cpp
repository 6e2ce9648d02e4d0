// clock.cpp: (to be written)
