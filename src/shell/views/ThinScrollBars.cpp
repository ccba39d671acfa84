#include "shell/views/ThinScrollBars.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace deze::shell {

using namespace Qt::StringLiterals;

void useThinScrollBars(QAbstractScrollArea& area)
{
    // Set on the bars themselves: a style sheet of the area that reaches its inner widgets
    // (a clear background for the viewport) would otherwise style the bars half-way, leaving
    // the platform's arrow boxes.
    const QString sheet = uR"(
        QScrollBar { background: transparent; border: none; margin: 0; }
        QScrollBar:vertical { width: %1px; }
        QScrollBar:horizontal { height: %1px; }
        QScrollBar::handle { background: rgba(128, 128, 128, 150); border-radius: 3px; margin: 1px; }
        QScrollBar::handle:hover { background: rgba(128, 128, 128, 210); }
        QScrollBar::handle:vertical { min-height: 24px; }
        QScrollBar::handle:horizontal { min-width: 24px; }
        QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }
        QScrollBar::add-page, QScrollBar::sub-page { background: none; }
    )"_s.arg(thinScrollBarExtent);
    area.verticalScrollBar()->setStyleSheet(sheet);
    area.horizontalScrollBar()->setStyleSheet(sheet);
}

} // namespace deze::shell
