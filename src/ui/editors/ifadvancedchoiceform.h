// The choice window of the logic editor's "New Adv Result": a modified measurement, a modified point
// or a new code point, with the measurement or point to start from.
#pragma once

#include "model/display.h"
#include "ui/dialogs/geometrykeeper.h"

#include <QDialog>

#include <string>
#include <vector>

class QButtonGroup;
class QLabel;
class QListWidget;

namespace lw {

class LoomwiseDataClass;
class StyleTree;

// The entries offered for a choice: 0 "Modify Measure" the measurements whose kind is not "(None)",
// 1 "Modify Point" the style's points after "Start" that are not logic steps, 2 "Add Code Point" none.
std::vector<std::string> AdvancedChoiceItems(int choice, const LoomwiseDataClass& project,
                                             const StyleTree* style);

// "IfAdvancedChoiceForm": answers 1 (OK, also a double click on an entry) or 2 (Cancel).
class TIfAdvancedChoiceForm : public QDialog {
    Q_OBJECT

public:
    explicit TIfAdvancedChoiceForm(QWidget* parent);

    void TypeGroupClick();
    // 0 "Modify Measure", 1 "Modify Point", 2 "Add Code Point".
    int Choice() const;
    // The chosen entry's position in the list and its text; -1 and empty without one.
    int Position() const;
    std::string Text() const;
    void reject() override { done(kModalCancel); }

private:
    QButtonGroup* m_types;
    QLabel* m_itemLabel;
    QListWidget* m_items;
    GeometryKeeper m_geometry;
};

}  // namespace lw
