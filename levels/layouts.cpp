// layouts.cpp: (to be written)
