// The runner's command line read into one set of options: what each mode
// takes, and every usage error found before any file is looked at.

#include "app/RunnerOptions.h"

#include <QtTest>

// Feeds made-up argument lists to the runner's command-line reader inside the test process and
// compares the outcome, the options or the text that comes back. The lists go through one helper
// that puts the program name in front. Accepted lines and refused lines are tables of rows; a
// further part feeds the arguments a class run hands to a file's run back into the reader. The
// last two tests treat the help text as the reference for its own layout, the README and the
// manual page. The mode is declared a metatype so that it can be a column of a table.
Q_DECLARE_METATYPE(RunnerOptions::Mode)

class tst_runneroptions : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a test with its table by name: the slot ending in _data runs first, then the
    // slot without the suffix runs once for each row. Renaming one without the other breaks the
    // pair.
    void eachModeTakesItsOptions_data();
    void eachModeTakesItsOptions();
    void usageErrorsNeedNoFile_data();
    void usageErrorsNeedNoFile();
    void aClassHandsEachFileItsReadingAndScale();
    void aClassTakesItsTimeLimitAndModel_data();
    void aClassTakesItsTimeLimitAndModel();
    void helpListsEveryOptionOnce();
    void readmeAndManualPageNameEveryOption();
};

namespace {
// The reader expects the program name as the first argument, as in argv, so it is put in front
// here and the rows leave it out. The list is taken by value, which leaves the caller's own
// untouched.
RunnerCommandLine Read(QStringList args)
{
    args.prepend(QStringLiteral("qzpp-run"));
    return ReadRunnerCommandLine(args);
}
}

void tst_runneroptions::eachModeTakesItsOptions_data()
{
    // Each row must stream its values in the order and with the exact types of these columns. The
    // test fetches them by name, so a new column needs a value in every row.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<RunnerOptions::Mode>("mode");
    QTest::addColumn<QString>("png");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("svg");
    QTest::addColumn<bool>("sleeps");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<QString>("outDir");
    QTest::addColumn<int>("jobs");
    QTest::addColumn<QStringList>("files");

    using M = RunnerOptions::Mode;
    // With no options the defaults show: scale 1, pauses kept, text not raw. The 0 for jobs is a
    // mark that the row sets no -j, not a value the options should hold.
    QTest::newRow("a plain run") << QStringList{"a.qz"} << M::Run << "" << 1 << "" << true << false << "" << 0
                                 << QStringList{"a.qz"};
    // Both spellings of a value are mixed on purpose, "--scale=3" joined and "--png p.png" apart,
    // and the files must keep their order.
    QTest::newRow("a run's outputs") << QStringList{"--scale=3", "--png", "p.png", "--svg=s.svg", "--no-delay", "a.qz", "b.qz"}
                                     << M::Run << "p.png" << 3 << "s.svg" << false << false << "" << 0
                                     << QStringList{"a.qz", "b.qz"};
    QTest::newRow("the last of a repeated option counts")
        << QStringList{"--png", "one.png", "--png", "two.png", "a.qz"} << M::Run << "two.png" << 1 << "" << true << false
        << "" << 0 << QStringList{"a.qz"};
    // The "--" ends the options: --raw before it still counts, while --png after it is a file name
    // and leaves the PNG column empty.
    QTest::newRow("a file named like an option after --")
        << QStringList{"--raw", "--", "--png"} << M::Run << "" << 1 << "" << true << true << "" << 0 << QStringList{"--png"};
    // A check still takes the options on how the source is read. Sleeps stays true because it only
    // follows --no-delay, which is not given.
    QTest::newRow("a check") << QStringList{"--check", "--raw", "--encoding", "UTF-8", "a.qz"} << M::Check << "" << 1 << ""
                             << true << true << "" << 0 << QStringList{"a.qz"};
    // In a class --scale stands without --png, which a plain run refuses. The number may also be
    // joined to its option, as in "-j3".
    QTest::newRow("a class") << QStringList{"--each", "--out-dir", "out", "-j3", "--scale", "2", "a.qz", "b.qz"} << M::Each
                             << "" << 2 << "" << true << false << "out" << 3 << QStringList{"a.qz", "b.qz"};
    // Here --out-dir and -j come before --each, so what goes with a mode cannot depend on the
    // order of the options.
    QTest::newRow("a class, -j apart") << QStringList{"--out-dir=out", "-j", "1", "--each", "--no-delay", "a.qz"} << M::Each
                                       << "" << 1 << "" << false << false << "out" << 1 << QStringList{"a.qz"};
}

