#pragma once

#include <QStringView>

// The numeric value of a text: its leading number, leading blanks skipped,
// an optional sign, digits with an optional fraction and exponent. A text
// that does not start with a number gives 0.
double numericValue(QStringView text);

// Rounds to the nearest whole number, halves to even, clamped to 32 bits.
int roundHalfEven(double value);

// numericValue followed by roundHalfEven.
inline int wholeNumberOf(QStringView text) {
    return roundHalfEven(numericValue(text));
}
