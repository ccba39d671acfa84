#pragma once

#include "appearance/AppearanceContext.h"
#include "model/ModelReads.h"

#include <QObject>

namespace deze {
class AppModel;
}

namespace deze::appearance {

// The appearance context of one panel root, built once from the model and kept up to date: a
// change of the light-mode switch, its colour, bold text or the text opacity is in the context
// by the time the setter returns, and announced once. Main thread.
class PanelAppearance final : public QObject {
    Q_OBJECT
public:
    explicit PanelAppearance(AppModel& model, QObject* parent = nullptr);

    // What the context is made from: a view that keeps its ink reads it again after these.
    static ModelReads reads();

    const AppearanceContext& context() const { return context_; }

signals:
    void contextChanged();

private:
    void reread();

    const AppModel& model_;
    AppearanceContext context_;
};

} // namespace deze::appearance
