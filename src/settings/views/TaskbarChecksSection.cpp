/*
 * Builds a grid of bound taskbar checkboxes, with three search rows as its lines and five columns
 * shared between them. The rows come first because each one is the parent of its cells. The cells
 * are then put into a table, measured column by column and added to their rows. Most boxes read
 * and write the model through a plain binding, while auto hide and the blue strips replace the
 * write half with a rule of their own. The model, alerts and actions are captured by the handlers
 * and must outlive the widgets.
 */
#include "settings/views/TaskbarChecksSection.h"

#include "model/AppModel.h"
#include "settings/SettingRowActions.h"
#include "settings/TaskbarOptionRules.h"
#include "settings/views/AllWindowsTabToggle.h"
#include "settings/views/DezeSpeedOverriddenMark.h"
#include "shell/views/CardRowParts.h"
#include "shell/views/SettingsSearchRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// "Show time & date" with "24HR" 10 points after it, in the same cell.
class ClockCell final : public QWidget {
public:
    // The two boxes stand in no layout, so the cell works out its own size: the widths plus the
    // gap, and the taller of the heights. With hints of 130 by 18 and 50 by 20 the minimum becomes
    // 190 by 20.
    ClockCell(AppModel& model, QWidget* parent) : QWidget(parent)
    {
        show_ = shell::boundCheckBox(
            u"Show time & date"_s, shell::modelBinding(model, setting::showTimeAndDate), this);
        show_->setObjectName(u"showTimeAndDate"_s);
        hours_
            = shell::boundCheckBox(u"24HR"_s, shell::modelBinding(model, setting::taskbarClock24Hour), this);
        hours_->setObjectName(u"taskbarClock24Hour"_s);
        const QSize a = show_->sizeHint();
        const QSize b = hours_->sizeHint();
        setMinimumSize(a.width() + 10 + b.width(), std::max(a.height(), b.height()));
    }
    // The column measurement below asks for the size hint, and a plain widget without a layout
    // would have no useful one to give.
    QSize sizeHint() const override { return minimumSize(); }

protected:
    // Both boxes keep their hinted size and are centred vertically, so a cell widened to its
    // column leaves the spare room on the right. A box 18 high in a cell 24 high starts at y = 3.
    void resizeEvent(QResizeEvent*) override
    {
        const QSize a = show_->sizeHint();
        show_->setGeometry(0, (height() - a.height()) / 2, a.width(), a.height());
        const QSize b = hours_->sizeHint();
        hours_->setGeometry(a.width() + 10, (height() - b.height()) / 2, b.width(), b.height());
    }

private:
    QCheckBox* show_;
    QCheckBox* hours_;
};

// Fills a place in the table so that every entry is a real widget. Its maximum width of 1 is also
// the sign by which the measuring loop knows it.
QWidget* emptyCell(QWidget* parent)
{
    auto* cell = new QWidget(parent);
    cell->setFixedSize(1, 1);
    return cell;
}

} // namespace

