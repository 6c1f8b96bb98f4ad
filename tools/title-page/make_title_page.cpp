// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
//
// Renders the coursework's title page as a 672 × 841 picture at 24 bits per
// pixel, and the same page at twice the resolution for screens of device
// pixel ratio 2. Usage: make_title_page FONT_DIR OUTPUT.bmp OUTPUT@2x.png,
// FONT_DIR holding DejaVuSerif.ttf and DejaVuSerif-Bold.ttf. The fonts are
// loaded from their files so that the picture does not depend on what
// fontconfig would pick.

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <utility>

namespace {

constexpr int PageWidth = 672;
constexpr int PageHeight = 841;
constexpr int LeftMargin = 64;
constexpr int RightMargin = 48;

enum class Weight { Regular, Bold };

class PageWriter final {
public:
    PageWriter(QImage& page, QString family)
        : painter_(&page)
        , family_(std::move(family))
    {
        painter_.setRenderHint(QPainter::TextAntialiasing);
        painter_.setPen(Qt::black);
    }

    // Word-wrapped lines centred between the margins; returns the height used.
    int Centred(int top, const QString& text, int pixelSize, Weight weight = Weight::Regular)
    {
        Use(pixelSize, weight);
        const QRect band(LeftMargin, top, PageWidth - LeftMargin - RightMargin, PageHeight);
        const QRect used = painter_.boundingRect(band, Qt::AlignHCenter | Qt::TextWordWrap, text);
        painter_.drawText(band, Qt::AlignHCenter | Qt::TextWordWrap, text);
        return used.height();
    }

    // One line starting at x, its baseline below top by the font's ascent.
    int Line(int x, int top, const QString& text, int pixelSize, Weight weight = Weight::Regular)
    {
        Use(pixelSize, weight);
        const QFontMetrics metrics(painter_.font());
        painter_.drawText(x, top + metrics.ascent(), text);
        return metrics.height();
    }

    // A line for a name to be written in by hand, after a label.
    int BlankAfter(int x, int top, const QString& label, int right, int pixelSize, Weight weight)
    {
        Use(pixelSize, weight);
        const QFontMetrics metrics(painter_.font());
        const int baseline = top + metrics.ascent();
        painter_.drawText(x, baseline, label);
        const int start = x + metrics.horizontalAdvance(label) + metrics.horizontalAdvance(u' ');
        painter_.drawLine(start, baseline + 2, right, baseline + 2);
        return metrics.height();
    }

    void Rule(int y, int thickness)
    {
        painter_.fillRect(LeftMargin, y, PageWidth - LeftMargin - RightMargin, thickness, Qt::black);
    }

private:
    void Use(int pixelSize, Weight weight)
    {
        QFont font(family_);
        font.setPixelSize(pixelSize);
        font.setBold(weight == Weight::Bold);
        font.setHintingPreference(QFont::PreferFullHinting);
        painter_.setFont(font);
    }

    QPainter painter_;
    QString family_;
};

void Draw(QImage& page, const QString& family)
{
    page.fill(Qt::white);
    PageWriter writer(page, family);

    int y = 44;
    y += writer.Centred(y, QStringLiteral("МИНИСТЕРСТВО НАУКИ И ВЫСШЕГО ОБРАЗОВАНИЯ\nРОССИЙСКОЙ ФЕДЕРАЦИИ"), 13);
    y += 8;
    y += writer.Centred(y,
                        QStringLiteral("Федеральное государственное бюджетное образовательное\n"
                                       "учреждение высшего образования"),
                        13);
    y += 8;
    y += writer.Centred(y, QStringLiteral("«ГОСУДАРСТВЕННЫЙ ТЕХНИЧЕСКИЙ УНИВЕРСИТЕТ»"), 15, Weight::Bold);
    y += 10;
    writer.Rule(y, 2);
    writer.Rule(y + 4, 1);
    y += 18;
    y += writer.Centred(y, QStringLiteral("Факультет вычислительной техники"), 14);
    y += 4;
    writer.Centred(y, QStringLiteral("Кафедра «Вычислительные машины и системы»"), 14);

    y = 300;
    y += writer.Centred(y, QStringLiteral("КУРСОВАЯ РАБОТА"), 30, Weight::Bold);
    y += 18;
    y += writer.Centred(y, QStringLiteral("по дисциплине"), 17);
    y += 4;
    y += writer.Centred(y, QStringLiteral("«Объектно-ориентированное программирование»"), 18, Weight::Bold);
    y += 28;
    y += writer.Centred(y, QStringLiteral("Вариант № 17"), 17);
    y += 6;
    writer.Centred(y, QStringLiteral("Объект: тиристор"), 17);

    const int column = 380;
    const int right = PageWidth - RightMargin;
    y = 600;
    y += writer.Line(column, y, QStringLiteral("Выполнил:"), 15, Weight::Bold);
    y += 2;
    y += writer.Line(column, y, QStringLiteral("студент группы 37ВП4"), 15);
    y += 2;
    y += writer.Line(column, y, QStringLiteral("Квенсора"), 15);
    y += 22;
    writer.BlankAfter(column, y, QStringLiteral("Проверил:"), right, 15, Weight::Bold);

    writer.Centred(790, QStringLiteral("2024"), 15);
}

QString LoadFamily(const QDir& fontDir, const QString& file)
{
    const int id = QFontDatabase::addApplicationFont(fontDir.filePath(file));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QTextStream errors(stderr);
    if (argc != 4) {
        errors << "usage: make_title_page FONT_DIR OUTPUT.bmp OUTPUT@2x.png\n";
        return 2;
    }
    const QDir fontDir(QString::fromLocal8Bit(argv[1]));
    const QString family = LoadFamily(fontDir, QStringLiteral("DejaVuSerif.ttf"));
    if (family.isEmpty() || LoadFamily(fontDir, QStringLiteral("DejaVuSerif-Bold.ttf")) != family) {
        errors << "DejaVu Serif (regular and bold) not found in " << fontDir.path() << "\n";
        return 1;
    }

    // The painter lays the page out in the same coordinates at both sizes
    // and rasterises the text and rules at the image's own resolution.
    const std::pair<int, const char*> pages[] = {{1, "BMP"}, {2, "PNG"}};
    for (int index = 0; index < 2; ++index) {
        const auto [ratio, format] = pages[index];
        QImage page(PageWidth * ratio, PageHeight * ratio, QImage::Format_RGB888);
        page.setDevicePixelRatio(ratio);
        Draw(page, family);
        const char* path = argv[2 + index];
        if (!page.save(QString::fromLocal8Bit(path), format)) {
            errors << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
