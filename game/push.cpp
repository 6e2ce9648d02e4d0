// push.cpp: (to be written)
