/*
 * Checks that after scrollPagesWithTheWheel() a control in a scrolling page leaves the wheel alone
 * until it has the focus, while controls outside such a page and the page's own scroll bar keep
 * it. controlKinds() supplies the controls with a way to read each one's value, and wheelOver()
 * sends a notch straight to a widget, so the tests compare the value before and after. Controls
 * are matched to their kind by index, so they must be made in the order of controlKinds().
 */
#include "shell/views/ScrollingPageWheel.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace deze::shell {
namespace {

// One kind of control: how to make it, and what it holds.
struct ControlKind {
    const char* name;
    // The widget comes without a parent; the layout it is added to gives it one, which then
    // deletes it.
    std::function<QWidget*()> make;
    // Casts without checking, so it may only be given a widget made by the same entry.
    std::function<double(QWidget&)> value;
};

const std::vector<ControlKind>& controlKinds()
{
    static const std::vector<ControlKind> kinds {
        { "slider",
            [] {
                auto* slider = new QSlider(Qt::Horizontal);
                slider->setRange(0, 100);
                // Midway in the range, so that a notch can change the value whichever way the
                // control counts; at an end, a wheel that was taken could look refused.
                slider->setValue(50);
                return slider;
            },
            [](QWidget& w) { return static_cast<QSlider&>(w).value(); } },
        { "spin box",
            [] {
                auto* box = new QSpinBox;
                box->setRange(0, 100);
                box->setValue(50);
                return box;
            },
            [](QWidget& w) { return static_cast<QSpinBox&>(w).value(); } },
        { "double spin box",
            [] {
                auto* box = new QDoubleSpinBox;
                box->setRange(0, 100);
                box->setValue(33.0);
                return box;
            },
            [](QWidget& w) { return static_cast<QDoubleSpinBox&>(w).value(); } },
        { "picker",
            [] {
                auto* picker = new QComboBox;
                picker->addItems({ u"first"_s, u"last"_s, u"auto"_s });
                // The middle of three entries, with room to step either way.
                picker->setCurrentIndex(1);
                return picker;
            },
            [](QWidget& w) { return static_cast<QComboBox&>(w).currentIndex(); } },
    };
    return kinds;
}

// One notch down over the middle of `widget`; whether the widget took it.
bool wheelOver(QWidget& widget)
{
    const QPointF at = QRectF(widget.rect()).center();
    // The angle is in eighths of a degree: -120 is 15 degrees, one notch of a common wheel, and
    // the minus sign turns it down.
    QWheelEvent wheel(at, widget.mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
    return wheel.isAccepted();
}

// A window whose page scrolls, holding one control of each kind below a tall filler, and a sheet
// parented to it with the same controls in a scrolling page of its own.
struct Pages {
    QWidget window;
    // Owned by the window as its child; the two lists below merely point at controls that their
    // pages own.
    QDialog* sheet = nullptr;
    std::vector<QWidget*> inWindow;
    std::vector<QWidget*> inSheet;

    static std::vector<QWidget*> fill(QWidget& parent)
    {
        auto* scroll = new QScrollArea(&parent);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        std::vector<QWidget*> made;
        for (const ControlKind& kind : controlKinds()) {
            QWidget* control = kind.make();
            column->addWidget(control);
            made.push_back(control);
        }
        // Makes the page taller than the windows, 300 and 200 high, so that it has something to
        // scroll.
        column->addSpacing(1200);
        scroll->setWidget(page);
        scroll->setWidgetResizable(true);
        (new QVBoxLayout(&parent))->addWidget(scroll);
        return made;
    }

    Pages()
    {
        window.resize(400, 300);
        inWindow = fill(window);
        // Called before the sheet exists, so the sheet's half of the test shows that controls
        // added later, in a dialog of the window, are covered too.
        scrollPagesWithTheWheel(window);
        sheet = new QDialog(&window);
        sheet->resize(300, 200);
        inSheet = fill(*sheet);
    }
};

TEST(ScrollingPageWheel, AControlInAScrollingPageTakesTheWheelOnlyOnceFocused)
{
    Pages pages;
    pages.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pages.window));
    // The window goes first, while the sheet is still hidden: a control can have the focus only in
    // the active window.
    for (const bool inSheet : { false, true }) {
        if (inSheet) {
            pages.sheet->show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(pages.sheet));
        }
        const std::vector<QWidget*>& controls = inSheet ? pages.inSheet : pages.inWindow;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            QWidget& control = *controls[i];
            const ControlKind& kind = controlKinds()[i];
            SCOPED_TRACE(std::string(kind.name) + (inSheet ? " in the sheet" : " in the window"));
            EXPECT_NE(control.focusPolicy(), Qt::WheelFocus) << "a wheel would hand it the focus";
            const double before = kind.value(control);
            EXPECT_FALSE(wheelOver(control)) << "handed on to the page";
            EXPECT_EQ(kind.value(control), before);

            ASSERT_TRUE(QTest::qWaitFor([&] {
                // Asked again at each poll, since hasFocus() stays false for as long as the window
                // is not active.
                control.setFocus(Qt::TabFocusReason);
                return control.hasFocus();
            }));
            wheelOver(control);
            // The value read at the start still serves here, as the unfocused notch left it
            // unchanged.
            EXPECT_NE(kind.value(control), before) << "focused, it takes the wheel";
            control.clearFocus();
        }
    }
}

TEST(ScrollingPageWheel, ScrollBarsAndControlsOutsideAScrollingPageKeepTheWheel)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    std::vector<QWidget*> controls;
    for (const ControlKind& kind : controlKinds()) {
        controls.push_back(kind.make());
        column->addWidget(controls.back());
    }
    // Stands beside the controls, not around them: the window scrolls nothing that holds them.
    auto* scroll = new QScrollArea;
    auto* tall = new QWidget;
    tall->setFixedSize(200, 2000);
    scroll->setWidget(tall);
    column->addWidget(scroll);
    scrollPagesWithTheWheel(window);
    window.resize(300, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlKind& kind = controlKinds()[i];
        SCOPED_TRACE(kind.name);
        const double before = kind.value(*controls[i]);
        wheelOver(*controls[i]);
        // No focus is asked for here, unlike in the scrolling page.
        EXPECT_NE(kind.value(*controls[i]), before);
    }
    QScrollBar* bar = scroll->verticalScrollBar();
    // A bar without a range could not move, and the check below would then fail for a reason other
    // than the wheel.
    ASSERT_GT(bar->maximum(), 0);
    wheelOver(*bar);
    EXPECT_GT(bar->value(), 0) << "the page's own bar scrolls";
}

} // namespace
} // namespace deze::shell
