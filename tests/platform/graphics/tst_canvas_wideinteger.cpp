// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "WideInteger.h"

#include <QTest>

#include <array>
#include <string>

// Checks the 128-bit and 256-bit arithmetic, partly on values where doubles or 64-bit
// intermediates would lose the answer: full products, their order, division rounded down and up,
// and integer square roots. The expected values are mostly closed forms in powers of two that can
// be verified by hand. Declaring the metatypes lets QtTest keep 128-bit values in its data
// columns, and the toString specialisations further down let it print them when a comparison
// fails.
Q_DECLARE_METATYPE(Int128)
Q_DECLARE_METATYPE(UInt128)

namespace {

constexpr UInt128 Power(int exponent)
{
    // The exponent must be between 0 and 127, as shifting a 128-bit value by 128 or more is
    // undefined.
    return UInt128(1) << exponent;
}

// 2^128 − 1, the largest value a UInt128 can hold.
constexpr UInt128 AllOnes = ~UInt128(0);

enum class Sign { Positive, Negative };

// Written from the last digit backwards into a buffer of its own, so that
// nothing is ever inserted before a string's first character.
std::string Decimal(UInt128 value, Sign sign = Sign::Positive)
{
    // 2^128 has 39 digits; one more for the sign.
    std::array<char, 40> text;
    auto first = text.end();
    // The body runs before the test, so that zero still yields the digit 0 and not an empty
    // string.
    do {
        *--first = char('0' + int(value % 10));
        value /= 10;
    } while (value != 0);
    if (sign == Sign::Negative)
        *--first = '-';
    return std::string(first, text.end());
}

} // namespace

// Failures print 128-bit values in decimal.
namespace QTest {
template <>
char* toString(const UInt128& value)
{
    // QtTest releases the returned text with delete[], so it has to be a copy made by qstrdup and
    // not a pointer into the temporary string.
    return qstrdup(Decimal(value).c_str());
}
template <>
char* toString(const Int128& value)
{
    // Negated as unsigned, because −2^127 has no positive counterpart in Int128. The conversion
    // wraps modulo 2^128: −7 becomes 2^128 − 7, and subtracting that from 0 gives 7.
    const UInt128 magnitude = value < 0 ? UInt128(0) - UInt128(value) : UInt128(value);
    return qstrdup(Decimal(magnitude, value < 0 ? Sign::Negative : Sign::Positive).c_str());
}
} // namespace QTest

class TestWideInteger final : public QObject {
    Q_OBJECT
private slots:
    void multiply_data();
    void multiply();
    void productOrder_data();
    void productOrder();
    void floorDivide_data();
    void floorDivide();
    void squareRootFloor_data();
    void squareRootFloor();
    void squareRootOfProductFloor_data();
    void squareRootOfProductFloor();
    void squareRootOfAHugeProductIsBracketed();
};

void TestWideInteger::multiply_data()
{
    QTest::addColumn<UInt128>("left");
    QTest::addColumn<UInt128>("right");
    QTest::addColumn<UInt128>("high");
    // A product is high · 2^128 + low. The largest square, 2^256 − 2^129 + 1, therefore splits
    // into high 2^128 − 2 and low 1.
    QTest::addColumn<UInt128>("low");
    // (2^128 − 1)^2 = 2^256 − 2^129 + 1
    QTest::newRow("largest square") << AllOnes << AllOnes << AllOnes - 1 << UInt128(1);
    // (2^127 + 2^64 − 1) · 2^65 = 2^192 + 2^129 − 2^65
    QTest::newRow("carries out of the middle limbs")
        << Power(127) + Power(64) - 1 << Power(65) << Power(64) + 1 << AllOnes - Power(65) + 1;
    QTest::newRow("2^64 · 2^63 stays low") << Power(64) << Power(63) << UInt128(0) << Power(127);
    // The exponents add up to 200, which is 72 above the lower half, so the low part is zero.
    QTest::newRow("2^100 · 2^100") << Power(100) << Power(100) << Power(72) << UInt128(0);
}

void TestWideInteger::multiply()
{
    QFETCH(UInt128, left);
    QFETCH(UInt128, right);
    QFETCH(UInt128, high);
    QFETCH(UInt128, low);
    const UInt256 product = UInt256::Multiply(left, right);
    QCOMPARE(product.High, high);
    QCOMPARE(product.Low, low);
}

void TestWideInteger::productOrder_data()
{
    QTest::addColumn<UInt128>("smallerLeft");
    QTest::addColumn<UInt128>("smallerRight");
    QTest::addColumn<UInt128>("largerLeft");
    QTest::addColumn<UInt128>("largerRight");
    // Both products, 15 and 16, have a zero high part, so the low parts decide.
    QTest::newRow("3 · 5 < 4 · 4") << UInt128(3) << UInt128(5) << UInt128(4) << UInt128(4);
    // Here the low parts point the wrong way: the smaller product has high 0 and low 2^128 − 1,
    // the larger one, 2^180, has high 2^52 and low 0. The high parts must be compared first.
    QTest::newRow("2^128 − 1 < 2^90 · 2^90") << AllOnes << UInt128(1) << Power(90) << Power(90);
}

