// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TApplication.h"

#include "CharacterType.h"
#include "SysUtils.h"

#include <QFileInfo>
#include <QLibraryInfo>

// Holds the application object that the program reaches through this pointer, runs its event loop
// and turns exceptions from event handlers into message boxes. An exception caught in notify goes
// to ReportError, which frees the mouse at once and queues ShowException for a later turn of the
// loop. The pointer is set from the constructor until the windows have been destroyed, so they can
// use it while they close down.
TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    Application = this;
    // After QApplication, which takes the locale from the environment.
    UseUtf8CharacterType();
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
    if (translator_.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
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

// The first character keeps its case: "DrawTool.v2.exe" is cut to "DrawTool" and gives "Drawtool".
// A name without a full stop is used whole, and one that begins with it gives an empty title.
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
    // The message is captured by value, because the caller's text may be gone when the queued call
    // runs.
    const auto show = [this, message] { ShowException(message); };
    QMetaObject::invokeMethod(this, show, Qt::QueuedConnection);
}

void TApplication::ShowException(const QString& message)
{
    errorMessage_.Show(mainForm_, Title(), message + QLatin1Char('.'));
}

void TApplication::ReleaseCapture()
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // Sent even when no widget has grabbed the mouse, since a drag may be tracked without a grab.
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