void taskbarChecksSection(QVBoxLayout& column, QWidget& parent, const TaskbarChecksInputs& inputs)
{
    AppModel& model = inputs.model;
    std::array<std::array<QWidget*, 5>, 3> cells {};
    std::array<shell::SettingsSearchRow*, 3> rows {};
    const std::array<QString, 3> targets { u"search.taskbarChecks1"_s, u"search.taskbarChecks2"_s,
        u"search.taskbarChecks3"_s };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rows[r] = new shell::SettingsSearchRow(targets[r], nullptr, &parent);
        auto* layout = new QHBoxLayout(rows[r]);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(18);
    }
    auto check = [](const QString& title, shell::SettingBinding<bool> value, QWidget* on) {
        return shell::boundCheckBox(title, std::move(value), on);
    };

    // Visibility.
    QWidget* first = rows[0];
    auto autoHide = shell::modelBinding(model, setting::autoHideEnabled);
    // Only the write half is replaced; reading and change notice stay with the model. The address
    // of the alerts object is captured, not the inputs struct, which may be gone once this
    // function returns.
    autoHide.set
        = [&model, alerts = &inputs.alerts](const bool& on) { setAutoHideEnabled(model, *alerts, on); };
    // This cell is a search row inside a search row, so auto hide can be a search target of its
    // own beside the target of the whole line.
    auto* autoHideRow = new shell::SettingsSearchRow(u"search.autoHide"_s, nullptr, first);
    auto* autoHideLayout = new QHBoxLayout(autoHideRow);
    autoHideLayout->setContentsMargins(0, 0, 0, 0);
    auto* autoHideBox = check(u"Auto Hide Deze Taskbar"_s, autoHide, autoHideRow);
    autoHideBox->setObjectName(u"autoHideEnabled"_s);
    new DezeSpeedOverriddenMark(model, u"autoHide"_s, *autoHideBox);
    autoHideLayout->addWidget(autoHideBox);
    cells[0][0] = autoHideRow;
    cells[0][1]
        = check(u"Auto Hide Overflow"_s, shell::modelBinding(model, setting::autoHideOverflow), first);
    cells[0][2] = new ClockCell(model, first);
    auto blue = shell::modelBinding(model, setting::blueStripsEnabled);
    blue.set = [actions = &inputs.actions](const bool& on) { actions->setBlueStripsEnabled(on); };
    cells[0][3] = check(u"Blue strips"_s, blue, first);
    cells[0][4] = check(
        u"Overflow background"_s, shell::modelBinding(model, setting::overflowBackgroundEnabled), first);

    // Interaction.
    QWidget* second = rows[1];
    cells[1][0]
        = check(u"Corner actions"_s, shell::modelBinding(model, setting::enableTaskbarCornerActions), second);
    cells[1][1] = check(u"Hover opens container"_s,
        shell::modelBinding(model, setting::hoverOpensApplicationContainer), second);
    cells[1][2] = check(u"Double click tab to minimize"_s,
        shell::modelBinding(model, setting::doubleClickTabToMinimize), second);
    cells[1][3] = check(
        u"Invert highlight"_s, shell::modelBinding(model, setting::invertTaskbarButtonHighlight), second);
    cells[1][4]
        = check(u"Item Highlights"_s, shell::modelBinding(model, setting::dezeHoverHighlights), second);

    // Tab behaviour.
    QWidget* third = rows[2];
    cells[2][0] = check(u"Single-app Previous Strips"_s,
        shell::modelBinding(model, setting::includeSingleAppWindowsInPreviousStrips), third);
    cells[2][1] = check(u"Show group creation time"_s,
        shell::modelBinding(model, setting::showTabCreationTimeInGroups), third);
    cells[2][2] = new AllWindowsTabToggle(model, third);
    cells[2][3] = emptyCell(third);
    cells[2][4] = emptyCell(third);

    // The auto hide cell is a search row, known by its target.
    const std::array<QString, 15> names { QString(), u"autoHideOverflow"_s, u"clockCell"_s,
        u"blueStripsEnabled"_s, u"overflowBackgroundEnabled"_s, u"enableTaskbarCornerActions"_s,
        u"hoverOpensApplicationContainer"_s, u"doubleClickTabToMinimize"_s, u"invertTaskbarButtonHighlight"_s,
        u"dezeHoverHighlights"_s, u"includeSingleAppWindowsInPreviousStrips"_s,
        u"showTabCreationTimeInGroups"_s, u"allWindowsTabToggle"_s, u"emptyCell"_s, u"emptyCell"_s };
    // One width per column, the widest of its cells, so the rows line up as a grid; the clear
    // cells stay 1 by 1.
    auto isEmpty = [](const QWidget* cell) { return cell->maximumWidth() == 1; };
    // The widest hint in a column sets the width of its filled cells: hints of 120, 150 and 90
    // make all three 150 wide. Going column by column also adds the cells to each row from left to
    // right.
    for (std::size_t c = 0; c < 5; ++c) {
        int width = 0;
        for (std::size_t r = 0; r < 3; ++r)
            if (!isEmpty(cells[r][c]))
                width = std::max(width, cells[r][c]->sizeHint().width());
        for (std::size_t r = 0; r < 3; ++r) {
            QWidget* cell = cells[r][c];
            // The names lie row after row, so row 1, column 2 reads entry 1 * 5 + 2 = 7,
            // "doubleClickTabToMinimize". A cell added to or moved in the table needs the same
            // change here.
            if (!names[r * 5 + c].isEmpty())
                cell->setObjectName(names[r * 5 + c]);
            if (!isEmpty(cell))
                cell->setFixedWidth(width);
            // The cast holds because the first loop gave each row a QHBoxLayout.
            static_cast<QHBoxLayout*>(rows[r]->layout())
                ->addWidget(cell, 0, Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    auto* grid = new QVBoxLayout;
    grid->setSpacing(10);
    for (shell::SettingsSearchRow* row : rows) {
        // The stretch takes the spare width after the last cell; without it the cells would be
        // spread out and the columns could drift apart.
        static_cast<QHBoxLayout*>(row->layout())->addStretch(1);
        grid->addWidget(row);
    }
    column.addLayout(grid);
}

} // namespace deze::settings
