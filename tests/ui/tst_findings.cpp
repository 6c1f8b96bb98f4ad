// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
// Faults found by fuzzing and soaking the program, kept as regular cases.
#include "form1_driver.h"

#include <QAccessible>
#include <QLabel>

class TestFindings final : public QObject {
    Q_OBJECT
private slots:
    void messageShowsTheTextAsTyped_data();
    void messageShowsTheTextAsTyped();
};

void TestFindings::messageShowsTheTextAsTyped_data()
{
    QTest::addColumn<QString>("text");
    // A message box takes text that looks like markup for rich text unless
    // told otherwise, and would show "'x' is not ..." for "<b>x</b>".
    QTest::newRow("bold tags") << "<b>x</b>";
    QTest::newRow("an entity") << "&lt;1&gt;";
    QTest::newRow("a link") << "<a href=\"x\">2</a>";
    QTest::newRow("a line break tag") << "3<br>4";
}

void TestFindings::messageShowsTheTextAsTyped()
{
    QFETCH(QString, text);
    Form1Driver driver;
    QVERIFY(driver.Show());
    QString shown;
    MessageWatcher watcher(*driver.Form().Timer1, [&] {
        const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        const auto* label = box != nullptr ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr;
        // What is read out is what is drawn: the plain text of the label.
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label)))
            shown = accessible->text(QAccessible::Name);
    });
    driver.Type(*driver.Form().ComboBoxEx1, text);
    QTRY_COMPARE_WITH_TIMEOUT(watcher.Shown().size(), 1, WaitLimit);
    QCOMPARE(shown, QStringLiteral("'%1' is not a valid integer value.").arg(text));
}

THYRISTOR_FORM_TEST_MAIN(TestFindings)
#include "tst_findings.moc"
