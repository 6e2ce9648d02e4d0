// level_of_the_day.h: one of the solver-made levels for each day, the same for every player on
// the same date in UTC, with no server to ask.
#pragma once

#include <array>
#include <string_view>

// The solver-made pack's levels as link fragments (with their pars), in the pack's order.
extern const std::array<std::string_view, 20> kDailyLevels;

// Returns the number of days from 1 January 1970 to the given date of the proleptic Gregorian
// calendar (negative before it); month 1..12, day 1..31.
long long DaysSinceEpoch(int year, int month, int day);

// Returns the index into kDailyLevels of the level of the given UTC date: the levels in turn, one
// a day, from the first on 1 January 1970.
int LevelOfTheDay(int year, int month, int day);
