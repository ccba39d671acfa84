#pragma once

#include <QHash>
#include <QWidget>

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
        const SwitcherViewActions& actions, const SwitcherStrips& strips, QWidget* parent = nullptr);

    // The element with that identifier, or none.
    QWidget* element(const QString& id) const { return elements_.value(id); }
    const QHash<QString, QWidget*>& elements() const { return elements_; }
    // The texts of the section headers and placeholders, top to bottom.
    QStringList texts() const;

private:
    QHash<QString, QWidget*> elements_;
};

} // namespace deze::switcher
