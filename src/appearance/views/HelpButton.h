#pragma once

#include <QToolButton>

namespace deze::shell {
class Requests;
}

namespace deze::appearance {

// The small question mark beside a control: opens the help at the section its anchor names.
class HelpButton final : public QToolButton {
    Q_OBJECT
public:
    HelpButton(const QString& anchor, shell::Requests& requests, QWidget* parent = nullptr);
};

} // namespace deze::appearance
