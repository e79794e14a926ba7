#pragma once

namespace konstanten {

// π rounded to the nearest double: the same number as M_PI and std::acos(-1.0)
// (0x1.921fb54442d18p+1).
inline constexpr double pi = 3.141592653589793238462643383279502884;

// π in long double, for the sums that are carried in extended precision.
inline constexpr long double piLang = 3.141592653589793238462643383279502884L;

} // namespace konstanten
