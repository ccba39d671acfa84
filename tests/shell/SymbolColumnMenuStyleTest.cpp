#include "shell/views/SymbolColumnMenuStyle.h"

#include <QImage>
#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::shell {
namespace {

TEST(SymbolColumnMenuStyle, ReadsASymbolAndTwoSpacesOnly)
{
    struct Case {
        QString title;
        std::optional<QString> symbol;
        QString words;
    };
    const Case cases[] = {
        { u"◉  Lock to Taskbar"_s, u"◉"_s, u"Lock to Taskbar"_s },
        { u"⏻  Quit Deze"_s, u"⏻"_s, u"Quit Deze"_s },
        { u"😀  Smile"_s, u"😀"_s, u"Smile"_s }, // a symbol outside the basic plane
        { u"Deze Settings"_s, std::nullopt, {} },
        { u"A  B"_s, u"A"_s, u"B"_s },
        { u"◉ One space"_s, std::nullopt, {} },
        { u"◉   Three spaces"_s, std::nullopt, {} },
        { u"   "_s, std::nullopt, {} },
        { u"◉  "_s, std::nullopt, {} },
        { u"😀  "_s, std::nullopt, {} },
        { {}, std::nullopt, {} },
    };
    for (const Case& c : cases) {
        const auto found = SymbolColumnMenuStyle::leadingSymbol(c.title);
        ASSERT_EQ(found.has_value(), c.symbol.has_value()) << c.title.toStdString();
        if (found) {
            EXPECT_EQ(found->symbol, *c.symbol);
            EXPECT_EQ(found->words, c.words);
        }
    }
}

// Where the words of an entry begin: the first inked column after the icon column's ink and a
// gap of blank columns, or the first inked column when the icon column is blank.
struct RowInk {
    int first = -1; // the first inked column
    int words = -1;
};

RowInk inkOf(const QImage& image, const QRect& row, QRgb background)
{
    RowInk ink;
    int blank = 0;
    bool inIcon = false;
    // Inside the menu's frame, which may run along the entry's edges.
    for (int x = row.left() + 2; x <= row.right() - 2; ++x) {
        bool inked = false;
        for (int y = row.top() + 2; y <= row.bottom() - 2 && !inked; ++y)
            inked = qGray(image.pixel(x, y)) < qGray(background) - 60;
        if (inked && ink.first < 0) {
            ink.first = x;
            inIcon = true;
        } else if (inked && inIcon && blank >= 2) {
            ink.words = x;
            break;
        }
        blank = inked ? 0 : blank + 1;
    }
    return ink;
}

TEST(SymbolColumnMenuStyle, TheSymbolStandsInTheIconColumnAndTheWordsAlign)
{
    QMenu menu;
    QPixmap square(16, 16);
    square.fill(Qt::black);
    menu.addAction(QIcon(square), u"Deze Settings"_s);
    QAction* symbolled = menu.addAction(u"◉  Deze Settings"_s);
    SymbolColumnMenuStyle::apply(menu);
    QPalette palette = menu.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    menu.setPalette(palette);
    menu.resize(menu.sizeHint());
    const QImage image = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The menu's own colour, halfway between the words' end and the right edge of the entry.
    const QRect entry = menu.actionGeometry(symbolled);
    const QRgb background = image.pixel(entry.right() - 6, entry.center().y());

    const RowInk iconRow = inkOf(image, menu.actionGeometry(menu.actions().at(0)), background);
    const RowInk symbolRow = inkOf(image, menu.actionGeometry(symbolled), background);
    ASSERT_GE(iconRow.words, 0);
    ASSERT_GE(symbolRow.words, 0) << "no symbol drawn apart from the words";
    EXPECT_EQ(symbolRow.words, iconRow.words);
    // The symbol lies within the icon's column.
    EXPECT_GE(symbolRow.first, iconRow.first);
    EXPECT_LT(symbolRow.first, iconRow.first + 16);
    // The title itself is kept.
    EXPECT_EQ(symbolled->text(), u"◉  Deze Settings"_s);
}

} // namespace
} // namespace deze::shell
