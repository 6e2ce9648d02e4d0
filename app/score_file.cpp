// score_file.cpp: (to be written)