void tst_runneroptions::eachModeTakesItsOptions()
{
    QFETCH(QStringList, args);
    const RunnerCommandLine line = Read(args);
    // QCOMPARE leaves the test when it fails, so the options of a refused line are not compared.
    QCOMPARE(line.outcome, RunnerCommandLine::Run);
    const RunnerOptions& o = line.options;
    QTEST(o.mode, "mode");
    QTEST(o.png, "png");
    QTEST(o.scale, "scale");
    QTEST(o.svg, "svg");
    QTEST(o.sleeps, "sleeps");
    QTEST(o.raw, "raw");
    QTEST(o.outDir, "outDir");
    QFETCH(int, jobs);
    // Without -j the number of jobs is the reader's own choice, so only the lower limit of one is
    // checked.
    if (jobs > 0)
        QCOMPARE(o.jobs, jobs);
    else
        QVERIFY(o.jobs >= 1);
    QTEST(o.files, "files");
}

void tst_runneroptions::usageErrorsNeedNoFile_data()
{
    // The second column is a fragment looked for anywhere in the message, so a row needs only the
    // part that tells its error from others.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");

    QTest::newRow("no file") << QStringList{} << "Usage: qzpp-run";
    QTest::newRow("an unknown option") << QStringList{"--fast", "a.qz"} << "Unknown option 'fast'";
    // Nothing follows --png here, so the value is missing; in the next row "--png=" does give a
    // value, an empty one. The two cases have messages of their own.
    QTest::newRow("a value missing at the end") << QStringList{"a.qz", "--png"} << "Missing value after '--png'";
    QTest::newRow("an empty PNG name") << QStringList{"--png=", "a.qz"} << "--png needs a file name.";
    QTest::newRow("an unknown encoding") << QStringList{"--encoding", "latin9", "a.qz"} << "Unknown encoding 'latin9'";
    QTest::newRow("scale nine") << QStringList{"--scale", "9", "--png", "x.png", "a.qz"} << "from 1 to 8, not 9";
    // A scale within its range is still refused in a plain run when there is no PNG to apply it
    // to.
    QTest::newRow("scale without a PNG") << QStringList{"--scale", "2", "a.qz"} << "--scale needs --png";
    QTest::newRow("a check writes no PNG") << QStringList{"--check", "--png", "x.png", "a.qz"} << "--png does not go with --check.";
    QTest::newRow("a check scales nothing") << QStringList{"--check", "--scale", "2", "a.qz"} << "--scale does not go with --check.";
    QTest::newRow("a check and a class") << QStringList{"--check", "--each", "a.qz"} << "do not go together";
    QTest::newRow("a class of nine times") << QStringList{"--each", "--out-dir", "o", "--scale", "9", "a.qz"} << "not 9";
    QTest::newRow("a class names its own PNGs") << QStringList{"--each", "--out-dir", "o", "--png", "x.png", "a.qz"}
                                                << "--png does not go with --each.";
    QTest::newRow("a class without a folder") << QStringList{"--each", "a.qz"} << "--each needs --out-dir";
    // The folder is given, so the missing file is what remains, and it is answered with the same
    // usage text as an empty command line.
    QTest::newRow("a class without files") << QStringList{"--each", "--out-dir", "o"} << "Usage: qzpp-run";
    QTest::newRow("no jobs") << QStringList{"--each", "--out-dir", "o", "-j", "0", "a.qz"} << "-j takes a whole number";
    QTest::newRow("jobs that are no number") << QStringList{"--each", "--out-dir", "o", "-jx", "a.qz"} << "not x";
    QTest::newRow("a folder without a class") << QStringList{"--out-dir", "o", "a.qz"} << "--out-dir goes only with --each.";
    QTest::newRow("jobs without a class") << QStringList{"-j", "2", "a.qz"} << "-j goes only with --each.";
    QTest::newRow("no time at all") << QStringList{"--each", "--out-dir", "o", "--timeout", "0", "a.qz"}
                                    << "--timeout takes a number of seconds above 0 and up to 86400, not 0";
    QTest::newRow("a time that is no number") << QStringList{"--each", "--out-dir", "o", "--timeout=soon", "a.qz"} << "not soon";
    // The "-5" after --timeout must be taken as its value and not as an unknown option, or the
    // message would not quote it.
    QTest::newRow("a time below zero") << QStringList{"--each", "--out-dir", "o", "--timeout", "-5", "a.qz"} << "not -5";
    // One second above the limit: 86400 itself is accepted in the table of time limits below.
    QTest::newRow("more than a day") << QStringList{"--each", "--out-dir", "o", "--timeout", "86401", "a.qz"} << "not 86401";
    QTest::newRow("a time limit without a class") << QStringList{"--timeout", "5", "a.qz"} << "--timeout goes only with --each.";
    // The same option is refused in other words for a check than for a plain run, so the mode has
    // to be known before the message is chosen.
    QTest::newRow("a check has no time limit") << QStringList{"--check", "--timeout", "5", "a.qz"}
                                               << "--timeout does not go with --check.";
    QTest::newRow("an empty model") << QStringList{"--each", "--out-dir", "o", "--expect=", "a.qz"} << "--expect needs a file name.";
    QTest::newRow("a model without a class") << QStringList{"--expect", "task.qz", "a.qz"} << "--expect goes only with --each.";
}

