/*
 * Builds small controls whose shown state comes from a SettingBinding and whose user input goes
 * back through it. The check box and the picker share one cycle: a user action calls set, then the
 * value is read again with get and shown with signals blocked. The same reading is handed to
 * follow, and run once at construction to fill the control.
 */
#include "settings/views/BoundControls.h"

#include "appearance/Glyphs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

QCheckBox* boundCheckBox(const QString& title, SettingBinding<bool> value, QWidget* parent)
{
    auto* box = new QCheckBox(title, parent);
    auto show = [box, get = value.get] {
        const QSignalBlocker quiet(box);
        box->setChecked(get());
    };
    // clicked comes from the user and not from setChecked, so showing a value never writes it.
    // Reading back after set leaves the box on what the binding holds.
    QObject::connect(box, &QCheckBox::clicked, box, [value, show](bool on) {
        value.set(on);
        show();
    });
    value.follow(box, show);
    show();
    return box;
}

QLabel* secondaryLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QWidget* symbolLabel(const QString& symbol, const QString& text, bool secondary, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* glyph = new QLabel(holder);
    glyph->setObjectName(u"symbol"_s);
    // An image takes no foreground role, so the glyph is drawn in the colour that the title's role
    // gives.
    const QColor tint = holder->palette().color(secondary ? QPalette::PlaceholderText : QPalette::WindowText);
    glyph->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(
        symbol, holder->font().pointSizeF(), appearance::GlyphWeight::Regular, tint, 2.0)));
    row->addWidget(glyph);
    auto* title = new QLabel(text, holder);
    title->setObjectName(u"title"_s);
    if (secondary)
        title->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(title);
    return holder;
}

TextChoicePicker::TextChoicePicker(Choices choices, SettingBinding<QString> value, int width, QWidget* parent)
    : QComboBox(parent), choices_(std::move(choices)), value_(std::move(value))
{
    setFixedWidth(width);
    // activated reports the user's picks only. The picked text must be read before showValue()
    // clears the entries.
    connect(this, &QComboBox::activated, this, [this](int index) {
        value_.set(itemData(index).toString());
        showValue();
    });
    value_.follow(this, [this] { showValue(); });
    showValue();
}

TextChoicePicker::TextChoicePicker(
    const QList<TextChoice>& choices, SettingBinding<QString> value, int width, QWidget* parent)
    : TextChoicePicker([choices](const QString&) { return choices; }, std::move(value), width, parent)
{ }

void TextChoicePicker::showValue()
{
    const QSignalBlocker quiet(this);
    const QString current = value_.get();
    clear();
    for (const auto& choice : choices_(current))
        addItem(choice.label, choice.value);
    // With "left" stored and only "top" and "bottom" listed, findData gives -1, which leaves the
    // box without a selection.
    setCurrentIndex(findData(current));
}

} // namespace deze::settings
