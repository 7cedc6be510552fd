/*
 * Computes what a run of rising prices costs and, by solving the same sums for the count, how many
 * whole items an amount buys. It also rates purchases and draws random numbers.
 */
#include "foundation/BigMath.h"

#include "base/Numeric.h"

#include <cmath>

namespace ember::inline foundation::BigMath {

BigDouble AffordGeometricSeries(BigDouble resourcesAvailable, BigDouble priceStart, BigDouble priceRatio,
                                BigDouble currentOwned) {
    const BigDouble nextPrice = priceStart * priceRatio.Pow(currentOwned);
    // With a start of 10, a ratio of 2 and 80 to spend, this is log(9) / log(2) = 3.17, so 3
    // items, which cost 10 + 20 + 40. The ratio must not be 1, whose logarithm is 0.
    return BigDouble((resourcesAvailable / nextPrice * (priceRatio - 1) + 1).Log10() / priceRatio.Log10()).Floor();
}

BigDouble SumGeometricSeries(BigDouble numItems, BigDouble priceStart, BigDouble priceRatio, BigDouble currentOwned) {
    return priceStart * priceRatio.Pow(currentOwned) * (1 - priceRatio.Pow(numItems)) / (1 - priceRatio);
}

BigDouble AffordArithmeticSeries(BigDouble resourcesAvailable, BigDouble priceStart, BigDouble priceAdd,
                                 BigDouble currentOwned) {
    // The next n items cost priceAdd / 2 * n * n + b * n, and the line below solves that for n.
    // priceAdd must not be zero, as it is the divisor.
    const BigDouble b = priceStart + currentOwned * priceAdd - priceAdd / 2;
    return (((b.Sqr() + priceAdd * resourcesAvailable * 2).Sqrt() - b) / priceAdd).Floor();
}

BigDouble SumArithmeticSeries(BigDouble numItems, BigDouble priceStart, BigDouble priceAdd, BigDouble currentOwned) {
    const BigDouble nextPrice = priceStart + currentOwned * priceAdd;
    return numItems / 2 * (2 * nextPrice + (numItems - 1) * priceAdd);
}

BigDouble EfficiencyOfPurchase(BigDouble cost, BigDouble currentRpS, BigDouble deltaRpS) {
    return cost / currentRpS + cost / deltaRpS;
}

BigDouble RandomBigDouble(double absMaxExponent, IRandom& random) {
    if (random.NextDouble() * 20 < 1)
        return BigDouble::Zero;
    double mantissa = random.NextDouble() * 10;
    if (random.NextDouble() * 10 < 1)
        mantissa = RoundHalfToEven(mantissa);
    const double side = 2 * random.NextDouble() - 1;
    // A bound of 5 gives whole exponents from -5 up, before the constructor normalizes a mantissa
    // below 1.
    const double exponent = std::floor(random.NextDouble() * absMaxExponent * 2) - absMaxExponent;
    return {mantissa * ((side > 0) - (side < 0)), SaturatingCast<int64_t>(exponent)};
}

} // namespace ember::inline foundation::BigMath
