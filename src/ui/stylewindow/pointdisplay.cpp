// The widget of a point label: a small text at the point's place in the style window's drawing.
#include "ui/stylewindow/pointdisplay.h"

#include "ui/qttext.h"
#include "ui/stylewindow/labellayout.h"

#include <QLabel>

namespace lw {

PointDisplayType::PointDisplayType(QWidget* panel, QWidget* canvas, bool inherited)
    : m_label(new QLabel(panel)), m_inherited(inherited)
{
    m_label->setObjectName("PointLabel");
    m_label->setAutoFillBackground(true);  // not transparent
    m_label->setMargin(0);
    m_label->setIndent(0);
    m_label->setTextFormat(Qt::PlainText);
    m_label->hide();  // until a layout places it
    if (inherited)
        MakeInactive(canvas);
    else
        MakeActive();
}

PointDisplayType::~PointDisplayType()
{
    delete m_label;
}

void PointDisplayType::MakeActive()
{
    // Picking by a click on the label comes with the object building of the style window.
    m_label->raise();
}

void PointDisplayType::MakeInactive(QWidget* canvas)
{
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, QColor(kInheritedRed, kInheritedGreen, kInheritedBlue));
    m_label->setPalette(palette);
    m_label->lower();
    if (canvas) canvas->lower();  // the canvas stays below every label
}

void PointDisplayType::Apply(const PointLabel& record)
{
    const QString caption = ToQt(record.caption);
    if (m_label->text() != caption) m_label->setText(caption);
    const QString hint = ToQt(record.hint);
    const qsizetype bar = hint.indexOf('|');
    m_label->setToolTip(bar < 0 ? hint : hint.left(bar));
    m_label->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
    if (!record.placed) return;
    const QRect place(record.left, record.top, record.size.width, record.size.height);
    if (m_label->geometry() != place) m_label->setGeometry(place);
    m_label->setVisible(record.shown);
}

}  // namespace lw
