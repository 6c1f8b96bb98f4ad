// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Unit2.h"

#include "Resources.h"
#include "ScrolledPage.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <cmath>

TForm2* Form2 = nullptr;

namespace {

// The title page for a device pixel ratio above 1: the double-resolution
// page, at that ratio's own size.
QPixmap TitlePageFor(qreal ratio)
{
    QImage page(TitlePageDoubleResource);
    if (!qFuzzyCompare(ratio, page.devicePixelRatio())) {
        const QSize logical = page.deviceIndependentSize().toSize();
        page = page.scaled(int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio)),
                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        page.setDevicePixelRatio(ratio);
    }
    return QPixmap::fromImage(page);
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : TForm(parent)
{
    // The layout refers to the picture by its resource path.
    RegisterResources();
    setupUi(this);
    LayoutLoaded();
    ShowTitlePageForScreen();
    // Where the window is made smaller than the page, as on a short screen,
    // the page scrolls rather than losing its lower part.
    auto* page = new ScrolledPage(this);
    page->setObjectName(QStringLiteral("TitlePageView"));
    page->SetPage(takeCentralWidget(), Image1->pixmap().deviceIndependentSize().toSize());
    setCentralWidget(page);

    // Only the main window's closing ends the program; this one must not
    // hold it open.
    setAttribute(Qt::WA_QuitOnClose, false);
}

TForm2::~TForm2() = default;

void TForm2::Show()
{
    show();
    raise();
    activateWindow();
}

bool TForm2::event(QEvent* event)
{
    // A window moved to a screen of another ratio, or shown on one.
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show)
        ShowTitlePageForScreen();
    return TForm::event(event);
}

void TForm2::ShowTitlePageForScreen()
{
    const qreal ratio = devicePixelRatioF();
    if (qFuzzyCompare(ratio, titlePageRatio_))
        return;
    titlePageRatio_ = ratio;
    Image1->setPixmap(ratio > 1.0 ? TitlePageFor(ratio) : QPixmap(TitlePageResource));
}