// Every one of them is found in the command line alone: the files it names
// do not exist.
void tst_runneroptions::usageErrorsNeedNoFile()
{
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    const RunnerCommandLine line = Read(args);
    QCOMPARE(line.outcome, RunnerCommandLine::UsageError);
    QVERIFY2(line.text.contains(says), qPrintable(line.text));
    // The text must end in exactly these words, and the next check allows no line break anywhere,
    // so a message is one line without a newline of its own at the end.
    QVERIFY2(line.text.endsWith(QStringLiteral("qzpp-run --help lists the options.")), qPrintable(line.text));
    QVERIFY(!line.text.contains(u'\n'));
}

void tst_runneroptions::aClassHandsEachFileItsReadingAndScale()
{
    const RunnerCommandLine line =
        Read({"--each", "--out-dir", "o", "--raw", "--encoding", "utf-8", "--no-delay", "--scale", "2", "-j", "4", "a.qz"});
    QCOMPARE(line.outcome, RunnerCommandLine::Run);
    const QStringList child = FileRunArguments(line.options);
    // The arguments come out in a fixed order, not the one typed: --no-delay was given after
    // --encoding but leads here. The class's own --each, --out-dir and -j are left out, and so is
    // the file.
    QCOMPARE(child, (QStringList{"--no-delay", "--raw", "--encoding", "utf-8", "--scale", "2"}));
    // What a file's run is handed reads back as the same reading.
    const RunnerCommandLine again = Read(child + QStringList{"--png", "x.png", "a.qz"});
    QCOMPARE(again.outcome, RunnerCommandLine::Run);
    QCOMPARE(again.options.encoding, ProjectDecoder::Encoding::Utf8);
    QVERIFY(again.options.raw);
    QVERIFY(!again.options.sleeps);
    QCOMPARE(again.options.scale, 2);
    // Settings left at their defaults are not passed on, so a bare class hands over an empty list,
    // without even "--scale 1".
    QCOMPARE(FileRunArguments(Read({"--each", "--out-dir", "o", "a.qz"}).options), QStringList());
}

void tst_runneroptions::aClassTakesItsTimeLimitAndModel_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("expect");
    // The limit is typed in seconds and kept in whole milliseconds, so the default of 120000 is
    // two minutes.
    QTest::newRow("two minutes by default") << QStringList{} << 120000 << "";
    QTest::newRow("whole seconds") << QStringList{"--timeout", "30"} << 30000 << "";
    // Fractions of a second are taken: 0.5 times 1000 gives 500.
    QTest::newRow("half a second, and a model") << QStringList{"--timeout=0.5", "--expect", "task.qz"} << 500 << "task.qz";
    // The largest limit, 86400 seconds, becomes 86400000 milliseconds, which still fits a 32-bit
    // int.
    QTest::newRow("a day") << QStringList{"--timeout", "86400"} << 86400000 << "";
}

