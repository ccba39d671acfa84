#pragma once

#include "settings/DezeSettingsAppearanceInputs.h"

#include <QWidget>

#include <functional>

namespace deze::settings {

// Holds content made from the appearance inputs and makes it again only when a new gathering
// of them differs from the one it was made from; equal inputs leave the content as it is.
class DezeSettingsAppearanceSection final : public QWidget {
    Q_OBJECT
public:
    using Gather = std::function<DezeSettingsAppearanceInputs()>;
    using Content = std::function<QWidget*(QWidget* parent)>;

    DezeSettingsAppearanceSection(Gather gather, Content content, QWidget* parent = nullptr);

    // Gathers the inputs again; new ones make the content anew.
    void evaluate();
    const DezeSettingsAppearanceInputs& inputs() const { return inputs_; }
    QWidget* content() const { return content_; }
    // How many times the content was made.
    int contentBuilds() const { return builds_; }

private:
    void build();

    Gather gather_;
    Content makeContent_;
    DezeSettingsAppearanceInputs inputs_;
    QWidget* content_ = nullptr;
    int builds_ = 0;
};

} // namespace deze::settings
