// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "DecimalText.h"
#include "StrToIntMemo.h"
#include "SysUtils.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include <limits>

// Checks text-to-integer conversion and its inverse by tables of rows and one hand-written
// sequence. Qt Test runs a slot whose name ends in _data first, then calls the slot of the same
// name without that ending once for each row, so both names and the column names given to QFETCH
// must stay in step. The accepting and rejecting tables together fix the grammar: leading spaces,
// one sign, an optional hex prefix, then digits up to the end. The memo test is one ordered
// sequence, in which each conversion depends on what the memo kept from the one before.
class TestSysUtils final : public QObject {
    Q_OBJECT
private slots:
    void acceptsIntegers_data();
    void acceptsIntegers();
    void rejectsOtherTexts_data();
    void rejectsOtherTexts();
    void roundTripsThroughIntToStr_data();
    void roundTripsThroughIntToStr();
    void decimalTextIsIntToStr_data();
    void decimalTextIsIntToStr();
    void memoConvertsWhatTheTextSaysNow();
};

void TestSysUtils::acceptsIntegers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("plain digit") << "1" << 1;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("leading spaces") << "   2" << 2;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("negative") << "-3" << -3;
    QTest::newRow("spaces then sign") << "  -12" << -12;
    // 22 characters for a two-digit value: a limit on the text's length instead of its value would
    // reject this.
    QTest::newRow("many leading zeros") << "0000000000000000000042" << 42;
    QTest::newRow("largest decimal") << "2147483647" << std::numeric_limits<int>::max();
    QTest::newRow("smallest decimal") << "-2147483648" << std::numeric_limits<int>::min();
    QTest::newRow("dollar hex") << "$FF" << 255;
    QTest::newRow("x hex lower digits") << "xff" << 255;
    QTest::newRow("X hex") << "X10" << 16;
    QTest::newRow("0x hex") << "0x1A" << 26;
    QTest::newRow("0X hex") << "0X1a" << 26;
    QTest::newRow("negative hex") << "-$10" << -16;
    QTest::newRow("hex leading zeros do not count") << "$000000000001" << 1;
    // Hex is read as 32 unsigned bits and then taken as a signed int, so FFFFFFFF gives -1, while
    // a decimal above 2147483647 is refused.
    QTest::newRow("eight hex digits are a bit pattern") << "$FFFFFFFF" << -1;
    QTest::newRow("hex sign bit") << "$80000000" << std::numeric_limits<int>::min();
    // Negation works modulo 2^32: 2^32 - 2^31 is 2^31 again, the same bit pattern, which reads as
    // the smallest int.
    QTest::newRow("negated sign bit wraps") << "-$80000000" << std::numeric_limits<int>::min();
    QTest::newRow("negated pattern") << "-$FFFFFFFF" << 1;
    QTest::newRow("largest positive hex") << "0x7FFFFFFF" << std::numeric_limits<int>::max();
}

void TestSysUtils::acceptsIntegers()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(StrToInt(text), expected);
}

void TestSysUtils::rejectsOtherTexts_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("spaces only") << "   ";
    // Spaces are skipped only in front; "   2" is accepted above.
    QTest::newRow("trailing space") << "2 ";
    QTest::newRow("tab before") << "\t2";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("two signs") << "+-1";
    QTest::newRow("space after sign") << "- 1";
    QTest::newRow("decimal one past the top") << "2147483648";
    QTest::newRow("decimal one past the bottom") << "-2147483649";
    QTest::newRow("very long decimal") << "99999999999999999999999999999";
    QTest::newRow("dollar without digits") << "$";
    QTest::newRow("0x without digits") << "0x";
    QTest::newRow("x without digits") << "x";
    // The limit is eight digits after the leading zeros: this value is 2^32 and needs 33 bits,
    // while the twelve digits of $000000000001 pass.
    QTest::newRow("nine significant hex digits") << "$100000000";
    QTest::newRow("hex with a bad digit") << "$FG";
    QTest::newRow("sign after prefix") << "$-1";
    QTest::newRow("decimal point") << "1.5";
    QTest::newRow("letters") << "abc";
    QTest::newRow("digits then letters") << "12px";
    QTest::newRow("double prefix") << "0x$1";
    QTest::newRow("leading zero before x prefix") << "00x1";
    // A digit test that goes by Unicode category, as QChar::isDigit does, would let this through.
    QTest::newRow("non-ascii digit") << QString::fromUtf8("\xd9\xa3");
    // The literal is split because a hex escape takes in every hex digit that follows; joined, the
    // 1 would become part of the second escape.
    QTest::newRow("non-breaking space") << QString::fromUtf8("\xc2\xa0"
                                                             "1");
    // The text returns inside the error message, where a later QString::arg call would take %1 for
    // a place marker.
    QTest::newRow("percent sign kept as typed") << "%1";
}

