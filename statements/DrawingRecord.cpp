/*
 * Keeps the operations drawn since the last fill as fixed-size steps in shared blocks, with texts
 * and fonts in tables that the steps refer to by index. Restart begins a record, Add appends to
 * it, and At rebuilds an operation from its step and the tables. An operation that would pass a
 * limit makes Add drop everything kept and ignore further ones until the next Restart.
 */
#include "statements/DrawingRecord.h"

#include "statements/DrawingTexts.h"

// One byte of kind padded to 4, 4 of colour and 24 of payload make 32; Add counts this size for
// each operation.
static_assert(sizeof(DrawingRecord::Step) == 32, "a step is a circle's payload with its kind and colour");

DrawingRecord::DrawingRecord() = default;

DrawingRecord::~DrawingRecord() = default;

void DrawingRecord::Forget()
{
    // Dropping the blocks, rather than refilling them, keeps the steps of an earlier copy intact:
    // the copy still owns them through its shared pointers.
    blocks.clear();
    blocks.shrink_to_fit();
    count = 0;
    texts.clear();
    texts.shrink_to_fit();
    fonts.clear();
    fonts.shrink_to_fit();
    bytes = 0;
}

void DrawingRecord::Restart(QRgb colour)
{
    background = colour;
    // Forget leaves whole and tooMany alone, as Add calls it just after setting them, so they are
    // reset here.
    Forget();
    whole = true;
    tooMany = false;
    ++generation;
}

void DrawingRecord::Add(const Drawn::Operation& operation)
{
    if (!whole)
        return;
    // A text counts its characters and its table entry; a font counts only
    // when it differs from the last one kept.
    std::size_t size = sizeof(Step);
    const auto* text = std::get_if<Drawn::Text>(&operation);
    // Only the last font is looked at, so fonts used in the order A, B, A take three entries.
    const bool newFont = text && (fonts.empty() || fonts.back() != *text->font);
    if (text)
        size += sizeof(QString) + std::size_t(text->text.size()) * sizeof(QChar) + (newFont ? sizeof(QFont) : 0);
    if (count >= MaxOperations || bytes + size > MaxBytes) {
        whole = false;
        // Must come before Forget, which sets count to 0.
        tooMany = count >= MaxOperations;
        Forget();
        return;
    }
    bytes += size;
    // True when all blocks are full: at count 2048 with one block, a second is added and the step
    // goes to its slot 0. The new block is left uninitialised, so a slot may be read only below
    // count.
    if (count == blocks.size() * StepsPerBlock)
        blocks.push_back(std::make_shared_for_overwrite<Step[]>(StepsPerBlock));
    Step& step = blocks[count / StepsPerBlock][count % StepsPerBlock];
    ++count;
    if (const auto* dot = std::get_if<Drawn::Dot>(&operation)) {
        step.kind = Step::Dot;
        step.rgb = dot->rgb;
        step.dot = {dot->x, dot->y};
    } else if (const auto* line = std::get_if<Drawn::Line>(&operation)) {
        step.kind = Step::Line;
        step.rgb = line->rgb;
        step.line = {line->x0, line->y0, line->x1, line->y1};
    } else if (const auto* circle = std::get_if<Drawn::Circle>(&operation)) {
        step.kind = Step::Circle;
        step.rgb = circle->rgb;
        step.circle = {circle->cx, circle->cy, circle->r};
    } else {
        if (newFont)
            fonts.push_back(*text->font);
        texts.push_back(text->text.toString());
        step.kind = Step::Text;
        step.rgb = text->rgb;
        // The last font is the right one whether it was just added or already there.
        step.text = {text->baseline.x(), text->baseline.y(), quint32(texts.size() - 1), quint32(fonts.size() - 1)};
    }
}

Drawn::Operation DrawingRecord::At(std::size_t i) const
{
    const Step& step = blocks[i / StepsPerBlock][i % StepsPerBlock];
    switch (step.kind) {
    case Step::Dot:
        return Drawn::Dot{step.dot.x, step.dot.y, step.rgb};
    case Step::Line:
        return Drawn::Line{step.line.x0, step.line.y0, step.line.x1, step.line.y1, step.rgb};
    case Step::Circle:
        return Drawn::Circle{step.circle.cx, step.circle.cy, step.circle.r, step.rgb};
    case Step::Text:
        break;
    }
    // The view and the font pointer lead into the tables. Growing texts moves the strings but not
    // their characters, and a deque keeps its elements in place when appended to.
    return Drawn::Text{QPointF(step.text.x, step.text.y), texts[step.text.text], &fonts[step.text.font], step.rgb};
}

namespace {
// A font that shares nothing with font: a font looks up its face once and
// keeps it in what its copies share, so a copy for another thread is made
// its own by a change, then put back.
QFont Unshared(const QFont& font)
{
    QFont own(font);
    // A font sized in pixels reports a point size of -1 and takes the other branch.
    if (font.pointSizeF() > 0) {
        own.setPointSizeF(font.pointSizeF() * 2);
        own.setPointSizeF(font.pointSizeF());
    } else {
        own.setPixelSize(font.pixelSize() + 1);
        own.setPixelSize(font.pixelSize());
    }
    return own;
}
}

std::shared_ptr<const DrawingRecord> DrawingRecord::Copy() const
{
    auto copy = std::make_shared<DrawingRecord>();
    copy->background = background;
    // Copies the pointers, not the steps. The last block may be partly filled; this record then
    // writes only slots from the copy's count on, which the copy does not read.
    copy->blocks = blocks;
    copy->count = count;
    copy->texts = texts;
    // The order is kept, as the shared steps hold indices into this table.
    for (const QFont& font : fonts)
        copy->fonts.push_back(Unshared(font));
    copy->bytes = bytes;
    copy->whole = whole;
    copy->tooMany = tooMany;
    copy->generation = generation;
    return copy;
}

QString DrawingRecord::LimitReason() const
{
    if (whole)
        return QString();
    return tooMany ? DrawingTexts::TooManyOperations(MaxOperations)
                   : DrawingTexts::TooLarge(MaxBytes >> 20);
}
