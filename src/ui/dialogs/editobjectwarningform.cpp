// The change-children warning: asks what an object edit in a parent style does to the child styles.
#include "ui/dialogs/editobjectwarningform.h"

#include "model/display.h"
#include "ui/qttext.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace lw {

namespace {

// The runs of blanks line the explanations up; they are part of the text.
const char* const kLines[] = {
    "Clicking the OK button in a parent style has consequences for this object in the children.",
    "",
    "These are your options:",
    "",
    "Change Children    - this object in all children is reset to the changed parent",
    "",
    "Keep Children        - this object in all children stays unchanged, ",
    "                                changes are made only to the parent ",
    "                                (you may also want to make the change in the children)",
    "",
    "Cancel                    - the change in the parent is cancelled",
    "",
    "NOTE: If you only want to rename an object,",
    "selecting \"Keep Children\" will rename the object in the children,",
    "but the object is otherwise unchanged.",
};

}  // namespace

// The lines are the same static array the dialog shows, so the pointers stay valid for the whole
// run and the caller frees nothing. No null entry ends the array; walk it with
// EditObjectWarningLineCount().
const char* const* EditObjectWarningLines()
{
    return kLines;
}

int EditObjectWarningLineCount()
{
    // Follows the array when lines are added or removed; blank lines count too, which makes 15
    // now.
    return static_cast<int>(std::size(kLines));
}

TEditObjectWarningForm::TEditObjectWarningForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("EditObjectWarningForm");
    setWindowTitle(tr("Warning"));
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName("Memo");
    memo->setReadOnly(true);
    // Wrapping would break the columns made with runs of blanks, so a line wider than the memo
    // scrolls instead.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList lines;
    // An empty string becomes a blank line; join() puts breaks only between lines, so none follows
    // the last.
    for (const char* line : kLines) lines << ToQt(line);
    memo->setPlainText(lines.join('\n'));
    auto* change = new QPushButton(tr("Change Children"), this);
    change->setObjectName("ChangeButton");
    auto* keep = new QPushButton(tr("Keep Children"), this);
    keep->setObjectName("KeepButton");
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("CancelButton");
    cancel->setDefault(true);  // Enter in the memo changes nothing; a focused button still takes Enter
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {change, keep, cancel}) buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo);
    layout->addLayout(buttons);
    resize(620, 360);
    // The three buttons only end the dialog with different results; changing the parent or the
    // children is left to whoever reads the result.
    connect(change, &QPushButton::clicked, this, [this] { done(kModalYes); });
    connect(keep, &QPushButton::clicked, this, [this] { done(kModalNo); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(kModalCancel); });
}

// QDialog sends Escape and the close box here. Its own reject() would end with 0, which is none of
// the three answers, so this override gives the same result as the Cancel button.
void TEditObjectWarningForm::reject()
{
    done(kModalCancel);
}

}  // namespace lw