void TestSysUtils::rejectsOtherTexts()
{
    QFETCH(QString, text);
    try {
        StrToInt(text);
        QFAIL("no EConvertError");
    } catch (const EConvertError& error) {
        // Joined with + rather than arg, so the expected message keeps a %1 in the input as it is.
        QCOMPARE(error.Message(), QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value"));
    }
}

void TestSysUtils::roundTripsThroughIntToStr_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << QStringLiteral("0");
    QTest::newRow("one") << 1 << QStringLiteral("1");
    QTest::newRow("negative, no group separator") << -1000 << QStringLiteral("-1000");
    QTest::newRow("largest") << std::numeric_limits<int>::max() << QStringLiteral("2147483647");
    QTest::newRow("smallest") << std::numeric_limits<int>::min() << QStringLiteral("-2147483648");
}

void TestSysUtils::roundTripsThroughIntToStr()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    // Plain decimal digits, even under a locale that groups them.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // QCOMPARE returns from the function when it fails, so only a scope guard restores the default
    // locale on that path too.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(previous); });
    QCOMPARE(IntToStr(value), text);
    QCOMPARE(StrToInt(text), value);
}

void TestSysUtils::decimalTextIsIntToStr_data()
{
    QTest::addColumn<qint64>("value");
    QTest::newRow("zero") << qint64(0);
    QTest::newRow("one digit") << qint64(7);
    QTest::newRow("a symbol's number") << qint64(1000);
    QTest::newRow("negative") << qint64(-45);
    QTest::newRow("largest") << std::numeric_limits<qint64>::max();
    // The magnitude, 2^63, does not fit in qint64, so negating the value before taking its digits
    // would overflow.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min();
}

void TestSysUtils::decimalTextIsIntToStr()
{
    QFETCH(qint64, value);
    QCOMPARE(DecimalText(value).View().toString(), IntToStr(value));
}

// The memo skips parsing a text that shares its characters with the last
// one it converted; every way that a text can change must still be read.
void TestSysUtils::memoConvertsWhatTheTextSaysNow()
{
    StrToIntMemo memo;
    QString box = QString::number(12);
    QCOMPARE(memo.Convert(box), 12);
    QCOMPARE(memo.Convert(QString(box)), 12);

    // Another string of the same length.
    QCOMPARE(memo.Convert(QString::number(13)), 13);
    // The same string changed in place: it leaves the memo's share.
    QCOMPARE(memo.Convert(box), 12);
    // The memo's reference makes this write detach box into a new buffer. With only an address
    // kept, the write would happen in place and the old 12 would match.
    box[1] = u'5';
    QCOMPARE(memo.Convert(box), 15);

    // A buffer that its maker changes, seen through raw data.
    char16_t characters[] = u"34";
    const QString raw = QString::fromRawData(reinterpret_cast<const QChar*>(characters), 2);
    QCOMPARE(memo.Convert(raw), 34);
    // Address and length stay the same here, so a memo that went by those alone would still answer
    // 34.
    characters[0] = u'4';
    QCOMPARE(memo.Convert(raw), 44);

    // A failing text raises every time, and the one before is read again.
    const QString bad = QStringLiteral("1 ");
    QVERIFY_THROWS_EXCEPTION(EConvertError, memo.Convert(bad));
    // The second call fails if the memo records a text before its conversion has succeeded.
    QVERIFY_THROWS_EXCEPTION(EConvertError, memo.Convert(bad));
    QCOMPARE(memo.Convert(box), 15);
}

QTEST_GUILESS_MAIN(TestSysUtils)
#include "tst_sysutils.moc"
