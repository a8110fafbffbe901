// Small button pictures drawn in code, shared by the windows that show them.
#include "ui/buttonglyphs.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPixmap>

namespace lw {

QIcon DeleteIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(178, 34, 34), 2.5));
    painter.drawLine(4, 4, 12, 12);
    painter.drawLine(12, 4, 4, 12);
    return QIcon(pixmap);
}

}  // namespace lw
