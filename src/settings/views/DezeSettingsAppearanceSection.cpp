/*
 * Keeps one content widget in step with gathered inputs: the constructor gathers and builds, and
 * evaluate() rebuilds only when a new gathering differs.
 */
#include "settings/views/DezeSettingsAppearanceSection.h"

#include <QVBoxLayout>

namespace deze::settings {

DezeSettingsAppearanceSection::DezeSettingsAppearanceSection(Gather gather, Content content, QWidget* parent)
    : QWidget(parent), gather_(std::move(gather)), makeContent_(std::move(content))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    inputs_ = gather_();
    build();
}

void DezeSettingsAppearanceSection::evaluate()
{
    DezeSettingsAppearanceInputs next = gather_();
    if (next == inputs_)
        return;
    // Stored before build(), so content that reads inputs() while being made sees the new ones.
    inputs_ = std::move(next);
    build();
}

void DezeSettingsAppearanceSection::build()
{
    delete content_;
    content_ = makeContent_(this);
    layout()->addWidget(content_);
    ++builds_;
}

} // namespace deze::settings
