/*
 * Answers whole-number questions about multiples, divisors, primes and digits with plain
 * arithmetic on doubles that hold whole values. The routines are independent of each other; what
 * they share is the FACT_LIMIT ceiling on listings and the work budget behind QuestionDraw::spend.
 * A list routine that is refused work returns an empty list, so callers must treat empty as a
 * possible result.
 */
#include "maths/questions/NumberFacts.h"

#include "engine/core/Trace.h"
#include "maths/LevelXml.h"
#include "maths/NumberText.h"
#include "maths/questions/QuestionDraw.h"

#include <algorithm>
#include <cmath>

namespace zumora {

namespace {

// Infinity equals its own floor, so the finite test is what keeps it out.
bool isWhole(double v) { return std::isfinite(v) && v == std::floor(v); }

// Beyond this a single trial division would take longer than a frame.
constexpr double kPrimeTestLimit = 1e12;

}  // namespace

std::vector<double> NumberFacts::getMultiples(double a, double bound) {
    std::vector<double> out;
    for (int i = 1; i <= 10; ++i) {
        double m = a * i;
        // Written as a negated "less than" so that a NaN product also ends the list. With a = 3
        // and bound = 10 the result is 3, 6, 9.
        if (!(m < bound)) break;
        out.push_back(m);
    }
    return out;
}

std::vector<double> NumberFacts::getFactors(double a) {
    std::vector<double> low, high;
    if (!isWhole(a) || a < 1) return low;
    if (a > FACT_LIMIT) {
        engine::core::Trace::log("level", "divisors of a number above " + NumberText::shortest(FACT_LIMIT) + " are not listed");
        return low;
    }
    auto n = static_cast<long long>(a);
    // Charged before the loop, at about one unit per trial division.
    if (!QuestionDraw::spend(static_cast<long long>(std::sqrt(a)) + 1)) return low;
    for (long long i = 1; i * i <= n; ++i) {
        if (n % i != 0) continue;
        low.push_back(static_cast<double>(i));
        // Divisors come in pairs i and n / i; a square root pairs with itself and is kept once, as
        // 6 is for 36.
        if (i != n / i) high.push_back(static_cast<double>(n / i));
    }
    // The partners were found in falling order, so they are appended reversed: 12 gives 1, 2, 3
    // and then 4, 6, 12.
    low.insert(low.end(), high.rbegin(), high.rend());
    return low;
}

bool NumberFacts::isPrime(double n) {
    if (!isWhole(n) || n < 2) return false;
    if (n > kPrimeTestLimit) {
        engine::core::Trace::once("prime-limit", "level", "a number too large to test for a prime counts as not prime");
        return false;
    }
    auto v = static_cast<long long>(n);
    QuestionDraw::spend(static_cast<long long>(std::sqrt(n)) + 1);
    for (long long d = 2; d * d <= v; ++d)
        if (v % d == 0) return false;
    return true;
}

std::vector<double> NumberFacts::getPrimes(double lo, double hi) {
    std::vector<double> out;
    if (!std::isfinite(lo) || !std::isfinite(hi) || hi > FACT_LIMIT || lo > FACT_LIMIT) {
        engine::core::Trace::log("level", "a prime range outside 0 to " + NumberText::shortest(FACT_LIMIT) + " lists no primes");
        return out;
    }
    // One sieve for the run: the same primes as isPrime, without a trial division per value.
    static const std::vector<bool> composite = [] {
        const auto last = static_cast<std::size_t>(FACT_LIMIT);
        // One entry more than the limit, so that the limit itself is a valid index.
        std::vector<bool> sieve(last + 1, false);
        sieve[0] = sieve[1] = true;
        for (std::size_t p = 2; p * p <= last; ++p)
            if (!sieve[p])
                for (std::size_t m = p * p; m <= last; m += p) sieve[m] = true;
        return sieve;
    }();
    // Starting at 2 or above also keeps a negative lower bound from becoming an index.
    auto first = static_cast<long long>(std::max(2.0, std::ceil(lo)));
    auto last = static_cast<long long>(std::floor(hi));
    if (last < first || !QuestionDraw::spend(last - first + 1)) return out;
    for (long long v = first; v <= last; ++v)
        if (!composite[static_cast<std::size_t>(v)]) out.push_back(static_cast<double>(v));
    return out;
}

std::vector<double> NumberFacts::getDigits(std::string_view text) {
    std::vector<double> digits;
    double value = LevelXml::toNumber(text);
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length; ++i) {
        // For "407" the scales are 100, 10 and 1, giving 4, then 40 mod 10 = 0, then 407 mod 10 =
        // 7.
        double scale = std::pow(10.0, static_cast<double>(length - 1 - i));
        digits.push_back(std::fmod(std::floor(value / scale), 10.0));
    }
    return digits;
}

}  // namespace zumora
