#include "shell/views/ScrollPlace.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::shell {
namespace {

// A list of rows named "row:<n>", each with a tick box, made anew as a list that rebuilds on every
// change does: the old rows hidden and deleted later, the new ones inserted.
class RebuildingList {
public:
    RebuildingList()
    {
        area.resize(300, 400);
        area.setWidgetResizable(true);
        auto* list = new QWidget;
        column = new QVBoxLayout(list);
        column->setSpacing(0);
        column->addStretch(1);
        area.setWidget(list);
    }
    void build(const QList<int>& ids)
    {
        for (QWidget* old : std::as_const(rows)) {
            column->removeWidget(old);
            old->hide();
            old->deleteLater();
        }
        rows.clear();
        for (int id : ids) {
            auto* row = new QWidget(area.widget());
            row->setObjectName(u"row:"_s + QString::number(id));
            row->setFixedHeight(40);
            auto* box = new QCheckBox(u"Favorites"_s, row);
            box->setObjectName(u"favoritesBox"_s);
            (new QVBoxLayout(row))->addWidget(box);
            column->insertWidget(int(rows.size()), row);
            rows.append(row);
        }
    }
    // The row shown now: the rows made before wait, hidden, for their deletion.
    QWidget* row(int id) const
    {
        for (QWidget* r : area.widget()->findChildren<QWidget*>(u"row:"_s + QString::number(id)))
            if (!r->isHidden())
                return r;
        return nullptr;
    }
    int topOf(int id) const { return row(id)->mapTo(area.viewport(), QPoint()).y(); }

    QScrollArea area;
    QVBoxLayout* column = nullptr;
    QList<QWidget*> rows;
};

QList<int> ids(int from, int to)
{
    QList<int> list;
    for (int i = from; i <= to; ++i)
        list.append(i);
    return list;
}

// A rebuild keeps the row under the pointer where it was, and the focus on its tick box; a rebuild
// without the place taken lets the focus wander and the list jump.
TEST(ScrollPlace, ARebuildKeepsTheRowUnderThePointerAndItsFocus)
{
    RebuildingList list;
    list.build(ids(0, 39));
    list.area.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list.area));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    list.area.verticalScrollBar()->setValue(400);
    const int top = list.topOf(15);
    QCursor::setPos(list.area.viewport()->mapToGlobal(QPoint(100, top + 20)));
    list.row(15)->findChild<QCheckBox*>()->setFocus(Qt::MouseFocusReason);

    {
        ScrollPlace place(list.area);
        // A row above goes away: the rest moves up by one row.
        list.build(ids(1, 39));
        place.restore();
    }
    EXPECT_EQ(list.topOf(15), top) << "the row under the pointer stays under it";
    const QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), u"favoritesBox"_s);
    EXPECT_EQ(ScrollPlace::rowOf(list.area, focused), list.row(15));

    // Away from the list, the scroll position stays.
    QCursor::setPos(list.area.mapToGlobal(QPoint(-50, -50)));
    const int value = list.area.verticalScrollBar()->value();
    {
        ScrollPlace place(list.area);
        list.build(ids(1, 39));
        place.restore();
    }
    EXPECT_EQ(list.area.verticalScrollBar()->value(), value);
}

} // namespace
} // namespace deze::shell
