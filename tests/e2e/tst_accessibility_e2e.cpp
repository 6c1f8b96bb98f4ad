// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ProgramSession.h"
#include "SessionBus.h"
#include "XServer.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QString Picture = QStringLiteral("Рисунок");
const QString NoSymbols = QStringLiteral("Символов нет");
const QString AddButton = QStringLiteral("Добавить");

struct Control {
    QString Role;
    QString Name;
    QString Description;
    QStringList LabelledBy;
    QStringList Actions;
};

// The program with accessibility turned on, on a bus of the test's own,
// read and driven through the probe script as a screen reader does.
class AccessibleProgram final {
public:
    bool Start()
    {
        if (!bus_.Start())
            return Fail(bus_.Error());
        if (!Probe({ QStringLiteral("enable") }))
            return false;
        session_.SetEnvironment(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.Address());
        // Not the accessibility bus of any session the test was started in.
        session_.Environment().remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
        if (!session_.Start())
            return Fail(session_.Error());
        // The program joins the accessibility bus on its own time.
        return WaitForTree([](const QList<Control>& tree) { return tree.size() > 1; });
    }

    ProgramSession& Session() { return session_; }
    QString Error() const { return error_; }
    QString Pid() const { return QString::number(session_.ProcessId()); }

    QList<Control> Tree()
    {
        QString output;
        QList<Control> tree;
        if (!Probe({ QStringLiteral("tree"), Pid() }, &output))
            return tree;
        for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
            const QJsonObject node = QJsonDocument::fromJson(line.toUtf8()).object();
            tree.append({ node[u"role"].toString(), node[u"name"].toString(), node[u"description"].toString(),
                          node[u"labelledBy"].toVariant().toStringList(),
                          node[u"actions"].toVariant().toStringList() });
        }
        return tree;
    }

    bool WaitForTree(const std::function<bool(const QList<Control>&)>& check)
    {
        const QDeadlineTimer deadline(SessionWaitLimit);
        while (!deadline.hasExpired()) {
            if (check(Tree()))
                return true;
            QTest::qWait(100);
        }
        return Fail(QStringLiteral("the accessible tree never came out as expected"));
    }

    std::optional<Control> Find(const QString& role, const QString& name)
    {
        for (const Control& control : Tree()) {
            if (control.Role == role && control.Name == name)
                return control;
        }
        return std::nullopt;
    }

    bool WaitForDescription(const QString& expected)
    {
        return WaitForTree([&](const QList<Control>& tree) {
            return std::any_of(tree.begin(), tree.end(), [&](const Control& control) {
                return control.Role == QLatin1String("image") && control.Name == Picture
                    && control.Description == expected;
            });
        });
    }

    bool Act(const QString& name, const QString& action)
    {
        return Probe({ QStringLiteral("act"), Pid(), name, action });
    }

    bool Type(const QString& box, const QString& text)
    {
        return Probe({ QStringLiteral("type"), Pid(), box, text });
    }

    // The probe script with that command, run with Debian's python3.
    void PrepareProbe(QProcess& probe, const QStringList& arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.Address());
        environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
        // Names and texts are Russian whatever the test's locale.
        environment.insert(QStringLiteral("PYTHONUTF8"), QStringLiteral("1"));
        probe.setProcessEnvironment(environment);
        probe.setProgram(qEnvironmentVariable("THYRISTOR_PYTHON"));
        probe.setArguments(QStringList{ qEnvironmentVariable("THYRISTOR_ATSPI_PROBE") } + arguments);
    }

private:
    bool Probe(const QStringList& arguments, QString* output = nullptr)
    {
        QProcess probe;
        PrepareProbe(probe, arguments);
        probe.start();
        if (!probe.waitForFinished(SessionWaitLimit) || probe.exitStatus() != QProcess::NormalExit
            || probe.exitCode() != 0)
            return Fail(QStringLiteral("probe %1 failed: %2")
                            .arg(arguments.join(u' '), QString::fromUtf8(probe.readAllStandardError())));
        if (output != nullptr)
            *output = QString::fromUtf8(probe.readAllStandardOutput());
        return true;
    }

    bool Fail(const QString& error)
    {
        error_ = error;
        return false;
    }

    // The bus outlives the program that uses it.
    SessionBus bus_;
    ProgramSession session_;
    QString error_;
};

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

    const QString scale = QStringLiteral("Введите значение массштаба");
    const QString width = QStringLiteral("Введите значение толщины линии");
    const QString combo = QStringLiteral("combo box");
    const QString button = QStringLiteral("push button");
    const QString item = QStringLiteral("menu item");
    const QString press = QStringLiteral("Press");
    QTest::newRow("the scale box") << combo << scale << scale << QStringLiteral("ShowMenu");
    QTest::newRow("the width box") << combo << width << width << QStringLiteral("ShowMenu");
    QTest::newRow("the picture") << QStringLiteral("image") << Picture << QString() << QString();
    for (const QString& caption : { AddButton, QStringLiteral("Удалить"), QStringLiteral("Цвет объекта"),
                                    QStringLiteral("Цвет фона") }) {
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
    const std::optional<Control> control = shared_->Find(role, name);
    QVERIFY2(control.has_value(), qPrintable(QStringLiteral("no %1 named %2").arg(role, name)));
    if (!labelledBy.isEmpty())
        QVERIFY2(control->LabelledBy.contains(labelledBy), qPrintable(control->LabelledBy.join(u'|')));
    if (!action.isEmpty())
        QVERIFY2(control->Actions.contains(action), qPrintable(control->Actions.join(u'|')));
}

