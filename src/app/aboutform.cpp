// The About box: the program's version, build number and build date, and the versions of the two
// loaded widget-definition lists.
#include "app/aboutform.h"

#include "app/programversion.h"
#include "model/definitions.h"
#include "model/display.h"
#include "ui/dialogs/dialogparts.h"
#include "ui/qttext.h"

#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace lw {

namespace {

// Builds the About box in code: a column of labels around a painted picture, with an OK button
// below. The constructor makes the widgets and fixes the window's size, while the version texts
// are filled in by FormShow each time the program shows the box. They therefore come from the
// widget lists and program version as they stand at that moment. The picture is painted in units
// of a 48-unit grid and scaled to the pixel size asked for.
constexpr int kClientWidth = 199;
constexpr int kClientHeight = 421;
constexpr int kPictureSize = 120;
constexpr double kDesign = 48;  // the picture is drawn on a grid of this size

// The parent owns the label and deletes it.
QLabel* Named(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A bodice pattern piece with its seam line, and a tape measure across it.
void DrawPicture(QPainter& painter)
{
    QPainterPath piece;
    piece.moveTo(10, 6);
    piece.cubicTo(15, 10, 21, 10, 26, 6);
    piece.lineTo(38, 9);
    piece.cubicTo(34, 16, 35, 22, 40, 26);
    piece.lineTo(36, 43);
    piece.lineTo(8, 43);
    piece.lineTo(6, 20);
    piece.closeSubpath();
    painter.setPen(QPen(QColor(60, 60, 70), 1.2));
    painter.setBrush(QColor(245, 232, 205));
    painter.drawPath(piece);
    QPen seam(QColor(150, 90, 40), 0.8, Qt::DashLine);
    painter.setPen(seam);
    painter.setBrush(Qt::NoBrush);
    const double inset = 0.88;
    painter.save();
    // Moving by the lost 12 percent of (23, 24) before scaling keeps that point in place, so the
    // seam line shrinks towards the middle of the piece and not towards the grid's corner. The
    // shift is 2.76 across and 2.88 down.
    painter.translate(23 * (1 - inset), 24 * (1 - inset));
    painter.scale(inset, inset);
    painter.drawPath(piece);
    painter.restore();
    painter.setPen(QPen(QColor(60, 60, 70), 0.8));
    painter.setBrush(QColor(240, 200, 40));
    painter.save();
    painter.translate(24, 30);
    // The tape is drawn around its own centre as origin, so the turn tilts it in place at (24,
    // 30).
    painter.rotate(-20);
    painter.drawRect(QRectF(-20, -2.5, 40, 5));
    // Ticks stand 3 units apart. Those at multiples of 6 run from the edge at -2.5 to the middle
    // line at 0, the others stop at -1: -18 is long, -15 short.
    for (int tick = -18; tick <= 18; tick += 3)
        painter.drawLine(QPointF(tick, -2.5), QPointF(tick, tick % 6 ? -1 : 0));
    painter.restore();
}

}  // namespace

// Paints on a transparent image first and converts it at the end; a QPixmap needs the running GUI
// application.
QPixmap DrawProgramPicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is converted, as a painter must be
        // finished with its image first.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Dividing by the double kDesign keeps the fraction: 120 pixels give a scale of 2.5.
        painter.scale(size / kDesign, size / kDesign);
        DrawPicture(painter);
    }
    return QPixmap::fromImage(image);
}

// The four version labels are made in the initialiser list because FormShow writes to them later;
// the two list versions start empty.
TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_version(Named("Version", tr("Version"), this)),
      m_build(Named("Build", tr("Build"), this)),
      m_pointVersion(Named("PointVersion", QString(), this)),
      m_measureVersion(Named("MeasureVersion", QString(), this)),
      m_geometry(this, {})
{
    setObjectName("AboutForm");
    setWindowTitle(tr("About"));
    auto* title = Named("TitleLabel", tr("Loomwise"), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.6);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    auto* picture = Named("ProgramIcon", QString(), this);
    picture->setPixmap(DrawProgramPicture(kPictureSize));
    picture->setAlignment(Qt::AlignCenter);
    auto* numbers = new QFormLayout;
    numbers->addRow(Named("VersionCaption", tr("Version"), this), m_version);
    numbers->addRow(Named("BuildCaption", tr("Build"), this), m_build);
    auto* date = Named("DateLable", ToQt("Built on " + BuildDateText()), this);
    QPushButton* ok = MakeButton(this, tr("OK"), "OkButton");
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(picture);
    layout->addLayout(numbers);
    layout->addWidget(date);
    layout->addStretch();
    layout->addWidget(m_pointVersion);
    layout->addWidget(m_measureVersion);
    layout->addStretch();
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Closes the box with kModalOk as the result of exec.
    connect(ok, &QPushButton::clicked, this, [this] { done(kModalOk); });
    setFixedSize(kClientWidth, kClientHeight);
    m_geometry.RestorePositions();
}

// Replaces the placeholder texts; calling it again just reads the values anew.
void TAboutForm::FormShow()
{
    m_measureVersion->setText(ToQt("Measurement Version " + MeasureWidgetList.Version));
    m_pointVersion->setText(ToQt("Point Version " + PointWidgetList.Version));
    const VersionAndBuild split = SplitFileVersion(ProgramFileVersion());
    m_version->setText(ToQt(split.version));
    m_build->setText(ToQt(split.build));
}

void TAboutForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and need no refill.
    if (!event->spontaneous()) FormShow();
}

// exec returns only when the box is closed, so the form can live on the stack; it has no parent
// that could delete it as well.
void ShowAboutBox()
{
    TAboutForm form(nullptr);
    form.exec();
}

}  // namespace lw
