/*
 * Builds one row for a window: icon, title over application name, colour swatch and, where there
 * is a colour to clear, a clear button. Everything is decided once in the constructor from the
 * record and colour passed in. The row never redraws itself after a click; it only hands a value
 * to the caller's callbacks, so showing a changed colour takes a new row.
 */
#include "appearance/page/views/WindowColorRow.h"

#include "appearance/AppearanceLog.h"
#include "appearance/IconImages.h"
#include "shell/views/StatusPaintNote.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::appearance {

namespace {
// Sizes both the clear button and the gap left in its place, so the two must stay equal.
constexpr int clearSide = 24;
}

WindowColorRow::WindowColorRow(Kind kind, const WindowRow& row, const std::optional<QString>& current,
    bool untintedGlass, Actions actions, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"windowColorRow:"_s + row.id);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* icon = new QLabel(this);
    icon->setFixedSize(24, 24);
    // Without an icon the label stays empty but keeps its fixed size, so the texts still line up.
    if (!row.icon.isNull())
        icon->setPixmap(fittedPixmap(row.icon, QSize(24, 24), icon->devicePixelRatioF()));
    layout->addWidget(icon);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* title = new QLabel(row.name, this);
    title->setObjectName(u"windowTitle"_s);
    // Under Qt's default AutoText, a title such as "<b>Notes</b>" would be rendered as markup.
    title->setTextFormat(Qt::PlainText);
    auto* detail = new QLabel(u"Window \u2022 "_s + row.appName, this);
    detail->setObjectName(u"windowDetail"_s);
    detail->setTextFormat(Qt::PlainText);
    QFont small = detail->font();
    // A 9 pt font gives 6.5. The floor of 1 also covers a font sized in pixels, whose pointSizeF()
    // is -1.
    small.setPointSizeF(std::max(1.0, small.pointSizeF() - 2.5));
    detail->setFont(small);
    detail->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(title);
    texts->addWidget(detail);
    layout->addLayout(texts);
    layout->addSpacing(10);
    layout->addStretch(1);

    const std::optional<QString> shown = kind == Kind::saved ? std::optional(row.colorName) : current;
    const bool none = kind == Kind::open && !current;
    colorButton_ = new QToolButton(this);
    colorButton_->setObjectName(u"windowColorButton"_s);
    colorButton_->setAutoRaise(true);
    colorButton_->setToolTip(u"Choose Color"_s);
    swatch_
        = new ColorSwatch({ .colorName = shown, .none = none, .untintedGlass = untintedGlass }, colorButton_);
    // The swatch is placed by hand, not by a layout: 2 px on each side make the 4 added here.
    colorButton_->setFixedSize(swatch_->sizeHint() + QSize(4, 4));
    swatch_->move(2, 2);
    swatch_->resize(swatch_->sizeHint());
    // The lambda keeps its own copy of the colour, and an empty callback makes the click do
    // nothing.
    connect(colorButton_, &QToolButton::clicked, this, [pick = actions.pickColor, shown] {
        if (pick)
            pick(shown);
    });
    if (kind == Kind::open)
        shell::notePaintsOf(*colorButton_, lcAppearance(), u"openWindowColor:"_s + row.id + u':' + row.name);
    layout->addWidget(colorButton_);

    if (kind == Kind::saved || current) {
        clearButton_ = new QToolButton(this);
        clearButton_->setObjectName(u"windowColorClear"_s);
        clearButton_->setAutoRaise(true);
        clearButton_->setText(u"\u24E7"_s);
        clearButton_->setFixedSize(clearSide, clearSide);
        clearButton_->setAccessibleName(kind == Kind::saved ? u"Remove Color"_s : u"Default Color"_s);
        const std::optional<QString> cleared
            = kind == Kind::saved ? std::nullopt : std::optional(u"Default"_s);
        connect(clearButton_, &QToolButton::clicked, this, [set = actions.setColor, cleared] {
            if (set)
                set(cleared);
        });
        layout->addWidget(clearButton_);
    } else {
        // The swatches of a list stay in one column.
        layout->addSpacing(clearSide + layout->spacing());
    }
}

} // namespace deze::appearance
