#include "shell/views/ThinScrollBars.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::shell {
namespace {

struct BarOption : QScrollBar {
    static QStyleOptionSlider of(const QScrollBar& bar)
    {
        QStyleOptionSlider option;
        (bar.*(&BarOption::initStyleOption))(&option);
        return option;
    }
};

// The bars of a scrolled area are thin and carry no arrow buttons, also under a style sheet of
// the area that clears its inner widgets' backgrounds.
TEST(ThinScrollBars, ThinBarsWithoutArrowButtons)
{
    for (const QString& areaSheet :
        { QString(), u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s }) {
        QScrollArea area;
        area.setStyleSheet(areaSheet);
        auto* content = new QWidget;
        content->setFixedSize(600, 2000);
        area.setWidget(content);
        area.resize(300, 200);
        useThinScrollBars(area);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));

        for (QScrollBar* bar : { area.verticalScrollBar(), area.horizontalScrollBar() }) {
            ASSERT_TRUE(bar->isVisible());
            const bool vertical = bar->orientation() == Qt::Vertical;
            EXPECT_EQ(vertical ? bar->width() : bar->height(), thinScrollBarExtent);
            const QStyleOptionSlider option = BarOption::of(*bar);
            for (const auto part : { QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine })
                EXPECT_TRUE(bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).isEmpty())
                    << "an arrow button, sheet: " << areaSheet.toStdString();
            // The handle runs along the whole track: nothing is kept for buttons at its ends.
            const QRect groove = bar->style()->subControlRect(
                QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
            EXPECT_EQ(vertical ? groove.height() : groove.width(), vertical ? bar->height() : bar->width());
        }
    }
}

} // namespace
} // namespace deze::shell
