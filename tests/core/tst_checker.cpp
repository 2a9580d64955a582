// The program checker: the exact findings of a table of programs, one or
// more for every note rule and for the errors; and, for every program the
// project holds, errors that are a real run's own.

#include "GuideExamples.h"
#include "checker/FixCheck.h"
#include "checker/ProgramChecker.h"
#include "engine/RunSession.h"
#include "files/ProjectFormat.h"
#include "host/RecordingHost.h"
#include "statements/ImageCanvas.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QGuiApplication>
#include <QTest>

using Findings = QList<Finding>;
// Lets the test tables carry these types as columns, for addColumn and QFETCH.
Q_DECLARE_METATYPE(Findings)
Q_DECLARE_METATYPE(CheckStart)

namespace QTest {
// QCOMPARE calls this to print a finding that does not match, for example {2:9+4 note 0 "..."}:
// line, column, length, kind, code and text. Qt Test frees the returned text itself, so it has to
// be a copy made by qstrdup. The mend and the fix are not printed.
template <> char* toString(const Finding& f)
{
    return qstrdup(qPrintable(QStringLiteral("{%1:%2+%3 %4 %5 \"%6\"}")
                                  .arg(f.line).arg(f.column).arg(f.length)
                                  .arg(f.kind == Finding::Error ? QStringLiteral("error") : QStringLiteral("note"))
                                  .arg(f.code).arg(f.text)));
}
}

namespace {
// An error as the run reports it: code, line as given to the box, box text.
struct Reported {
    int code;
    int line;
    QString text;
    // Code, line and text must all agree for two reports to count as the same.
    bool operator==(const Reported&) const = default;
};

// Runs the program for real, on an image canvas and a host that records what it is asked, and
// picks the error reports out of the recorded events. This is the measure the checker's errors are
// held to.
QList<Reported> RunReports(const QString& source)
{
    RecordingHost host;
    ImageCanvas canvas;
    RunSession session(canvas, host);
    session.Run(source);
    QList<Reported> reports;
    const QList<HostEvent>& events = host.Events();
    // An error event carries the code and the line, and the event right after it is taken to be
    // its message box, which carries the text. An error with no event after it is left out, so
    // that the index stays inside the list.
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (events[i].kind == HostEvent::Error && i + 1 < events.size())
            reports.append({events[i].code, events[i].line, events[i + 1].text});
    }
    return reports;
}

// The checker's errors in the run's terms: code 13 names no line in its box.
QList<Reported> CheckedReports(const QString& source)
{
    QList<Reported> reports;
    for (const Finding& finding : CheckProgram(source))
        if (finding.kind == Finding::Error)
            reports.append({finding.code, finding.code == 13 ? 0 : finding.line, finding.text});
    return reports;
}

// Collects full paths from the folders named in the table, below the source folder that the build
// passes in as QZ_SOURCE_DIR. A folder that is not there simply adds no files, so
// errorsAreTheRunsOwn_data checks how many came back.
QStringList ProgramsOfTheProject()
{
    const QDir top(QStringLiteral(QZ_SOURCE_DIR));
    QStringList files;
    // The project's programs, and every seed of the run fuzzer, whatever its name.
    const std::pair<const char*, QStringList> places[] = {
        {"examples", {QStringLiteral("*.qz")}},
        {"tests/golden", {QStringLiteral("*.qz")}},
        {"tests/golden/check", {QStringLiteral("*.qz")}},
        {"fuzz/seeds/run", {}},
    };
    // An empty pattern list makes entryList return all files of the folder.
    for (const auto& [dir, patterns] : places) {
        const QDir folder(top.filePath(QLatin1String(dir)));
        for (const QString& name : folder.entryList(patterns, QDir::Files))
            files.append(folder.filePath(name));
    }
    return files;
}
}

namespace QTest {
// A specialisation must be declared before a QCOMPARE first uses the type, so it stands here
// between the helpers and the tests.
template <> char* toString(const Reported& r)
{
    return qstrdup(qPrintable(QStringLiteral("{%1 line %2 \"%3\"}").arg(r.code).arg(r.line).arg(r.text)));
}
}

// The tests look at the checker from several sides. Tables pin the exact findings of small
// programs, and the checker's errors are compared with those of real runs. Lists of slips and of
// lines that were meant set the bounds of what earns a note. Further tests hold the wording, the
// order in which findings are handed on, and the fixes. A change to one note's text usually
// touches more than one of these tables.
class tst_checker : public QObject {
    Q_OBJECT

private slots:
    void findings_data();
    void findings();
    void errorsAreTheRunsOwn_data();
    void errorsAreTheRunsOwn();
    void everyFindingLiesInItsLine();
    void startColours_data();
    void startColours();
    void slipsAreFound_data();
    void slipsAreFound();
    void meantLinesEarnNoNote_data();
    void meantLinesEarnNoNote();
    void projectProgramsEarnOnlyTheirNotes_data();
    void projectProgramsEarnOnlyTheirNotes();
    void everyNoteIsShortAndPlain();
    void laterStepsDecideEarlierLines_data();
    void laterStepsDecideEarlierLines();
    void sinkHandsOnTheList_data();
    void sinkHandsOnTheList();
    void suggestionsKeepTheUnit_data();
    void suggestionsKeepTheUnit();
    void repeatedKeywordIsCountedAndMarked();
    void errorsSayWhatToWrite_data();
    void errorsSayWhatToWrite();
    void fixesLeaveTheirFindingGone_data();
    void fixesLeaveTheirFindingGone();
    void fixesThatDoNotHoldAreNotOffered_data();
    void fixesThatDoNotHoldAreNotOffered();
    void longWordsGetTheSameFindings();
};

