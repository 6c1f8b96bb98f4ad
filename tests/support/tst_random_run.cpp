// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "RandomRun.h"

#include <QtTest>

#include <optional>

// The driver that the random event tests lean on: if it drew other steps
// for a seed, shrank to a run that passes, or ignored THYRISTOR_SEED, every
// such test would quietly check less than it says.
class RandomRunTest final : public QObject {
    Q_OBJECT

private:
    static QString KindName(const RandomStep& step) { return QStringLiteral("kind %1").arg(step.Kind); }

    static RandomSteps OfKinds(const QList<quint32>& kinds)
    {
        RandomSteps steps;
        for (const quint32 kind : kinds)
            steps.push_back(RandomStep{kind, kind * 7919u});
        return steps;
    }

    static QList<quint32> KindsOf(const RandomSteps& steps)
    {
        QList<quint32> kinds;
        for (const RandomStep& step : steps)
            kinds.append(step.Kind);
        return kinds;
    }

    // Fails while the steps still hold every kind of `needed`, in that order.
    static PlaySteps FailsWhileHolding(const QList<quint32>& needed, int* plays)
    {
        return [needed, plays](const RandomSteps& steps) -> std::optional<QString> {
            ++*plays;
            qsizetype next = 0;
            for (const RandomStep& step : steps)
                if (next < needed.size() && step.Kind == needed[next])
                    ++next;
            if (next < needed.size())
                return std::nullopt;
            return QStringLiteral("held %1 steps").arg(steps.size());
        };
    }

private slots:
    void aSeedDrawsTheSameStepsEachTime()
    {
        const RandomSteps first = RandomRun::Draw(42, 200, 5);
        const RandomSteps again = RandomRun::Draw(42, 200, 5);
        const RandomSteps other = RandomRun::Draw(43, 200, 5);
        QCOMPARE(first.size(), std::size_t(200));
        QCOMPARE(KindsOf(again), KindsOf(first));
        QVERIFY(KindsOf(other) != KindsOf(first));
        for (std::size_t index = 0; index < first.size(); ++index) {
            QVERIFY(first[index].Kind < 5);
            QCOMPARE(again[index].Seed, first[index].Seed);
            QCOMPARE(first[index].Choices().generate(), again[index].Choices().generate());
        }
    }

    void seedsFollowTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QList<quint32>>("seeds");
        QTest::newRow("unset: the rows' range") << QByteArray() << QList<quint32>{3, 4, 5};
        QTest::newRow("a number: that seed alone") << QByteArray("17") << QList<quint32>{17};
        QTest::newRow("not a number: the rows' range") << QByteArray("seventeen") << QList<quint32>{3, 4, 5};
    }

    void seedsFollowTheEnvironment()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QList<quint32>, seeds);
        const QByteArray saved = qgetenv("THYRISTOR_SEED");
        const bool wasSet = qEnvironmentVariableIsSet("THYRISTOR_SEED");
        if (variable.isNull())
            qunsetenv("THYRISTOR_SEED");
        else
            qputenv("THYRISTOR_SEED", variable);
        const QList<quint32> drawn = RandomRun::Seeds(3, 5);
        if (wasSet)
            qputenv("THYRISTOR_SEED", saved);
        else
            qunsetenv("THYRISTOR_SEED");
        QCOMPARE(drawn, seeds);
    }

    void aPassingRunIsPlayedOnce()
    {
        int plays = 0;
        const std::optional<QString> failure
            = RandomRun::Check(1, OfKinds({1, 2, 3}), FailsWhileHolding({9}, &plays), KindName);
        QVERIFY(!failure);
        QCOMPARE(plays, 1);
    }

    void aFailingRunShrinksToTheStepsThatMatter_data()
    {
        QTest::addColumn<QList<quint32>>("kinds");
        QTest::addColumn<QList<quint32>>("needed");
        QTest::newRow("one step among many")
            << QList<quint32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3} << QList<quint32>{7};
        QTest::newRow("two steps in order, far apart")
            << QList<quint32>{5, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0} << QList<quint32>{3, 8};
        QTest::newRow("the first and the last") << QList<quint32>{1, 0, 0, 0, 0, 0, 0, 2} << QList<quint32>{1, 2};
        QTest::newRow("every step") << QList<quint32>{4, 5, 6} << QList<quint32>{4, 5, 6};
    }

    void aFailingRunShrinksToTheStepsThatMatter()
    {
        QFETCH(QList<quint32>, kinds);
        QFETCH(QList<quint32>, needed);
        int plays = 0;
        const std::optional<QString> failure
            = RandomRun::Check(77, OfKinds(kinds), FailsWhileHolding(needed, &plays), KindName);
        QVERIFY(failure);
        QVERIFY2(failure->contains(QStringLiteral("seed 77 (replay with THYRISTOR_SEED=77)")), qPrintable(*failure));
        QVERIFY2(failure->contains(QStringLiteral("shrunk to %1 of %2 steps, failing with held %1 steps")
                                       .arg(needed.size())
                                       .arg(kinds.size())),
                 qPrintable(*failure));
        QStringList names;
        for (const quint32 kind : needed)
            names.append(QStringLiteral("kind %1").arg(kind));
        QVERIFY2(failure->endsWith(names.join(QStringLiteral("\n  "))), qPrintable(*failure));
    }

    // A window test's replay takes seconds, so a long failing run must not
    // be replayed without end while it shrinks.
    void shrinkingIsBounded()
    {
        QList<quint32> kinds;
        QList<quint32> needed;
        for (quint32 index = 0; index < 2000; ++index) {
            kinds.append(index);
            if (index % 10 == 0)
                needed.append(index);
        }
        int plays = 0;
        const std::optional<QString> failure
            = RandomRun::Check(5, OfKinds(kinds), FailsWhileHolding(needed, &plays), KindName);
        QVERIFY(failure);
        QVERIFY2(plays <= 302, qPrintable(QString::number(plays)));
        QVERIFY2(failure->contains(QStringLiteral("failing with held")), qPrintable(*failure));
    }
};

QTEST_GUILESS_MAIN(RandomRunTest)
#include "tst_random_run.moc"
