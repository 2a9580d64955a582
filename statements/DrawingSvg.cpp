/*
 * Turns a drawing into SVG text. The writer puts out a header, then either one element for each
 * recorded operation or the picture as an embedded PNG, then the closing tag. All text collects in
 * one buffer, which goes to the caller's sink when an element leaves it full and once more at the
 * end. A refusing sink or a requested stop ends the writing early, and what the sink already took
 * is then an unfinished document.
 */
#include "statements/DrawingSvg.h"

#include "statements/WorkProgress.h"

#include "statements/CanvasDesign.h"
#include "statements/DrawingRecord.h"
#include "statements/LinePixels.h"

#include <QBuffer>
#include <QFontInfo>
#include <QImage>

#include <charconv>

namespace {
constexpr int W = CanvasDesign::PixelWidth;
constexpr int H = CanvasDesign::PixelHeight;

// Collects the document and hands it on a piece at a time.
class Pieces {
public:
    explicit Pieces(const SvgSink& sink) : sink(sink) { bytes.reserve(SvgPieceBytes + 4096); }

    Pieces& operator<<(QByteArrayView more)
    {
        bytes.append(more);
        return *this;
    }
    Pieces& operator<<(const char* more) { return *this << QByteArrayView(more); }
    Pieces& operator<<(const QByteArray& more) { return *this << QByteArrayView(more); }
    Pieces& operator<<(char c)
    {
        bytes.append(c);
        return *this;
    }
    Pieces& operator<<(int n)
    {
        // Room for the longest 32-bit value, -2147483648, at 11 characters; to_chars writes no
        // terminator, so the length comes from end.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        bytes.append(digits, end - digits);
        return *this;
    }
    // A coordinate to a thousandth of a pixel, without an exponent or
    // trailing zeros.
    Pieces& operator<<(double v)
    {
        char digits[32];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 3);
        if (error != std::errc())
            return *this << 0;
        const char* last = end;
        // The point stops this loop, so zeros of the whole part survive: 12.500 becomes 12.5, and
        // 100.000 becomes 100 once the point goes too.
        while (last[-1] == '0')
            --last;
        if (last[-1] == '.')
            --last;
        // A tiny negative such as -0.0004 rounds to -0.000 and is trimmed to -0, which is written
        // as 0.
        const QByteArrayView text(digits, last - digits);
        return *this << (text == "-0" ? QByteArrayView("0") : text);
    }
    Pieces& operator<<(const QString& text) { return *this << text.toUtf8(); }

    // After each element: hands the piece on once it is full. False once
    // the sink has refused a piece.
    bool ElementDone() { return bytes.size() < SvgPieceBytes || Hand(); }
    // Nothing collected counts as success without a call. After a refusal ok stays false, so the
    // sink is not called again. The view it gets is of bytes, which are cleared next, so a sink
    // must copy what it keeps.
    bool Hand()
    {
        if (!ok || (!bytes.isEmpty() && !sink(bytes)))
            return ok = false;
        bytes.clear();
        return true;
    }

private:
    // Held by reference: the sink must outlive this object.
    const SvgSink& sink;
    QByteArray bytes;
    bool ok = true;
};

// The mask drops the alpha byte and the padding restores leading zeros: pure blue gives ff, then
// #0000ff.
QByteArray Hex(QRgb rgb)
{
    return '#' + QByteArray::number(rgb & 0xFFFFFF, 16).rightJustified(6, '0');
}

// XML 1.0 takes tabs, line breaks and characters from U+0020 on but
// U+FFFE, U+FFFF and halves of surrogate pairs: the rest stand as U+FFFD.
QString Escaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A proper pair is copied whole and its second half skipped; a half on its own falls to
        // the default case and is replaced.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            out.append(text.mid(i, 2));
            ++i;
            continue;
        }
        switch (c) {
        case u'&': out.append(u"&amp;"); break;
        case u'<': out.append(u"&lt;"); break;
        case u'>': out.append(u"&gt;"); break;
        case u'"': out.append(u"&quot;"); break;
        // Written as references because an XML reader turns a raw tab or line break in an
        // attribute into a space, and a raw carriage return into a line feed.
        case u'\t': out.append(u"&#9;"); break;
        case u'\n': out.append(u"&#10;"); break;
        case u'\r': out.append(u"&#13;"); break;
        default:
            const bool allowed = c >= 0x20 && !QChar::isSurrogate(c) && c != 0xFFFE && c != 0xFFFF;
            out.append(allowed ? QChar(c) : QChar(QChar::ReplacementCharacter));
        }
    }
    return out;
}

