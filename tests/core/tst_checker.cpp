// The program checker: the exact findings of a table of programs, one or
// more for every note rule and for the errors; and, for every program the
// project holds, errors that are a real run's own.

#include "engine/ProgramChecker.h"
#include "engine/RunSession.h"
#include "files/ProjectFormat.h"
#include "host/RecordingHost.h"
#include "statements/ImageCanvas.h"

#include <QDir>
#include <QGuiApplication>
#include <QTest>

using Findings = QList<Finding>;
Q_DECLARE_METATYPE(Findings)

namespace QTest {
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
    bool operator==(const Reported&) const = default;
};

QList<Reported> RunReports(const QString& source)
{
    RecordingHost host;
    ImageCanvas canvas;
    RunSession session(canvas, host);
    session.Run(source);
    QList<Reported> reports;
    const QList<HostEvent>& events = host.Events();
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
    for (const auto& [dir, patterns] : places) {
        const QDir folder(top.filePath(QLatin1String(dir)));
        for (const QString& name : folder.entryList(patterns, QDir::Files))
            files.append(folder.filePath(name));
    }
    return files;
}
}

namespace QTest {
template <> char* toString(const Reported& r)
{
    return qstrdup(qPrintable(QStringLiteral("{%1 line %2 \"%3\"}").arg(r.code).arg(r.line).arg(r.text)));
}
}

class tst_checker : public QObject {
    Q_OBJECT

private slots:
    void findings_data();
    void findings();
    void errorsAreTheRunsOwn_data();
    void errorsAreTheRunsOwn();
    void everyFindingLiesInItsLine();
};