// Each row is a whole program and the full list of what is found in it, in order; an empty list
// says that nothing may be found. A finding is line, column, length, kind, text and code, with
// lines and columns counted from 1 and code 0 for a note. Within a line the errors come before the
// notes. The error texts are the run's own, so their spelling has to stay as it is.
void tst_checker::findings_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<Findings>("expected");
    // Keywords are found anywhere in the line, so Beep is found in "Beeper". The mark covers the
    // four letters of the keyword from column 9, not the whole word.
    QTest::newRow("keyword inside a word") << QStringLiteral("#BEGIN\r\nTextOut(Beeper);\r\n") << Findings{
        {2, 9, 4, Finding::Note, QStringLiteral("\"Beep\" inside \"Beeper\" still runs, so this line beeps. Write the word another way if it is only text, such as beeper."), 0},
    };
    // Mode is found in "Modern" and takes the line's first brackets, so its value is "Modern art",
    // no number: error 9. Two notes follow, one on the order in which the two statements run and
    // one on the word that caused it.
    QTest::newRow("keyword inside a word fails") << QStringLiteral("#BEGIN\r\nShowMessage(Modern art);\r\n") << Findings{
        {2, 13, 4, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
        {2, 1, 11, Finding::Note, QStringLiteral("This line runs Mode before ShowMessage, not in the order written. Put each statement on a line of its own."), 0},
        {2, 13, 4, Finding::Note, QStringLiteral("\"Mode\" inside \"Modern\" still runs, and here it gives an error. Write the word another way if it is only text, such as modern."), 0},
    };
    QTest::newRow("keyword inside brackets") << QStringLiteral("#BEGIN\r\nShowMessage(Beep);\r\n") << Findings{
        {2, 13, 4, Finding::Note, QStringLiteral("\"Beep\" inside the brackets still runs, so this line beeps. Write it another way if it is only text, such as beep."), 0},
    };
    QTest::newRow("keyword inside quotes") << QStringLiteral("#BEGIN\r\nTextColour=clBlack;\r\nTextOut(\"Cls\");\r\n") << Findings{
        {3, 10, 3, Finding::Note, QStringLiteral("\"Cls\" inside the quotes still runs, so this line clears the canvas. Write it another way if it is only text, such as cls."), 0},
    };
    // The mark is on the second Plot, the one that does not run: the first statement, its ";" and
    // a blank take 17 columns, so it begins at 18.
    QTest::newRow("keyword twice") << QStringLiteral("#BEGIN\r\nPlot(1500,1500); Plot(3000,3000);\r\n") << Findings{
        {2, 18, 4, Finding::Note, QStringLiteral("\"Plot\" is twice in this line, but only the first one runs. Put the second statement on a line of its own."), 0},
    };
    // Statements in one line run in the fixed order of the keywords, not in the order written.
    // Here Plot comes before Cls, so the point is wiped out at once.
    QTest::newRow("another order than written") << QStringLiteral("#BEGIN\r\nCls; Plot(1500,1500);\r\n") << Findings{
        {2, 1, 3, Finding::Note, QStringLiteral("This line runs Plot before Cls, not in the order written. Put each statement on a line of its own."), 0},
    };
    QTest::newRow("two equals statements") << QStringLiteral("#BEGIN\r\nTextColour=clRed; Delay=5;\r\n") << Findings{
        {2, 19, 5, Finding::Note, QStringLiteral("TextColour and Delay both take the value after the first \"=\" in the line. Put each on a line of its own."), 0},
    };
    // Only the last character before the bracket counts as a style. The 4 stands at column 18 and
    // would pick an icon instead of being read as the room's number.
    QTest::newRow("message ends in a style digit") << QStringLiteral("#BEGIN\r\nShowMessage(Room 4);\r\n") << Findings{
        {2, 18, 1, Finding::Note, QStringLiteral("The 4 at the end picks the box's icon, a question mark. End with a full stop to show the 4: ShowMessage(Room 4.);"), 0},
    };
    // Of "10" only the last digit is taken, and 0 is no icon, so the run reports error 13 as well.
    // The error stands on the keyword and the note on the digit at column 21.
    QTest::newRow("message ends in a digit that is no style") << QStringLiteral("#BEGIN\r\nShowMessage(Score: 10);\r\n") << Findings{
        {2, 1, 11, Finding::Error, QStringLiteral("Invaild Mesaage Box Style const 1 to 3 are only allowed in this verision"), 13},
        {2, 21, 1, Finding::Note, QStringLiteral("The 0 at the end picks a box icon, and there is no icon 0. End with a full stop to show the 0: ShowMessage(Score: 10.); The error box says 1 to 3, but icons 1 to 4 all work."), 0},
    };
    // A digit after a comma is how a style is written on purpose, so it earns nothing.
    QTest::newRow("a style after a comma is meant") << QStringLiteral("#BEGIN\r\nShowMessage(Hello,3);\r\n") << Findings{
    };
    // The blank at column 8 is marked, not the number. The error itself stands on the keyword,
    // because the run names only the line.
    QTest::newRow("blank before the bracket of Mode") << QStringLiteral("#BEGIN\r\nMode(12 );\r\n") << Findings{
        {2, 1, 4, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
        {2, 8, 1, Finding::Note, QStringLiteral("The blank before \")\" makes Mode's number wrong, so the run stops here. Write the number right before \")\", as in Mode(12);"), 0},
    };
    QTest::newRow("blank in a circle value") << QStringLiteral("#BEGIN\r\nDrawEllipse(1,2,3 );\r\n") << Findings{
        {2, 1, 11, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
        {2, 18, 1, Finding::Note, QStringLiteral("The blank after this number makes it wrong, so no circle is drawn. Write each number right before its \",\" or \")\"."), 0},
    };
    // The value runs to the end of the line, so an unseen tab becomes part of the colour. A colour
    // that is not found is no error to the run, so a note is all the pupil gets; the same slip
    // after Delay is an error too.
    QTest::newRow("tab after the colour line") << QStringLiteral("#BEGIN\r\nTextColour=clRed;\t\r\n") << Findings{
        {2, 1, 10, Finding::Note, QStringLiteral("TextColour takes everything after \"=\" to the line's end, so the colour is not found. End the line right after TextColour's \";\", with nothing after it, not even a tab."), 0},
    };
    QTest::newRow("tab after the Delay line") << QStringLiteral("#BEGIN\r\nDelay=5;\t\r\n") << Findings{
        {2, 1, 5, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
        {2, 1, 5, Finding::Note, QStringLiteral("Delay takes everything after \"=\" to the line's end, so its number is wrong. End the line right after Delay's \";\", with nothing after it, not even a tab."), 0},
    };
    QTest::newRow("blank before the semicolon of Delay") << QStringLiteral("#BEGIN\r\nDelay=5 ;\r\n") << Findings{
        {2, 1, 5, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
        {2, 8, 1, Finding::Note, QStringLiteral("The blank before \";\" makes Delay's number wrong, so the run stops here. Write the number right before \";\", as in Delay=5;"), 0},
    };
    QTest::newRow("blank before a colour name") << QStringLiteral("#BEGIN\r\nTextColour= clRed;\r\n") << Findings{
        {2, 12, 1, Finding::Note, QStringLiteral("The blank next to clRed joins the name, so the colour is not found. Leave the blank out: TextColour=clRed;"), 0},
    };
    // An unknown colour is silent in the run. The note lists the names that work and says what
    // happens instead, which differs for the background and for the text.
    QTest::newRow("unknown background colour") << QStringLiteral("#BEGIN\r\nBkColour=clPink;\r\n") << Findings{
        {2, 10, 6, Finding::Note, QStringLiteral("\"clPink\" is not a colour name, so the canvas fills with the last good colour. Use one of clRed, clBlue, clGreen, clBlack, clYellow, clWhite, clDesktop, clCyan or clMagenta."), 0},
    };
    QTest::newRow("unknown text colour") << QStringLiteral("#BEGIN\r\nTextColour=clPurple;\r\n") << Findings{
        {2, 12, 8, Finding::Note, QStringLiteral("\"clPurple\" is not a colour name, so the text takes the last good colour. Use one of clRed, clBlue, clGreen, clBlack, clYellow, clWhite, clDesktop, clCyan or clMagenta."), 0},
    };
    // The limit is 327 tenths of a second. The advice splits 400 into two waits of 200, which are
    // both inside it.
    QTest::newRow("Delay past the limit") << QStringLiteral("#BEGIN\r\nDelay=400;\r\n") << Findings{
        {2, 1, 5, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
        {2, 7, 3, Finding::Note, QStringLiteral("Delay 400 is outside 0 to 327 tenths of a second, so the run stops. Split it over two lines: Delay=200; then Delay=200;"), 0},
    };
    QTest::newRow("Mode without a size") << QStringLiteral("#BEGIN\r\nMode(11);\r\n") << Findings{
        {2, 1, 4, Finding::Note, QStringLiteral("Mode 11 has no text size, so a box says so and the size stays. Use one of 10, 12, 13 or 16, as in Mode(12);"), 0},
    };
    // A fresh workbench prints in black on a lighter canvas, so plain text needs no colour line.
    // What a Stop leaves behind is tested in startColours.
    QTest::newRow("no note for text in a fresh workbench's colour") << QStringLiteral("#BEGIN\r\nTextOut(Hello);\r\nTextOut(again);\r\n") << Findings{
    };
    QTest::newRow("text in the background colour") << QStringLiteral("#BEGIN\r\nTextColour=clRed;\r\nBkColour=clRed;\r\nTextOut(unseen);\r\n") << Findings{
        {4, 1, 7, Finding::Note, QStringLiteral("This text is the same colour as the background, so it cannot be seen. Put TextColour=clBlack; before it."), 0},
    };
    // Points and circles take the colour of the last colour line, BkColour included. After
    // BkColour=clBlue the point and the circle are blue on blue and each gets a note; after
    // TextColour=clRed the last point shows and gets none.
    QTest::newRow("points in the background colour") << QStringLiteral("#BEGIN\r\nBkColour=clBlue;\r\nPlot(1500,1500);\r\nDrawEllipse(1500,1500,750);\r\nTextColour=clRed;\r\nPlot(3000,3000);\r\n") << Findings{
        {3, 1, 4, Finding::Note, QStringLiteral("This point is the same colour as the background, so it cannot be seen. Put TextColour=clBlack; before it: points and circles take the last colour line's colour, even BkColour's."), 0},
        {4, 1, 11, Finding::Note, QStringLiteral("This circle is the same colour as the background, so it cannot be seen. Put TextColour=clBlack; before it: points and circles take the last colour line's colour, even BkColour's."), 0},
    };
    // The run takes in only lines that end in a line break, so this Beep is lost. The mark covers
    // the whole line, 5 characters.
    QTest::newRow("last line without a break") << QStringLiteral("#BEGIN\r\nBeep;") << Findings{
        {2, 1, 5, Finding::Note, QStringLiteral("This last line has no line break after it, so it never runs. Press Enter at the end of it."), 0},
    };
    // END. runs nothing, so nothing is lost when its line has no break.
    QTest::newRow("last line without a break and no statement") << QStringLiteral("#BEGIN\r\nEND.") << Findings{
    };
    // With no finished line there is not even a first line to miss #BEGIN on, so the only finding
    // is the note about the break.
    QTest::newRow("no line at all") << QStringLiteral("Beep;") << Findings{
        {1, 1, 5, Finding::Note, QStringLiteral("This last line has no line break after it, so it never runs. Press Enter at the end of it."), 0},
    };
    QTest::newRow("empty source") << QStringLiteral("") << Findings{
    };
    QTest::newRow("sample program") << QStringLiteral("#BEGIN\r\n\tShowMessage(\"Simple Hello World Test In QZ++\");\r\nEND.\r\n") << Findings{
    };
    // Error 1 marks the whole first line and stops the run, so the second line is not looked at.
    QTest::newRow("no #BEGIN") << QStringLiteral("Beep;\r\nBeep;\r\n") << Findings{
        {1, 1, 5, Finding::Error, QStringLiteral("Program with out PROGRAM at Line 1"), 1},
    };
    QTest::newRow("missing semicolon stops the run") << QStringLiteral("#BEGIN\r\nMode(12)\r\nBeep\r\n") << Findings{
        {2, 9, 0, Finding::Error, QStringLiteral("Expected ; not found At Line 2"), 2},
    };
    QTest::newRow("reports that go on, then one that stops") << QStringLiteral("#BEGIN\r\nShowMessage Hi;\r\nPlot(1;\r\nBeep\r\nCls\r\n") << Findings{
        {2, 1, 11, Finding::Error, QStringLiteral("Expected ( missing in Statement at Line 2"), 5},
        {3, 1, 4, Finding::Error, QStringLiteral("Expected ) missing in statement at line 3"), 6},
        {4, 5, 0, Finding::Error, QStringLiteral("Expected ; not found At Line 4"), 2},
    };
    // Both statements read the first brackets in the line. Plot runs first and gets 1500 and 2, so
    // its own "a" does no harm; DrawEllipse then finds two numbers where it needs three, which is
    // error 12.
    QTest::newRow("handlers cut the first brackets of the line") << QStringLiteral("#BEGIN\r\n  DrawEllipse(1500,2);  Plot(a,5);\r\n") << Findings{
        {2, 3, 11, Finding::Error, QStringLiteral("Invaild Ellipse Data was entered at line 2"), 12},
        {2, 3, 11, Finding::Note, QStringLiteral("This line runs Plot before DrawEllipse, not in the order written. Put each statement on a line of its own."), 0},
    };
    // The same reading the other way round: both get "a,5", so the ellipse reports error 9 for the
    // "a" and not error 12 for its own two numbers. The errors stand in the order in which the
    // statements run.
    QTest::newRow("two handler errors in table order") << QStringLiteral("#BEGIN\r\n  Plot(a,5);  DrawEllipse(1,2);\r\n") << Findings{
        {2, 3, 4, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
        {2, 15, 11, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
    };
    // The missing ";" is found before the value is looked at, so the blank in "12 " earns no note.
    // The lines below hold several slips, and none may be told, since the run never gets to them.
    QTest::newRow("no note after the line where the run stops") << QStringLiteral("#BEGIN\r\nMode(12 )\r\nBeep; Beep;\r\nMode(11);\r\nTextColour=clPink;\r\nBeep;") << Findings{
        {2, 10, 0, Finding::Error, QStringLiteral("Expected ; not found At Line 2"), 2},
    };
    // A line that stops the run still gets its own notes; only the lines after it are left out.
    QTest::newRow("notes on the line where the run stops") << QStringLiteral("#BEGIN\r\nMode(12 );\r\nBeep; Beep;\r\n") << Findings{
        {2, 1, 4, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
        {2, 8, 1, Finding::Note, QStringLiteral("The blank before \")\" makes Mode's number wrong, so the run stops here. Write the number right before \")\", as in Mode(12);"), 0},
    };
    QTest::newRow("notes go on after errors that do not stop the run") << QStringLiteral("#BEGIN\r\nPlot(1,2)\r\nBeep; Beep;\r\n") << Findings{
        {2, 10, 0, Finding::Error, QStringLiteral("Expected ; not found At Line 2"), 2},
        {3, 7, 4, Finding::Note, QStringLiteral("\"Beep\" is twice in this line, but only the first one runs. Put the second statement on a line of its own."), 0},
    };
    // The statement is meant and does print, but the word is longer than the keyword. The note
    // says what the line does, so that the pupil can tell whether that was wanted.
    QTest::newRow("a keyword inside a word of its own statement") << QStringLiteral("#BEGIN\r\nTextColour=clBlack;\r\nTextOutput(x);\r\n") << Findings{
        {3, 1, 7, Finding::Note, QStringLiteral("\"TextOut\" inside \"TextOutput\" still runs, so this line prints text on the canvas. Write the word another way if it is only text, such as textoutput."), 0},
    };
    // The note names the tab as a tab, as a pupil would look in vain for a blank.
    QTest::newRow("a tab before the bracket of Mode") << QStringLiteral("#BEGIN\r\nMode(12\t);\r\n") << Findings{
        {2, 1, 4, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
        {2, 8, 1, Finding::Note, QStringLiteral("The tab before \")\" makes Mode's number wrong, so the run stops here. Write the number right before \")\", as in Mode(12);"), 0},
    };
    // A word that differs from a keyword in its capitals only gets a hint that names the letters
    // to change: T and O here, just C for CLS in the next row.
    QTest::newRow("a keyword in small letters") << QStringLiteral("#BEGIN\r\ntextout(Hello);\r\n") << Findings{
        {2, 1, 7, Finding::Note, QStringLiteral("\"textout\" is not a keyword, so it does nothing. Did you mean TextOut(Hello);? Keywords must be written exactly: T and O are capitals."), 0},
    };
    QTest::newRow("a keyword in capitals") << QStringLiteral("#BEGIN\r\nCLS;\r\n") << Findings{
        {2, 1, 3, Finding::Note, QStringLiteral("\"CLS\" is not a keyword, so it does nothing. Did you mean Cls;? Keywords must be written exactly: only C is a capital."), 0},
    };
    QTest::newRow("a spelling from another language") << QStringLiteral("#BEGIN\r\nTextColor=clRed;\r\n") << Findings{
        {2, 1, 9, Finding::Note, QStringLiteral("\"TextColor\" is not a keyword, so it does nothing. Did you mean TextColour=clRed;? Keywords must be spelt exactly as in Help."), 0},
    };
    QTest::newRow("a keyword with a letter missing") << QStringLiteral("#BEGIN\r\nShowMesage(Hi);\r\n") << Findings{
        {2, 1, 10, Finding::Note, QStringLiteral("\"ShowMesage\" is not a keyword, so it does nothing. Did you mean ShowMessage(Hi);? Keywords must be spelt exactly as in Help."), 0},
    };
    // Two neighbouring letters changed round still lead to the keyword, just as a missing letter
    // does in the row before.
    QTest::newRow("two letters swapped") << QStringLiteral("#BEGIN\r\nDealy=5;\r\n") << Findings{
        {2, 1, 5, Finding::Note, QStringLiteral("\"Dealy\" is not a keyword, so it does nothing. Did you mean Delay=5;? Keywords must be spelt exactly as in Help."), 0},
    };
    // No keyword is near enough to suggest, so the note shows the form of a statement and not a
    // guess.
    QTest::newRow("a word that is no statement") << QStringLiteral("#BEGIN\r\nHello;\r\n") << Findings{
        {2, 1, 5, Finding::Note, QStringLiteral("\"Hello\" is not a keyword, so this line does nothing. Begin it with a keyword from Help, written exactly, such as TextOut(Hello);"), 0},
    };
    // CurrentX and CurrentY are each one letter away. A guess would be wrong half of the time, so
    // the general note is given.
    QTest::newRow("a word as near to two keywords names neither") << QStringLiteral("#BEGIN\r\nCurrentZ=5;\r\n") << Findings{
        {2, 1, 8, Finding::Note, QStringLiteral("\"CurrentZ\" is not a keyword, so this line does nothing. Begin it with a keyword from Help, written exactly, such as TextOut(Hello);"), 0},
    };
    // There is no word to quote, so the note speaks of the line and marks all 8 characters of it.
    QTest::newRow("a line shaped as a statement without a word") << QStringLiteral("#BEGIN\r\n(10,10);\r\n") << Findings{
        {2, 1, 8, Finding::Note, QStringLiteral("This line has no keyword, so it does nothing. Begin it with a keyword from Help, written exactly, such as TextOut(Hello);"), 0},
    };
    // The language has no remarks, so Cls runs here too. It is the keyword at column 9 that is
    // marked and not the slashes.
    QTest::newRow("a keyword in a remark line") << QStringLiteral("#BEGIN\r\n// then Cls;\r\n") << Findings{
        {2, 9, 3, Finding::Note, QStringLiteral("This looks like a remark, but Cls in it still clears the canvas. Write it as cls in small letters, or leave it out: QZ++ has no remarks."), 0},
    };
    QTest::newRow("a keyword in a remark after a statement") << QStringLiteral("#BEGIN\r\nTextOut(Hi); // Beep twice\r\n") << Findings{
        {2, 17, 4, Finding::Note, QStringLiteral("This looks like a remark, but Beep in it still beeps. Write it as beep in small letters, or leave it out: QZ++ has no remarks."), 0},
    };
    // 8000 / 15 is 533 and 5000 / 15 is 333, both beyond the canvas. The limits in the text follow
    // from its size: 7469 / 15 is still pixel 497, the last of 498, while 7470 would be 498; 3914
    // / 15 is 260, the last of 261.
    QTest::newRow("a point off the canvas") << QStringLiteral("#BEGIN\r\nPlot(8000,5000);\r\n") << Findings{
        {2, 6, 9, Finding::Note, QStringLiteral("This point lands at pixel 533, 333, off the 498 by 261 canvas. Keep x from 0 to 7469 and y from 0 to 3914: Plot counts twips, 15 to a pixel."), 0},
    };
    // -300 / 15 is pixel -20, above the top edge. The fraction is dropped, so 100 twips are pixel
    // 6.
    QTest::newRow("a point above the canvas") << QStringLiteral("#BEGIN\r\nPlot(100,-300);\r\n") << Findings{
        {2, 6, 8, Finding::Note, QStringLiteral("This point lands at pixel 6, -20, off the 498 by 261 canvas. Keep x from 0 to 7469 and y from 0 to 3914: Plot counts twips, 15 to a pixel."), 0},
    };
    // DrawLine counts in pixels, so its limits are 497 and 260, and 3000 is off the canvas
    // although it would be fine in twips.
    QTest::newRow("a line that ends off the canvas") << QStringLiteral("#BEGIN\r\nDrawLine(3000,2000);\r\n") << Findings{
        {2, 10, 9, Finding::Note, QStringLiteral("This line ends at pixel 3000, 2000, off the 498 by 261 canvas. Keep x from 0 to 497 and y from 0 to 260: DrawLine counts pixels, not twips."), 0},
    };
    // The centre, 3735 / 15 = 249 and 1957 / 15 = 130, is the middle of the canvas, but a radius
    // of 90000 / 15 = 6000 pixels puts the whole circle line outside what can be seen.
    QTest::newRow("a circle round the whole canvas") << QStringLiteral("#BEGIN\r\nDrawEllipse(3735,1957,90000);\r\n") << Findings{
        {2, 13, 15, Finding::Note, QStringLiteral("This circle is bigger than the canvas: its radius is 6000 pixels. Use a smaller radius: DrawEllipse counts twips, 15 to a pixel, so 1500 is 100 pixels."), 0},
    };
    // The centre is at pixel 600, and the radius is not quite 7 pixels, so no part of the circle
    // reaches back to column 497.
    QTest::newRow("a circle off the canvas") << QStringLiteral("#BEGIN\r\nDrawEllipse(9000,1500,100);\r\n") << Findings{
        {2, 13, 13, Finding::Note, QStringLiteral("This circle lies off the canvas: its centre is at pixel 600, 100. Keep the centre from 0 to 7469 across and 0 to 3914 down: DrawEllipse counts twips, 15 to a pixel."), 0},
    };
    // The note goes to the BkColour line, which does the wiping, not to the drawing that is lost.
    QTest::newRow("a background after drawing") << QStringLiteral("#BEGIN\r\nPlot(1500,1500);\r\nBkColour=clBlue;\r\n") << Findings{
        {3, 1, 8, Finding::Note, QStringLiteral("BkColour fills the whole canvas, so it wipes out what was drawn before. Put the BkColour line before the drawing, right after #BEGIN."), 0},
    };
    // After Cls there is nothing left for the background to wipe out.
    QTest::newRow("no note for a background after a clear") << QStringLiteral("#BEGIN\r\nPlot(1500,1500);\r\nCls;\r\nBkColour=clBlue;\r\n") << Findings{
    };
    // The advice must not lead to the same slip again: on a black background it names white
    // instead of black.
    QTest::newRow("black text on a black background") << QStringLiteral("#BEGIN\r\nBkColour=clBlack;\r\nTextOut(Hi);\r\n") << Findings{
        {3, 1, 7, Finding::Note, QStringLiteral("This text is the same colour as the background, so it cannot be seen. Put TextColour=clWhite; before it."), 0},
    };
    QTest::newRow("a line in the background colour") << QStringLiteral("#BEGIN\r\nBkColour=clWhite;\r\nTextColour=clWhite;\r\nDrawLine(100,100);\r\n") << Findings{
        {4, 1, 8, Finding::Note, QStringLiteral("This line is the same colour as the background, so it cannot be seen. Put TextColour=clBlack; before it: lines take the text colour."), 0},
    };
    // An unseen line still moves the pen. Since the red line goes on from its end, it was plainly
    // meant as a move and earns no note, unlike the one in the row before.
    QTest::newRow("no note for a line that moves the pen") << QStringLiteral("#BEGIN\r\nBkColour=clWhite;\r\nTextColour=clWhite;\r\nDrawLine(100,100);\r\nTextColour=clRed;\r\nDrawLine(200,100);\r\n") << Findings{
    };
    // The mark begins at the comma before the first number too many, column 12, and covers all
    // that is left out, here ",200".
    QTest::newRow("extra numbers in Plot") << QStringLiteral("#BEGIN\r\nPlot(1500,5,200);\r\n") << Findings{
        {2, 12, 4, Finding::Note, QStringLiteral("Plot uses only two numbers, so \",200\" is left out. Write Plot(1500,5); and put each other point on a line of its own."), 0},
    };
    // Four numbers are how other languages draw a line between two points, so the advice turns
    // them into two statements, the first going to the start and the second to the end.
    QTest::newRow("four numbers in DrawLine") << QStringLiteral("#BEGIN\r\nDrawLine(10,10,100,100);\r\n") << Findings{
        {2, 15, 8, Finding::Note, QStringLiteral("DrawLine uses only two numbers, so \",100,100\" is left out. Write DrawLine(10,10); then DrawLine(100,100); on two lines: each line starts where the last one ended."), 0},
    };
    QTest::newRow("two numbers in Mode") << QStringLiteral("#BEGIN\r\nMode(12,5);\r\n") << Findings{
        {2, 8, 2, Finding::Note, QStringLiteral("Mode uses only one number, so \",5\" is left out. Write Mode(12);"), 0},
    };
    QTest::newRow("two numbers in CurrentY") << QStringLiteral("#BEGIN\r\nCurrentY=100,200;\r\n") << Findings{
        {2, 13, 4, Finding::Note, QStringLiteral("CurrentY uses only one number, so \",200\" is left out. Write CurrentY=100;"), 0},
    };
    // The text ends at the first closing bracket, column 16. That bracket is what the note marks
    // and what the suggested line replaces.
    QTest::newRow("a bracket that ends a text early") << QStringLiteral("#BEGIN\r\nTextOut(Smile :) ok);\r\n") << Findings{
        {2, 16, 1, Finding::Note, QStringLiteral("The first \")\" ends the text, so only \"Smile :\" is printed. Use [ and ] in place of ( and ) inside the text: TextOut(Smile :] ok);"), 0},
    };
    QTest::newRow("a bracket that ends a message early") << QStringLiteral("#BEGIN\r\nShowMessage(I am (very) happy);\r\n") << Findings{
        {2, 23, 1, Finding::Note, QStringLiteral("The first \")\" ends the text, so only \"I am (very\" is shown. Use [ and ] in place of ( and ) inside the text: ShowMessage(I am [very] happy);"), 0},
    };
    // A text place holds only when neither value is 0, so one of the two alone does nothing. The
    // note goes to the line that was written, although only the TextOut settles that the other is
    // missing.
    QTest::newRow("CurrentX alone") << QStringLiteral("#BEGIN\r\nCurrentX=100;\r\nTextOut(Hi);\r\n") << Findings{
        {2, 1, 8, Finding::Note, QStringLiteral("CurrentX alone does not move the text: CurrentY is still 0. Add a CurrentY line as well, such as CurrentY=300;"), 0},
    };
    // 0 means "no place", not the edge, so the advice is 1. The mark is on the 0 itself.
    QTest::newRow("CurrentY set to 0") << QStringLiteral("#BEGIN\r\nCurrentY=0;\r\nCurrentX=100;\r\nTextOut(Hi);\r\n") << Findings{
        {2, 10, 1, Finding::Note, QStringLiteral("CurrentY=0 turns the text place off, so later text does not go there. Use 1 for the top edge: CurrentY=1;"), 0},
    };
    // The text was printed at its place before CurrentX went back to 0, and no text follows, so
    // the switching off is taken as meant.
    QTest::newRow("no note for a text place switched off") << QStringLiteral("#BEGIN\r\nCurrentX=1500;\r\nCurrentY=1500;\r\nTextOut(Hi);\r\nCurrentX=0;\r\nPlot(1500,1500);\r\n") << Findings{
    };
    QTest::newRow("CurrentX not a number") << QStringLiteral("#BEGIN\r\nCurrentX=abc;\r\n") << Findings{
        {2, 10, 3, Finding::Note, QStringLiteral("\"abc\" is not a number, so CurrentX becomes 0 and turns the text place off. Write a number of twips, as in CurrentX=100;"), 0},
    };
    // The leading digits of the value are used, so "5a" counts as 5, while "abc" in the row before
    // has none and counts as 0.
    QTest::newRow("CurrentX a number and letters") << QStringLiteral("#BEGIN\r\nCurrentX=5a;\r\n") << Findings{
        {2, 10, 2, Finding::Note, QStringLiteral("\"5a\" is not a number, so CurrentX takes only 5. Write just the number, as in CurrentX=5;"), 0},
    };
    QTest::newRow("the semicolon after Beep") << QStringLiteral("#BEGIN\r\nBeep\r\n") << Findings{
        {2, 5, 0, Finding::Error, QStringLiteral("Expected ; not found At Line 2"), 2},
    };
    // The ";" belongs right after the bracket at column 10 and not at the end of the remark.
    QTest::newRow("the semicolon after a bracket") << QStringLiteral("#BEGIN\r\nPlot(1,2) // a dot\r\n") << Findings{
        {2, 10, 0, Finding::Error, QStringLiteral("Expected ; not found At Line 2"), 2},
    };
    // The mark stands right after the number, before the tab: "CurrentX=100" has 12 characters, so
    // column 13.
    QTest::newRow("the semicolon at the end of the line") << QStringLiteral("#BEGIN\r\nCurrentX=100\t\r\n") << Findings{
        {2, 13, 0, Finding::Error, QStringLiteral("Expected ; not found At Line 2"), 2},
    };
    QTest::newRow("no note for text on a background the run chose") << QStringLiteral("#BEGIN\r\nBkColour=clBlue;\r\nTextOut(white on blue);\r\n") << Findings{
    };
    // A value that ends in one half is rounded to the even neighbour: 1.5 tenths become 2, which
    // is 0.2 seconds. The writer most likely thought in seconds, so the advice is 15 tenths.
    QTest::newRow("a Delay with a decimal point") << QStringLiteral("#BEGIN\r\nDelay=1.5;\r\n") << Findings{
        {2, 7, 3, Finding::Note, QStringLiteral("Delay counts whole tenths of a second, so Delay=1.5; waits 0.2 seconds. Write Delay=15; to wait 1.5 seconds."), 0},
    };
    // 0.5 is rounded to the even 0, so there is no wait at all.
    QTest::newRow("a Delay of half a second that does not wait") << QStringLiteral("#BEGIN\r\nDelay=0.5;\r\n") << Findings{
        {2, 7, 3, Finding::Note, QStringLiteral("Delay counts whole tenths of a second, so Delay=0.5; does not wait at all. Write Delay=5; to wait 0.5 seconds."), 0},
    };
    // 40.5 becomes 40 tenths, 4 seconds. Taken as seconds it would need 405 tenths, past the limit
    // of 327, so the note gives the range and not a value to write.
    QTest::newRow("a Delay with a point past the limit") << QStringLiteral("#BEGIN\r\nDelay=40.5;\r\n") << Findings{
        {2, 7, 4, Finding::Note, QStringLiteral("Delay counts whole tenths of a second, so Delay=40.5; waits 4 seconds. Write a whole number of tenths from 0 to 327, as in Delay=15;"), 0},
    };
    QTest::newRow("a text colour after the text") << QStringLiteral("#BEGIN\r\nTextOut(Hi);\r\nTextColour=clRed;\r\n") << Findings{
        {3, 1, 10, Finding::Note, QStringLiteral("Nothing drawn after this line uses its colour, so it changes nothing you see. Put TextColour=clRed; before the text or drawing it is for."), 0},
    };
    // The red is replaced before anything is drawn with it, so it is told even though text follows
    // later.
    QTest::newRow("a text colour replaced before use") << QStringLiteral("#BEGIN\r\nTextOut(Hi);\r\nTextColour=clRed;\r\nTextColour=clBlue;\r\nTextOut(blue);\r\n") << Findings{
        {3, 1, 10, Finding::Note, QStringLiteral("Nothing drawn after this line uses its colour, so it changes nothing you see. Put TextColour=clRed; before the text or drawing it is for."), 0},
    };
    QTest::newRow("no note for a text colour a point uses") << QStringLiteral("#BEGIN\r\nTextOut(Hi);\r\nTextColour=clRed;\r\nPlot(1500,1500);\r\n") << Findings{
    };
    // As long as nothing has been drawn, a colour line may be the start of a program still being
    // written, so it is let pass.
    QTest::newRow("no note for a text colour before anything showed") << QStringLiteral("#BEGIN\r\nTextColour=clRed;\r\nShowMessage(Hi);\r\n") << Findings{
    };
    // One mistaken order gives three notes. BkColour takes the place of red as the colour for
    // points, so red is never used; the fill wipes out the text; and the point is blue on blue.
    QTest::newRow("a text colour a point after BkColour cannot use") << QStringLiteral("#BEGIN\r\nTextOut(Hi);\r\nTextColour=clRed;\r\nBkColour=clBlue;\r\nPlot(1500,1500);\r\n") << Findings{
        {3, 1, 10, Finding::Note, QStringLiteral("Nothing drawn after this line uses its colour, so it changes nothing you see. Put TextColour=clRed; before the text or drawing it is for."), 0},
        {4, 1, 8, Finding::Note, QStringLiteral("BkColour fills the whole canvas, so it wipes out what was drawn before. Put the BkColour line before the drawing, right after #BEGIN."), 0},
        {5, 1, 4, Finding::Note, QStringLiteral("This point is the same colour as the background, so it cannot be seen. Put TextColour=clBlack; before it: points and circles take the last colour line's colour, even BkColour's."), 0},
    };
    // Small numbers like these are read as pixels. 100 twips are pixel 6, and the advice
    // multiplies by 15: 100 pixels are 1500 twips.
    QTest::newRow("a point in pixels") << QStringLiteral("#BEGIN\r\nPlot(100,100);\r\n") << Findings{
        {2, 6, 7, Finding::Note, QStringLiteral("This point lands at pixel 6, 6, in the canvas's top-left corner. Write Plot(1500,1500); for pixel 100, 100: Plot counts twips, 15 to a pixel."), 0},
    };
    // The radius is converted along with the centre: 50 twips are 3 pixels, and 50 pixels are 750
    // twips.
    QTest::newRow("a circle in pixels") << QStringLiteral("#BEGIN\r\nDrawEllipse(100,100,50);\r\n") << Findings{
        {2, 13, 10, Finding::Note, QStringLiteral("This circle lands at pixel 6, 6, radius 3, in the canvas's top-left corner. Write DrawEllipse(1500,1500,750); for pixel 100, 100, radius 50: DrawEllipse counts twips, 15 to a pixel."), 0},
    };
    // The note goes to the TextOut line, where both values are put to use, and names the two lines
    // to change.
    QTest::newRow("a text place in pixels") << QStringLiteral("#BEGIN\r\nCurrentX=100;\r\nCurrentY=100;\r\nTextOut(Here);\r\n") << Findings{
        {4, 1, 7, Finding::Note, QStringLiteral("This text lands at pixel 6, 6, in the canvas's top-left corner. Write CurrentX=1500; and CurrentY=1500; for pixel 100, 100: they count twips, 15 to a pixel."), 0},
    };
    // The circle at 3000,2000 shows that the writer counts in twips, so the small numbers of the
    // point are taken as they stand.
    QTest::newRow("no note for pixels when one place is in twips") << QStringLiteral("#BEGIN\r\nPlot(100,100);\r\nDrawEllipse(3000,2000,100);\r\n") << Findings{
    };
    // Read as pixels, the circle would reach 450 + 60 = 510, past the last column 497. So the
    // numbers are not taken for pixels and nothing is suggested.
    QTest::newRow("no note for a circle in pixels that would leave the canvas") << QStringLiteral("#BEGIN\r\nDrawEllipse(450,100,60);\r\n") << Findings{
    };
    QTest::newRow("a circle of radius 0") << QStringLiteral("#BEGIN\r\nDrawEllipse(3000,2000,0);\r\n") << Findings{
        {2, 23, 1, Finding::Note, QStringLiteral("This circle has radius 0, so nothing is drawn. Write a radius above 0 as the third number, as in DrawEllipse(3735,1957,600);"), 0},
    };
    QTest::newRow("single quotes in a box") << QStringLiteral("#BEGIN\r\nShowMessage('Hi');\r\n") << Findings{
        {2, 13, 1, Finding::Note, QStringLiteral("The single quotes show in the box, round Hi. Leave them out: ShowMessage(Hi);"), 0},
    };
    QTest::newRow("single quotes in a text") << QStringLiteral("#BEGIN\r\nTextOut('Hi');\r\n") << Findings{
        {2, 9, 1, Finding::Note, QStringLiteral("The single quotes are printed too, round Hi. Leave them out: TextOut(Hi);"), 0},
    };
    // A box drops double quotes, so the advice is single quotes inside the text. Single quotes
    // round the whole text, as in the two rows before, do show, and there the advice is to leave
    // them out.
    QTest::newRow("double quotes the box drops") << QStringLiteral("#BEGIN\r\nShowMessage(He said \"hi\");\r\n") << Findings{
        {2, 21, 1, Finding::Note, QStringLiteral("The double quotes are taken out, so the box shows He said hi. Use single quotes inside the text: ShowMessage(He said 'hi');"), 0},
    };
    QTest::newRow("no note for quotes round a message with its style") << QStringLiteral("#BEGIN\r\nShowMessage(\"Well done\",3);\r\n") << Findings{
    };
    // One single quote is an apostrophe; only a pair round the text earns the note.
    QTest::newRow("no note for an apostrophe") << QStringLiteral("#BEGIN\r\nShowMessage(It's done);\r\n") << Findings{
    };
}

// The findings' places and texts; their mends and fixes are held by the
// tables of their own.
Findings PlacesAndTexts(Findings findings)
{
    for (Finding& finding : findings) {
        finding.mend.clear();
        finding.fix.reset();
    }
    return findings;
}

// Compares the whole list, so a finding too many, one missing or two in another order fails as
// well as a changed text. The check starts from the colours of a fresh workbench.
void tst_checker::findings()
{
    QFETCH(QString, program);
    QFETCH(Findings, expected);
    QCOMPARE(PlacesAndTexts(CheckProgram(program)), expected);
}

// Takes the project's files as programs and adds two written here.
void tst_checker::errorsAreTheRunsOwn_data()
{
    QTest::addColumn<QString>("source");
    const QStringList files = ProgramsOfTheProject();
    // If the source folder were wrong, no files would be found and the test would pass without
    // testing anything. The least number guards against that.
    QVERIFY(files.size() >= 12);
    for (const QString& path : files) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QString text = ProjectFormat::Decode(file.readAll());
        const QString name = QDir(QStringLiteral(QZ_SOURCE_DIR)).relativeFilePath(path);
        // Each file is used twice: with its line breaks made uniform, as a program is when opened,
        // and just as it was decoded. The checker must split the text into lines in the same way
        // as the run in both cases.
        QTest::newRow(qPrintable(name)) << ProjectFormat::NormaliseLineBreaks(text);
        QTest::newRow(qPrintable(name + QStringLiteral(" as it is"))) << text;
    }
    // Programs whose errors come in every way the run has: a stop, reports
    // that go on, code 13 without a line, and a run that stops inside a line.
    QTest::newRow("many reports")
        << QStringLiteral("#BEGIN\r\nShowMessage Hi;\r\nShowMessage(Hi,7);\r\nPlot(1,a);\r\nDrawEllipse(1,,2);\r\n"
                          "CurrentX=;\r\nPlot(1,2)\r\nBeep; Mode(x);\r\nBeep;\r\n");
    QTest::newRow("no #BEGIN") << QStringLiteral("Beep;\r\n");
}

// Both sides go through the same Reported form, so codes, lines, texts, number and order must
// agree. If the run's reports change, the checker has to follow.
void tst_checker::errorsAreTheRunsOwn()
{
    QFETCH(QString, source);
    QCOMPARE(CheckedReports(source), RunReports(source));
}

// The editor marks what the finding names, so a place outside its line would mark the wrong text.
// The program has blanks before and after statements, a tab, and a last line without a break,
// where a column could easily slip.
void tst_checker::everyFindingLiesInItsLine()
{
    const QString source = QStringLiteral("#BEGIN\r\n   TextOut(Beeper) ; Beep;  \r\n\tMode(12 );\r\nCls; Plot(1,1);");
    const QStringList lines = source.split(QStringLiteral("\r\n"));
    for (const Finding& finding : CheckProgram(source)) {
        QVERIFY(finding.line >= 1 && finding.line <= lines.size());
        QVERIFY(finding.column >= 1);
        // The end may equal the line's length, which lets a mark of length 0 stand right after the
        // last character, as it does for a missing ";".
        QVERIFY(finding.column - 1 + finding.length <= lines[finding.line - 1].size());
    }
}


// The notes that depend on the colours a run starts from: a fresh
// workbench's (what qzpp-run --check assumes), or what a Stop left.
void tst_checker::startColours_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<CheckStart>("start");
    QTest::addColumn<QStringList>("notes");
    // The colours hold blue in the highest byte and red in the lowest, so 0xFF0000 is blue.
    constexpr Colour White = 0xFFFFFF, Blue = 0xFF0000, Red = 0x0000FF, Black = 0;
    const CheckStart fresh;
    // The three values are the text colour, the background and the colour that points take. After
    // a Stop the text is white on the canvas's usual background.
    const CheckStart afterStop{White, CanvasDesign::BackColour, Black};
    const QString text = QStringLiteral("#BEGIN\r\nTextOut(Hello);\r\nTextOut(again);\r\n");
    const QString left = QStringLiteral("This text is white, left from the last Stop");
    QTest::newRow("fresh: black text") << text << fresh << QStringList{};
    // Both TextOut lines are affected, but the note explains something left from before, so the
    // first telling is enough.
    QTest::newRow("after a Stop: white text, told once") << text << afterStop << QStringList{left};
    QTest::newRow("after a Stop with a blue background") << text << CheckStart{White, Blue, Blue} << QStringList{};
    QTest::newRow("after a Stop, a colour chosen first")
        << QStringLiteral("#BEGIN\r\nTextColour=clRed;\r\nTextOut(Hello);\r\n") << afterStop << QStringList{};
    // Where text and background are the very same colour the usual note is given instead, once for
    // each line that cannot be seen.
    QTest::newRow("white on white") << text << CheckStart{White, White, Black}
        << QStringList{QStringLiteral("This text is the same colour as the background"),
                       QStringLiteral("This text is the same colour as the background")};
    // Here the third value matters: the text is white, yet the point is red on red.
    QTest::newRow("points in the colour left from before") << QStringLiteral("#BEGIN\r\nPlot(1500,1500);\r\n")
        << CheckStart{White, Red, Red} << QStringList{QStringLiteral("This point is the same colour as the background")};
}

// The sizes are compared first, so the loop can use one index for both lists. Only the beginning
// of a text is compared, as the full wording is held by the findings table.
void tst_checker::startColours()
{
    QFETCH(QString, program);
    QFETCH(CheckStart, start);
    QFETCH(QStringList, notes);
    const QList<Finding> findings = CheckProgram(program, start);
    QCOMPARE(findings.size(), notes.size());
    for (qsizetype i = 0; i < notes.size(); ++i)
        QVERIFY2(findings[i].text.startsWith(notes[i]), qPrintable(findings[i].text));
}

// Slips a beginner makes that would silently do nothing, or not what was
// meant: each gets a note or an error on its line. The program begins with
// #BEGIN; the slip stands on the line given.
void tst_checker::slipsAreFound_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("slipLine");
    auto row = [](const char* name, const QStringList& lines, int line = 2) { QTest::newRow(name) << lines << line; };
    row("textout in small letters", {"textout(Hello);"});
    row("Showmessage", {"Showmessage(Hello);"});
    row("Drawline", {"Drawline(100,100);"});
    row("CLS", {"CLS;"});
    row("beep", {"beep;"});
    row("DELAY", {"DELAY=5;"});
    row("plot", {"plot(100,100);"});
    row("textcolour", {"textcolour=clRed;"});
    row("TextColor", {"TextColor=clRed;"});
    row("BkColor", {"BkColor=clBlue;"});
    row("BackColour", {"BackColour=clBlue;"});
    row("ShowMesage", {"ShowMesage(Hi);"});
    // Names that other languages use for the same thing have to be noticed, even where no letter
    // is like the keyword's.
    row("Circle", {"Circle(100,100,50);"});
    row("DrawCircle", {"DrawCircle(100,100,50);"});
    row("Print", {"Print(Hello);"});
    row("MsgBox", {"MsgBox(Hello);"});
    row("Line", {"Line(100,100);"});
    row("Sleep", {"Sleep=5;"});
    row("Wait", {"Wait(5);"});
    row("Clear", {"Clear;"});
    row("Dealy", {"Dealy=5;"});
    row("TextOt", {"TextOt(Hi);"});
    row("Plott", {"Plott(100,100);"});
    row("a blank before the bracket", {"textout (Hello);"});
    row("a second statement misspelt", {"Beep; cls;"});
    row("an invented word", {"Jump(10);"});
    row("a sentence ending in a semicolon", {"Draw a house;"});
    row("a value alone", {"x=5;"});
    row("DrawLine meant in twips", {"DrawLine(3000,2000);"});
    row("a point far off", {"Plot(8000,5000);"});
    row("a negative point", {"Plot(-300,100);"});
    row("a radius of 90000", {"DrawEllipse(3735,1957,90000);"});
    row("a circle far off", {"DrawEllipse(20000,1957,100);"});
    row("BkColour after drawing", {"Plot(100,100);", "BkColour=clBlue;"}, 3);
    row("black text on black", {"BkColour=clBlack;", "TextOut(Hi);"}, 3);
    row("a line in the background colour", {"BkColour=clYellow;", "TextColour=clYellow;", "DrawLine(100,100);"}, 4);
    row("a circle in the background colour", {"BkColour=clGreen;", "DrawEllipse(1000,1000,300);"}, 3);
    row("a remark that clears", {"// then Cls;"});
    row("a remark that beeps", {"// Beep twice;"});
    row("a remark after a statement", {"Plot(100,100); // then Cls"});
    row("a remark in another language's way", {"' Beep here"});
    row("DrawLine with four numbers", {"DrawLine(10,10,100,100);"});
    row("Plot with three numbers", {"Plot(100,5,200);"});
    row("Mode with two numbers", {"Mode(12,13);"});
    row("a bracket inside a text", {"TextOut(Smile :) ok);"});
    row("a bracket inside a message", {"ShowMessage(Done (all of it));"});
    row("CurrentX without CurrentY", {"CurrentX=100;", "TextOut(Hi);"});
    row("CurrentY without CurrentX", {"CurrentY=100;", "TextOut(Hi);"});
    row("CurrentX set to 0 for the left edge", {"CurrentX=0;", "CurrentY=1500;", "TextOut(Hi);"});
    row("CurrentX set to a word", {"CurrentX=abc;"});
    row("CurrentY a number and letters", {"CurrentY=20px;"});
    row("quotes round a colour", {"TextColour=\"clRed\";"});
    row("a missing semicolon", {"TextOut(Hi)"});
    row("Textout", {"Textout(Hi);"});
    row("TEXTCOLOUR", {"TEXTCOLOUR=clRed;"});
    row("bkcolour", {"bkcolour=clBlue;"});
    row("currentx", {"currentx=100;"});
    row("Drawellipse", {"Drawellipse(1000,1000,500);"});
    row("showMessage", {"showMessage(Hi);"});
    row("Color", {"Color=clRed;"});
    row("Colour", {"Colour=clRed;"});
    row("FontSize", {"FontSize(12);"});
    row("Sleep with brackets", {"Sleep(5);"});
    row("Pause", {"Pause=5;"});
    row("Write", {"Write(Hi);"});
    row("println", {"println(Hi);"});
    row("Alert", {"Alert(Hi);"});
    row("Dot", {"Dot(5,5);"});
    row("Point", {"Point(5,5);"});
    row("PSet", {"PSet(5,5);"});
    row("LineTo", {"LineTo(5,5);"});
    row("Ellipse", {"Ellipse(1000,1000,500);"});
    row("ClearScreen", {"ClearScreen;"});
    row("Sound", {"Sound;"});
    row("Bell", {"Bell;"});
    // From here on there are also slips that the run itself reports, such as missing brackets or a
    // missing comma. For these an error on the line is as good as a note.
    row("TextOut without brackets", {"TextOut Hello;"});
    row("Plot without a comma", {"Plot(100 100);"});
    row("Delay with brackets", {"Delay(5);"});
    row("Mode with =", {"Mode=12;"});
    row("CurrentX with brackets", {"CurrentX(100);"});
    row("TextColour with brackets", {"TextColour(clRed);"});
    row("DrawLine without ;", {"DrawLine(100,100)"});
    row("a point right of the canvas", {"Plot(8000,100);"});
    row("a line end left of the canvas", {"DrawLine(-5,10);"});
    row("a line end right of the canvas", {"DrawLine(500,100);"});
    row("a circle left of the canvas", {"DrawEllipse(-2000,100,100);"});
    row("a background after text", {"TextOut(Hi);", "BkColour=clRed;"}, 3);
    row("white text on white", {"TextColour=clWhite;", "BkColour=clWhite;", "TextOut(Hi);"}, 4);
    row("a hash remark", {"# draw Beep here"});
    row("a REM remark", {"REM Cls here;"});
    row("a keyword after //", {"TextOut(Hi); // then Mode big"});
    row("a stray bracket", {"TextOut(Hi));"});
    row("an icon digit by mistake", {"ShowMessage(You are 12);"});
    row("a number too big for Delay", {"Delay=1000;"});
    row("a Mode without a size", {"Mode(14);"});
    row("an unknown colour", {"TextColour=clOrange;"});
    row("a blank in a colour", {"BkColour= clRed;"});
}

// Asks only that something is found on the slip's line, note or error, whatever its text. Findings
// on other lines are allowed.
void tst_checker::slipsAreFound()
{
    QFETCH(QStringList, lines);
    QFETCH(int, slipLine);
    const QString program = GuideExamples::Source(QStringList{QStringLiteral("#BEGIN")} + lines + QStringList{QStringLiteral("END.")});
    const QList<Finding> findings = CheckProgram(program);
    const bool found = std::any_of(findings.begin(), findings.end(), [&](const Finding& f) { return f.line == slipLine; });
    QVERIFY2(found, qPrintable(program));
}

// Lines that do what their writer plainly meant earn no note.
void tst_checker::meantLinesEarnNoNote_data()
{
    QTest::addColumn<QStringList>("lines");
    auto row = [](const char* name, const QStringList& lines) { QTest::newRow(name) << lines; };
    row("a title", {"Title: My picture"});
    row("an about line with a semicolon", {"About: a sun; a house and a tree"});
    row("a blank line", {""});
    row("words that run nothing", {"My drawing is here"});
    // The test adds an END. of its own, so the program has two.
    row("END. twice", {"END."});
    row("a text with a question", {"TextOut(Is it fun? Yes!);"});
    row("a message with its style", {"ShowMessage(Well done,3);"});
    row("a message ending in a full stop", {"ShowMessage(Drawn in 2024.);"});
    // The last places inside: 7469 and 3914 twips are pixels 497 and 260, the same corner that
    // DrawLine names in pixels. One step further would earn a note.
    row("the far corner of the canvas", {"Plot(7469,3914);", "DrawLine(497,260);"});
    row("a circle in the middle", {"DrawEllipse(3735,1957,1500);"});
    // A radius of 3000 / 15 = 200 pixels is more than the canvas is high, but the circle still
    // crosses it to the left and right of the middle at 249, so something shows.
    row("a circle bigger than the canvas that crosses it", {"DrawEllipse(3735,1957,3000);"});
    row("a text place", {"CurrentX=1500;", "CurrentY=1500;", "TextOut(Hi);"});
    row("a text place switched off on purpose", {"CurrentX=1500;", "CurrentY=1500;", "TextOut(Hi);", "CurrentX=0;", "TextOut(below);"});
    // Colour names, unlike keywords, may be written in capitals.
    row("a colour in capitals", {"TextColour=CLRED;", "TextOut(red);"});
    row("a background before drawing", {"BkColour=clBlue;", "TextColour=clWhite;", "Plot(1500,1500);", "TextOut(Hi);"});
    row("a background after a clear", {"Plot(1500,1500);", "Cls;", "BkColour=clBlue;"});
    row("a line that moves the pen unseen", {"BkColour=clWhite;", "TextColour=clWhite;", "DrawLine(100,100);", "TextColour=clRed;", "DrawLine(200,100);"});
    row("white text on black", {"BkColour=clBlack;", "TextColour=clWhite;", "TextOut(Hi);"});
    row("a word that merely looks like a keyword in a text", {"TextOut(It is a pretty picture);"});
    row("a short word", {"TextOut(is);", "ShowMessage(is it;);"});
    // These forms are read as numbers too: &H1000 is 4096 and 1E3 is 1000, both well inside the
    // canvas.
    row("hexadecimal and exponents", {"CurrentX=&H1000;", "CurrentY=1E3;", "TextOut(Hi);"});
    row("a pause", {"Delay=10;"});
}

// Asks for an empty list, so errors are ruled out as well as notes. Together with slipsAreFound
// this holds the checker from both sides: a rule made stricter tends to fail here, one made looser
// there.
void tst_checker::meantLinesEarnNoNote()
{
    QFETCH(QStringList, lines);
    const QString program = GuideExamples::Source(QStringList{QStringLiteral("#BEGIN")} + lines + QStringList{QStringLiteral("END.")});
    QCOMPARE(CheckProgram(program), QList<Finding>{});
}

// The project's own programs do what their writers meant: the examples
// earn nothing at all, and the guide's examples and the golden programs
// only the notes they show on purpose (those of the guide's section on the
// marks are the notes' own, held by the guide's claims).
void tst_checker::projectProgramsEarnOnlyTheirNotes_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("notes");
    const QDir top(QStringLiteral(QZ_SOURCE_DIR));
    // The key is the path below the source folder for a file, or the program's lines joined by
    // "\n" for an example of the guide. If such a program is edited, its key has to be changed
    // too, or its notes will count as unexpected.
    const QMap<QString, QStringList> onPurpose = {
        {QStringLiteral("tests/golden/handler-reports.qz"),
         {QStringLiteral("The 0 at the end picks a box icon"), QStringLiteral("Mode 11 has no text size"),
          QStringLiteral("\"clPink\" is not a colour name")}},
        {QStringLiteral("tests/golden/texts.qz"), {QStringLiteral("The 4 at the end picks the box's icon")}},
        {QStringLiteral("#BEGIN\ntextout(Hello);\nTEXTOUT(Hello);\nbeep;"),
         {QStringLiteral("\"textout\" is not a keyword"), QStringLiteral("\"TEXTOUT\" is not a keyword"),
          QStringLiteral("\"beep\" is not a keyword")}},
        {QStringLiteral("#BEGIN\nBeep; Beep;\nShowMessage(Beep);"),
         {QStringLiteral("\"Beep\" is twice"), QStringLiteral("\"Beep\" inside the brackets")}},
        {QStringLiteral("#BEGIN\nBkColour=clWhite;\nTextColour=clRed;\nPlot(1500,1500);\nBkColour=clPurple;"),
         {QStringLiteral("BkColour fills the whole canvas"), QStringLiteral("\"clPurple\" is not a colour name")}},
    };
    for (const char* folder : {"examples", "tests/golden", "tests/golden/check"}) {
        const QDir dir(top.filePath(QLatin1String(folder)));
        for (const QString& name : dir.entryList({QStringLiteral("*.qz")}, QDir::Files)) {
            const QString path = top.relativeFilePath(dir.filePath(name));
            if (path.startsWith(QLatin1String("tests/golden/check/")) && name != QLatin1String("clean.qz"))
                continue;   // written to earn notes; held by their .check files
            QFile file(dir.filePath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            QTest::newRow(qPrintable(path)) << ProjectFormat::Decode(file.readAll()) << onPurpose.value(path);
        }
    }
    QFile guide(top.filePath(QStringLiteral("Help.txt")));
    QVERIFY(guide.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(guide.readAll());
    const GuideReading reading = GuideExamples::Read(text);
    // Guards against a guide that is read wrongly: with no examples found there would be no rows,
    // and nothing would fail.
    QVERIFY(reading.examples.size() > 20);
    const auto lineOf = [&](const QString& heading) { return int(text.first(text.indexOf(heading)).count(u'\n')) + 1; };
    const int marksFrom = lineOf(QStringLiteral("15. THE EDITOR'S MARKS")), marksTo = lineOf(QStringLiteral("16. WHEN SOMETHING"));
    for (const GuideExample& example : reading.examples) {
        // Leaves out the examples that stand between the two headings.
        if (example.line > marksFrom && example.line < marksTo)
            continue;
        QTest::newRow(qPrintable(QStringLiteral("Help.txt line %1").arg(example.line)))
            << GuideExamples::Source(example.program) << onPurpose.value(example.program.join(u'\n'));
    }
}

// Errors are passed over, because some of the golden programs make them on purpose. The notes must
// match in number and order, and each by its beginning.
void tst_checker::projectProgramsEarnOnlyTheirNotes()
{
    QFETCH(QString, source);
    QFETCH(QStringList, notes);
    QStringList found;
    for (const Finding& finding : CheckProgram(source))
        if (finding.kind == Finding::Note)
            found.append(finding.text);
    QCOMPARE(found.size(), notes.size());
    for (qsizetype i = 0; i < notes.size(); ++i)
        QVERIFY2(found[i].startsWith(notes[i]), qPrintable(found[i]));
}

namespace {
// Programs that earn every note the checker has, some with long texts and
// many statements, to hold the notes to their limits whatever they quote.
QStringList NoteCorpus()
{
    const QStringList lines = {
        "TextOut(Beeper);", "ShowMessage(Modern art);", "ShowMessage(Beep);", "TextOut(\"Cls\");", "Plot(1,1); Plot(2,2);",
        "Cls; Plot(10,10);", "Delay=1; Beep; Cls; Mode(12); TextOut(x); ShowMessage(y);", "TextColour=clRed; Delay=5;",
        "ShowMessage(Room 4);", "ShowMessage(Score: 10);",
        "ShowMessage(Welcome to the quiz, think of your answer before you press OK 4);",
        "ShowMessage(Welcome to the quiz, think of your answer before you press OK 0);", "Mode(12 );",
        "DrawEllipse(1,2,3 );", "TextColour=clRed;\t", "Delay=5;\t", "Delay=5 ;", "TextColour= clRed;",
        "BkColour=clPink;", "TextColour=clPurple;", "TextColour=;", "TextColour=\"clRed\";",
        "BkColour=\"pink and purple\";", "Delay=400;", "Delay=-5;", "Delay=30000;", "Mode(11);", "Mode(-3);",
        "textout(Hello);", "SHOWMESSAGE(a message with quite a lot of words in it, really);", "CLS;", "beep;",
        "TextColor=clRed;", "BkColor=clBlue;", "BackColour=clBlue;", "ShowMesage(Hi);", "Circle(100,100,50);",
        "Print(Hello);", "MsgBox(Hello);", "Hello;", "(10,10);", "Draw a house with a red roof and a door;",
        "// then Cls;", "// Beeping twice", "TextOut(Hi); // Beep twice", "' DrawLine here",
        "Plot(8000,5000);", "DrawLine(3000,2000);", "DrawEllipse(3735,1957,90000);", "DrawEllipse(90000,1957,10);",
        "Plot(100,5,200);", "DrawLine(10,10,100,100);", "DrawLine(1,2,3,4,5,6,7,8,9,10);", "Mode(12,5);",
        "Delay=5,3;", "CurrentX=100,200;", "TextOut(Smile :) ok);",
        "TextOut(a very long text with many words in it :) and more words here);", "CurrentX=abc;",
        "CurrentX=5a;", "CurrentY=some words that are no number at all;", "Beep",
        "Delay=1.5;", "Delay=0.5;", "Delay=40.5;", "ShowMessage('Hi');", "TextOut('Hi');",
        "ShowMessage('a long message that has many many words in it');", "ShowMessage(He said \"hi\");",
        "TextOut(She said \"a long thing with many words\" to me);", "DrawEllipse(3000,2000,0);", "Plot(100,100);",
        "DrawEllipse(100,100,50);", "Beep; Beep; Beep;",
    };
    // A single line is enough for most notes, so each is wrapped into a program of its own and
    // cannot change what is found for another.
    QStringList programs;
    for (const QString& line : lines)
        programs.append(QStringLiteral("#BEGIN\r\n") + line + QStringLiteral("\r\nEND.\r\n"));
    // These notes depend on more than one line, or on how the program ends, so the programs are
    // written out in full.
    programs += QStringList{
        "#BEGIN\r\nPlot(100,100);\r\nBkColour=clBlue;\r\n",
        "#BEGIN\r\nTextColour=clRed;\r\nBkColour=clRed;\r\nTextOut(unseen);\r\n",
        "#BEGIN\r\nBkColour=clBlack;\r\nTextOut(unseen);\r\n",
        "#BEGIN\r\nBkColour=clBlue;\r\nPlot(100,100);\r\nDrawEllipse(100,100,50);\r\n",
        "#BEGIN\r\nBkColour=clWhite;\r\nTextColour=clWhite;\r\nDrawLine(100,100);\r\n",
        "#BEGIN\r\nCurrentX=100;\r\nTextOut(Hi);\r\n", "#BEGIN\r\nCurrentY=0;\r\nCurrentX=100;\r\nTextOut(Hi);\r\n",
        "#BEGIN\r\nBeep;",
        "#BEGIN\r\nTextOut(Hi);\r\nTextColour=clRed;\r\n", "#BEGIN\r\nTextOut(Hi);\r\nTextColour=clPink;\r\n",
        "#BEGIN\r\nCurrentX=100;\r\nCurrentY=100;\r\nTextOut(Here);\r\n",
    };
    return programs;
}

// A break is a blank after ".", "?", "!" or ";" with a capital or a quote after it. So "Did you
// mean Cls;? Keywords must" is cut after the "?", while "TextColour=clBlack; before it" stays
// whole because a small letter follows. The marks themselves stay with their sentence.
QStringList Sentences(const QString& text)
{
    // A sentence may end in a statement's ";".
    static const QRegularExpression end(QStringLiteral("(?<=[.?!;])\\s+(?=[\"A-Z])"));
    return text.split(end, Qt::SkipEmptyParts);
}

// Whatever stands between blanks is one word, so a statement such as TextOut(Hello); counts as
// one.
qsizetype Words(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
}
}

// Every note a beginner can read: what goes wrong in a first sentence of
// at most 15 words, what to write instead in the second, 40 words at most,
// and none of the grown-ups' words the notes once used.
void tst_checker::everyNoteIsShortAndPlain()
{
    // The second sentence must begin with what to do. A note that begins it in another way needs
    // its word added here.
    static const QStringList starts = {"Write", "Put", "Use", "Leave", "Press", "Add", "End", "Split", "Begin", "Keep",
                                       "Did you mean"};
    static const QStringList grownUp = {"spoiled", "takes in", "is read as", "recognised", "counts as a statement",
                                        "reports an error", "occurrence"};
    QStringList programs = NoteCorpus();
    QFile guide(QStringLiteral(QZ_SOURCE_DIR "/Help.txt"));
    QVERIFY(guide.open(QIODevice::ReadOnly));
    for (const GuideExample& example : GuideExamples::Read(QString::fromUtf8(guide.readAll())).examples)
        programs.append(GuideExamples::Source(example.program));
    QSet<QString> seen;
    const CheckStart afterStop{0xFFFFFF, CanvasDesign::BackColour, 0};
    for (const QString& program : programs) {
        // Some notes come only with the colours a Stop leaves, such as the one on white text, so
        // each program is checked from both starts.
        for (const CheckStart& start : {CheckStart{}, afterStop}) {
            for (const Finding& finding : CheckProgram(program, start)) {
                // Many programs earn the same text. Each is tested once, and the set also counts
                // how many different notes were met.
                if (finding.kind != Finding::Note || seen.contains(finding.text))
                    continue;
                seen.insert(finding.text);
                const QString& note = finding.text;
                const QStringList sentences = Sentences(note);
                // Comes first because the checks below read the first and the second sentence.
                QVERIFY2(sentences.size() >= 2, qPrintable(note));
                QVERIFY2(Words(sentences[0]) <= 15, qPrintable(note));
                QVERIFY2(Words(note) <= 40, qPrintable(note));
                QVERIFY2(std::any_of(starts.begin(), starts.end(), [&](const QString& s) { return sentences[1].startsWith(s); }),
                         qPrintable(note));
                for (const QString& words : grownUp)
                    QVERIFY2(!note.contains(words, Qt::CaseInsensitive), qPrintable(note));
            }
        }
    }
    // Every kind of note was met: the corpus is no smaller than the rules.
    QVERIFY2(seen.size() >= 50, qPrintable(QString::number(seen.size())));
}

// A line's note that a later line decides, and the last line's after the
// run has stopped, as the check hands each line on once the run leaves it.
void tst_checker::laterStepsDecideEarlierLines_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("found");   // line: text, each as it begins
    QTest::newRow("CurrentX alone, told at a later TextOut")
        << QStringLiteral("#BEGIN\r\nCurrentX=100;\r\nPlot(1500,1500);\r\nShowMessage;\r\nTextOut(Hi);\r\n")
        << QStringList{QStringLiteral("2: CurrentX alone does not move the text"), QStringLiteral("4: Expected ( missing")};
    QTest::newRow("a hidden line a later shown line goes on from")
        << QStringLiteral("#BEGIN\r\nBkColour=clWhite;\r\nTextColour=clWhite;\r\nDrawLine(100,100);\r\nTextColour=clRed;\r\n"
                          "ShowMessage;\r\nDrawLine(200,200);\r\n")
        << QStringList{QStringLiteral("6: Expected ( missing")};
    QTest::newRow("a hidden line no shown line goes on from")
        << QStringLiteral("#BEGIN\r\nBkColour=clWhite;\r\nTextColour=clWhite;\r\nDrawLine(100,100);\r\nTextColour=clRed;\r\n"
                          "ShowMessage;\r\n")
        << QStringList{QStringLiteral("4: This line is the same colour as the background"),
                       QStringLiteral("6: Expected ( missing")};
    QTest::newRow("stopped, the unbroken last line next")
        << QStringLiteral("#BEGIN\r\nDelay=5\r\nBeep; Beep;")
        << QStringList{QStringLiteral("2: Expected ; not found"), QStringLiteral("3: This last line has no line break")};
    // With another line in between, the last line is left alone too.
    QTest::newRow("stopped, a line before the unbroken last")
        << QStringLiteral("#BEGIN\r\nDelay=5\r\nBeep; Beep;\r\nBeep; Beep;") << QStringList{QStringLiteral("2: Expected ; not found")};
    // All is settled inside one line. CurrentX and CurrentY both take the 5 after the first "=",
    // so the written 0 switches nothing off and earns no note. Plot gets the first brackets,
    // "(b)", and misses its comma, so there is no point at 9000,9000 to call off the canvas
    // either.
    QTest::newRow("the text position decided within its line")
        << QStringLiteral("#BEGIN\r\nCurrentX=5; CurrentY=0; TextOut(b); Plot(9000,9000);\r\n")
        << QStringList{QStringLiteral("2: Expected , missing"), QStringLiteral("2: This line runs TextOut, then Plot, then CurrentX"),
                       QStringLiteral("2: CurrentX and CurrentY both take the value")};
}

// Line number and text are joined, so one comparison of the beginning holds both the place and the
// kind of finding.
void tst_checker::laterStepsDecideEarlierLines()
{
    QFETCH(QString, program);
    QFETCH(QStringList, found);
    const QList<Finding> findings = CheckProgram(program);
    QCOMPARE(findings.size(), found.size());
    for (qsizetype i = 0; i < found.size(); ++i) {
        const QString told = QStringLiteral("%1: %2").arg(findings[i].line).arg(findings[i].text);
        QVERIFY2(told.startsWith(found[i]), qPrintable(told));
    }
}

// The sink form hands on the list form's findings, in its order, for every
// program the project holds, every guide example and every note's program,
// from a fresh workbench and after a Stop; a sink that ends the check gets
// nothing more, and the check says so.
void tst_checker::sinkHandsOnTheList_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<CheckStart>("start");
    QStringList programs;
    for (const QString& path : ProgramsOfTheProject()) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        programs.append(ProjectFormat::Decode(file.readAll()));
    }
    QFile guide(QDir(QStringLiteral(QZ_SOURCE_DIR)).filePath(QStringLiteral("Help.txt")));
    QVERIFY(guide.open(QIODevice::ReadOnly));
    for (const GuideExample& example : GuideExamples::Read(QString::fromUtf8(guide.readAll())).examples)
        programs.append(GuideExamples::Source(example.program));
    programs += NoteCorpus();
    const CheckStart afterStop{0xFFFFFF, CanvasDesign::BackColour, 0};
    // The programs have no names in common, so rows are named by their number in the list. That
    // number shifts when a file or an example is added.
    for (qsizetype i = 0; i < programs.size(); ++i) {
        QTest::addRow("program %lld, fresh", qlonglong(i)) << programs[i] << CheckStart{};
        QTest::addRow("program %lld, after a Stop", qlonglong(i)) << programs[i] << afterStop;
    }
}

// The sink answers true to go on and false to end the check, and CheckProgram returns whether it
// went to the end. The list form gives the expected findings, so this test holds only that the two
// forms agree.
void tst_checker::sinkHandsOnTheList()
{
    QFETCH(QString, program);
    QFETCH(CheckStart, start);
    const QList<Finding> listed = CheckProgram(program, start);
    QList<Finding> handed;
    QVERIFY(CheckProgram(program, [&](const Finding& finding) { handed.append(finding); return true; }, start));
    QCOMPARE(handed, listed);
    // Ends the check at the first, a middle and the last finding: with 5 findings at 1, 3 and 5.
    // With none, the three values are 1, 0 and 0, and all are passed over. Ending at the very last
    // finding still counts as ended early.
    for (const qsizetype wanted : {qsizetype(1), (listed.size() + 1) / 2, listed.size()}) {
        if (wanted == 0 || wanted > listed.size())
            continue;
        handed.clear();
        const bool whole = CheckProgram(program, [&](const Finding& finding) {
            handed.append(finding);
            // Turns false on the finding that fills the count, so that one is still handed over
            // but none after it.
            return handed.size() < wanted;
        }, start);
        QVERIFY(!whole);
        QCOMPARE(handed, listed.first(wanted));
    }
}

// A suggestion keeps the pupil's meaning in the statement's own unit:
// points and circles from another language count in pixels, and become
// twips; numbers already in twips, and keywords only misspelt, stay.
void tst_checker::suggestionsKeepTheUnit_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("suggested");
    // All three numbers are multiplied by 15: 100 becomes 1500 and 50 becomes 750.
    QTest::newRow("a circle in pixels") << "Circle(100,100,50);" << "DrawEllipse(1500,1500,750);";
    // 3735 and 1957 as pixels would lie far off the canvas, so they are taken as twips and left
    // alone.
    QTest::newRow("a circle in twips") << "Circle(3735,1957,900);" << "DrawEllipse(3735,1957,900);";
    QTest::newRow("a point in pixels") << "PSet(20,10);" << "Plot(300,150);";
    QTest::newRow("a point in twips") << "Point(3000,2000);" << "Plot(3000,2000);";
    // DrawLine counts pixels just as the other language does, so nothing is converted.
    QTest::newRow("a line stays in pixels") << "Line(100,100);" << "DrawLine(100,100);";
    // A pupil who only misspelt Plot already knows the statement, so its numbers are not touched,
    // small as they are.
    QTest::newRow("a misspelt keyword keeps its numbers") << "Plto(100,100);" << "Plot(100,100);";
    QTest::newRow("a keyword in the wrong case keeps its numbers") << "drawellipse(100,100,50);" << "DrawEllipse(100,100,50);";
}

// The suggestion must be the same in the text that is read and in the fix that is applied. With no
// blanks round the line, the fix is just the suggested statement.
void tst_checker::suggestionsKeepTheUnit()
{
    QFETCH(QString, line);
    QFETCH(QString, suggested);
    const QList<Finding> findings = CheckProgram(GuideExamples::Source({QStringLiteral("#BEGIN"), line}));
    QVERIFY(!findings.isEmpty());
    QVERIFY2(findings[0].text.contains(QStringLiteral("Did you mean %1?").arg(suggested)), qPrintable(findings[0].text));
    QCOMPARE(findings[0].fix, std::optional<QString>(suggested));
}

// The first Beep runs and is not marked. The other two, at columns 7 and 13 as "Beep; " is 6
// characters long, get the same text, which counts all three.
void tst_checker::repeatedKeywordIsCountedAndMarked()
{
    const QString note = QStringLiteral("\"Beep\" is 3 times in this line, but only the first one runs. Put each of the others on a line of its own.");
    QCOMPARE(PlacesAndTexts(CheckProgram(QStringLiteral("#BEGIN\r\nBeep; Beep; Beep;\r\n"))),
             (Findings{{2, 7, 4, Finding::Note, note, 0}, {2, 13, 4, Finding::Note, note, 0}}));
}

// Every error's mend names what to write for the case at hand; the box's
// text stays the run's own.
void tst_checker::errorsSayWhatToWrite_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("mend");
    auto row = [](const char* name, const QStringList& lines, int code, const char* mend) {
        QTest::newRow(name) << lines << code << QString::fromUtf8(mend);
    };
    row("1, a blank first line", {"", "#BEGIN"}, 1, "Line 1 is empty: write #BEGIN on it, the very first line.");
    row("1, a statement first", {"Beep;"}, 1, "Write #BEGIN at the start of line 1, before everything else.");
    row("1, in small letters", {"#begin"}, 1, "Write #BEGIN in capitals, as the first thing on line 1.");
    row("2", {"#BEGIN", "Mode(12)"}, 2, "End the statement with \";\": Mode(12);");
    row("2 after Beep", {"#BEGIN", "Beep"}, 2, "End the statement with \";\": Beep;");
    row("3", {"#BEGIN", "Mode();"}, 3, "Write a size number between the brackets: Mode(12);");
    // The two colour statements report a missing "=" as error 4, while Delay and CurrentX report
    // it as error 11 further down. The mend follows the statement as well as the code.
    row("4 with brackets", {"#BEGIN", "BkColour(clBlue);"}, 4, "BkColour takes \"=\" before its colour: BkColour=clBlue;");
    row("4 with a blank", {"#BEGIN", "TextColour clRed;"}, 4, "TextColour takes \"=\" before its colour: TextColour=clRed;");
    row("5", {"#BEGIN", "ShowMessage Hi;"}, 5, "ShowMessage takes brackets: ShowMessage(Hi);");
    row("5 in Plot", {"#BEGIN", "Plot 1500,1500;"}, 5, "Plot takes brackets: Plot(1500,1500);");
    // Mode and TextOut without brackets come out as error 6, but ShowMessage and Plot as error 5.
    // So a 6 may mean that both brackets are missing or only the last, and the mend has to tell
    // these apart.
    row("6, Mode with =", {"#BEGIN", "Mode=12;"}, 6, "Mode takes brackets: Mode(12);");
    row("6, TextOut without brackets", {"#BEGIN", "TextOut Hello;"}, 6, "TextOut takes brackets: TextOut(Hello);");
    row("6, no )", {"#BEGIN", "ShowMessage(Hi;"}, 6, "Close the bracket before \";\": ShowMessage(Hi);");
    row("7", {"#BEGIN", "Plot(1500 1500);"}, 7, "Put a comma between the two numbers: Plot(1500,1500);");
    row("8 in CurrentX", {"#BEGIN", "CurrentX=;"}, 8, "Write a number of twips between \"=\" and \";\": CurrentX=1500;");
    row("8 in DrawEllipse", {"#BEGIN", "DrawEllipse();"}, 8, "Write the centre's two numbers and the radius: DrawEllipse(3735,1957,600);");
    row("9 in Mode", {"#BEGIN", "Mode(big);"}, 9, "Write a whole number right before \")\": Mode(12);");
    // One code covers several statements, so the mend for error 9 names the range and the kind of
    // number that fits the statement at hand.
    row("9 in Delay", {"#BEGIN", "Delay=400;"}, 9, "Write a whole number of tenths from 0 to 327 right before \";\": Delay=10;");
    row("9 in Plot", {"#BEGIN", "Plot(a,5);"}, 9, "Write two numbers, each ending in a digit: Plot(1500,1500);");
    row("9 in DrawEllipse", {"#BEGIN", "DrawEllipse(1,,3);"}, 9, "Write three numbers, each ending in a digit: DrawEllipse(3735,1957,600);");
    row("11", {"#BEGIN", "Delay 5;"}, 11, "Delay takes \"=\" before its value: Delay=5;");
    row("11 with brackets", {"#BEGIN", "CurrentX(100);"}, 11, "CurrentX takes \"=\" before its value: CurrentX=100;");
    row("12", {"#BEGIN", "DrawEllipse(100,200);"}, 12, "Write three numbers, across, down and the radius: DrawEllipse(100,200,50);");
    // Error 12 also stands for a radius below 0. There the pupil's own numbers are kept and only
    // the sign is dropped.
    row("12, a radius below 0", {"#BEGIN", "DrawEllipse(3000,2000,-300);"}, 12, "A radius cannot be below 0: DrawEllipse(3000,2000,300);");
    row("13", {"#BEGIN", "ShowMessage(Hello,7);"}, 13, "End the text with a full stop, or with ,1 to ,4 for an icon: ShowMessage(Hello,7.);");
}

// Looks at the first error only, after any notes before it. Its text is compared with the first
// report of a real run, so that a helpful mend never leads to a change in the box's own words.
void tst_checker::errorsSayWhatToWrite()
{
    QFETCH(QStringList, lines);
    QFETCH(int, code);
    QFETCH(QString, mend);
    const QString source = GuideExamples::Source(lines);
    const QList<Finding> findings = CheckProgram(source);
    const auto error = std::find_if(findings.begin(), findings.end(), [](const Finding& f) { return f.kind == Finding::Error; });
    QVERIFY(error != findings.end());
    QCOMPARE(error->code, code);
    QCOMPARE(error->mend, mend);
    QCOMPARE(error->text, RunReports(source).first().text);
}

// Every note and error that offers a fix, one row a rule: the fix made,
// the finding is gone and nothing new is found anywhere.
void tst_checker::fixesLeaveTheirFindingGone_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("fixed");
    auto row = [](const char* name, const QStringList& lines, int line, const char* fixed) {
        QTest::newRow(name) << lines << line << QString::fromUtf8(fixed);
    };
    // Notes.
    row("a keyword in the wrong case", {"#BEGIN", "textout(Hello);"}, 2, "TextOut(Hello);");
    // The numbers go to twips at once. If only the name were mended, the new line would earn the
    // note on pixels, and the fix would not hold.
    row("a circle from elsewhere, in pixels", {"#BEGIN", "Circle(100,100,50);"}, 2, "DrawEllipse(1500,1500,750);");
    // A fix replaces the line as a whole, so the tab in front and the blanks behind have to be
    // carried over.
    row("a misspelt keyword, blanks kept", {"#BEGIN", "\tShowMesage(Hi);  "}, 2, "\tShowMessage(Hi);  ");
    row("a keyword inside a word", {"#BEGIN", "ShowMessage(Beeper);"}, 2, "ShowMessage(beeper);");
    row("a keyword inside brackets", {"#BEGIN", "ShowMessage(Beep);"}, 2, "ShowMessage(beep);");
    row("a keyword in a remark", {"#BEGIN", "// then Cls;"}, 2, "// then cls;");
    row("a style digit", {"#BEGIN", "ShowMessage(Room 4);"}, 2, "ShowMessage(Room 4.);");
    row("a digit that is no style", {"#BEGIN", "ShowMessage(Score: 10);"}, 2, "ShowMessage(Score: 10.);");
    row("a blank in Mode", {"#BEGIN", "Mode(12 );"}, 2, "Mode(12);");
    row("a blank in a circle", {"#BEGIN", "DrawEllipse(3000,2000,300 );"}, 2, "DrawEllipse(3000,2000,300);");
    row("a blank in Delay", {"#BEGIN", "Delay=5 ;"}, 2, "Delay=5;");
    row("a blank by a colour", {"#BEGIN", "TextColour= clRed;"}, 2, "TextColour=clRed;");
    // Everything after the ";" is cut away, as Delay would take it as part of its number.
    row("a value that runs on", {"#BEGIN", "Delay=5; a short wait"}, 2, "Delay=5;");
    row("a quoted colour", {"#BEGIN", "TextColour=\"clRed\";"}, 2, "TextColour=clRed;");
    row("a number left out", {"#BEGIN", "Mode(12,5);"}, 2, "Mode(12);");
    row("a bracket in a text", {"#BEGIN", "TextOut(Smile :) ok);"}, 2, "TextOut(Smile :] ok);");
    row("CurrentX set to 0", {"#BEGIN", "CurrentX=0;", "CurrentY=1500;", "TextOut(Hi);"}, 2, "CurrentX=1;");
    row("CurrentX a number and letters", {"#BEGIN", "CurrentX=5a;"}, 2, "CurrentX=5;");
    row("a Delay with a point", {"#BEGIN", "Delay=1.5;"}, 2, "Delay=15;");
    row("a point in pixels", {"#BEGIN", "Plot(100,100);"}, 2, "Plot(1500,1500);");
    row("a circle in pixels", {"#BEGIN", "DrawEllipse(100,100,50);"}, 2, "DrawEllipse(1500,1500,750);");
    row("single quotes", {"#BEGIN", "ShowMessage('Hi');"}, 2, "ShowMessage(Hi);");
    row("double quotes inside", {"#BEGIN", "ShowMessage(He said \"hi\");"}, 2, "ShowMessage(He said 'hi');");
    // Errors.
    row("1, a blank first line", {"", "Beep;"}, 1, "#BEGIN");
    // #BEGIN goes in front of the statement on the same line, so no other line changes its number.
    row("1, a statement first", {"Beep;"}, 1, "#BEGIN Beep;");
    row("2", {"#BEGIN", "Mode(12)"}, 2, "Mode(12);");
    row("2 after Beep", {"#BEGIN", "Beep"}, 2, "Beep;");
    row("3", {"#BEGIN", "Mode();"}, 2, "Mode(12);");
    row("4", {"#BEGIN", "BkColour(clBlue);"}, 2, "BkColour=clBlue;");
    row("5", {"#BEGIN", "ShowMessage Hi;"}, 2, "ShowMessage(Hi);");
    row("6, Mode with =", {"#BEGIN", "Mode=12;"}, 2, "Mode(12);");
    row("6, TextOut without brackets", {"#BEGIN", "TextOut Hello;"}, 2, "TextOut(Hello);");
    row("6, no )", {"#BEGIN", "ShowMessage(Hi;"}, 2, "ShowMessage(Hi);");
    row("7", {"#BEGIN", "Plot(1500 1500);"}, 2, "Plot(1500,1500);");
    row("11", {"#BEGIN", "Delay 5;"}, 2, "Delay=5;");
    row("12, a radius below 0", {"#BEGIN", "DrawEllipse(3000,2000,-300);"}, 2, "DrawEllipse(3000,2000,300);");
}

namespace {
// What a program is found to hold, line, kind and text, whatever the place.
QStringList Told(const QList<Finding>& findings)
{
    QStringList told;
    for (const Finding& f : findings)
        told.append(QStringLiteral("%1 %2 %3").arg(f.line).arg(f.code).arg(f.text));
    return told;
}
}

// Makes the fix and checks the program again. Nothing may be found that was not there before, and
// the finding that was fixed must be gone.
void tst_checker::fixesLeaveTheirFindingGone()
{
    QFETCH(QStringList, lines);
    QFETCH(int, line);
    QFETCH(QString, fixed);
    const QString source = GuideExamples::Source(lines);
    const QList<Finding> before = CheckProgram(source);
    // A finding without a fix cannot match, since an empty optional is not equal to a text.
    const auto offered = std::find_if(before.begin(), before.end(),
                                      [&](const Finding& f) { return f.line == line && f.fix == fixed; });
    QVERIFY2(offered != before.end(), qPrintable(Told(before).join(u'\n')));
    QVERIFY(FixHolds(source, *offered));
    const QString after = WithLine(source, line, fixed);
    // Works as a list to be ticked off: the fixed finding is taken out first, then one entry for
    // each finding after the fix. For Mode(12 ); the list begins with an error and a note, and the
    // fix leaves nothing, so the entry still left is allowed. Two equal findings need two entries.
    QStringList left = Told(before);
    left.removeOne(Told({*offered}).first());
    // What is found after was found before (an error the note explained
    // goes with it), and the finding fixed is not found again.
    for (const QString& found : Told(CheckProgram(after)))
        QVERIFY2(left.removeOne(found), qPrintable(found));
    // Only that line changed.
    QStringList sourceLines = source.split(QStringLiteral("\r\n")), afterLines = after.split(QStringLiteral("\r\n"));
    // Splits both texts into lines and puts the fixed line into the old ones, which shows that the
    // other lines and the number of lines are unchanged.
    sourceLines[line - 1] = fixed;
    QCOMPARE(afterLines, sourceLines);
}

// A fix that would leave its finding, or bring a new one to its line, is
// not offered.
void tst_checker::fixesThatDoNotHoldAreNotOffered_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("line");
    auto row = [](const char* name, const QStringList& lines, int line) { QTest::newRow(name) << lines << line; };
    // The mended statement earns the pixels note in a program of pixels.
    row("a keyword in the wrong case, its numbers in pixels", {"#BEGIN", "plot(100,100);"}, 2);
    // TextColor=clPink; would be TextColour=clPink;, an unknown colour.
    row("an unknown colour once mended", {"#BEGIN", "TextColor=clPink;"}, 2);
    row("4 with an unknown colour", {"#BEGIN", "BkColour(pink);"}, 2);
}

