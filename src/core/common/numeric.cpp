#include "core/common/numeric.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Reads the number text built below, "-12.5e3" and the like, the same under
// every locale: the C library's readers take the decimal point of the
// process's locale, where "750.6" would read 750 under a Turkish one.
double readPlainNumber(const std::string& number, int decimalExponent) {
    const char* first = number.data();
    const char* last = first + number.size();
    const bool negative = first != last && *first == '-';
    if (first != last && (*first == '-' || *first == '+'))
        ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    (void)end;
    if (error == std::errc::result_out_of_range)
        value = decimalExponent > 0 ? std::numeric_limits<double>::max() : 0.0;
    else if (error != std::errc())
        value = 0.0;
    return negative ? -value : value;
}

// Where the first significant digit of a number text stands: 0 for the
// ones, 1 for the tens, -1 for the tenths. Tells an overflow from an
// underflow.
int leadingDigitPower(const std::string& mantissa, long exponent) {
    const size_t point = mantissa.find('.');
    const size_t integerDigits = point == std::string::npos ? mantissa.size() : point;
    for (size_t i = 0; i < mantissa.size(); ++i) {
        const char c = mantissa[i];
        if (c < '1' || c > '9')
            continue;
        const long place = i < integerDigits ? long(integerDigits - i - 1) : -long(i - point);
        return int(std::clamp(place + exponent, -100000L, 100000L));
    }
    return -1;
}

} // namespace

double numericValue(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    std::string number;
    std::string mantissa;
    long exponentValue = 0;
    auto digitAt = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        number += char(text[i++].unicode());
    bool anyDigit = false;
    while (digitAt(i)) {
        number += char(text[i++].unicode());
        anyDigit = true;
    }
    if (i < n && text[i] == u'.') {
        number += '.';
        ++i;
        while (digitAt(i)) {
            number += char(text[i++].unicode());
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0.0;
    mantissa = number;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype k = i + 1;
        std::string exponent = "e";
        if (k < n && (text[k] == u'+' || text[k] == u'-'))
            exponent += char(text[k++].unicode());
        if (digitAt(k)) {
            // Leading zeros add nothing; the length cap only keeps a huge
            // exponent from being read in full.
            while (k + 1 < n && text[k] == u'0' && text[k + 1] >= u'0' && text[k + 1] <= u'9')
                ++k;
            while (digitAt(k) && exponent.size() < 8)
                exponent += char(text[k++].unicode());
            number += exponent;
            exponentValue = std::stol(exponent.substr(1));
        }
    }
    const double value = readPlainNumber(number, leadingDigitPower(mantissa, exponentValue));
    return std::isfinite(value) ? value
                                : (value > 0 ? std::numeric_limits<double>::max()
                                             : std::numeric_limits<double>::lowest());
}

int roundHalfEven(double value) {
    if (std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(value); // the default rounding mode is to even
    if (rounded >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(rounded);
}
