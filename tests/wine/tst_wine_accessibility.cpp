// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
//
// What a screen reader on Windows is told of the installed program: its
// controls read through UI Automation's client (uia_reader.exe) under Wine.
// Where Wine has no such client, as Debian 12's Wine 8, the functions are
// left out and say why; the Windows stage of such a host runs them in the
// Debian 13 root (scripts/test-debian13.sh screen-reader).
#include "WineEndToEnd.h"

#include <QFile>

#include <memory>
#include <optional>

namespace {

// UI Automation's control types, as its headers number them.
enum class ControlType {
    Button = 50000,
    ComboBox = 50003,
    Edit = 50004,
    Image = 50006,
    MenuBar = 50010,
    MenuItem = 50011,
};

// One element as the reader wrote it (see uia_reader.cpp).
struct Element {
    int Depth = 0;
    int Type = 0;
    QString Name;
    QString PatternValue;
    QString PropertyValue;
    QString ReadOnly;
};

QString Unescaped(const QString& field)
{
    QString text;
    for (qsizetype index = 0; index < field.size(); ++index) {
        if (field[index] != QLatin1Char('\\') || index + 1 == field.size()) {
            text.append(field[index]);
            continue;
        }
        const QChar next = field[++index];
        text.append(next == QLatin1Char('t') ? QChar(u'\t') : next == QLatin1Char('n') ? QChar(u'\n') : next);
    }
    return text;
}

// What the reader reads of the program's window; the reason instead where
// the system has no UI Automation client.
struct Reading {
    QString NoClient;
    QList<Element> Elements;
};

std::optional<Reading> Parsed(const QByteArray& output)
{
    const QStringList lines = QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return std::nullopt;
    Reading reading;
    if (lines.constFirst().startsWith(QLatin1String("no client: "))) {
        reading.NoClient = lines.constFirst().mid(11);
        return reading;
    }
    if (lines.constFirst() != QLatin1String("client"))
        return std::nullopt;
    for (qsizetype index = 1; index < lines.size(); ++index) {
        const QStringList fields = lines[index].split(QLatin1Char('\t'));
        if (fields.size() != 6)
            return std::nullopt;
        reading.Elements.append(
            {fields[0].toInt(), fields[1].toInt(), Unescaped(fields[2]), fields[3], fields[4], fields[5]});
    }
    return reading;
}

// The elements of the type named so; their indices in the reading.
QList<qsizetype> Find(const Reading& reading, ControlType type, const QString& name)
{
    QList<qsizetype> found;
    for (qsizetype index = 0; index < reading.Elements.size(); ++index) {
        if (reading.Elements[index].Type == int(type) && reading.Elements[index].Name == name)
            found.append(index);
    }
    return found;
}

// The indices of an element's children of the type, in their order.
QList<qsizetype> Children(const Reading& reading, qsizetype parent, ControlType type)
{
    QList<qsizetype> children;
    const int depth = reading.Elements[parent].Depth;
    for (qsizetype index = parent + 1; index < reading.Elements.size() && reading.Elements[index].Depth > depth;
         ++index) {
        if (reading.Elements[index].Depth == depth + 1 && reading.Elements[index].Type == int(type))
            children.append(index);
    }
    return children;
}

QString Listing(const Reading& reading)
{
    QStringList lines;
    for (const Element& element : reading.Elements) {
        lines.append(QString(element.Depth * 2, QLatin1Char(' '))
                     + QStringLiteral("%1 \"%2\" value %3 / %4, read-only %5")
                           .arg(element.Type)
                           .arg(element.Name, element.PatternValue, element.PropertyValue, element.ReadOnly));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestWineAccessibility final : public QObject {
    Q_OBJECT
private slots:
    // Installs and starts the program and reads its window, once for the
    // functions that the process runs; skips them where the system has no
    // UI Automation client.
    void initTestCase();
    void cleanupTestCase();
    void controlsByNameAndType_data();
    void controlsByNameAndType();
    void menuBarItems();
    void boxValues_data();
    void boxValues();

private:
    bool InstallStartAndRead();
    // The session's program runs in the prefix, so it goes first.
    std::unique_ptr<WinePrefix> prefix_;
    std::unique_ptr<ProgramSession> session_;
    Reading reading_;
    QString error_;
};

void TestWineAccessibility::initTestCase()
{
    QVERIFY2(InstallStartAndRead(), qPrintable(error_));
    if (!reading_.NoClient.isEmpty())
        QSKIP(qPrintable(QStringLiteral("Wine has no UI Automation client here: ") + reading_.NoClient));
    qInfo().noquote() << QStringLiteral("read through UI Automation:\n") + Listing(reading_);
}

void TestWineAccessibility::cleanupTestCase()
{
    session_.reset();
    prefix_.reset();
}

bool TestWineAccessibility::InstallStartAndRead()
{
    const QString reader = qEnvironmentVariable("THYRISTOR_WINE_UIA_READER");
    if (!QFile::exists(reader)) {
        error_ = QStringLiteral("THYRISTOR_WINE_UIA_READER names no program");
        return false;
    }
    prefix_ = std::make_unique<WinePrefix>();
    session_ = std::make_unique<ProgramSession>();
    error_ = Install(*prefix_, *session_);
    if (!error_.isEmpty())
        return false;
    if (!session_->Start()) {
        error_ = session_->Error();
        return false;
    }
    const std::optional<QByteArray> output = prefix_->Output(reader, {});
    const std::optional<Reading> reading = output ? Parsed(*output) : std::nullopt;
    if (!reading) {
        error_ = output ? QStringLiteral("the reader wrote what it should not:\n") + QString::fromUtf8(*output)
                        : prefix_->Error();
        return false;
    }
    reading_ = *reading;
    return true;
}

void TestWineAccessibility::controlsByNameAndType_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("the picture") << ControlType::Image << QStringLiteral("Рисунок");
    QTest::newRow("button Добавить") << ControlType::Button << QStringLiteral("Добавить");
    QTest::newRow("button Удалить") << ControlType::Button << QStringLiteral("Удалить");
    QTest::newRow("button Цвет объекта") << ControlType::Button << QStringLiteral("Цвет объекта");
    QTest::newRow("button Цвет фона") << ControlType::Button << QStringLiteral("Цвет фона");
    QTest::newRow("the scale box") << ControlType::ComboBox << QStringLiteral("Введите значение массштаба");
    QTest::newRow("the width box") << ControlType::ComboBox << QStringLiteral("Введите значение толщины линии");
}

void TestWineAccessibility::controlsByNameAndType()
{
    QFETCH(ControlType, type);
    QFETCH(QString, name);
    QVERIFY2(Find(reading_, type, name).size() == 1,
             qPrintable(QStringLiteral("not one such element among:\n") + Listing(reading_)));
}

void TestWineAccessibility::menuBarItems()
{
    QList<qsizetype> bars;
    for (qsizetype index = 0; index < reading_.Elements.size(); ++index) {
        if (reading_.Elements[index].Type == int(ControlType::MenuBar))
            bars.append(index);
    }
    QVERIFY2(bars.size() == 1, qPrintable(QStringLiteral("not one menu bar among:\n") + Listing(reading_)));
    QStringList names;
    for (const qsizetype item : Children(reading_, bars.constFirst(), ControlType::MenuItem))
        names.append(reading_.Elements[item].Name);
    QCOMPARE(names,
             QStringList({QStringLiteral("Объект"), QStringLiteral("Редактирование"), QStringLiteral("Об авторе"),
                          QStringLiteral("Выход")}));
}

void TestWineAccessibility::boxValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("the scale box") << QStringLiteral("Введите значение массштаба");
    QTest::newRow("the width box") << QStringLiteral("Введите значение толщины линии");
}

// Each box holds an edit, and both have the text the box shows, "1" at the
// start, as the Value pattern's value, writable.
//
// Wine's client asks the program for none of the pattern's values: its
// element's GetCurrentPatternAs is a stub, and its table of properties
// gives the pattern's properties no type, so that it answers E_NOTIMPL
// for them without asking (Wine 10.0; a later Wine reads the read-only
// property). Such a check is an expected failure where Wine answers so,
// and fails on any other answer.
void TestWineAccessibility::boxValues()
{
    QFETCH(QString, name);
    const QList<qsizetype> boxes = Find(reading_, ControlType::ComboBox, name);
    QVERIFY2(boxes.size() == 1, qPrintable(QStringLiteral("not one such box among:\n") + Listing(reading_)));
    const qsizetype box = boxes.constFirst();
    const QList<qsizetype> edits = Children(reading_, box, ControlType::Edit);
    QVERIFY2(edits.size() == 1, qPrintable(QStringLiteral("not one edit in the box:\n") + Listing(reading_)));
    const QString NotImplemented = QStringLiteral("!80004001");
    for (const qsizetype element : {box, edits.constFirst()}) {
        const Element& read = reading_.Elements[element];
        if (read.PatternValue == NotImplemented)
            QEXPECT_FAIL("", "Wine's UI Automation client has no Value pattern object (GetCurrentPatternAs)", Continue);
        QCOMPARE(read.PatternValue, QStringLiteral("1"));
        if (read.PropertyValue == NotImplemented)
            QEXPECT_FAIL("", "Wine's UI Automation client does not read the Value pattern's value property", Continue);
        QCOMPARE(read.PropertyValue, QStringLiteral("1"));
        if (read.ReadOnly == NotImplemented)
            QEXPECT_FAIL("", "Wine's UI Automation client does not read the Value pattern's read-only property",
                         Continue);
        QCOMPARE(read.ReadOnly, QStringLiteral("0"));
    }
}

THYRISTOR_END_TO_END_TEST_MAIN_ON(TestWineAccessibility, UnderOpenbox)

#include "tst_wine_accessibility.moc"
