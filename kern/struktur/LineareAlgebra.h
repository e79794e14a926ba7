#pragma once

// Eigen for the comparison. g++ 12 with -march=native on AVX-512 reports its
// own intrinsics header as using an uninitialised value once Eigen's kernels
// are inlined (GCC bug 105593, fixed in g++ 13). The warning concerns those
// header lines only, so it is silenced for them alone.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <Eigen/Dense>
#pragma GCC diagnostic pop
#else
#include <Eigen/Dense>
#endif
