// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TApplication.h"

#include "SysUtils.h"
#include "TImage.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPixmapCache>

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    Application = this;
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

void TApplication::HandleException(const std::exception& error)
{
    const auto* conversion = dynamic_cast<const EConvertError*>(&error);
    const QString message
        = conversion != nullptr ? conversion->Message() : QString::fromLocal8Bit(error.what());
    ReleaseCapture();
    QMetaObject::invokeMethod(
        this, [this, message] { ShowException(message); }, Qt::QueuedConnection);
}

void TApplication::ShowException(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, Title(), message + QLatin1Char('.'), QMessageBox::Ok,
                    mainForm_);
    // The message quotes what was typed; "<b>x</b>" must not show as a bold x.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // Every box makes its icons anew, and Qt's pixmap cache keeps their
    // pixmaps under the icons' serial numbers, which no later box asks
    // for: dropped with the box, they cannot pile up over a long run. The
    // style's own pixmaps come back at the next paint.
    QPixmapCache::clear();
}

void TApplication::ReleaseCapture()
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* image = qobject_cast<TImage*>(widget))
            image->ReleaseHold();
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        HandleException(error);
        return false;
    }
}
