// The numeric value of a text, its rounding to a whole number, and the
// failure codes that system errors map onto.
#include "core/common/failure.h"
#include "core/common/numeric.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <limits>

class tst_Numeric : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numericValue_data();
    void numericValue();
    void sameUnderTheTurkishLocale_data();
    void sameUnderTheTurkishLocale();
    void roundHalfEven_data();
    void roundHalfEven();
    void failureCodeForErrno_data();
    void failureCodeForErrno();
    void failuresCarryTheirDescription();
};

namespace {
// The results that out-of-range numbers clamp to when rounded to an int.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
// What a text too large for a double reads as: the largest finite double, not infinity, since
// numericValue checks that each reading is finite.
constexpr double kHuge = std::numeric_limits<double>::max();
} // namespace

void tst_Numeric::numericValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("whole");

    // Columns: the text, what numericValue reads from it and what wholeNumberOf makes of it.
    QTest::newRow("750") << "750" << 750.0 << 750;
    QTest::newRow("leading blank") << " 750" << 750.0 << 750;
    QTest::newRow("leading tab and blanks") << "\t  750" << 750.0 << 750;
    // Only the leading number counts; whatever follows it is ignored.
    QTest::newRow("trailing letters") << "750abc" << 750.0 << 750;
    QTest::newRow("trailing blank") << "750 " << 750.0 << 750;
    QTest::newRow("letters") << "abc" << 0.0 << 0;
    QTest::newRow("empty") << "" << 0.0 << 0;
    QTest::newRow("blanks only") << "   " << 0.0 << 0;
    QTest::newRow("-5") << "-5" << -5.0 << -5;
    QTest::newRow("+5") << "+5" << 5.0 << 5;
    QTest::newRow("sign alone") << "-" << 0.0 << 0;
    QTest::newRow("sign then letters") << "+x5" << 0.0 << 0;
    QTest::newRow("1.5") << "1.5" << 1.5 << 2;
    // Halves go to the even neighbour: 2.5 gives 2, while 3.5 gives 4.
    QTest::newRow("2.5 halves to even") << "2.5" << 2.5 << 2;
    QTest::newRow("3.5 halves to even") << "3.5" << 3.5 << 4;
    QTest::newRow("-2.5 halves to even") << "-2.5" << -2.5 << -2;
    QTest::newRow("0.5 halves to even") << "0.5" << 0.5 << 0;
    QTest::newRow("2.51") << "2.51" << 2.51 << 3;
    QTest::newRow("fraction only") << ".5" << 0.5 << 0;
    QTest::newRow("trailing point") << "5." << 5.0 << 5;
    QTest::newRow("point alone") << "." << 0.0 << 0;
    // The comma ends the number, so only the 1 before it is read.
    QTest::newRow("comma is no point") << "1,5" << 1.0 << 1;
    QTest::newRow("1e3") << "1e3" << 1000.0 << 1000;
    QTest::newRow("1E3") << "1E3" << 1000.0 << 1000;
    QTest::newRow("1.5e2") << "1.5e2" << 150.0 << 150;
    QTest::newRow("1e-2") << "1e-2" << 0.01 << 0;
    QTest::newRow("1e+2") << "1e+2" << 100.0 << 100;
    // An exponent with no digits is dropped and the number before it stays.
    QTest::newRow("exponent without digits") << "1e" << 1.0 << 1;
    QTest::newRow("exponent sign without digits") << "1e+x" << 1.0 << 1;
    QTest::newRow("exponent then letters") << "2e2abc" << 200.0 << 200;
    QTest::newRow("exponent with leading zeros") << "1e0000000003" << 1000.0 << 1000;
    QTest::newRow("hexadecimal is no number") << "0x10" << 0.0 << 0;
    QTest::newRow("full-width digits are no number") << QStringLiteral("\uFF17\uFF15") << 0.0 << 0;
    // The value keeps its size as a double, but its whole number clamps to the int maximum.
    QTest::newRow("99999999999999999999") << "99999999999999999999" << 1e20 << kMax;
    QTest::newRow("-99999999999999999999") << "-99999999999999999999" << -1e20 << kMin;
    QTest::newRow("2147483647") << "2147483647" << 2147483647.0 << kMax;
    // One past the int maximum is still read exactly as a double, but clamps when rounded.
    QTest::newRow("2147483648") << "2147483648" << 2147483648.0 << kMax;
    QTest::newRow("-2147483648") << "-2147483648" << -2147483648.0 << kMin;
    // The exponent overflows a double, so the reading saturates at kHuge.
    QTest::newRow("1e400") << "1e400" << kHuge << kMax;
    QTest::newRow("-1e400") << "-1e400" << -kHuge << kMin;
    QTest::newRow("1e99999999") << "1e99999999" << kHuge << kMax;
    // The exponent underflows, so the reading is zero.
    QTest::newRow("1e-400") << "1e-400" << 0.0 << 0;
    QTest::newRow("400 digits") << QString(400, QLatin1Char('9')) << kHuge << kMax;
}

void tst_Numeric::numericValue() {
    QFETCH(QString, text);
    QFETCH(double, value);
    const double read = ::numericValue(text);
    // No text may give infinity or NaN.
    QVERIFY(std::isfinite(read));
    QCOMPARE(read, value);
    QTEST(wholeNumberOf(text), "whole");
}

