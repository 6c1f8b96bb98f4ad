// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "AccessibleProgram.h"
#include "XServer.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QString Picture = QStringLiteral("Рисунок");
const QString NoSymbols = QStringLiteral("Символов нет");
const QString AddButton = QStringLiteral("Добавить");
const QString ScaleBox = QStringLiteral("Введите значение массштаба");
const QString WidthBox = QStringLiteral("Введите значение толщины линии");

} // namespace

class TestAccessibilityEndToEnd final : public QObject {
    Q_OBJECT
private slots:
    void controlsAreNamed_data();
    void controlsAreNamed();
    void pictureSaysWhatItShows();
    void descriptionToldOnlyWhenItChanges();

private:
    // Started by the first row and read by the rest: reading changes nothing.
    std::unique_ptr<AccessibleProgram> shared_;
};

void TestAccessibilityEndToEnd::controlsAreNamed_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("labelledBy");
    QTest::addColumn<QString>("action");

    const QString combo = QStringLiteral("combo box");
    const QString button = QStringLiteral("push button");
    const QString item = QStringLiteral("menu item");
    const QString press = QStringLiteral("Press");
    QTest::newRow("the scale box") << combo << ScaleBox << ScaleBox << QStringLiteral("ShowMenu");
    QTest::newRow("the width box") << combo << WidthBox << WidthBox << QStringLiteral("ShowMenu");
    QTest::newRow("the picture") << QStringLiteral("image") << Picture << QString() << QString();
    for (const QString& caption :
         {AddButton, QStringLiteral("Удалить"), QStringLiteral("Цвет объекта"), QStringLiteral("Цвет фона")}) {
        QTest::addRow("button %s", qPrintable(caption)) << button << caption << QString() << press;
        QTest::addRow("menu item %s", qPrintable(caption)) << item << caption << QString() << press;
    }
    QTest::newRow("menu Объект") << item << QStringLiteral("Объект") << QString() << QStringLiteral("ShowMenu");
    QTest::newRow("menu Редактирование") << item << QStringLiteral("Редактирование") << QString()
                                         << QStringLiteral("ShowMenu");
    QTest::newRow("command Об авторе") << item << QStringLiteral("Об авторе") << QString() << press;
    QTest::newRow("command Выход") << item << QStringLiteral("Выход") << QString() << press;
}

void TestAccessibilityEndToEnd::controlsAreNamed()
{
    QFETCH(QString, role);
    QFETCH(QString, name);
    QFETCH(QString, labelledBy);
    QFETCH(QString, action);
    if (!shared_) {
        shared_ = std::make_unique<AccessibleProgram>();
        QVERIFY2(shared_->Start(), qPrintable(shared_->Error()));
    }
    const std::optional<AccessibleControl> control = shared_->Find(role, name);
    QVERIFY2(control.has_value(), qPrintable(QStringLiteral("no %1 named %2").arg(role, name)));
    if (!labelledBy.isEmpty())
        QVERIFY2(control->LabelledBy.contains(labelledBy), qPrintable(control->LabelledBy.join(u'|')));
    if (!action.isEmpty())
        QVERIFY2(control->Actions.contains(action), qPrintable(control->Actions.join(u'|')));
}