void tst_checker::findings_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<Findings>("expected");
    QTest::newRow("keyword inside a word") << QStringLiteral("#BEGIN\r\nTextOut(Beeper);\r\n") << Findings{
        {2, 1, 7, Finding::Note, QStringLiteral("This text takes the text colour that the workbench held before the run: after any Stop Compile that is white, which hardly shows on the light grey canvas. Put a line such as TextColour=clBlack; before it."), 0},
        {2, 9, 4, Finding::Note, QStringLiteral("\"Beep\" inside the word \"Beeper\" still counts as a statement, so this line beeps. A keyword counts wherever it stands in a line: write the word another way (in small letters, say) if it is only text."), 0},
    };
    QTest::newRow("keyword inside a word fails") << QStringLiteral("#BEGIN\r\nShowMessage(Modern art);\r\n") << Findings{
        {2, 13, 4, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
        {2, 1, 11, Finding::Note, QStringLiteral("This line runs Mode first, then ShowMessage: a line always runs its statements in one fixed order, not as written. Put each statement on a line of its own to run them in the order you want."), 0},
        {2, 13, 4, Finding::Note, QStringLiteral("\"Mode\" inside the word \"Modern\" still counts as a statement, so the run tries it as a statement and reports an error. A keyword counts wherever it stands in a line: write the word another way (in small letters, say) if it is only text."), 0},
    };
    QTest::newRow("keyword inside brackets") << QStringLiteral("#BEGIN\r\nShowMessage(Beep);\r\n") << Findings{
        {2, 13, 4, Finding::Note, QStringLiteral("\"Beep\" inside the brackets still counts as a statement, so this line beeps. A keyword counts wherever it stands in a line, even in a message: write it another way (in small letters, say) if it is only text."), 0},
    };
    QTest::newRow("keyword inside quotes") << QStringLiteral("#BEGIN\r\nTextColour=clBlack;\r\nTextOut(\"Cls\");\r\n") << Findings{
        {3, 10, 3, Finding::Note, QStringLiteral("\"Cls\" inside the quotes still counts as a statement, so this line clears the canvas. A keyword counts wherever it stands in a line, even in a message: write it another way (in small letters, say) if it is only text."), 0},
    };
    QTest::newRow("keyword twice") << QStringLiteral("#BEGIN\r\nPlot(1,1); Plot(2,2);\r\n") << Findings{
        {2, 12, 4, Finding::Note, QStringLiteral("\"Plot\" stands twice in this line, but it runs only once, for the first one, so this one does nothing. Put the second statement on a line of its own."), 0},
    };
    QTest::newRow("another order than written") << QStringLiteral("#BEGIN\r\nCls; Plot(10,10);\r\n") << Findings{
        {2, 1, 3, Finding::Note, QStringLiteral("This line runs Plot first, then Cls: a line always runs its statements in one fixed order, not as written. Put each statement on a line of its own to run them in the order you want."), 0},
    };
    QTest::newRow("two equals statements") << QStringLiteral("#BEGIN\r\nTextColour=clRed; Delay=5;\r\n") << Findings{
        {2, 19, 5, Finding::Note, QStringLiteral("\"TextColour\" and \"Delay\" both read their value after the first \"=\" of the line, so they share one value and at least one of them gets a wrong one. Put each on a line of its own."), 0},
    };
    QTest::newRow("message ends in a style digit") << QStringLiteral("#BEGIN\r\nShowMessage(Room 4);\r\n") << Findings{
        {2, 18, 1, Finding::Note, QStringLiteral("The message ends in 4, which is read as a box style: the box shows a question mark and the message without its last two characters, \"Room\". To show the number, end the message with another character, such as a full stop."), 0},
    };
    QTest::newRow("message ends in a digit that is no style") << QStringLiteral("#BEGIN\r\nShowMessage(Score: 10);\r\n") << Findings{
        {2, 1, 11, Finding::Error, QStringLiteral("Invaild Mesaage Box Style const 1 to 3 are only allowed in this verision"), 13},
        {2, 21, 1, Finding::Note, QStringLiteral("The message ends in 0, which is read as a box style, and only 1 to 4 are styles, so the run reports an error and shows no box. To show the number, end the message with another character, such as a full stop."), 0},
    };
    QTest::newRow("a style after a comma is meant") << QStringLiteral("#BEGIN\r\nShowMessage(Hello,3);\r\n") << Findings{
    };
    QTest::newRow("blank before the bracket of Mode") << QStringLiteral("#BEGIN\r\nMode(12 );\r\n") << Findings{
        {2, 1, 4, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
        {2, 8, 1, Finding::Note, QStringLiteral("The blank before \")\" stays in the value of Mode, and a value must end in a digit, so the run stops here with an error. Write the number right before \")\", as in Mode(12);."), 0},
    };
    QTest::newRow("blank in a circle value") << QStringLiteral("#BEGIN\r\nDrawEllipse(1,2,3 );\r\n") << Findings{
        {2, 1, 11, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
        {2, 18, 1, Finding::Note, QStringLiteral("The blank after this number stays in the circle's value, and a value must end in a digit, so no circle is drawn and an error is reported. Write each number right before its \",\" or \")\"."), 0},
    };
    QTest::newRow("tab after the colour line") << QStringLiteral("#BEGIN\r\nTextColour=clRed;\t\r\n") << Findings{
        {2, 1, 10, Finding::Note, QStringLiteral("TextColour reads its value from after the \"=\" to the end of the line, less the last character, so here the value takes in the \";\" and what follows it and is spoiled. End the line with the \";\" of TextColour, with nothing after it, not even a tab."), 0},
    };
    QTest::newRow("tab after the Delay line") << QStringLiteral("#BEGIN\r\nDelay=5;\t\r\n") << Findings{
        {2, 1, 5, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
        {2, 1, 5, Finding::Note, QStringLiteral("Delay reads its value from after the \"=\" to the end of the line, less the last character, so here the value takes in the \";\" and what follows it and is spoiled. End the line with the \";\" of Delay, with nothing after it, not even a tab."), 0},
    };
    QTest::newRow("blank before the semicolon of Delay") << QStringLiteral("#BEGIN\r\nDelay=5 ;\r\n") << Findings{
        {2, 1, 5, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
        {2, 8, 1, Finding::Note, QStringLiteral("The blank before \";\" stays in the value of Delay, and a value must end in a digit, so the run stops here with an error. Write the number right before \";\", as in Delay=5;."), 0},
    };
    QTest::newRow("blank before a colour name") << QStringLiteral("#BEGIN\r\nTextColour= clRed;\r\n") << Findings{
        {2, 12, 1, Finding::Note, QStringLiteral("The blank next to \"clRed\" becomes part of the colour name, so the name is not recognised and the run shows a box instead. Write the name with nothing between \"=\", the name and \";\", as in TextColour=clRed;."), 0},
    };
    QTest::newRow("unknown background colour") << QStringLiteral("#BEGIN\r\nBkColour=clPink;\r\n") << Findings{
        {2, 10, 6, Finding::Note, QStringLiteral("\"clPink\" is no colour name, so the run shows a box and then fills the whole canvas with the drawing colour of the last colour line. The colour names are clRed, clBlue, clGreen, clBlack, clYellow, clWhite, clDesktop, clCyan and clMagenta, in capitals or small letters."), 0},
    };
    QTest::newRow("unknown text colour") << QStringLiteral("#BEGIN\r\nTextColour=clPurple;\r\n") << Findings{
        {2, 12, 8, Finding::Note, QStringLiteral("\"clPurple\" is no colour name, so the run shows a box and the text takes the drawing colour of the last colour line. The colour names are clRed, clBlue, clGreen, clBlack, clYellow, clWhite, clDesktop, clCyan and clMagenta, in capitals or small letters."), 0},
    };
    QTest::newRow("Delay past the limit") << QStringLiteral("#BEGIN\r\nDelay=400;\r\n") << Findings{
        {2, 1, 5, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
        {2, 7, 3, Finding::Note, QStringLiteral("Delay counts tenths of a second from 0 to 327 (32.7 seconds), and 400 is outside that, so the run stops here with an error. Split a longer pause into several Delay lines."), 0},
    };
    QTest::newRow("Mode without a size") << QStringLiteral("#BEGIN\r\nMode(11);\r\n") << Findings{
        {2, 1, 4, Finding::Note, QStringLiteral("Mode 11 has no text size, so the run shows a box and the size stays as it was. The Mode numbers are 10, 12, 13 and 16."), 0},
    };
    QTest::newRow("text in the colour left from before") << QStringLiteral("#BEGIN\r\nTextOut(Hello);\r\nTextOut(again);\r\n") << Findings{
        {2, 1, 7, Finding::Note, QStringLiteral("This text takes the text colour that the workbench held before the run: after any Stop Compile that is white, which hardly shows on the light grey canvas. Put a line such as TextColour=clBlack; before it."), 0},
    };
    QTest::newRow("text in the background colour") << QStringLiteral("#BEGIN\r\nTextColour=clRed;\r\nBkColour=clRed;\r\nTextOut(unseen);\r\n") << Findings{
        {4, 1, 7, Finding::Note, QStringLiteral("This text is drawn in the colour of the background, so it cannot be seen. Choose another colour with a TextColour line before it."), 0},
    };
    QTest::newRow("points in the background colour") << QStringLiteral("#BEGIN\r\nBkColour=clBlue;\r\nPlot(100,100);\r\nDrawEllipse(100,100,50);\r\nTextColour=clRed;\r\nPlot(200,200);\r\n") << Findings{
        {3, 1, 4, Finding::Note, QStringLiteral("This point is drawn in the colour of the background, so it cannot be seen: points and circles take the colour of the last TextColour or BkColour line. Put a TextColour line with another colour before it."), 0},
        {4, 1, 11, Finding::Note, QStringLiteral("This circle is drawn in the colour of the background, so it cannot be seen: points and circles take the colour of the last TextColour or BkColour line. Put a TextColour line with another colour before it."), 0},
    };
    QTest::newRow("last line without a break") << QStringLiteral("#BEGIN\r\nBeep;") << Findings{
        {2, 1, 5, Finding::Note, QStringLiteral("This last line has no line break after it, so it never runs. Press Enter at the end of it."), 0},
    };
    QTest::newRow("last line without a break and no statement") << QStringLiteral("#BEGIN\r\nEND.") << Findings{
    };
    QTest::newRow("no line at all") << QStringLiteral("Beep;") << Findings{
        {1, 1, 5, Finding::Note, QStringLiteral("This last line has no line break after it, so it never runs. Press Enter at the end of it."), 0},
    };
    QTest::newRow("empty source") << QStringLiteral("") << Findings{
    };
    QTest::newRow("sample program") << QStringLiteral("#BEGIN\r\n\tShowMessage(\"Simple Hello World Test In QZ++\");\r\nEND.\r\n") << Findings{
    };
    QTest::newRow("no #BEGIN") << QStringLiteral("Beep;\r\nBeep;\r\n") << Findings{
        {1, 1, 5, Finding::Error, QStringLiteral("Program with out PROGRAM at Line 1"), 1},
    };
    QTest::newRow("missing semicolon stops the run") << QStringLiteral("#BEGIN\r\nMode(12)\r\nBeep\r\n") << Findings{
        {2, 1, 4, Finding::Error, QStringLiteral("Expected ; not found At Line 2"), 2},
    };
    QTest::newRow("reports that go on, then one that stops") << QStringLiteral("#BEGIN\r\nShowMessage Hi;\r\nPlot(1;\r\nBeep\r\nCls\r\n") << Findings{
        {2, 1, 11, Finding::Error, QStringLiteral("Expected ( missing in Statement at Line 2"), 5},
        {3, 1, 4, Finding::Error, QStringLiteral("Expected ) missing in statement at line 3"), 6},
        {4, 1, 4, Finding::Error, QStringLiteral("Expected ; not found At Line 4"), 2},
    };
    QTest::newRow("handlers cut the first brackets of the line") << QStringLiteral("#BEGIN\r\n  DrawEllipse(1,2);  Plot(a,5);\r\n") << Findings{
        {2, 3, 11, Finding::Error, QStringLiteral("Invaild Ellipse Data was entered at line 2"), 12},
        {2, 3, 11, Finding::Note, QStringLiteral("This line runs Plot first, then DrawEllipse: a line always runs its statements in one fixed order, not as written. Put each statement on a line of its own to run them in the order you want."), 0},
    };
    QTest::newRow("two handler errors in table order") << QStringLiteral("#BEGIN\r\n  Plot(a,5);  DrawEllipse(1,2);\r\n") << Findings{
        {2, 3, 4, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
        {2, 15, 11, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
    };
    QTest::newRow("notes go on past a stop, those from the run do not") << QStringLiteral("#BEGIN\r\nMode(12)\r\nBeep; Beep;\r\nMode(11);\r\nTextColour=clPink;\r\n") << Findings{
        {2, 1, 4, Finding::Error, QStringLiteral("Expected ; not found At Line 2"), 2},
        {3, 7, 4, Finding::Note, QStringLiteral("\"Beep\" stands twice in this line, but it runs only once, for the first one, so this one does nothing. Put the second statement on a line of its own."), 0},
    };
    QTest::newRow("a keyword inside a word of its own statement") << QStringLiteral("#BEGIN\r\nTextColour=clBlack;\r\nTextOutput(x);\r\n") << Findings{
        {3, 1, 7, Finding::Note, QStringLiteral("\"TextOut\" inside the word \"TextOutput\" still counts as a statement, so this line prints text on the canvas. A keyword counts wherever it stands in a line: write the word another way (in small letters, say) if it is only text."), 0},
    };
    QTest::newRow("a tab before the bracket of Mode") << QStringLiteral("#BEGIN\r\nMode(12\t);\r\n") << Findings{
        {2, 1, 4, Finding::Error, QStringLiteral("Invaild data value entered at line 2"), 9},
        {2, 8, 1, Finding::Note, QStringLiteral("The tab before \")\" stays in the value of Mode, and a value must end in a digit, so the run stops here with an error. Write the number right before \")\", as in Mode(12);."), 0},
    };
    QTest::newRow("no note for text on a background the run chose") << QStringLiteral("#BEGIN\r\nBkColour=clBlue;\r\nTextOut(white on blue);\r\n") << Findings{
    };
}

void tst_checker::findings()
{
    QFETCH(QString, program);
    QFETCH(Findings, expected);
    QCOMPARE(CheckProgram(program), expected);
}

void tst_checker::errorsAreTheRunsOwn_data()
{
    QTest::addColumn<QString>("source");
    const QStringList files = ProgramsOfTheProject();
    QVERIFY(files.size() >= 12);
    for (const QString& path : files) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QString text = ProjectFormat::Decode(file.readAll());
        const QString name = QDir(QStringLiteral(QZ_SOURCE_DIR)).relativeFilePath(path);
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

void tst_checker::errorsAreTheRunsOwn()
{
    QFETCH(QString, source);
    QCOMPARE(CheckedReports(source), RunReports(source));
}

void tst_checker::everyFindingLiesInItsLine()
{
    const QString source = QStringLiteral("#BEGIN\r\n   TextOut(Beeper) ; Beep;  \r\n\tMode(12 );\r\nCls; Plot(1,1);");
    const QStringList lines = source.split(QStringLiteral("\r\n"));
    for (const Finding& finding : CheckProgram(source)) {
        QVERIFY(finding.line >= 1 && finding.line <= lines.size());
        QVERIFY(finding.column >= 1);
        QVERIFY(finding.column - 1 + finding.length <= lines[finding.line - 1].size());
    }
}

QTEST_MAIN(tst_checker)
#include "tst_checker.moc"
