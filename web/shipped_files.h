// shipped_files.h: the files that the page is built with, made into C++ by web/ship_files.py.
#pragma once

// Puts the pictures, the shipped scores and the par solutions among the page's files.
void ShipPageFiles();
