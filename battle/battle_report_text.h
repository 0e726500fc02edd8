#pragma once
// The numbers of the battle report as the player reads them.
#include <string>

namespace NsBattle {

// Whole numbers up to 9999; then "1.2万", "3.4亿" (one decimal, the shortest a phone line holds).
std::string ShortAmount(double value);
// An amount earned in `seconds` as a rate per hour; 0 before any time has passed.
double PerHour(double amount, double seconds);
// "12秒", "5分30秒", "2小时5分": how long the battle has been open.
std::string Duration(double seconds);

}  // namespace NsBattle
