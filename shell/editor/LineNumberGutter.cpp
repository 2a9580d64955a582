/*
 * Paints the line numbers, the problem bars and a dividing rule beside the text, and answers
 * tooltips over them. It keeps no row or mark of its own: each paint and each hover asks
 * GutterLines afresh for the rows at those heights, then its marks for the blocks behind them. Row
 * numbers count from 1 and blocks from 0, hence the "- 1" wherever one becomes the other.
 */
#include "shell/editor/LineNumberGutter.h"

#include "shell/editor/EditorColours.h"
#include "shell/editor/ProblemMarks.h"
#include "shell/editor/GutterLines.h"
#include "shell/common/Accessibility.h"
#include "shell/common/TipText.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

// SourceEditor passes itself as both arguments from its own initialiser list, so lines is still
// being built here: keep the reference, but call nothing on it yet.
LineNumberGutter::LineNumberGutter(QWidget& editor, const GutterLines& lines)
    : QWidget(&editor), editor(editor), lines(lines)
{
    Accessibility::GiveRole<LineNumberGutter, QAccessible::StaticText>();
    setObjectName(QStringLiteral("LineNumbers"));
}

QSize LineNumberGutter::sizeHint() const
{
    return QSize(lines.GutterWidth(), 0);
}

void LineNumberGutter::paintEvent(QPaintEvent* event)
{
    const EditorColours& colours = lines.Colours();
    QPainter painter(this);
    painter.fillRect(event->rect(), editor.palette().color(QPalette::Base));
    const int textRight = width() - GutterLines::GutterRightPadding;
    const QList<GutterRow> rows = lines.GutterRows(event->rect().top(), event->rect().bottom());
    if (!rows.isEmpty()) {
        const auto kinds = lines.Marks()->BlockKinds(rows.first().number - 1, rows.last().number - 1);
        const QColor error = ProblemMarks::Colour(Finding::Error, editor.palette());
        const QColor note = ProblemMarks::Colour(Finding::Note, editor.palette());
        qsizetype k = 0;
        for (const GutterRow& row : rows) {
            // Rows and kinds both ascend by block, so k only moves forward. With rows 5 to 7 and a
            // mark on block 5, k waits at row 5 and matches at row 6.
            while (k < kinds.size() && kinds[k].first < row.number - 1)
                ++k;
            if (k < kinds.size() && kinds[k].first == row.number - 1)
                painter.fillRect(0, row.top, MarkWidth, row.height, kinds[k].second == Finding::Error ? error : note);
        }
    }
    for (const GutterRow& row : rows) {
        painter.setPen(row.current ? colours.currentNumber : colours.number);
        painter.drawText(0, row.top, textRight, row.height, Qt::AlignRight | Qt::AlignTop,
                         QString::number(row.number));
    }
    painter.setPen(colours.rule);
    painter.drawLine(width() - 1, event->rect().top(), width() - 1, event->rect().bottom());
}

QString LineNumberGutter::MarkTextAt(int y) const
{
    for (const GutterRow& row : lines.GutterRows(y, y))
        if (y >= row.top && y < row.top + row.height)
            return lines.Marks()->TextOfBlock(row.number - 1);
    return QString();
}

bool LineNumberGutter::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = MarkTextAt(help->pos().y());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), TipText(text, *this), this);
        return true;
    }
    return QWidget::event(event);
}