// The text's font as the replay sets it: the face it resolves to, its size
// in the canvas's pixels.
void FontAttributes(Pieces& out, const QFont& font)
{
    // pixelSize() is -1 for a font set in points, so the points are converted: 12 at 96 dpi give
    // 16 pixels.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * CanvasDesign::Dpi / 72.0;
    out << " font-family=\"" << Escaped(QFontInfo(font).family()) << "\" font-size=\"" << pixels
        << "\" font-weight=\"" << int(font.weight()) << "\" font-style=\""
        << (font.italic() ? "italic" : "normal") << '"';
}

void Element(Pieces& out, const Drawn::Operation& operation)
{
    constexpr int Side = CanvasDesign::DrawWidth;
    if (const auto* dot = std::get_if<Drawn::Dot>(&operation)) {
        out << "<rect x=\"" << int(dot->x) << "\" y=\"" << int(dot->y) << "\" width=\"" << Side << "\" height=\""
            << Side << "\" fill=\"" << Hex(dot->rgb) << "\"/>\n";
    } else if (const auto* line = std::get_if<Drawn::Line>(&operation)) {
        // The path is opened by the first run, so a line with no visible pixel writes nothing.
        // Each run is a closed box one pixel high: 5 pixels from 10,20 give M10,20h5v1h-5z.
        bool any = false;
        ForEachLineRun(line->x0, line->y0, line->x1, line->y1, W, H, [&](int x, int y, int length) {
            out << (any ? "M" : "<path fill=\"" + Hex(line->rgb) + "\" d=\"M") << x << ',' << y << 'h' << length
                << "v1h" << -length << 'z';
            any = true;
        });
        if (any)
            out << "\"/>\n";
    } else if (const auto* circle = std::get_if<Drawn::Circle>(&operation)) {
        out << "<circle cx=\"" << circle->cx << "\" cy=\"" << circle->cy << "\" r=\"" << circle->r
            << "\" fill=\"none\" stroke=\"" << Hex(circle->rgb) << "\" stroke-width=\"" << Side << "\"/>\n";
    } else if (const auto* text = std::get_if<Drawn::Text>(&operation)) {
        // The y of an SVG text is its baseline, as recorded. Without xml:space, leading and
        // repeated spaces would collapse.
        out << "<text x=\"" << text->baseline.x() << "\" y=\"" << text->baseline.y() << '"';
        FontAttributes(out, *text->font);
        out << " fill=\"" << Hex(text->rgb) << "\" xml:space=\"preserve\">" << Escaped(text->text) << "</text>\n";
    }
}

QByteArray PngOf(const QImage& picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}
}

bool WriteDrawingSvg(const QImage& picture, const DrawingRecord& record, const SvgSink& sink, WorkProgress* progress)
{
    Pieces out(sink);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "version=\"1.2\" baseProfile=\"tiny\" width=\"" << W << "\" height=\"" << H << "\" viewBox=\"0 0 " << W
        << ' ' << H << "\">\n";
    // SVG paints in document order, so the background comes first and the operations follow in the
    // order recorded.
    if (record.Whole()) {
        out << "<rect x=\"0\" y=\"0\" width=\"" << W << "\" height=\"" << H << "\" fill=\""
            << Hex(record.Background()) << "\"/>\n";
        if (progress)
            progress->total = record.Size();
        for (std::size_t i = 0; i < record.Size(); ++i) {
            Element(out, record.At(i));
            if (!out.ElementDone())
                return false;
            // Progress is told after operations 256, 512 and so on, and a stop is noticed only
            // there.
            if (progress && i % 256 == 255) {
                progress->done = i + 1;
                if (progress->Stopped())
                    return false;
            }
        }
    } else {
        // PNG is lossless, so the embedded picture keeps its pixels. This branch hands nothing on
        // itself: the document leaves as one piece at the end.
        out << "<image x=\"0\" y=\"0\" width=\"" << W << "\" height=\"" << H
            << "\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64," << PngOf(picture).toBase64()
            << "\"/>\n";
    }
    out << "</svg>\n";
    return out.Hand();
}

QByteArray DrawingSvg(const QImage& picture, const DrawingRecord& record)
{
    QByteArray whole;
    // This sink accepts every piece and no progress is passed, so the result is always true and
    // can be ignored.
    WriteDrawingSvg(picture, record, [&whole](QByteArrayView piece) {
        whole.append(piece);
        return true;
    });
    return whole;
}
