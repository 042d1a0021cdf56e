#pragma once
#include <string_view>
#include <vector>

namespace zumora {

// The whole-number facts the generators and the answer check share: multiples, divisors,
// primes and the digits of a number. Level files set the ranges, so the work each routine
// does is bounded: divisors and primes are listed up to FACT_LIMIT only (further ranges and
// numbers are refused, logged), from one sieve made once, and every step is charged to the
// level build under way.
class NumberFacts {
public:
    // Ranges and numbers whose divisors or primes are listed: far above what grades 1 to 5
    // ask, small enough that listing them costs next to nothing.
    static inline constexpr double FACT_LIMIT = 10000;

    // a x 1, a x 2 ... (at most ten), stopping before the first that is not below bound.
    static std::vector<double> getMultiples(double a, double bound);
    // Every whole i from 1 to a that divides a, increasing; empty unless a is a whole number
    // from 1 to FACT_LIMIT.
    static std::vector<double> getFactors(double a);
    // A whole number of at least 2 without a divisor from 2 to its square root. 0, 1,
    // negatives, fractions and NaN are never prime.
    static bool isPrime(double n);
    // The primes from lo to hi, both included, increasing; empty (logged) for bounds that
    // are not finite or lie above FACT_LIMIT.
    static std::vector<double> getPrimes(double lo, double hi);
    // The decimal digits of a whole number's text, most significant first, computed from its
    // value: entry i is floor(value / 10^(length - 1 - i)) mod 10.
    static std::vector<double> getDigits(std::string_view text);
};

}  // namespace zumora
