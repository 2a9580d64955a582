#pragma once

#include "statements/Canvas.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

class KeywordFinder;
class QMenu;
class QPlainTextEdit;
class QWidget;

// A colour name as a TextColour or BkColour statement takes it: the text
// between the first "=" and the ";", when it is one of the language's names.
struct ColourName {
    qsizetype start = 0;   // in the line, 0-based
    qsizetype length = 0;
    Colour colour = 0;

    bool operator==(const ColourName&) const = default;
};

// Each colour name of a statement in the editor shows a small swatch of its
// colour just past the end of its line, where it covers no text. A click
// on the swatch, or the key on the caret's line (OpenAtCaret), offers the
// language's colour names as a palette, each with its swatch; choosing one
// replaces the name, as one undo step.
class ColourSwatches : public QObject {
    Q_OBJECT
public:
    ColourSwatches(QPlainTextEdit& editor, const KeywordFinder& finder);

    static std::optional<ColourName> NameIn(QStringView line, const KeywordFinder& finder);
    // The names the palette offers, in the language's order, as one writes them.
    static QStringList PaletteNames();

    // Where block's swatch stands in the viewport; empty when it has none
    // or is out of view.
    QRect SwatchRect(int block) const;
    // The palette for block's name, opened at a place of the viewport;
    // false when the block holds no colour name.
    bool OpenPalette(int block, QPoint at);
    bool OpenAtCaret();
    QMenu* Palette() const { return palette; }
    // The name in block replaced by name.
    void Choose(int block, const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Layer;

    QPlainTextEdit& editor;
    // The editor's viewport as it was made: while the editor is destroyed,
    // its viewport's last events still come here, and the editor can no
    // longer be asked for it.
    QWidget* const viewport;
    const KeywordFinder& finder;
    Layer* layer;
    QMenu* palette = nullptr;
};
