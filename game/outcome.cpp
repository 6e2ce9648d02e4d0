// outcome.cpp: (to be written)
