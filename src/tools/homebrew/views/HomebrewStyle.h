#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace deze::tools {

// The text styles the Homebrew tab and its editor use, from the widget's own font.
enum class TextStyle { Body, Title2, Headline, Callout, Caption };
QFont styledFont(const QWidget& widget, TextStyle style, bool semibold = false);
QFont monospacedBody(const QWidget& widget);
// The widget's text colour at the secondary opacity.
QColor secondaryColor(const QWidget& widget);

// A symbol before a text, in one colour.
class SymbolLabel final : public QWidget {
    Q_OBJECT
public:
    SymbolLabel(const QString& glyph, const QString& text, TextStyle style, QWidget* parent = nullptr);
    void set(const QString& glyph, const QString& text);
    void setColor(const QColor& color);
    void setWrapping(bool wrap);
    void setSemibold();
    QString text() const { return text_->text(); }
    QString glyph() const { return glyph_; }
    QColor color() const { return color_; }

private:
    void paintSymbol();

    QLabel* symbol_ = nullptr;
    QLabel* text_ = nullptr;
    QString glyph_;
    QColor color_;
    TextStyle style_;
};

// Takes the row widgets out of a list that is about to be cleared.
void takeRowWidgets(QListWidget& list);

// A push button with a symbol before its title.
QPushButton* symbolButton(const QString& glyph, const QString& title, QWidget* parent);

} // namespace deze::tools
