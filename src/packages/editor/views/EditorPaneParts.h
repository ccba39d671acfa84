#pragma once

// Small parts the package editor's panes are made of, so they look alike.

#include <QFont>
#include <QIcon>
#include <QString>
#include <QStringView>

class QLabel;
class QWidget;

namespace deze::packages::editorparts {

// A symbol of the glyph table, tinted with the widget's button-text colour.
QIcon symbolIcon(QStringView symbol, const QWidget& within, double pointSize = 13);
// Fonts relative to the widget's body font (13 points).
QFont headlineFont(const QWidget& within);
QFont captionFont(const QWidget& within, bool bold = false);
QFont smallCaptionFont(const QWidget& within);
QFont sizedFont(const QWidget& within, double points, bool bold = false);
// Plain text in the secondary colour.
QLabel* secondaryLabel(const QString& text, QWidget* parent);
// A headline text with its symbol in front.
QWidget* symbolHeadline(const QString& text, QStringView symbol, QWidget* parent);

} // namespace deze::packages::editorparts