void TestAccessibilityEndToEnd::pictureSaysWhatItShows()
{
    AccessibleProgram program;
    QVERIFY2(program.Start(), qPrintable(program.Error()));
    QVERIFY2(program.WaitForDescription(QStringLiteral("VD 1 (100, 100)")), qPrintable(program.Error()));

    QVERIFY2(program.Act(AddButton, QStringLiteral("Press")), qPrintable(program.Error()));
    QVERIFY2(program.WaitForDescription(QStringLiteral("VD 1 (100, 100), VD 2 (400, 100)")), qPrintable(program.Error()));

    // The panel's Удалить moves the symbol that is newest after it.
    QVERIFY2(program.Act(QStringLiteral("Удалить"), QStringLiteral("Press")), qPrintable(program.Error()));
    QVERIFY2(program.WaitForDescription(QStringLiteral("VD 1 (500, 300)")), qPrintable(program.Error()));

    // A scale that is not a number leaves only the background; its message
    // box stays open, and the box's text is put right behind it.
    QVERIFY2(program.Type(QStringLiteral("Введите значение массштаба"), QStringLiteral("abc")),
             qPrintable(program.Error()));
    QVERIFY2(program.WaitForDescription(NoSymbols), qPrintable(program.Error()));
    QVERIFY2(program.Type(QStringLiteral("Введите значение массштаба"), QStringLiteral("2")),
             qPrintable(program.Error()));
    QVERIFY2(program.WaitForDescription(QStringLiteral("VD 1 (500, 300)")), qPrintable(program.Error()));
}

void TestAccessibilityEndToEnd::descriptionToldOnlyWhenItChanges()
{
    AccessibleProgram program;
    QVERIFY2(program.Start(), qPrintable(program.Error()));
    QProcess listener;
    program.PrepareProbe(listener, { QStringLiteral("listen"), program.Pid(), Picture });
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
        QVERIFY2(program.Act(AddButton, QStringLiteral("Press")), qPrintable(program.Error()));
        heard.clear();
        hear(1000);
        if (!heard.isEmpty())
            last = heard.last();
    }
    QVERIFY2(!last.isEmpty(), "the program never told of a new description");
    // On a slow machine the last press may be told after the one before.
    const std::optional<Control> picture = program.Find(QStringLiteral("image"), Picture);
    QVERIFY(picture.has_value());
    if (last != picture->Description) {
        QTRY_VERIFY_WITH_TIMEOUT((hear(100), heard.contains(picture->Description)), SessionWaitLimit);
        last = picture->Description;
    }
    heard.clear();

    // A new width redraws every symbol where it was: it is drawn, and then
    // the next Добавить is the only change told.
    QVERIFY2(program.Type(QStringLiteral("Введите значение толщины линии"), QStringLiteral("3")),
             qPrintable(program.Error()));
    const QPoint origin = program.Session().SurfaceOrigin();
    QVERIFY(program.Session().WaitForScreen([&](const QImage& screen) {
        return screen.pixel(origin + QPoint(200, 98)) == qRgb(0, 0, 0)
            && screen.pixel(origin + QPoint(200, 100)) == qRgb(0, 0, 0);
    }));
    QVERIFY2(program.Act(AddButton, QStringLiteral("Press")), qPrintable(program.Error()));
    const QString added = last + QStringLiteral(", VD %1 (400, 100)").arg(last.count(QStringLiteral("VD")) + 1);
    QTRY_VERIFY_WITH_TIMEOUT((hear(100), heard.contains(added)), SessionWaitLimit);
    QCOMPARE(heard, QStringList{ added });
    listener.kill();
    listener.waitForFinished(SessionWaitLimit);
}

THYRISTOR_END_TO_END_TEST_MAIN(TestAccessibilityEndToEnd)

#include "tst_accessibility_e2e.moc"
