/*
 * Finds colour names in the editor's lines, paints a swatch after each and swaps the name when
 * another is chosen. NameIn is the one test of whether a line has a name; painting, clicks, the
 * palette and the replacement all ask it again on the current text, so no positions are stored
 * that an edit could make stale. A press on the viewport goes through eventFilter to OpenPalette,
 * and the chosen entry to Choose.
 */
#include "shell/preview/ColourSwatches.h"

#include "engine/KeywordFinder.h"
#include "engine/Keywords.h"
#include "shell/preview/PreviewTexts.h"
#include "statements/AttributeTables.h"
#include "statements/SystemColours.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {
constexpr int Gap = 6;   // pixels between a line's end and its swatch

QIcon SwatchIcon(Colour colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(SystemColours::Resolve(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // drawRect's one-pixel outline reaches one pixel past the given width and height, hence size -
    // 1.
    painter.drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}
}

// Paints the swatches over the viewport, letting the mouse through.
class ColourSwatches::Layer : public QWidget {
public:
    Layer(ColourSwatches& owner, QWidget* viewport) : QWidget(viewport), owner(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setObjectName(QStringLiteral("ColourSwatches"));
        setAccessibleName(PreviewTexts::SwatchesName);
        resize(viewport->size());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QPlainTextEdit& editor = owner.editor;
        // Starts at the block at the top of the viewport and ends after the first one whose end
        // lies below it, so a long document costs no more than the lines in view.
        for (QTextBlock block = editor.cursorForPosition(QPoint(0, 0)).block(); block.isValid(); block = block.next()) {
            const QRect swatch = owner.SwatchRect(block.blockNumber());
            if (!swatch.isEmpty()) {
                // Holds a value here: SwatchRect returns a non-empty place only when NameIn finds
                // a name in this same block.
                const auto name = NameIn(block.text(), owner.finder);
                painter.fillRect(swatch, SystemColours::Resolve(name->colour));
                painter.setPen(palette().color(QPalette::Text));
                painter.drawRect(swatch.adjusted(0, 0, -1, -1));
            }
            QTextCursor end(block);
            end.movePosition(QTextCursor::EndOfBlock);
            if (editor.cursorRect(end).top() > height())
                break;
        }
    }

private:
    ColourSwatches& owner;
};

ColourSwatches::ColourSwatches(QPlainTextEdit& editor, const KeywordFinder& finder)
    : QObject(&editor), editor(editor), viewport(editor.viewport()), finder(finder), layer(new Layer(*this, viewport))
{
    viewport->installEventFilter(this);
    // A scroll moves the viewport's children with its pixels: the layer
    // goes back over the whole viewport and paints the lines now in view.
    connect(&editor, &QPlainTextEdit::updateRequest, layer, [this] {
        // Set only when it differs, so an ordinary update does not move the layer.
        if (layer->geometry() != this->editor.viewport()->rect())
            layer->setGeometry(this->editor.viewport()->rect());
        layer->update();
    });
    layer->show();
}

std::optional<ColourName> ColourSwatches::NameIn(QStringView line, const KeywordFinder& finder)
{
    // In "TextColour=clRed;" the "=" is at 10 and the ";" at 16, so start is 11 and length 5. The
    // text between is looked up as it stands, with no spaces trimmed here, and anything missing or
    // unknown gives no name.
    const LineKeywords found = finder.Find(line);
    if (!found.Has(Keyword::TextColour) && !found.Has(Keyword::BkColour))
        return std::nullopt;
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    const qsizetype stop = line.indexOf(u';', equals + 1);
    if (stop < 0)
        return std::nullopt;
    const QStringView name = line.sliced(equals + 1, stop - equals - 1);
    const auto colour = name.isEmpty() ? std::nullopt : AttributeTables::ColourByName(name);
    if (!colour)
        return std::nullopt;
    return ColourName{equals + 1, stop - equals - 1, *colour};
}

QStringList ColourSwatches::PaletteNames()
{
    QStringList names;
    // Turns CLRED into clRed: a fixed "cl", the third letter as it is, the rest in lower case.
    for (const QString& upper : AttributeTables::ColourNames())
        names.append(QStringLiteral("cl") + upper.mid(2, 1) + upper.mid(3).toLower());
    return names;
}

QRect ColourSwatches::SwatchRect(int blockNumber) const
{
    const QTextBlock block = editor.document()->findBlockByNumber(blockNumber);
    if (!block.isValid() || !block.isVisible() || !NameIn(block.text(), finder))
        return QRect();
    QTextCursor end(block);
    end.movePosition(QTextCursor::EndOfBlock);
    const QRect at = editor.cursorRect(end);
    // A caret 16 high gives a swatch of 12, set 2 below its top; small fonts still get 6.
    const int size = std::max(6, at.height() - 4);
    const QRect swatch(at.right() + Gap, at.top() + (at.height() - size) / 2, size, size);
    // A swatch partly in view keeps its full place; one wholly outside counts as none, so it is
    // neither painted nor clickable.
    return swatch.intersects(editor.viewport()->rect()) ? swatch : QRect();
}

bool ColourSwatches::OpenPalette(int blockNumber, QPoint at)
{
    const QTextBlock block = editor.document()->findBlockByNumber(blockNumber);
    if (!block.isValid() || !NameIn(block.text(), finder) || editor.isReadOnly())
        return false;
    // One palette exists at a time; the last one stays until the next is opened, as Palette()
    // hands it out.
    delete palette;
    palette = new QMenu(&editor);
    palette->setObjectName(QStringLiteral("ColourPalette"));
    palette->setAccessibleName(PreviewTexts::PaletteName);
    const int size = editor.fontMetrics().height();
    const QStringList names = PaletteNames();
    for (const QString& name : names) {
        // The lookup's result is used without a test, so PaletteNames must offer only names that
        // ColourByName knows.
        QAction* choice = palette->addAction(SwatchIcon(*AttributeTables::ColourByName(name), size), name);
        // Only the block's number is kept, since the text can change while the palette is open;
        // Choose finds the name again.
        connect(choice, &QAction::triggered, this, [this, blockNumber, name] { Choose(blockNumber, name); });
    }
    palette->popup(editor.viewport()->mapToGlobal(at));
    return true;
}

bool ColourSwatches::OpenAtCaret()
{
    if (editor.isHidden())
        return false;
    const QTextCursor caret = editor.textCursor();
    // The palette opens just under the caret, not at the swatch, which may be out of view.
    const QRect at = editor.cursorRect(caret);
    return OpenPalette(caret.blockNumber(), at.bottomLeft());
}

void ColourSwatches::Choose(int blockNumber, const QString& name)
{
    const QTextBlock block = editor.document()->findBlockByNumber(blockNumber);
    const auto found = block.isValid() ? NameIn(block.text(), finder) : std::nullopt;
    if (!found || editor.isReadOnly())
        return;
    QTextCursor cursor(editor.document());
    // The name's start counts within the line, so the block's position is added to reach the
    // document's. Inserting over the selection replaces the name in one undo step.
    cursor.setPosition(block.position() + int(found->start));
    cursor.setPosition(block.position() + int(found->start + found->length), QTextCursor::KeepAnchor);
    cursor.insertText(name);
    // Leaves the caret just after the new name.
    editor.setTextCursor(cursor);
}

bool ColourSwatches::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport) {
        if (event->type() == QEvent::Resize)
            layer->resize(viewport->size());
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            // The nearest block is returned even for a press past the text, so the swatch's own
            // rectangle decides.
            const int block = editor.cursorForPosition(at).blockNumber();
            const QRect swatch = SwatchRect(block);
            if (mouse->button() == Qt::LeftButton && swatch.contains(at)) {
                OpenPalette(block, swatch.bottomLeft());
                // The press is taken here so that the caret stays put, even if the editor is
                // read-only and no palette opens. Other presses go on to the editor.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