void tst_runneroptions::aClassTakesItsTimeLimitAndModel()
{
    QFETCH(QStringList, args);
    const RunnerCommandLine line = Read(QStringList{"--each", "--out-dir", "o"} + args + QStringList{"a.qz"});
    QCOMPARE(line.outcome, RunnerCommandLine::Run);
    QTEST(line.options.timeoutMs, "timeoutMs");
    QTEST(line.options.expect, "expect");
    // Neither is a file's own run's: the batch keeps them.
    QCOMPARE(FileRunArguments(line.options), QStringList());
}

void tst_runneroptions::helpListsEveryOptionOnce()
{
    // No source file is named, which would otherwise be a usage error; --help has to win over
    // that, even after another option.
    const RunnerCommandLine line = Read({"--png", "x.png", "--help"});
    QCOMPARE(line.outcome, RunnerCommandLine::PrintHelp);
    for (const char* option : {"-h, --help", "-v, --version", "--png <OUT.png>", "--no-delay", "--raw",
                               "--encoding <NAME>", "--scale <N>", "--svg <OUT.svg>", "--each", "--out-dir <DIR>",
                               "-j <N>", "--timeout <SECONDS>", "--expect <TASK.qz>", "--check"}) {
        // A long one has its description on the next line.
        const QString shown = QStringLiteral("  %1").arg(QLatin1String(option));
        // Requiring a space or a line break after the name makes the whole entry match, and adding
        // the two counts catches an option listed twice as well as one left out.
        QCOMPARE(line.text.count(shown + u' ') + line.text.count(shown + u'\n'), 1);
    }
    for (const QString& row : line.text.split(u'\n'))
        QVERIFY2(row.size() <= 80, qPrintable(row));
}

// Every option the help lists (written from the options table) is in the
// README's section on the runner and in the runner's manual page, so a new
// option cannot be missing from either.
void tst_runneroptions::readmeAndManualPageNameEveryOption()
{
    // A file that cannot be opened reads as empty text, which the checks on the heading and on the
    // manual page then turn into a failure.
    const auto read = [](const char* path) {
        QFile file(QStringLiteral(QZ_SOURCE_DIR "/") + QLatin1String(path));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString readme = read("README.md");
    const qsizetype from = readme.indexOf(QStringLiteral("\n## The headless runner\n"));
    QVERIFY(from >= 0);
    // Searching from one character further on skips the section's own heading, so the section ends
    // where the next one of the same level starts.
    const qsizetype to = readme.indexOf(QStringLiteral("\n## "), from + 1);
    const QString section = readme.mid(from, to - from);
    const QString manual = read("packaging/qzpp-run.1.in");
    QVERIFY(!manual.isEmpty());

    const QString help = Read({"--help"}).text;
    // An entry starts after exactly two spaces, so deeper indented description lines do not match.
    // A short name followed by a comma is skipped: "-h, --help" gives "--help", while "-j <N>"
    // gives "-j".
    const QRegularExpression shown(QStringLiteral("^  (?:-\\w, )?(--?[\\w-]+)"), QRegularExpression::MultilineOption);
    QStringList options;
    for (auto match = shown.globalMatch(help); match.hasNext();)
        options << match.next().captured(1);
    // If the help's layout changed and the pattern found little or nothing, the loop below would
    // pass without testing; this minimum prevents that.
    QVERIFY2(options.size() >= 16, qPrintable(options.join(u' ')));
    for (const QString& option : std::as_const(options)) {
        // "-j" stands before its number; a long option stands whole.
        const QRegularExpression inText(QRegularExpression::escape(option) + QStringLiteral("(?![\\w-])"));
        QVERIFY2(section.contains(inText), qPrintable(option + QStringLiteral(" is missing from README.md's runner section")));
        QString escaped = option;
        // The manual page is roff source, where a literal minus is written "\-", so "--out-dir" is
        // looked for as "\-\-out\-dir".
        escaped.replace(u'-', QStringLiteral("\\-"));
        QVERIFY2(manual.contains(escaped), qPrintable(option + QStringLiteral(" is missing from the manual page")));
    }
    // The class run's summary files too.
    for (const char* file : {"summary.csv", "summary.json", "index.html"})
        QVERIFY2(section.contains(QLatin1String(file)) && manual.contains(QLatin1String(file)), file);
}

// Only text is handled, so a core application without a display is enough.
QTEST_GUILESS_MAIN(tst_runneroptions)
#include "tst_runneroptions.moc"
