/*
 * Turns findings the caller has already made into the English sentences a learner reads in the
 * notes. The functions keep no state and may be called in any order: each takes the offending
 * word, number or background colour, picks a wording by case and returns the finished text. Where
 * a mended statement is quoted, either the caller hands it in or it is put together here from the
 * keyword and value. Small private helpers shorten program text, choose a colour that shows and
 * convert between twips and pixels. Colour names, mode numbers, the longest delay and the canvas
 * size are read from the statement tables, so the notes follow those when they change.
 */
#include "checker/NoteTexts.h"

#include <cmath>

#include "statements/AttributeTables.h"
#include "statements/CanvasDesign.h"
#include "statements/ModPas.h"
#include "statements/SystemColours.h"

namespace NoteTexts {


namespace {
// A statement written in a note, or nothing when it is too long to read
// at a glance: a note stays short whatever the program holds.
QString Short(const QString& statement)
{
    // Both limits must hold: at most five pieces between blanks and at most 40 characters.
    // TextOut(Hello); is one piece of 15 characters and comes back whole, while TextOut(a b c d e
    // f); has six pieces and comes back empty. Callers test for the empty string and then use a
    // wording without a statement.
    return statement.split(u' ', Qt::SkipEmptyParts).size() <= 5 && statement.size() <= 40 ? statement : QString();
}
}

namespace {
// A word as a note quotes it: a long one by its start, so that a note
// stays a sentence whatever the line holds.
constexpr qsizetype QuotedLength = 24;
QString Quoted(QStringView word)
{
    // The slack of 6 keeps a cut from saving next to nothing: 30 characters are still quoted
    // whole, and 31 become 24 plus three dots, which is 27.
    return word.size() <= QuotedLength + 6 ? word.toString() : word.first(QuotedLength).toString() + QStringLiteral("...");
}

// Gives the middle of a sentence that begins with the quoted keyword. Keyword::Does has to yield a
// phrase that reads on after "so this line", and InRemark puts the same phrase after "still", so a
// changed phrase must suit both places.
QString StillRuns(int keyword, bool fails)
{
    return fails ? QStringLiteral("still runs, and here it gives an error")
                 : QStringLiteral("still runs, so this line %1").arg(QLatin1String(Keyword::Does(keyword)));
}
}

// The four texts go into one arg call on purpose: Qt then fills all the places at once, so a
// percent sign followed by a digit in the learner's word is not taken for another place. Small
// letters are a way out because keywords only count in their exact capitals. A long word is cut in
// the suggestion as well.
QString InsideAWord(QStringView keyword, QStringView word, int index, bool fails)
{
    return QStringLiteral("\"%1\" inside \"%2\" %3. Write the word another way if it is only text, such as %4.")
        .arg(keyword, Quoted(word), StillRuns(index, fails), Quoted(word).toLower());
}

// Unlike InsideAWord, the suggestion here is the keyword itself in small letters, since it stands
// as a word of its own in the text and there is nothing around it to quote.
QString InsideText(QStringView keyword, bool inQuotes, int index, bool fails)
{
    return QStringLiteral("\"%1\" inside the %2 %3. Write it another way if it is only text, such as %4.")
        .arg(keyword, inQuotes ? QStringLiteral("quotes") : QStringLiteral("brackets"), StillRuns(index, fails),
             keyword.toString().toLower());
}

QString Twice(QStringView keyword, int times)
{
    // Any count up to 2 gets the wording for two, so the caller should come here only when the
    // keyword really is repeated.
    if (times > 2)
        return QStringLiteral("\"%1\" is %2 times in this line, but only the first one runs. Put each of the "
                              "others on a line of its own.")
            .arg(keyword).arg(times);
    return QStringLiteral("\"%1\" is twice in this line, but only the first one runs. Put the second statement "
                          "on a line of its own.")
        .arg(keyword);
}

QString Order(const QStringList& runOrder)
{
    // Two names read "A before B", three or four are chained with ", then ", and five or more give
    // way to a general phrase so the sentence stays short. The names must come in the order they
    // run, not the order they are written.
    const QString order = runOrder.size() == 2
        ? QStringLiteral("%1 before %2").arg(runOrder[0], runOrder[1])
        : runOrder.size() <= 4 ? runOrder.join(QStringLiteral(", then ")) : QStringLiteral("its statements in a fixed order");
    return QStringLiteral("This line runs %1, not in the order written. Put each statement on a line of its own.")
        .arg(order);
}

QString TwoEquals(QStringView first, QStringView second)
{
    return QStringLiteral("%1 and %2 both take the value after the first \"=\" in the line. Put each on a line "
                          "of its own.")
        .arg(first, second);
}

// The empty first entry lets the digit serve as the index, so 1 is the stop sign and 4 the
// question mark. The index is not checked, so StyleDigit may only be called with a digit from 0 to
// 4, and 0 would leave the icon's name blank.
constexpr std::array<const char*, 5> Icons = {
    "", "a stop sign", "an exclamation mark", "an information sign", "a question mark"};

namespace {
QString FullStop(int digit, const QString& mended)
{
    // A mended message too long for Short is described in words instead. The statement is filled
    // in after the digit, so whatever it contains is not searched for places again.
    const QString statement = Short(mended);
    return statement.isEmpty() ? QStringLiteral("End the message with a full stop to show the %1.").arg(digit)
                               : QStringLiteral("End with a full stop to show the %1: %2").arg(digit).arg(statement);
}
}

QString StyleDigit(int digit, const QString& mended)
{
    return QStringLiteral("The %1 at the end picks the box's icon, %2. %3")
        .arg(digit).arg(QLatin1String(Icons[size_t(digit)]), FullStop(digit, mended));
}

// The error box's own words are "1 to 3"; the icons are 1 to 4.
QString BadStyleDigit(int digit, const QString& mended)
{
    // No lookup in Icons happens here, which is why a digit outside the table is fine. The single
    // arg for the digit fills both places marked %1.
    return QStringLiteral("The %1 at the end picks a box icon, and there is no icon %1. %2 The error box says "
                          "1 to 3, but icons 1 to 4 all work.")
        .arg(digit).arg(FullStop(digit, mended));
}

namespace {
// Anything but a tab is called a blank, so the caller should pass only the white space it found.
QString Space(QChar c) { return c == u'\t' ? QStringLiteral("tab") : QStringLiteral("blank"); }
}

QString BlankInMode(QChar blank)
{
    return QStringLiteral("The %1 before \")\" makes Mode's number wrong, so the run stops here. Write the number "
                          "right before \")\", as in Mode(12);")
        .arg(Space(blank));
}

QString BlankInEllipse(QChar blank)
{
    return QStringLiteral("The %1 after this number makes it wrong, so no circle is drawn. Write each number "
                          "right before its \",\" or \")\".")
        .arg(Space(blank));
}

QString BlankInDelay(QChar blank)
{
    return QStringLiteral("The %1 before \";\" makes Delay's number wrong, so the run stops here. Write the number "
                          "right before \";\", as in Delay=5;")
        .arg(Space(blank));
}

QString BlankInColour(QChar blank, QStringView keyword, QStringView name)
{
    // The name goes into the suggested statement as it is given, so it must come without the blank
    // the note complains about. The first arg fills both %1 places, and the second call then fills
    // %2 and %3.
    return QStringLiteral("The %1 next to %3 joins the name, so the colour is not found. Leave the %1 out: %2=%3;")
        .arg(Space(blank), keyword, name);
}

QString ValueRunsOn(QStringView keyword, bool colour)
{
    // The flag only changes the consequence named: a colour value with extra text fails the name
    // lookup, while a number value fails as a number. The advice is the same for both.
    return QStringLiteral("%1 takes everything after \"=\" to the line's end, so %2. End the line right after "
                          "%1's \";\", with nothing after it, not even a tab.")
        .arg(keyword, colour ? QStringLiteral("the colour is not found") : QStringLiteral("its number is wrong"));
}

namespace {
QString ColourList()
{
    QStringList names;
    // Rebuilds the usual spelling from the table's entry: "cl", the third letter as it stands, and
    // the rest in small letters, so CLRED becomes clRed.
    for (const QString& upper : AttributeTables::ColourNames())
        names.append(QStringLiteral("cl") + upper.mid(2, 1) + upper.mid(3).toLower());
    // The last name is split off to follow " or ". The table must hold at least two names for this
    // to read properly, and an empty one would make last() invalid.
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + names.last();
}
}

namespace {
// What an unknown name does: the target takes the drawing colour, the
// colour of the last name that was known.
QString ThenTakes(bool background)
{
    return background ? QStringLiteral("the canvas fills with the last good colour")
                      : QStringLiteral("the text takes the last good colour");
}
}

QString UnknownColour(QStringView name, bool background)
{
    // An empty name gets its own opening, because quoting it would show the learner a bare pair of
    // quotes.
    const QString what = name.isEmpty() ? QStringLiteral("No colour name follows \"=\"")
                                        : QStringLiteral("\"%1\" is not a colour name").arg(name);
    return QStringLiteral("%1, so %2. Use one of %3.").arg(what, ThenTakes(background), ColourList());
}

QString QuotedColour(QStringView keyword, QStringView unquoted)
{
    // The exact statement is offered only if the name is known once the quotes are gone. Otherwise
    // following the advice would just lead to the next unknown colour.
    const QString mend = AttributeTables::ColourByName(unquoted)
        ? QStringLiteral("Leave them out: %1=%2;").arg(keyword, unquoted)
        : QStringLiteral("Leave them out, and use a colour name such as clRed.");
    return QStringLiteral("The quotes become part of the colour name, so the colour is not found. ") + mend;
}

// The count is the text to show, and the value is its number when there is one. A value up to
// twice the limit is split in two, a larger one gets general advice about several lines, and a
// negative or absent one is asked for a number in range.
QString DelayTooLong(QStringView count, std::optional<qint16> value)
{
    const QString first = QStringLiteral("Delay %1 is outside 0 to %2 tenths of a second, so the run stops.")
                              .arg(count).arg(ModPas::MaxDelay);
    if (value && *value > ModPas::MaxDelay && *value <= 2 * ModPas::MaxDelay) {
        // Rounding the first part up keeps both within the limit: 2 * MaxDelay - 1 gives MaxDelay
        // and MaxDelay - 1. The sum is worked out as int, so adding 1 to the largest qint16 does
        // not overflow.
        const int half = (*value + 1) / 2;
        return first + QStringLiteral(" Split it over two lines: Delay=%1; then Delay=%2;").arg(half).arg(*value - half);
    }
    if (value && *value > ModPas::MaxDelay)
        return first + QStringLiteral(" Split a longer pause over several Delay lines of %1 or less.").arg(ModPas::MaxDelay);
    return first + QStringLiteral(" Write a number from 0 to %1, as in Delay=10;").arg(ModPas::MaxDelay);
}

QString ModeWithoutSize(int mode)
{
    QStringList numbers;
    for (const int n : AttributeTables::ModeNumbers())
        numbers.append(QString::number(n));
    // The numbers are joined like the names in ColourList, with the last one after "or", so the
    // table needs at least two of them here too.
    return QStringLiteral("Mode %1 has no text size, so a box says so and the size stays. Use one of %2 or %3, "
                          "as in Mode(12);")
        .arg(mode)
        .arg(numbers.mid(0, numbers.size() - 1).join(QStringLiteral(", ")), numbers.last());
}

namespace {
// A text colour that shows on a background.
QString Showing(Colour back)
{
    // The lightness is taken after SystemColours::Resolve, so it belongs to the resolved colour.
    // It runs from 0 to 255 and is split in the middle: 127 gives clWhite and 128 gives clBlack,
    // which keeps the suggestion well away from the background.
    return SystemColours::Resolve(back).lightness() < 128 ? QStringLiteral("clWhite") : QStringLiteral("clBlack");
}
}

QString HiddenText(Colour back)
{
    return QStringLiteral("This text is the same colour as the background, so it cannot be seen. Put "
                          "TextColour=%1; before it.")
        .arg(Showing(back));
}

QString HiddenShape(Keyword::Shape shape, Colour back)
{
    // Shapes need a longer explanation than text or lines, because a BkColour line also changes
    // the colour they are drawn in, so a point right after BkColour vanishes even if TextColour
    // was set earlier. Any shape other than a circle is called a point.
    return QStringLiteral("This %1 is the same colour as the background, so it cannot be seen. Put "
                          "TextColour=%2; before it: points and circles take the last colour line's colour, even "
                          "BkColour's.")
        .arg(shape == Keyword::Shape::Circle ? QStringLiteral("circle") : QStringLiteral("point"), Showing(back));
}

// Names clBlack outright instead of asking Showing, since this case arises only on the first
// background.
const QString TextInLeftColour = QStringLiteral(
    "This text is white, left from the last Stop, and hardly shows on grey. Put TextColour=clBlack; before it.");

// Goes with a line whose LineFacts::runs is false, the text after the last CR.
const QString NeverRuns = QStringLiteral(
    "This last line has no line break after it, so it never runs. Press Enter at the end of it.");


namespace {
QString Capitals(QStringView keyword)
{
    // TextColour gives "T and C are capitals" and Delay gives "only D is a capital". The keyword
    // must have at least one capital, as last() is not valid on an empty list.
    QStringList capitals;
    for (const QChar c : keyword)
        if (c.isUpper())
            capitals.append(QString(c));
    if (capitals.size() == 1)
        return QStringLiteral("only %1 is a capital").arg(capitals.first());
    return capitals.mid(0, capitals.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ")
        + capitals.last() + QStringLiteral(" are capitals");
}
}

QString NotAKeyword(QStringView word, QStringView keyword, QStringView statement, bool caseOnly)
{
    // The keyword is looked at only when the capitals are the sole difference; for a misspelling,
    // a list of capitals would not tell the learner which letters are wrong.
    return QStringLiteral("\"%1\" is not a keyword, so it does nothing. Did you mean %2? %3")
        .arg(word, statement,
             caseOnly ? QStringLiteral("Keywords must be written exactly: %1.").arg(Capitals(keyword))
                      : QStringLiteral("Keywords must be spelt exactly as in Help."));
}

QString RunsNothing(QStringView word)
{
    const QString what = word.isEmpty() ? QStringLiteral("This line has no keyword, so it does nothing.")
                                        : QStringLiteral("\"%1\" is not a keyword, so this line does nothing.").arg(Quoted(word));
    return what + QStringLiteral(" Begin it with a keyword from Help, written exactly, such as TextOut(Hello);");
}

QString InRemark(QStringView keyword, QStringView small, int index, bool fails)
{
    // Worded apart from StillRuns because the sentence already speaks of the line, so a second "so
    // this line" would not fit.
    const QString does = fails ? QStringLiteral("still runs and gives an error")
                               : QStringLiteral("still %1").arg(QLatin1String(Keyword::Does(index)));
    return QStringLiteral("This looks like a remark, but %1 in it %2. Write it as %3 in small letters, or leave it "
                          "out: QZ++ has no remarks.")
        .arg(keyword, does, small);
}

QString OffPoint(double x, double y)
{
    // The place is given in pixels, as x and y arrive, but the allowed range is in twips, because
    // that is what the learner has to type into Plot. Mixing up Width with PixelWidth here would
    // give advice wrong by a factor of 15.
    return QStringLiteral("This point lands at pixel %1, %2, off the %3 by %4 canvas. Keep x from 0 to %5 and y "
                          "from 0 to %6: Plot counts twips, 15 to a pixel.")
        .arg(x).arg(y).arg(CanvasDesign::PixelWidth).arg(CanvasDesign::PixelHeight)
        .arg(CanvasDesign::Width - 1).arg(CanvasDesign::Height - 1);
}

QString OffCircle(double x, double y, double radius, bool around)
{
    // A circle can miss the canvas in two ways. If it runs right around the canvas, moving the
    // centre is no help and the radius is to blame; otherwise the centre is what has to move.
    if (around)
        return QStringLiteral("This circle is bigger than the canvas: its radius is %1 pixels. Use a smaller "
                              "radius: DrawEllipse counts twips, 15 to a pixel, so 1500 is 100 pixels.")
            .arg(radius);
    return QStringLiteral("This circle lies off the canvas: its centre is at pixel %1, %2. Keep the centre from 0 "
                          "to %3 across and 0 to %4 down: DrawEllipse counts twips, 15 to a pixel.")
        .arg(x).arg(y).arg(CanvasDesign::Width - 1).arg(CanvasDesign::Height - 1);
}

QString OffLineEnd(double x, double y)
{
    // Here the range uses the pixel sizes, unlike in OffPoint, since DrawLine takes pixels
    // directly. The last pixel is one less than the size.
    return QStringLiteral("This line ends at pixel %1, %2, off the %3 by %4 canvas. Keep x from 0 to %5 and y "
                          "from 0 to %6: DrawLine counts pixels, not twips.")
        .arg(x).arg(y).arg(CanvasDesign::PixelWidth).arg(CanvasDesign::PixelHeight)
        .arg(CanvasDesign::PixelWidth - 1).arg(CanvasDesign::PixelHeight - 1);
}

const QString BackWipes = QStringLiteral(
    "BkColour fills the whole canvas, so it wipes out what was drawn before. Put the BkColour line before the "
    "drawing, right after #BEGIN.");

QString HiddenLine(Colour back)
{
    return QStringLiteral("This line is the same colour as the background, so it cannot be seen. Put "
                          "TextColour=%1; before it: lines take the text colour.")
        .arg(Showing(back));
}

// Four numbers in DrawLine are two ends meant: two lines.
QString TwoNumbersLeftOut(QStringView keyword, QStringView ignored, const QStringList& numbers, bool line)
{
    // Needs at least two numbers in the list, as the first two are read without a check.
    QString tail = QStringLiteral("%1(%2,%3);").arg(keyword, numbers[0], numbers[1]);
    // With 10, 20, 30 and 40 the advice becomes DrawLine(10,20); then DrawLine(30,40); on two
    // lines. Three numbers, or more than four, do not pair up into exactly two ends, so they get
    // the general sentence.
    if (line && numbers.size() == 4)
        tail += QStringLiteral(" then %1(%2,%3); on two lines: each line starts where the last one ended.")
                    .arg(keyword, numbers[2], numbers[3]);
    else
        tail += line ? QStringLiteral(" and put each other end on a line of its own.")
                     : QStringLiteral(" and put each other point on a line of its own.");
    return QStringLiteral("%1 uses only two numbers, so \"%2\" is left out. Write %3").arg(keyword, ignored, tail);
}

QString OneNumberLeftOut(QStringView keyword, QStringView ignored, QStringView kept, bool bracketed)
{
    // Chooses between the two ways of writing a number, as in Mode(12); and Delay=5; so that the
    // suggestion can be typed as shown.
    const QString statement = bracketed ? QStringLiteral("%1(%2);").arg(keyword, kept) : QStringLiteral("%1=%2;").arg(keyword, kept);
    return QStringLiteral("%1 uses only one number, so \"%2\" is left out. Write %3").arg(keyword, ignored, statement);
}

QString CutEarly(bool print, QStringView shown, QStringView mended)
{
    // For TextOut(a (b) c); the text stops at the first ")", so shown is "a (b" and the note says
    // only that is printed. With nothing shown, the sentence turns round and says the rest is not
    // printed.
    const QString what = shown.isEmpty() ? QStringLiteral("the rest")
                                         : QStringLiteral("only \"%1\"").arg(shown);
    const QString left = shown.isEmpty() ? QStringLiteral(" is not %1.") : QStringLiteral(" is %1.");
    return QStringLiteral("The first \")\" ends the text, so ") + what
        + left.arg(print ? QStringLiteral("printed") : QStringLiteral("shown"))
        + QStringLiteral(" Use [ and ] in place of ( and ) inside the text") + (mended.isEmpty() ? QStringLiteral(".")
                                                                             : QStringLiteral(": %1").arg(mended));
}

QString PositionAlone(QStringView keyword, QStringView other)
{
    // Text moves only when both positions are other than 0, so the mend is to add the missing one,
    // not to change the one already there.
    return QStringLiteral("%1 alone does not move the text: %2 is still 0. Add a %2 line as well, such as %2=300;")
        .arg(keyword, other);
}

QString PositionZero(QStringView keyword, bool across)
{
    // 0 means no place is set, so it cannot stand for the edge. 1 twip is a fifteenth of a pixel
    // and still falls in pixel 0, which puts the text at the edge after all.
    return QStringLiteral("%1=0 turns the text place off, so later text does not go there. Use 1 for the %2 edge: "
                          "%1=1;")
        .arg(keyword, across ? QStringLiteral("left") : QStringLiteral("top"));
}

QString NotANumber(QStringView value, QStringView keyword, int number)
{
    // A value with two or more blanks is probably a whole phrase, so it is called "This" and not
    // quoted.
    const QString what = value.count(u' ') < 2 ? QStringLiteral("\"%1\"").arg(value) : QStringLiteral("This");
    // 0 needs its own advice: the general sentence would suggest writing the number that was
    // taken, and a position of 0 turns the text place off.
    if (number == 0)
        return QStringLiteral("%1 is not a number, so %2 becomes 0 and turns the text place off. Write a number "
                              "of twips, as in %2=100;")
            .arg(what, keyword);
    return QStringLiteral("%1 is not a number, so %2 takes only %3. Write just the number, as in %2=%3;")
        .arg(what, keyword).arg(number);
}

namespace {
// Rounds down, not towards zero, so a place just off the left edge stays negative: -1 twip is
// pixel -1, not 0. On the canvas, 100 twips are pixel 6.
QString Pixels(double twips) { return QString::number(std::floor(twips / CanvasDesign::TwipsPerPixel)); }
// Ten significant digits instead of Qt's usual six keep larger whole numbers readable: 1234567
// would otherwise appear as 1.23457e+06.
QString Number(double n) { return QString::number(n, 'g', 10); }
// Takes a number the learner meant as pixels and gives the twips to write for it, so 100 becomes
// 1500.
QString Twips(double n) { return Number(n * CanvasDesign::TwipsPerPixel); }
}

QString DelayWithAPoint(QStringView written, int count, std::optional<int> meant)
{
    // Dividing by 10.0 keeps the fraction, so a count of 15 reads "1.5 seconds". 0 and 10 are
    // picked out only for grammar.
    const QString waits = count == 0 ? QStringLiteral("does not wait at all")
        : count == 10                ? QStringLiteral("waits 1 second")
                                     : QStringLiteral("waits %1 seconds").arg(Number(count / 10.0));
    const QString first = QStringLiteral("Delay counts whole tenths of a second, so Delay=%1; %2.").arg(written, waits);
    if (!meant)
        return first + QStringLiteral(" Write a whole number of tenths from 0 to %1, as in Delay=15;").arg(ModPas::MaxDelay);
    // The text as written is reused as the number of seconds, so meant has to be ten times it:
    // "1.5" goes with 15.
    return first + QStringLiteral(" Write Delay=%1; to wait %2 seconds.").arg(*meant).arg(written);
}

QString ColourUnused(const QString& statement)
{
    return QStringLiteral("Nothing drawn after this line uses its colour, so it changes nothing you see. Put %1 "
                          "before the text or drawing it is for.")
        .arg(statement.isEmpty() ? QStringLiteral("this line") : statement);
}

QString TextInTheCorner(double x, double y)
{
    // The same x is read in two ways: as twips, to say where the text lands, and as pixels, to say
    // what to write. With 100 and 50 the text lands at pixel 6, 3, and the advice is
    // CurrentX=1500; and CurrentY=750; for pixel 100, 50.
    return QStringLiteral("This text lands at pixel %1, %2, in the canvas's top-left corner. Write CurrentX=%3; and "
                          "CurrentY=%4; for pixel %5, %6: they count twips, 15 to a pixel.")
        .arg(Pixels(x), Pixels(y), Twips(x), Twips(y), Number(x), Number(y));
}

QString ShapeInTheCorner(bool circle, double x, double y, double radius, const QString& statement)
{
    // The statement must come with its numbers already turned into twips, as only the explanation
    // around it is worked out here. The radius is read like x and y, so 60 is shown as 4 pixels
    // now and 60 pixels meant. For a point the radius is ignored.
    if (circle)
        return QStringLiteral("This circle lands at pixel %1, %2, radius %3, in the canvas's top-left corner. Write %4 "
                              "for pixel %5, %6, radius %7: DrawEllipse counts twips, 15 to a pixel.")
            .arg(Pixels(x), Pixels(y), Pixels(radius), statement, Number(x), Number(y), Number(radius));
    return QStringLiteral("This point lands at pixel %1, %2, in the canvas's top-left corner. Write %3 for pixel "
                          "%4, %5: Plot counts twips, 15 to a pixel.")
        .arg(Pixels(x), Pixels(y), statement, Number(x), Number(y));
}

// The example can be typed as it stands: at 15 twips to a pixel it draws a circle of radius 40
// with its centre at pixel 249, 130.
const QString ZeroRadius = QStringLiteral(
    "This circle has radius 0, so nothing is drawn. Write a radius above 0 as the third number, as in "
    "DrawEllipse(3735,1957,600);");

QString SingleQuotes(bool box, const QString& without, const QString& mended)
{
    const QString first = box ? QStringLiteral("The single quotes show in the box, round %1.")
                              : QStringLiteral("The single quotes are printed too, round %1.");
    const QString statement = Short(mended);
    // Up to four words are repeated in the note, and a longer text is just called "the text". This
    // is a separate limit from the one in Short, so a note may name the text and still leave out
    // the mended statement.
    const QString shown = without.split(u' ', Qt::SkipEmptyParts).size() <= 4 ? without : QStringLiteral("the text");
    return first.arg(shown)
        + (statement.isEmpty() ? QStringLiteral(" Leave them out.") : QStringLiteral(" Leave them out: %1").arg(statement));
}

QString DoubleQuotesDropped(bool box, const QString& shown, const QString& mended)
{
    const bool quoted = shown.split(u' ', Qt::SkipEmptyParts).size() <= 4;
    const QString what = box ? QStringLiteral("the box shows") : QStringLiteral("the canvas shows");
    // Box or canvas matters only when the text is short enough to repeat, because the longer case
    // does not say where it shows.
    const QString first = quoted ? QStringLiteral("The double quotes are taken out, so %1 %2.").arg(what, shown)
                                 : QStringLiteral("The double quotes inside the text are taken out.");
    const QString statement = Short(mended);
    return first + (statement.isEmpty() ? QStringLiteral(" Use single quotes inside the text.")
                                        : QStringLiteral(" Use single quotes inside the text: %1").arg(statement));
}
}