void tst_Numeric::sameUnderTheTurkishLocale_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("750.6") << "750.6" << 750.6;
    QTest::newRow("1.5e3") << "1.5e3" << 1500.0;
    QTest::newRow(".5") << ".5" << 0.5;
    // Under the Turkish locale too, the comma ends the number.
    QTest::newRow("comma is no point") << "750,6" << 750.0;
    QTest::newRow("1e-400") << "1e-400" << 0.0;
    QTest::newRow("-1e400") << "-1e400" << -kHuge;
}

void tst_Numeric::sameUnderTheTurkishLocale() {
    QFETCH(QString, text);
    QFETCH(double, value);
    // The Turkish locale writes decimals with a comma; the program's numbers
    // are read the same whatever locale the user's session has.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // A locale that is not installed makes setlocale return null; the locale is then unchanged, so
    // nothing needs restoring.
    if (!std::setlocale(LC_ALL, "tr_TR.UTF-8"))
        QFAIL("the locale tr_TR.UTF-8 is not generated (scripts/install-deps.sh makes it)");
    const double read = ::numericValue(text);
    // The old locale is restored before the comparison, because a failing QCOMPARE returns early
    // and would leave later tests under the Turkish locale.
    std::setlocale(LC_ALL, before.c_str());
    QCOMPARE(read, value);
}

void tst_Numeric::roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("whole");

    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("0.4999") << 0.4999 << 0;
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    // -0.5 lies halfway between -1 and 0 and goes to 0, the even one.
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-1.5") << -1.5 << -2;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("749.6") << 749.6 << 750;
    // Halfway between 2147483646 and 2147483647, the even one wins and no clamping is needed.
    QTest::newRow("2147483646.5") << 2147483646.5 << 2147483646;
    QTest::newRow("int max") << 2147483647.0 << kMax;
    QTest::newRow("above int max") << 2147483648.0 << kMax;
    QTest::newRow("1e300") << 1e300 << kMax;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << kMax;
    QTest::newRow("int min") << -2147483648.0 << kMin;
    QTest::newRow("below int min") << -2147483649.0 << kMin;
    QTest::newRow("-1e300") << -1e300 << kMin;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << kMin;
    // NaN has no whole number and gives 0.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void tst_Numeric::roundHalfEven() {
    QFETCH(double, value);
    QTEST(::roundHalfEven(value), "whole");
}

void tst_Numeric::failureCodeForErrno_data() {
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<QString>("where"); // "file" in an existing folder, "folder" missing
    QTest::addColumn<int>("code");

    // ENOENT gives a different code depending on whether the folder of the path exists.
    QTest::newRow("ENOENT, folder there") << ENOENT << "file" << 53;
    QTest::newRow("ENOENT, folder missing") << ENOENT << "folder" << 76;
    QTest::newRow("ENOTDIR") << ENOTDIR << "file" << 76;
    QTest::newRow("EACCES") << EACCES << "file" << 75;
    QTest::newRow("EPERM") << EPERM << "file" << 75;
    QTest::newRow("EROFS") << EROFS << "file" << 75;
    QTest::newRow("EISDIR") << EISDIR << "file" << 75;
    QTest::newRow("ENOSPC") << ENOSPC << "file" << 61;
    QTest::newRow("EDQUOT") << EDQUOT << "file" << 61;
    QTest::newRow("EIO") << EIO << "file" << 52;
    QTest::newRow("ENXIO") << ENXIO << "file" << 52;
    QTest::newRow("ESTALE") << ESTALE << "file" << 52;
    QTest::newRow("ENOTCONN") << ENOTCONN << "file" << 52;
    QTest::newRow("EHOSTDOWN") << EHOSTDOWN << "file" << 52;
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << "file" << 52;
}

void tst_Numeric::failureCodeForErrno() {
    QFETCH(int, errorNumber);
    QFETCH(QString, where);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The "file" path sits straight in the temporary folder, which exists; the "folder" path lies
    // under a subfolder that is never made.
    const QString path = where == QLatin1String("file")
                             ? dir.path() + QStringLiteral("/zamanlar.000")
                             : dir.path() + QStringLiteral("/Velmor/zamanlar.000");
    QTEST(static_cast<int>(::failureCodeForErrno(errorNumber, path)), "code");
    // The bare code and the Failure built from the same error must agree.
    QTEST(failureForErrno(errorNumber, path).number(), "code");
}

void tst_Numeric::failuresCarryTheirDescription() {
    // Each code round-trips through FailureCode and makeFailure with its number, a source and its
    // description.
    for (const int number : {13, 52, 53, 61, 75, 76}) {
        const auto code = static_cast<FailureCode>(number);
        const Failure f = makeFailure(code);
        QCOMPARE(f.number(), number);
        QVERIFY(!f.source.isEmpty());
        QCOMPARE(f.description, failureDescription(code));
        QVERIFY(!f.description.isEmpty());
    }
    // The codes the handlers single out as an unreachable data source.
    QVERIFY(isDataSourceUnreachable(FailureCode::AccessError));
    QVERIFY(isDataSourceUnreachable(FailureCode::BadFileNameOrNumber));
    QVERIFY(!isDataSourceUnreachable(FailureCode::FileNotFound));
    QVERIFY(!isDataSourceUnreachable(FailureCode::PathNotFound));
}

QTEST_GUILESS_MAIN(tst_Numeric)
#include "tst_numeric.moc"