// Only the fixes on the given line are tried, and each of them must be turned down.
void tst_checker::fixesThatDoNotHoldAreNotOffered()
{
    QFETCH(QStringList, lines);
    QFETCH(int, line);
    const QString source = GuideExamples::Source(lines);
    const QList<Finding> findings = CheckProgram(source);
    bool anyFix = false;
    for (const Finding& f : findings) {
        if (f.line != line || !f.fix)
            continue;
        anyFix = true;
        QVERIFY2(!FixHolds(source, f), qPrintable(*f.fix));
    }
    // Without this a row whose finding had lost its fix would pass with nothing tested.
    QVERIFY(anyFix);
}

// A word far longer than a keyword is measured against none: it is no
// keyword meant, marked whole and quoted by its start. Words near a
// keyword's length get the findings they always had.
void tst_checker::longWordsGetTheSameFindings()
{
    // 3000 letters. The mark covers them all, but the text quotes only the first 24, "Abc" eight
    // times, followed by dots.
    const QString word = QStringLiteral("Abc").repeated(1000);
    QCOMPARE(PlacesAndTexts(CheckProgram(QStringLiteral("#BEGIN\r\n") + word + QStringLiteral("(5);\r\n"))),
             (Findings{{2, 1, int(word.size()), Finding::Note,
                        QStringLiteral("\"%1...\" is not a keyword, so this line does nothing. Begin it with a keyword from Help, written exactly, such as TextOut(Hello);").arg(word.first(24)), 0}}));
    // Beep still runs at the end of the long word, so it has to be found there. Both the quoted
    // word and the small-letter version in the advice are cut at 24 letters.
    QCOMPARE(CheckProgram(QStringLiteral("#BEGIN\r\nTextOut(") + word + QStringLiteral("Beep);\r\n")).first().text,
             QStringLiteral("\"Beep\" inside \"%1...\" still runs, so this line beeps. Write the word another way if it is only text, such as %2....")
                 .arg(word.first(24), word.first(24).toLower()));
    // Words near a keyword's length are measured as before.
    QCOMPARE(CheckProgram(QStringLiteral("#BEGIN\r\nShowMesage(Hi);\r\n")).first().fix,
             std::optional<QString>(QStringLiteral("ShowMessage(Hi);")));
    // "DrawElipse" lacks one letter and has to be recognised as before. Its numbers are in twips
    // and stay as they are.
    QCOMPARE(CheckProgram(QStringLiteral("#BEGIN\r\nDrawElipse(3000,2000,300);\r\n")).first().fix,
             std::optional<QString>(QStringLiteral("DrawEllipse(3000,2000,300);")));
}

// The runs that the errors are compared with draw on an image canvas, so this test uses the main
// function that can start a GUI application, not the guiless one.
QTEST_MAIN(tst_checker)
#include "tst_checker.moc"
