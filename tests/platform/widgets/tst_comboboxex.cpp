// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TComboBoxEx.h"

#include <QCompleter>
#include <QLineEdit>
#include <QTest>

namespace {

// Undoes step by step until nothing is left, and returns how many steps
// there were.
int UndoAll(QLineEdit& edit)
{
    int steps = 0;
    while (edit.isUndoAvailable() && steps < 100000) {
        edit.undo();
        ++steps;
    }
    return steps;
}

} // namespace

class ComboBoxExTest final : public QObject {
    Q_OBJECT
private slots:
    void undoHistoryStaysBounded_data();
    void undoHistoryStaysBounded();
    void restartKeepsTextCursorAndSelection();
};

void ComboBoxExTest::undoHistoryStaysBounded_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("leastSteps");
    // Each edit costs 5: the history restarts every 410 edits, and the 180
    // after the last restart stay undoable.
    QTest::newRow("a digit typed and erased") << QStringLiteral("2\b") << 1000 << QStringLiteral("1") << 180;
    // Past about a thousand characters every key restarts the history.
    QTest::newRow("a long text typed") << QString(3000, u'w') << 1 << QStringLiteral("1") + QString(3000, u'w') << 0;
}

void ComboBoxExTest::undoHistoryStaysBounded()
{
    QFETCH(QString, typed);
    QFETCH(int, times);
    QFETCH(QString, expected);
    QFETCH(int, leastSteps);
    TComboBoxEx box;
    box.addItems({QStringLiteral("1"), QStringLiteral("2")});
    QLineEdit& edit = *box.lineEdit();
    QCOMPARE(edit.text(), QStringLiteral("1"));
    edit.end(false);
    int edits = 0;
    for (int time = 0; time < times; ++time) {
        for (const QChar key : typed) {
            if (key == u'\b')
                QTest::keyClick(&edit, Qt::Key_Backspace);
            else
                QTest::keyClick(&edit, key.toLatin1());
            ++edits;
            QCoreApplication::processEvents();
        }
    }
    QCOMPARE(edit.text(), expected);
    QCOMPARE(edit.cursorPosition(), expected.size());
    // The last edits can still be undone, but not all the way back: no
    // edit costs less than three, so the budget holds at most a third as
    // many steps.
    const int steps = UndoAll(edit);
    QVERIFY2(steps >= leastSteps, qPrintable(QString::number(steps)));
    QVERIFY2(steps <= TComboBoxEx::UndoBudget / 3 + 1, qPrintable(QString::number(steps)));
    QVERIFY2(steps < edits, qPrintable(QStringLiteral("%1 of %2").arg(steps).arg(edits)));
    // Nothing undone is lost past the start of the kept history: redo goes
    // back to the text typed last.
    while (edit.isRedoAvailable())
        edit.redo();
    QCOMPARE(edit.text(), expected);
}

void ComboBoxExTest::restartKeepsTextCursorAndSelection()
{
    TComboBoxEx box;
    box.addItem(QStringLiteral("1"));
    QLineEdit& edit = *box.lineEdit();
    edit.end(false);
    // Keys sent without the event loop running: the restart waits for it.
    const QString typed(100, u'7');
    QTest::keyClicks(&edit, typed);
    QVERIFY(edit.isUndoAvailable());
    edit.setCursorPosition(60);
    edit.cursorBackward(true, 20);
    QCOMPARE(edit.selectionStart(), 40);
    QCoreApplication::processEvents();

    QVERIFY(!edit.isUndoAvailable());
    QCOMPARE(edit.text(), QStringLiteral("1") + typed);
    QCOMPARE(edit.selectionStart(), 40);
    QCOMPARE(edit.selectedText(), QString(20, u'7'));
    QCOMPARE(edit.cursorPosition(), 40);
    QCOMPARE(box.currentText(), QStringLiteral("1") + typed);
    QCOMPARE(edit.completer()->model(), box.model());
    // Editing goes on from the kept cursor, and undo works again.
    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(edit.text().size(), 81);
    QVERIFY(edit.isUndoAvailable());
    edit.undo();
    QCOMPARE(edit.text(), QStringLiteral("1") + typed);
}

QTEST_MAIN(ComboBoxExTest)
#include "tst_comboboxex.moc"
