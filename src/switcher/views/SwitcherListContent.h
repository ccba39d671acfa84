#pragma once

#include <QHash>
#include <QImage>
#include <QWidget>

class QLabel;

namespace deze {
class AppModel;
}

namespace deze::switcher {

class PivoSwitcherState;
class SwitcherStrips;
struct SwitcherViewActions;

// The list layout between the card's dividers: the lock row, Previous Strips, Recent Tabs with
// Show Desktop, the priority groups under their header and the other groups, each element under
// the identifier that scroll requests name. Built whole from the state; rebuilt, not patched.
class SwitcherListContent final : public QWidget {
    Q_OBJECT
public:
    SwitcherListContent(const AppModel& model, const PivoSwitcherState& state,
        const SwitcherViewActions& actions, const SwitcherStrips& strips, QImage showDesktopIcon = {},
        QWidget* parent = nullptr);

    // The element with that identifier, or none.
    QWidget* element(const QString& id) const { return elements_.value(id); }
    const QHash<QString, QWidget*>& elements() const { return elements_; }
    // The texts of the section headers and placeholders, top to bottom.
    QStringList texts() const;
    // The section header, placeholder and empty-list text of both layouts.
    static QLabel* sectionHeader(const QString& text, QWidget* parent);
    static QLabel* placeholder(const QString& text, QWidget* parent);
    static QLabel* noWindowsText(QWidget* parent);
    // The lock row's note.
    static QString lockNote(bool locked);

private:
    QHash<QString, QWidget*> elements_;
};

} // namespace deze::switcher
