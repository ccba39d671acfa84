#pragma once

#include <QHash>
#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace deze {
class AppModel;
class ExternalTaskHoverCoordinator;
}

namespace deze::switcher {

class PivoSwitcherState;
class SwitcherStrips;
class SwitcherViewActions;

// The list layout between the card's dividers: the lock row, Previous Strips, Recent Tabs with
// Show Desktop, the priority groups under their header and the other groups, each element under
// the identifier that scroll requests name. Built from the state; while the state lists the same
// elements they are restyled in place, so a row under a held drag stays the row it was.
class SwitcherListContent final : public QWidget {
    Q_OBJECT
public:
    // With `hover`, the card headers and window rows open what they show after an outside drag
    // rests on them for the model's delay.
    SwitcherListContent(const AppModel& model, const PivoSwitcherState& state, SwitcherViewActions& actions,
        const SwitcherStrips& strips, QImage showDesktopIcon = {},
        ExternalTaskHoverCoordinator* hover = nullptr, QWidget* parent = nullptr);

    // Shows the state and the model anew on the same elements; false (nothing done) when the
    // state lists other elements than these, which a new content has to show.
    bool restyle();
    // The elements the state lists, in order, with what decides whether they exist.
    static QStringList shapeOf(const PivoSwitcherState& state);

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
    void addHoverTarget(QWidget& place, const QString& key, std::function<void()> open);

    const AppModel& model_;
    const PivoSwitcherState& state_;
    SwitcherViewActions& actions_;
    const SwitcherStrips& strips_;
    ExternalTaskHoverCoordinator* hover_;
    QStringList shape_;
    std::vector<std::function<void()>> restylers_;
    QHash<QString, QWidget*> elements_;
};

} // namespace deze::switcher
