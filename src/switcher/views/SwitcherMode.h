#pragma once

// How to add a mode of the switcher's card (the pattern of `taskbar/BarItem.h`):
//  1. Write one class deriving from `SwitcherMode` in its own file pair in switcher/views/
//     (`SwitcherListContent` shows a list, `SwitcherTilesContent` tiles). Its constructor builds
//     the content from the state and the model, enters each element under the identifier that
//     scroll requests name (`addElement`) and hands over how it restyles (`addRestyler`);
//     `shapeNow` says what decides which elements there are.
//  2. Add one line to `switcherModes()` (SwitcherModes.cpp) for each preview mode it shows.
//  3. Take what it uses from `SwitcherModeInputs`: the model, the state, the actions, the strips,
//     the colour picker, the Show Desktop icon and the drag hovers. Anything more is added there
//     by reference.

#include "model/TaskRecords.h"
#include "switcher/PivoPreviewMode.h"

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <span>
#include <vector>

namespace deze {
class AppModel;
namespace shell {
class ExternalTaskHoverCoordinator;
}
} // namespace deze
namespace deze::appearance {
class TabSystemColorPicker;
}

namespace deze::switcher {

class PivoSwitcherState;
class SwitcherStrips;
class SwitcherViewActions;

// What a mode is handed; the view that shows it owns all of it.
struct SwitcherModeInputs {
    const AppModel& model;
    const PivoSwitcherState& state;
    SwitcherViewActions& actions;
    const SwitcherStrips& strips;
    appearance::TabSystemColorPicker& colorPicker;
    QImage showDesktopIcon;
    // With it, what a mode shows opens after an outside drag rests on it for the model's delay.
    shell::ExternalTaskHoverCoordinator* hover = nullptr;
};

// The card's content between its dividers in one way of showing the switcher's state. While
// the state lists the same elements they are restyled in place, so a row under a held drag stays
// the row it was; otherwise the view makes the mode anew.
class SwitcherMode : public QWidget {
    Q_OBJECT
public:
    // Shows the state and the model anew on the same elements; false (nothing done) when the
    // state lists other elements than these, which a new content has to show.
    bool restyle();

    // The element with that identifier, or none.
    QWidget* element(const QString& id) const { return elements_.value(id); }
    const QHash<QString, QWidget*>& elements() const { return elements_; }
    // The texts of the section headers and placeholders, top to bottom.
    QStringList texts() const;
    // The window tiles by element identifier, with their windows: what reports its visibility.
    // None in a mode without pictures of the windows.
    virtual const QHash<QString, RunningAppItem>& windowTiles() const;

protected:
    SwitcherMode(const SwitcherModeInputs& inputs, QWidget* parent);

    // What decides which elements there are.
    virtual QStringList shapeNow() const = 0;
    // The elements as built: called once by the mode when it has built them.
    void settleShape() { shape_ = shapeNow(); }
    void addElement(const QString& id, QWidget* element) { elements_.insert(id, element); }
    void addRestyler(std::function<void()> restyle) { restylers_.push_back(std::move(restyle)); }
    // `place` opens what it shows after an outside drag rests on it (with the drag hovers).
    void addHoverTarget(QWidget& place, const QString& key, std::function<void()> open);

    const AppModel& model_;
    const PivoSwitcherState& state_;
    SwitcherViewActions& actions_;
    const SwitcherStrips& strips_;
    shell::ExternalTaskHoverCoordinator* hover_;

private:
    QStringList shape_;
    std::vector<std::function<void()>> restylers_;
    QHash<QString, QWidget*> elements_;
};

// Makes a mode's content for the state as it is now (the view takes it into its card).
using SwitcherModeMaker = SwitcherMode* (*)(const SwitcherModeInputs& inputs);

// One registry line: the mode that shows a preview mode.
struct SwitcherModeEntry {
    PivoPreviewMode previewMode;
    SwitcherModeMaker make;
};

// Every preview mode with the mode that shows it.
std::span<const SwitcherModeEntry> switcherModes();
// The registry's maker for a preview mode. Preview modes of one maker share its content.
SwitcherModeMaker switcherModeMaker(PivoPreviewMode previewMode);

} // namespace deze::switcher
