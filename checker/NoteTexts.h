#pragma once

#include "engine/Keywords.h"
#include "statements/Canvas.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>

// The texts of the checker's notes (NoteRules.cpp gives them), in words a
// beginner knows: a first sentence of at most 15 words on what goes wrong,
// a second on what to write instead (the mended statement when there is
// one), 40 words in all at most.
namespace NoteTexts {

// How each statement is written, by keyword number, for a note that
// shows one; "" for the two markers.
inline constexpr std::array<const char*, Keyword::Count> Form = {
    "",
    "TextOut(Hello);",
    "Mode(12);",
    "TextColour=clRed;",
    "ShowMessage(Hello);",
    "Plot(1500,1500);",
    "Beep;",
    "Cls;",
    "DrawLine(100,100);",
    "",
    "BkColour=clBlue;",
    "CurrentX=1500;",
    "CurrentY=1500;",
    "DrawEllipse(3735,1957,600);",
    "Delay=10;",
};

QString InsideAWord(QStringView keyword, QStringView word, int index, bool fails);
QString InsideText(QStringView keyword, bool inQuotes, int index, bool fails);
QString Twice(QStringView keyword, int times);
QString Order(const QStringList& runOrder);
QString TwoEquals(QStringView first, QStringView second);
QString StyleDigit(int digit, const QString& mended);
QString BadStyleDigit(int digit, const QString& mended);
QString BlankInMode(QChar blank);
QString BlankInEllipse(QChar blank);
QString BlankInDelay(QChar blank);
QString BlankInColour(QChar blank, QStringView keyword, QStringView name);
QString ValueRunsOn(QStringView keyword, bool colour);
QString UnknownColour(QStringView name, bool background);
QString QuotedColour(QStringView keyword, QStringView unquoted);
QString DelayTooLong(QStringView count, std::optional<qint16> value);
QString ModeWithoutSize(int mode);
QString HiddenText(Colour back);
QString HiddenShape(Keyword::Shape shape, Colour back);
QString NotAKeyword(QStringView word, QStringView keyword, QStringView statement, bool caseOnly);
QString RunsNothing(QStringView word);
QString InRemark(QStringView keyword, QStringView small, int index, bool fails);
QString OffPoint(double x, double y);
QString OffCircle(double x, double y, double radius, bool around);
QString OffLineEnd(double x, double y);
QString HiddenLine(Colour back);
QString TwoNumbersLeftOut(QStringView keyword, QStringView ignored, const QStringList& numbers, bool line);
QString OneNumberLeftOut(QStringView keyword, QStringView ignored, QStringView kept, bool bracketed);
QString CutEarly(bool print, QStringView shown, QStringView mended);
QString PositionAlone(QStringView keyword, QStringView other);
QString PositionZero(QStringView keyword, bool across);
QString NotANumber(QStringView value, QStringView keyword, int number);
QString DelayWithAPoint(QStringView written, int count, std::optional<int> meant);
QString ColourUnused(const QString& statement);
QString TextInTheCorner(double x, double y);
QString ShapeInTheCorner(bool circle, double x, double y, double radius, const QString& statement);
QString SingleQuotes(bool box, const QString& without, const QString& mended);
QString DoubleQuotesDropped(bool box, const QString& shown, const QString& mended);
extern const QString ZeroRadius;
extern const QString TextInLeftColour;
extern const QString NeverRuns;
extern const QString BackWipes;
}
