// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "WideInteger.h"

#include <QTest>

namespace {

constexpr UInt128 Power(int exponent)
{
    return UInt128(1) << exponent;
}

constexpr UInt128 AllOnes = ~UInt128(0);

} // namespace

class TestWideInteger final : public QObject {
    Q_OBJECT
private slots:
    void multiply();
    void floorDivide();
    void squareRootFloor();
    void squareRootOfProductFloor();
};

void TestWideInteger::multiply()
{
    // (2^128 − 1)^2 = 2^256 − 2^129 + 1
    const UInt256 largest = UInt256::Multiply(AllOnes, AllOnes);
    QVERIFY(largest.High == AllOnes - 1);
    QVERIFY(largest.Low == 1);
    // Carries out of the middle limbs.
    const UInt256 carried = UInt256::Multiply(Power(127) + Power(64) - 1, Power(65));
    // (2^127 + 2^64 − 1) · 2^65 = 2^192 + 2^129 − 2^65
    QVERIFY(carried.High == Power(64) + 1);
    QVERIFY(carried.Low == AllOnes - Power(65) + 1);
    QVERIFY(UInt256::Multiply(Power(64), Power(63)).High == 0);
    QVERIFY(UInt256::Multiply(Power(64), Power(63)).Low == Power(127));
    QVERIFY(UInt256::Multiply(Power(100), Power(100)).High == Power(72));
    QVERIFY(UInt256::Multiply(3, 5) < UInt256::Multiply(4, 4));
    QVERIFY(UInt256::Multiply(Power(90), Power(90)) > UInt256::Multiply(AllOnes, 1));
}

void TestWideInteger::floorDivide()
{
    QVERIFY(WideInteger::FloorDivide(7, 2) == 3);
    QVERIFY(WideInteger::FloorDivide(-7, 2) == -4);
    QVERIFY(WideInteger::FloorDivide(-8, 2) == -4);
    QVERIFY(WideInteger::CeilDivide(7, 2) == 4);
    QVERIFY(WideInteger::CeilDivide(-7, 2) == -3);
    const Int128 big = -(Int128(1) << 120) - 1;
    QVERIFY(WideInteger::FloorDivide(big, Int128(1) << 60) == -(Int128(1) << 60) - 1);
}

void TestWideInteger::squareRootFloor()
{
    QCOMPARE(WideInteger::SquareRootFloor(0), std::uint64_t(0));
    QCOMPARE(WideInteger::SquareRootFloor(15), std::uint64_t(3));
    QCOMPARE(WideInteger::SquareRootFloor(16), std::uint64_t(4));
    // Doubles round these up to the next square.
    QCOMPARE(WideInteger::SquareRootFloor((std::uint64_t(1) << 62) - 1),
             (std::uint64_t(1) << 31) - 1);
    QCOMPARE(WideInteger::SquareRootFloor(~std::uint64_t(0)), std::uint64_t(0xFFFFFFFF));
}

void TestWideInteger::squareRootOfProductFloor()
{
    const UInt128 n = Power(93);
    // sqrt((n + 1)(n + 3)) is just below n + 2; long doubles cannot tell.
    QVERIFY(WideInteger::SquareRootOfProductFloor(n + 1, n + 3) == n + 1);
    QVERIFY(WideInteger::SquareRootOfProductFloor(n + 2, n + 2) == n + 2);
    QVERIFY(WideInteger::SquareRootOfProductFloor(n - 1, n + 1) == n - 1);
    // A width 2^31 − 1 pen on a line of squared length 2^125 − 1.
    const UInt128 radiusSquared = UInt128(2147483647) * 2147483647;
    const UInt128 root = WideInteger::SquareRootOfProductFloor(radiusSquared, Power(125) - 1);
    const UInt256 target = UInt256::Multiply(radiusSquared, Power(125) - 1);
    QVERIFY(UInt256::Multiply(root, root) <= target);
    QVERIFY(UInt256::Multiply(root + 1, root + 1) > target);
    QVERIFY(WideInteger::SquareRootOfProductFloor(AllOnes, AllOnes) == AllOnes);
    QVERIFY(WideInteger::SquareRootOfProductFloor(0, AllOnes) == 0);
    QVERIFY(WideInteger::SquareRootOfProductFloor(24, 6) == 12);
    QVERIFY(WideInteger::SquareRootOfProductFloor(24, 7) == 12);
}

QTEST_GUILESS_MAIN(TestWideInteger)
#include "tst_canvas_wideinteger.moc"