void TestWideInteger::productOrder()
{
    QFETCH(UInt128, smallerLeft);
    QFETCH(UInt128, smallerRight);
    QFETCH(UInt128, largerLeft);
    QFETCH(UInt128, largerRight);
    const UInt256 smaller = UInt256::Multiply(smallerLeft, smallerRight);
    const UInt256 larger = UInt256::Multiply(largerLeft, largerRight);
    QVERIFY(smaller < larger);
    QVERIFY(larger > smaller);
}

void TestWideInteger::floorDivide_data()
{
    QTest::addColumn<Int128>("numerator");
    QTest::addColumn<Int128>("divisor");
    QTest::addColumn<Int128>("floor");
    QTest::addColumn<Int128>("ceiling");
    QTest::newRow("7 / 2") << Int128(7) << Int128(2) << Int128(3) << Int128(4);
    // Built-in division gives −3, which is the ceiling here; the floor lies one below.
    QTest::newRow("-7 / 2") << Int128(-7) << Int128(2) << Int128(-4) << Int128(-3);
    // Without a remainder neither direction may adjust the quotient.
    QTest::newRow("-8 / 2, exact") << Int128(-8) << Int128(2) << Int128(-4) << Int128(-4);
    QTest::newRow("(-2^120 − 1) / 2^60") << (-(Int128(1) << 120) - 1) << (Int128(1) << 60) << (-(Int128(1) << 60) - 1)
                                         << -(Int128(1) << 60);
}

void TestWideInteger::floorDivide()
{
    QFETCH(Int128, numerator);
    QFETCH(Int128, divisor);
    QFETCH(Int128, floor);
    QFETCH(Int128, ceiling);
    QCOMPARE(WideInteger::FloorDivide(numerator, divisor), floor);
    QCOMPARE(WideInteger::CeilDivide(numerator, divisor), ceiling);
}

void TestWideInteger::squareRootFloor_data()
{
    QTest::addColumn<quint64>("value");
    QTest::addColumn<quint64>("root");
    QTest::newRow("0") << quint64(0) << quint64(0);
    QTest::newRow("15") << quint64(15) << quint64(3);
    QTest::newRow("16") << quint64(16) << quint64(4);
    // Doubles round these up to the next square.
    QTest::newRow("2^62 − 1") << (quint64(1) << 62) - 1 << (quint64(1) << 31) - 1;
    // The root is 2^32 − 1, since the square of 2^32 is 2^64, one more than the value.
    QTest::newRow("2^64 − 1") << ~quint64(0) << quint64(0xFFFFFFFF);
}

void TestWideInteger::squareRootFloor()
{
    QFETCH(quint64, value);
    QFETCH(quint64, root);
    // quint64 and std::uint64_t can be distinct types of the same size, and QCOMPARE wants both
    // sides alike.
    QCOMPARE(WideInteger::SquareRootFloor(value), std::uint64_t(root));
}

void TestWideInteger::squareRootOfProductFloor_data()
{
    QTest::addColumn<UInt128>("left");
    QTest::addColumn<UInt128>("right");
    QTest::addColumn<UInt128>("root");
    // Products of values near 2^93 are about 2^186, too large for 128 bits.
    const UInt128 n = Power(93);
    // sqrt((n + 1)(n + 3)) is just below n + 2; long doubles cannot tell.
    QTest::newRow("just below a whole root") << n + 1 << n + 3 << n + 1;
    QTest::newRow("a square") << n + 2 << n + 2 << n + 2;
    // The product is n^2 − 1, one short of a square, so the root falls to n − 1.
    QTest::newRow("(n − 1)(n + 1)") << n - 1 << n + 1 << n - 1;
    QTest::newRow("the largest operands") << AllOnes << AllOnes << AllOnes;
    QTest::newRow("zero") << UInt128(0) << AllOnes << UInt128(0);
    QTest::newRow("24 · 6") << UInt128(24) << UInt128(6) << UInt128(12);
    // 168 is one less than 13^2, so the root is still 12, the same as for the exact square 144
    // above.
    QTest::newRow("24 · 7") << UInt128(24) << UInt128(7) << UInt128(12);
}

void TestWideInteger::squareRootOfProductFloor()
{
    QFETCH(UInt128, left);
    QFETCH(UInt128, right);
    QFETCH(UInt128, root);
    QCOMPARE(WideInteger::SquareRootOfProductFloor(left, right), root);
}

void TestWideInteger::squareRootOfAHugeProductIsBracketed()
{
    // A width 2^31 − 1 pen on a line of squared length 2^125 − 1.
    const UInt128 radiusSquared = UInt128(2147483647) * 2147483647;
    const UInt128 root = WideInteger::SquareRootOfProductFloor(radiusSquared, Power(125) - 1);
    const UInt256 target = UInt256::Multiply(radiusSquared, Power(125) - 1);
    // No expected root is written down. A root whose square does not exceed the target, while the
    // next integer's square does, can only be the floor. It is near 2^93.5, so both squares need
    // the 256-bit product.
    QVERIFY2(UInt256::Multiply(root, root) <= target, Decimal(root).c_str());
    QVERIFY2(UInt256::Multiply(root + 1, root + 1) > target, Decimal(root).c_str());
}

// Nothing here needs fonts or painting, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestWideInteger)
#include "tst_canvas_wideinteger.moc"
