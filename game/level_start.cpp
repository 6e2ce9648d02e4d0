// level_start.cpp: (to be written)
