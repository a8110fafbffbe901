// The widget of a point label: a small text at the point's place in the style window's drawing.
#include "ui/stylewindow/pointdisplay.h"

#include "ui/qttext.h"
#include "ui/stylewindow/labellayout.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>

namespace lw {

namespace {

// Reports the events of an active label to the listener. A click is a left press and release on the
// label, reported from the event loop; a context-menu request that the listener handles goes no further.
class LabelEvents : public QObject {
public:
    LabelEvents(QLabel* label, PointLabelListener* listener)
        : QObject(label), m_label(label), m_listener(listener)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_label || !m_listener) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                m_pressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
                return false;
            case QEvent::MouseButtonRelease: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                const bool click = m_pressed && mouse->button() == Qt::LeftButton &&
                                   m_label->rect().contains(mouse->position().toPoint());
                m_pressed = false;
                // Run from the event loop: the click may open a dialog, during which a layout may
                // remove this very label.
                if (click)
                    QMetaObject::invokeMethod(
                        m_label, [label = m_label, listener = m_listener] { listener->TextClick(label); },
                        Qt::QueuedConnection);
                return false;
            }
            case QEvent::Enter:
            case QEvent::MouseMove:
                m_listener->TextMouseMove(m_label);
                return false;
            case QEvent::ContextMenu:
                return m_listener->TextRightClick(m_label);
            default:
                return false;
        }
    }

private:
    QLabel* m_label;
    PointLabelListener* m_listener;
    bool m_pressed = false;
};

}  // namespace

PointDisplayType::PointDisplayType(QWidget* panel, QWidget* canvas, bool inherited,
                                   PointLabelListener* listener)
    : m_label(new QLabel(panel)), m_inherited(inherited), m_listener(listener)
{
    m_label->setObjectName("PointLabel");
    m_label->setAutoFillBackground(true);  // not transparent
    m_label->setMargin(0);
    m_label->setIndent(0);
    m_label->setTextFormat(Qt::PlainText);
    m_label->hide();  // until a layout places it
    if (inherited) {
        MakeInactive(canvas);
    } else {
        MakeActive();
        m_label->raise();
    }
}

PointDisplayType::~PointDisplayType()
{
    delete m_label;
}

void PointDisplayType::MakeActive()
{
    m_label->setCursor(Qt::PointingHandCursor);
    if (m_events || !m_listener) return;
    m_label->setMouseTracking(true);
    m_events = new LabelEvents(m_label, m_listener);
    m_label->installEventFilter(m_events);
}

void PointDisplayType::MakeInactive(QWidget* canvas)
{
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, QColor(kInheritedRed, kInheritedGreen, kInheritedBlue));
    m_label->setPalette(palette);
    m_label->unsetCursor();
    m_label->setMouseTracking(false);
    delete m_events;  // removes itself as the label's filter
    m_events = nullptr;
    m_label->lower();
    if (canvas) canvas->lower();  // the canvas stays below every label
}

void PointDisplayType::Apply(const PointLabel& record)
{
    if (record.texts == 0 || record.texts != m_texts) {
        if (m_caption != record.caption) {
            m_caption = record.caption;
            m_label->setText(ToQtShown(m_caption));
        }
        const QString hint = ToQt(record.hint);
        const qsizetype bar = hint.indexOf('|');
        // Set only when they differ: a tool tip set again is a change event to the label all the same.
        const QString tip = bar < 0 ? hint : hint.left(bar);
        if (m_label->toolTip() != tip) m_label->setToolTip(tip);
        const QString status = bar < 0 ? hint : hint.mid(bar + 1);
        if (m_label->statusTip() != status) m_label->setStatusTip(status);
        m_texts = record.texts;
    }
    if (!record.placed) return;
    const QRect place(record.left, record.top, record.size.width, record.size.height);
    if (m_label->geometry() != place) m_label->setGeometry(place);
    m_label->setVisible(record.shown);
}

}  // namespace lw
