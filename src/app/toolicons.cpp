// The pictures of the main window's tool buttons, drawn in code on a 20 x 20 pixel square.
#include "app/toolicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>

namespace lw {

namespace {

// Draws small pictures for tool buttons and hands them out as icons. Each painter function draws
// straight onto a QPainter, and some build on others: Macro and NewSheet draw over Sheet, Pencil
// over Play. Painters() ties a button's name to its painter; ToolIcon looks the name up, runs the
// painter on a transparent pixmap and wraps the result. The painters set their own pen and brush,
// so the order in which they are used does not matter.
constexpr int kSize = 20;
const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 250);
const QColor kBlue(30, 90, 190);
const QColor kGreen(30, 140, 60);
const QColor kRed(190, 40, 40);

// Leaves the ink pen and the paper brush set, so a painter that draws on top must choose its own
// pen first.
void Sheet(QPainter& p)
{
    QPainterPath page;
    page.moveTo(4, 1.5);
    page.lineTo(13, 1.5);
    page.lineTo(16.5, 5);
    page.lineTo(16.5, 18.5);
    page.lineTo(4, 18.5);
    page.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.drawLine(QPointF(13, 1.5), QPointF(13, 5));
    p.drawLine(QPointF(13, 5), QPointF(16.5, 5));
}

void Folder(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(235, 195, 80));
    // With smoothing on, a pen of width 1 centred on x = 1.5 covers 1 to 2, exactly one pixel
    // column; whole coordinates would blur it over two.
    p.drawRect(QRectF(1.5, 6.5, 16, 11));
    p.drawRect(QRectF(1.5, 4.5, 6, 2));
}

void Disk(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kBlue);
    p.drawRect(QRectF(2.5, 2.5, 15, 15));
    p.setBrush(kPaper);
    p.drawRect(QRectF(5.5, 2.5, 9, 6));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(5.5, 11.5, 9, 6));
}

void Macro(QPainter& p)
{
    Sheet(p);
    p.setPen(QPen(kBlue, 1));
    // Three lines, at y = 7, 10 and 13.
    for (int y = 7; y <= 15; y += 3) p.drawLine(6, y, 14, y);
}

void Play(QPainter& p, const QColor& colour)
{
    QPolygonF triangle({QPointF(5, 3), QPointF(17, 10), QPointF(5, 17)});
    p.setPen(QPen(kInk, 1));
    p.setBrush(colour);
    p.drawPolygon(triangle);
}

void Pencil(QPainter& p)
{
    Play(p, kGreen);
    p.setPen(QPen(kRed, 2.5));
    p.drawLine(QPointF(11, 18), QPointF(18, 11));
}

void Calculator(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(210, 210, 210));
    p.drawRect(QRectF(3.5, 1.5, 13, 17));
    p.setBrush(QColor(180, 220, 180));
    p.drawRect(QRectF(5.5, 3.5, 9, 4));
    p.setBrush(kInk);
    // Keys start at x = 5.5, 9 and 12.5 and at y = 9.5, 12.5 and 15.5, inside the body that ends
    // at 16.5 and 18.5.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) p.drawRect(QRectF(5.5 + col * 3.5, 9.5 + row * 3, 1.5, 1.5));
}

void Lens(QPainter& p, int sign)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
    p.setPen(QPen(kInk, 3));
    p.drawLine(QPointF(12, 12), QPointF(18, 18));
    p.setPen(QPen(kBlue, 1.5));
    if (sign == 0) {
        p.drawRect(QRectF(5.5, 5.5, 5, 5));
        return;
    }
    // The bar serves both signs: alone it is the minus, with the upright below it the plus.
    p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
    if (sign > 0) p.drawLine(QPointF(8, 5.5), QPointF(8, 10.5));
}

void Refresh(QPainter& p)
{
    p.setPen(QPen(kGreen, 2));
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock: the arc
    // runs from 60 to 350 degrees, and the arrow head sits at its start.
    p.drawArc(QRectF(3, 3, 14, 14), 60 * 16, 290 * 16);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF({QPointF(13, 1), QPointF(17.5, 4.5), QPointF(12, 7)}));
}

void NewSheet(QPainter& p)
{
    Sheet(p);
    p.setPen(QPen(QColor(230, 170, 0), 1.5));
    p.drawLine(QPointF(1, 3), QPointF(7, 9));
    p.drawLine(QPointF(7, 3), QPointF(1, 9));
}

const std::map<std::string, std::function<void(QPainter&)>>& Painters()
{
    static const std::map<std::string, std::function<void(QPainter&)>> painters = {
        {"NewDrawingButton", NewSheet},
        {"OpenFileButton", Folder},
        {"SaveButton", Disk},
        {"MacroButton", Macro},
        {"TestMacroButton", [](QPainter& p) { Play(p, kGreen); }},
        {"CutwrightButton", Pencil},
        {"CalculatorButton", Calculator},
        {"ZoomAllButton", [](QPainter& p) { Lens(p, 0); }},
        {"ZoomInButton", [](QPainter& p) { Lens(p, 1); }},
        {"ZoomOutButton", [](QPainter& p) { Lens(p, -1); }},
        {"RefreshButton", Refresh},
    };
    return painters;
}

}  // namespace

QIcon ToolIcon(const std::string& buttonName)
{
    const auto found = Painters().find(buttonName);
    if (found == Painters().end()) return {};
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is copied into the icon.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        found->second(painter);
    }
    return QIcon(picture);
}

}  // namespace lw
