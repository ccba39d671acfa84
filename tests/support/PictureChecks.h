#pragma once

// What a picture of a widget must show, for the tests that save one for people to look at: each
// part it names is on it, whole, and painted.

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>

namespace deze::test {

// Where `part` lies in `root`, in the root's pixels.
inline QRect placeIn(const QWidget& root, const QWidget& part)
{
    return QRect(part.mapTo(&root, QPoint(0, 0)), part.size());
}

// The part is shown within the root, not empty, and lies whole inside it: nothing of it is cut off
// at the picture's edge.
inline ::testing::AssertionResult wholeWithin(const QWidget& root, const QWidget* part)
{
    if (!part)
        return ::testing::AssertionFailure() << "no such part";
    const QString name = part->objectName().isEmpty() ? QString::fromLatin1(part->metaObject()->className())
                                                      : part->objectName();
    if (!part->isVisibleTo(&root))
        return ::testing::AssertionFailure() << name.toStdString() << " is hidden";
    const QRect place = placeIn(root, *part);
    if (place.isEmpty() || !root.rect().contains(place))
        return ::testing::AssertionFailure()
            << name.toStdString() << " at " << place.x() << ',' << place.y() << ' ' << place.width() << 'x'
            << place.height() << " is not whole within " << root.width() << 'x' << root.height();
    return ::testing::AssertionSuccess();
}

inline void expectWholeWithin(const QWidget& root, std::initializer_list<const QWidget*> parts)
{
    for (const QWidget* part : parts)
        EXPECT_TRUE(wholeWithin(root, part));
}

// How many colours the picture holds within `rect`: one means nothing was drawn there but a fill.
inline int coloursIn(const QImage& picture, const QRect& rect)
{
    QList<QRgb> seen;
    const QRect inside = rect.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (const QRgb pixel = picture.pixel(x, y); !seen.contains(pixel)) {
                seen.append(pixel);
                if (seen.size() > 16)
                    return static_cast<int>(seen.size());
            }
    return static_cast<int>(seen.size());
}

// The part is drawn on the picture: more than a fill within its place (text, a frame, an image).
inline ::testing::AssertionResult drawnOn(const QImage& picture, const QWidget& root, const QWidget* part)
{
    if (auto whole = wholeWithin(root, part); !whole)
        return whole;
    const QRect place(placeIn(root, *part).topLeft() * picture.devicePixelRatio(),
        placeIn(root, *part).size() * picture.devicePixelRatio());
    if (coloursIn(picture, place) < 2)
        return ::testing::AssertionFailure() << "nothing is drawn where the part is";
    return ::testing::AssertionSuccess();
}

// The text a control shows: a button's, a label's, a box's current one; empty for others.
inline QString shownText(const QWidget& widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* box = qobject_cast<const QComboBox*>(&widget))
        return box->currentText();
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget))
        return field->text();
    return {};
}

// The texts of the controls drawn whole on the picture of `root`.
inline QStringList textsDrawnOn(const QImage& picture, const QWidget& root)
{
    QStringList texts;
    for (const QWidget* widget : root.findChildren<QWidget*>())
        if (const QString text = shownText(*widget); !text.isEmpty() && drawnOn(picture, root, widget))
            texts.append(text);
    return texts;
}

// The controls `root` shows (buttons, boxes, fields, labels with a text) that are not whole and
// drawn on its picture, by their text or class: none, when nothing is cut off or left blank.
inline QStringList controlsMissingFrom(const QImage& picture, const QWidget& root)
{
    QStringList missing;
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        QString text;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text();
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text();
        else if (const auto* box = qobject_cast<const QComboBox*>(widget))
            text = box->currentText();
        else if (!qobject_cast<const QLineEdit*>(widget))
            continue;
        if (qobject_cast<const QLabel*>(widget) && text.isEmpty())
            continue; // an empty label draws nothing by design
        if (!widget->isVisibleTo(&root) || drawnOn(picture, root, widget))
            continue;
        missing.append(text.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : text);
    }
    return missing;
}

} // namespace deze::test