void TestAccessibilityEndToEnd::pictureSaysWhatItShows()
{
    struct Step {
        const char* what;
        std::function<bool(AccessibleProgram&)> act;
        QString expected;
    };
    const auto press = [](const QString& caption) {
        return [caption](AccessibleProgram& program) { return program.PressButton(caption); };
    };
    const auto type = [](const QString& text) {
        return [text](AccessibleProgram& program) { return program.Type(ScaleBox, text); };
    };
    const QList<Step> steps{
        {"at the start", [](AccessibleProgram&) { return true; }, QStringLiteral("VD 1 (100, 100)")},
        {"Добавить", press(AddButton), QStringLiteral("VD 1 (100, 100), VD 2 (400, 100)")},
        // The panel's Удалить moves the symbol that is newest after it.
        {"Удалить", press(QStringLiteral("Удалить")), QStringLiteral("VD 1 (500, 300)")},
        // Only the background shows; the message box stays open, and the
        // text is put right behind it.
        {"a scale that is not a number", type(QStringLiteral("abc")), NoSymbols},
        {"the scale put right", type(QStringLiteral("2")), QStringLiteral("VD 1 (500, 300)")},
    };

    AccessibleProgram program;
    QVERIFY2(program.Start(), qPrintable(program.Error()));
    for (const Step& step : steps) {
        QVERIFY2(step.act(program), qPrintable(program.Error()));
        QVERIFY2(program.WaitForDescription(Picture, step.expected),
                 qPrintable(QLatin1String(step.what) + QLatin1String(": ") + program.Error()));
    }
}

void TestAccessibilityEndToEnd::descriptionToldOnlyWhenItChanges()
{
    AccessibleProgram program;
    QVERIFY2(program.Start(), qPrintable(program.Error()));
    QProcess listener;
    program.PrepareProbe(listener, {QStringLiteral("listen"), program.ProcessId(), QStringLiteral("image"), Picture});
    listener.start();
    QVERIFY(listener.waitForStarted(SessionWaitLimit));
    QStringList heard;
    const auto hear = [&](int milliseconds) {
        const QDeadlineTimer deadline(milliseconds);
        while (!listener.canReadLine() && !deadline.hasExpired())
            listener.waitForReadyRead(int(deadline.remainingTime()));
        while (listener.canReadLine())
            heard << QString::fromUtf8(listener.readLine()).trimmed();
    };
    QTRY_VERIFY_WITH_TIMEOUT((hear(100), heard.contains(QStringLiteral("ready"))), SessionWaitLimit);

    // The program learns of the listener in its own time: symbols are added
    // until it tells of one.
    const QDeadlineTimer deadline(SessionWaitLimit);
    QString last;
    while (last.isEmpty() && !deadline.hasExpired()) {
        QVERIFY2(program.PressButton(AddButton), qPrintable(program.Error()));
        heard.clear();
        hear(1000);
        if (!heard.isEmpty())
            last = heard.last();
    }
    QVERIFY2(!last.isEmpty(), "the program never told of a new description");
    // On a slow machine the last press may be told after the one before.
    const std::optional<AccessibleControl> picture = program.Find(QStringLiteral("image"), Picture);
    QVERIFY(picture.has_value());
    if (last != picture->Description) {
        QTRY_VERIFY_WITH_TIMEOUT((hear(100), heard.contains(picture->Description)), SessionWaitLimit);
        last = picture->Description;
    }
    heard.clear();

    // A new width redraws every symbol where it was: it is drawn, and then
    // the next Добавить is the only change told.
    QVERIFY2(program.Type(WidthBox, QStringLiteral("3")), qPrintable(program.Error()));
    const QPoint origin = program.Session().SurfaceOrigin();
    QVERIFY(program.Session().WaitForScreen([&](const QImage& screen) {
        return screen.pixel(origin + QPoint(200, 98)) == qRgb(0, 0, 0)
            && screen.pixel(origin + QPoint(200, 100)) == qRgb(0, 0, 0);
    }));
    QVERIFY2(program.PressButton(AddButton), qPrintable(program.Error()));
    const QString added = last + QStringLiteral(", VD %1 (400, 100)").arg(last.count(QStringLiteral("VD")) + 1);
    QTRY_VERIFY_WITH_TIMEOUT((hear(100), heard.contains(added)), SessionWaitLimit);
    QCOMPARE(heard, QStringList{added});
    listener.kill();
    listener.waitForFinished(SessionWaitLimit);
}

THYRISTOR_END_TO_END_TEST_MAIN(TestAccessibilityEndToEnd)

#include "tst_accessibility_e2e.moc"
