#pragma once

#include "foundation/BigDouble.h"
#include "foundation/Random.h"

// Closed forms for prices that grow with every item bought.
namespace ember::inline foundation::BigMath {

// How many more items the resources buy, and what that many cost, when each costs priceRatio times the last.
BigDouble AffordGeometricSeries(BigDouble resourcesAvailable, BigDouble priceStart, BigDouble priceRatio,
                                BigDouble currentOwned);
BigDouble SumGeometricSeries(BigDouble numItems, BigDouble priceStart, BigDouble priceRatio, BigDouble currentOwned);

// The same when each costs priceAdd more than the last.
BigDouble AffordArithmeticSeries(BigDouble resourcesAvailable, BigDouble priceStart, BigDouble priceAdd,
                                 BigDouble currentOwned);
BigDouble SumArithmeticSeries(BigDouble numItems, BigDouble priceStart, BigDouble priceAdd, BigDouble currentOwned);

// The time to afford a purchase plus the time for it to pay back, from incomes per second. Lower is better.
BigDouble EfficiencyOfPurchase(BigDouble cost, BigDouble currentRpS, BigDouble deltaRpS);

// Either sign and any exponent within the bound, with zeros and whole mantissas over-represented.
BigDouble RandomBigDouble(double absMaxExponent, IRandom& random = Random::Generator());

} // namespace ember::inline foundation::BigMath
