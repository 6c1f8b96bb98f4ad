// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TApplication.h"

#include "CharacterType.h"
#include "SysUtils.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPixmapCache>
#include <QThreadPool>
#include <QWindow>

#include <algorithm>

TApplication* Application = nullptr;

namespace {

constexpr int PixmapCacheKiB = 0;
constexpr int PoolThreadLimit = 4;

// What Qt connects to a window's focus-object signal when it activates it.
const char* const FocusObjectSignal = SIGNAL(focusObjectChanged(QObject*));
const char* const FocusObjectSlot = SLOT(_q_updateFocusObject(QObject*));

// Qt's raster engine fills a tall shape, such as a group box's frame or a
// push button's, in bands on the global thread pool, whose threads quit
// after half a minute without work. So every repaint of the panel after a
// pause started them anew, up to five at once: their stacks and heaps, up
// to 150 KiB, came back with them and went half a minute later, and the
// program's memory swung with the time since the last repaint. A few
// threads, started by the first paints and kept for the run, hold it level
// and spare the thread starts; the bands of these frames are a few spans
// each, too little work for more threads to help.
void KeepFewPoolThreads()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(std::min(pool->maxThreadCount(), PoolThreadLimit));
    pool->setExpiryTimeout(-1);
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    Application = this;
    // After QApplication, which takes the locale from the environment.
    UseUtf8CharacterType();
    // The style keeps each face it paints (buttons, boxes, arrows) in Qt's
    // pixmap cache, by state and size. The faces these windows show come to
    // about 3 MiB: a cache capped well below that misses on nearly every
    // paint and pushes out faces still in use, and the churn scatters the
    // heap; one that holds them all keeps 3 MiB to save a few gradient
    // fills. Without it each face is painted afresh, in a few tenths of a
    // millisecond, and memory holds only what is on the screen.
    QPixmapCache::setCacheLimit(PixmapCacheKiB);
    KeepFewPoolThreads();
    tidiesFocusConnections_ = metaObject()->indexOfSlot(FocusObjectSlot + 1) >= 0;
    connect(this, &QGuiApplication::focusWindowChanged, this, &TApplication::KeepOneFocusConnection);
}

void TApplication::KeepOneFocusConnection(QWindow* focusWindow)
{
    // Qt connects a window's focus-object signal to the application each
    // time it activates the window, and disconnects it when another window
    // takes over; but when the active window is hidden, as the error box is
    // when it closes, it forgets the window without disconnecting it. Every
    // time the box comes up again adds one more connection, about 90 bytes
    // that are never freed. Only the focus window keeps one.
    if (!tidiesFocusConnections_)
        return;
    for (QWindow* window : topLevelWindows())
        QObject::disconnect(window, FocusObjectSignal, this, FocusObjectSlot);
    if (focusWindow != nullptr)
        QObject::connect(focusWindow, FocusObjectSignal, this, FocusObjectSlot);
}

TApplication::~TApplication()
{
    // Later windows may refer to earlier ones, never the other way round.
    while (!forms_.empty())
        forms_.pop_back();
    Application = nullptr;
}

void TApplication::Initialize()
{
    if (translator_.load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&translator_);
}

int TApplication::Run()
{
    if (mainForm_ != nullptr)
        mainForm_->show();
    return exec();
}

QString TApplication::Title() const
{
    QString path = applicationFilePath();
    if (path.isEmpty() && !arguments().isEmpty())
        path = arguments().constFirst();
    return TitleFromFileName(path);
}

QString TApplication::TitleFromFileName(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    const qsizetype stop = name.indexOf(QLatin1Char('.'));
    if (stop >= 0)
        name.truncate(stop);
    return name.left(1) + name.mid(1).toLower();
}

void TApplication::ReportError(const QString& message)
{
    ReleaseCapture();
    QMetaObject::invokeMethod(
        this, [this, message] { ShowException(message); }, Qt::QueuedConnection);
}

void TApplication::ShowException(const QString& message)
{
    // One box, kept by the main window, for every message of the run: each
    // new box makes new icons, and Qt's pixmap cache files their pixmaps
    // under names with the icons' serial numbers, names that it keeps for
    // good even after it has dropped the pixmaps. A message that comes while
    // the box is open, or before there is a main window, gets a box of its
    // own.
    if (mainForm_ == nullptr || (messageBox_ != nullptr && messageBox_->isVisible())) {
        QMessageBox box(QMessageBox::Critical, Title(), QString(), QMessageBox::Ok, mainForm_);
        ShowIn(box, message);
        return;
    }
    if (messageBox_ == nullptr)
        messageBox_ = new QMessageBox(QMessageBox::Critical, Title(), QString(), QMessageBox::Ok, mainForm_);
    ShowIn(*messageBox_, message);
}

void TApplication::ShowIn(QMessageBox& box, const QString& message)
{
    // The message quotes what was typed; "<b>x</b>" must not show as a bold x.
    box.setTextFormat(Qt::PlainText);
    box.setText(message + QLatin1Char('.'));
    box.exec();
}

void TApplication::ReleaseCapture()
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    emit CaptureReleased();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EConvertError& error) {
        ReportError(error.Message());
        return false;
    } catch (const std::exception& error) {
        ReportError(QString::fromLocal8Bit(error.what()));
        return false;
    }
}
