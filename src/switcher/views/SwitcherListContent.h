#pragma once

#include "switcher/views/SwitcherMode.h"

class QLabel;

namespace deze::switcher {

// The list layout between the card's dividers: the lock row, Previous Strips, Recent Tabs with
// Show Desktop, the priority groups under their header and the other groups, each element under
// the identifier that scroll requests name. Built from the state; while the state lists the same
// elements they are restyled in place, so a row under a held drag stays the row it was.
class SwitcherListContent final : public SwitcherMode {
    Q_OBJECT
public:
    // With the drag hovers, the card headers and window rows open what they show after an
    // outside drag rests on them.
    explicit SwitcherListContent(const SwitcherModeInputs& inputs, QWidget* parent = nullptr);

    // The elements the state lists, in order, with what decides whether they exist.
    static QStringList shapeOf(const PivoSwitcherState& state);

    // The section header, placeholder and empty-list text of both layouts.
    static QLabel* sectionHeader(const QString& text, QWidget* parent);
    static QLabel* placeholder(const QString& text, QWidget* parent);
    static QLabel* noWindowsText(QWidget* parent);
    // The lock row's note.
    static QString lockNote(bool locked);

protected:
    QStringList shapeNow() const override { return shapeOf(state_); }
};

} // namespace deze::switcher
