// The start dialog's button pictures, drawn in code: a blank sheet, a sheet with a clock, a folder, a
// cap, a book and a door.
#include "app/welcomeicons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lw {

namespace {

// Each Draw function paints one picture on a 24-unit grid; DrawWelcomeIcon picks the function by
// kind, scales the grid down to 22 pixels and returns the result as an icon. The functions change
// the painter's pen, brush and font and put nothing back, which works because each picture gets a
// painter of its own. Later shapes cover earlier ones, so the order of the drawing calls is part
// of each picture.
constexpr int kSize = 22;       // the size the buttons show, so that nothing is scaled
constexpr double kDesign = 24;  // the pictures are drawn on a grid of this size

const QColor kOutline(60, 60, 70);
const QColor kPaper(250, 250, 245);

// A sheet of paper with a folded corner.
void DrawSheet(QPainter& painter)
{
    QPainterPath sheet;
    sheet.moveTo(5, 2);
    sheet.lineTo(15, 2);
    sheet.lineTo(20, 7);
    sheet.lineTo(20, 22);
    sheet.lineTo(5, 22);
    sheet.closeSubpath();
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(kPaper);
    painter.drawPath(sheet);
    painter.drawPolyline(QPolygonF({QPointF(15, 2), QPointF(15, 7), QPointF(20, 7)}));
}

void DrawNew(QPainter& painter)
{
    DrawSheet(painter);
    painter.setPen(QPen(QColor(230, 170, 0), 2));
    // The plus is centred on the sheet: its middle x, 12.5, lies halfway between the sheet's edges
    // at 5 and 20.
    painter.drawLine(QPointF(12.5, 10), QPointF(12.5, 18));
    painter.drawLine(QPointF(8.5, 14), QPointF(16.5, 14));
}

void DrawLast(QPainter& painter)
{
    DrawSheet(painter);
    painter.setPen(QPen(QColor(30, 90, 170), 1.5));
    painter.setBrush(QColor(220, 235, 250));
    painter.drawEllipse(QPointF(12.5, 15), 5, 5);
    // y grows downwards, so this hand points straight up and the next one to the lower right, at
    // about four o'clock.
    painter.drawLine(QPointF(12.5, 15), QPointF(12.5, 11.5));
    painter.drawLine(QPointF(12.5, 15), QPointF(15, 16.5));
}

void DrawOpen(QPainter& painter)
{
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(QColor(235, 190, 80));
    painter.drawPolygon(QPolygonF(
        {QPointF(2, 6), QPointF(9, 6), QPointF(11, 8), QPointF(20, 8), QPointF(20, 20), QPointF(2, 20)}));
    painter.setBrush(QColor(250, 215, 120));
    // The front panel comes after the back one and covers its lower part, leaving the back visible
    // from y 6 to 11.
    painter.drawPolygon(QPolygonF({QPointF(5, 11), QPointF(23, 11), QPointF(20, 20), QPointF(2, 20)}));
}

void DrawTutorials(QPainter& painter)
{
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(QColor(40, 60, 110));
    painter.drawPolygon(QPolygonF({QPointF(12, 4), QPointF(23, 9), QPointF(12, 14), QPointF(1, 9)}));
    painter.drawPolygon(
        QPolygonF({QPointF(6, 12), QPointF(18, 12), QPointF(18, 18), QPointF(12, 20), QPointF(6, 18)}));
    painter.setPen(QPen(QColor(230, 170, 0), 1.5));
    painter.drawLine(QPointF(21, 10), QPointF(21, 17));
}

void DrawManual(QPainter& painter)
{
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(QColor(150, 40, 40));
    painter.drawRect(QRectF(4, 3, 16, 18));
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(6, 19, 14, 3));
    painter.setPen(QPen(Qt::white, 2));
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    // Text takes its colour from the pen, hence the white one. The box ends at y 19, where the
    // page strip begins, so the mark is centred on the cover above it.
    painter.drawText(QRectF(4, 3, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
}

void DrawCancel(QPainter& painter)
{
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(QColor(140, 100, 60));
    painter.drawRect(QRectF(5, 2, 12, 20));
    painter.setBrush(QColor(230, 170, 0));
    painter.drawEllipse(QPointF(14.5, 12.5), 1, 1);
    painter.setPen(QPen(QColor(200, 30, 30), 2.5));
    painter.drawLine(QPointF(15, 15), QPointF(22, 22));
    painter.drawLine(QPointF(22, 15), QPointF(15, 22));
}

}  // namespace

QIcon DrawWelcomeIcon(WelcomeIcon kind)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // kDesign is a double, so the division keeps its fraction: 22 / 24 is about 0.917. Pen
        // widths and the font size shrink along with the coordinates.
        painter.scale(kSize / kDesign, kSize / kDesign);
        switch (kind) {
            case WelcomeIcon::New:
                DrawNew(painter);
                break;
            case WelcomeIcon::Last:
                DrawLast(painter);
                break;
            case WelcomeIcon::Open:
                DrawOpen(painter);
                break;
            case WelcomeIcon::Tutorials:
                DrawTutorials(painter);
                break;
            case WelcomeIcon::Manual:
                DrawManual(painter);
                break;
            case WelcomeIcon::Cancel:
                DrawCancel(painter);
                break;
        }
    }
    // The inner block has ended the painter by now, so the image is no longer being painted on
    // when it is converted.
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace lw
