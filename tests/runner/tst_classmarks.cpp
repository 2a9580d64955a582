// A class marked as a teacher marks it: eleven pupils' programs (the
// drawings of tests/runner/marks/ in folders of their own, an empty file,
// one with boxes, notes and errors at the class's top level) run against
// examples/house.qz. Their figures come in the table's order, each card
// has its feedback and its difference picture, the page is one grid; the
// runner tells its progress and ends with the status its table gives.

#include "RunnerProcess.h"
#include "support/CsvReader.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

QString Marks(const char* name)
{
    return QStringLiteral(QZ_SOURCE_DIR "/tests/runner/marks/") + QLatin1String(name);
}

const QString House = QStringLiteral(QZ_SOURCE_DIR "/examples/house.qz");
const QString Face = QStringLiteral(QZ_SOURCE_DIR "/examples/face.qz");

// Pupil, the fixture they hand in, in the table's order.
const std::pair<const char*, const char*> Pupils[] = {
    {"amira", "house-copy.qz"},           {"ben", "house-moved-1.qz"},   {"cleo", "house-moved-3.qz"},
    {"dara", "house-recoloured.qz"},      {"emil", "house-extra-line.qz"}, {"finn", "house-no-roof-or-sun.qz"},
    {"gita", "face"},                     {"hugo", "house-blank.qz"},
};

const QByteArray Kim = "#BEGIN\r\nTitle: Task 3 - my house\r\nBkColour=clCyan;\r\nTextColour=clPurple;\r\n"
                       "ShowMessage(Look at my house,3);\r\nShowMessage(Stop now,1);\r\nShowMessage(Age 10);\r\nDrawLine(120,130);\r\n"
                       "DrawEllipse(3000,,900);\r\n";
const QByteArray Clean = "#BEGIN\r\nPlot(300,300);\r\n";
const QByteArray Faulty = "#BEGIN\r\nTextOut(x)\r\n";
// Hundreds of pauses of 32.7 seconds: it would take hours.
const QByteArray Endless = "#BEGIN\r\nPlot(300,300);\r\n" + QByteArray("Delay=327;\r\n").repeated(300);

QString Page(const QString& out, const char* name = "index.html")
{
    return QString::fromUtf8(Contents(QDir(out).filePath(QLatin1String(name))));
}

QString CardOf(const QString& page, const QString& id)
{
    const qsizetype start = page.indexOf(QStringLiteral("id=\"%1\"").arg(id));
    return start < 0 ? QString() : page.mid(start, page.indexOf(QStringLiteral("</article>"), start) - start);
}

} // namespace

class tst_classmarks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theClassComesInTheTablesOrder();
    void everyCardHasItsFeedbackAndDifference();
    void thePageIsOneGridOfNamedCards();
    void theSummaryTellsWhyAndCountsNotes();
    void progressIsToldOnStandardError();
    void exitStatusFollowsItsTable_data();
    void exitStatusFollowsItsTable();

private:
    QTemporaryDir scratch;
    QString out;
    RunnerResult run;
};

void tst_classmarks::initTestCase()
{
    QVERIFY(scratch.isValid());
    const QString top = scratch.filePath(QStringLiteral("class"));
    for (const auto& [pupil, fixture] : Pupils) {
        const QString from = qstrcmp(fixture, "face") == 0 ? Face : Marks(fixture);
        QVERIFY(WriteFile(QStringLiteral("%1/%2/house.qz").arg(top, QLatin1String(pupil)), Contents(from)));
    }
    QVERIFY(WriteFile(top + QStringLiteral("/ines/house.qz"), Contents(Marks("house-sun-moved.qz"))));
    QVERIFY(WriteFile(top + QStringLiteral("/jon/house.qz"), QByteArray()));
    QVERIFY(WriteFile(top + QStringLiteral("/kim.qz"), Kim));
    out = scratch.filePath(QStringLiteral("out"));
    run = RunRunner({"--each", "--out-dir", out, "--expect", House, "--no-delay", "-j", "4", top}, scratch.path());
}

void tst_classmarks::theClassComesInTheTablesOrder()
{
    const QList<QStringList> rows = ReadCsv(QString::fromUtf8(Contents(QDir(out).filePath(QStringLiteral("summary.csv")))));
    QCOMPARE(rows.size(), 13);
    const qsizetype column = rows[0].indexOf(QStringLiteral("match %"));
    QHash<QString, double> figure;
    for (const QStringList& row : rows.mid(2))
        figure.insert(row[0].section(u'/', -2, -2), row[column].toDouble());
    QCOMPARE(figure.value("amira"), 100.0);
    QVERIFY(figure.value("amira") >= figure.value("ben"));
    QVERIFY(figure.value("ben") >= 97 && figure.value("ben") >= figure.value("cleo"));
    QVERIFY(figure.value("cleo") >= 90 && figure.value("cleo") >= figure.value("emil"));
    QVERIFY(figure.value("dara") >= 90);
    QVERIFY(figure.value("emil") >= 85 && figure.value("emil") >= figure.value("finn"));
    QVERIFY(figure.value("finn") >= 40 && figure.value("finn") <= 75 && figure.value("finn") >= figure.value("gita"));
    QVERIFY(figure.value("gita") <= 20 && figure.value("gita") >= figure.value("hugo"));
    QCOMPARE(figure.value("hugo"), 0.0);
    // The colour apart: right for the moved house, wrong for the blue one.
    const qsizetype colour = rows[0].indexOf(QStringLiteral("colour match %"));
    for (const QStringList& row : rows.mid(2)) {
        if (row[0].contains(QStringLiteral("/cleo/")))
            QCOMPARE(row[colour].toDouble(), 100.0);
        if (row[0].contains(QStringLiteral("/dara/")))
            QVERIFY(row[colour].toDouble() < 50);
    }
    // The page by match: the same order, best first after the model.
    const QString byMatch = Page(out, "by-match.html");
    QStringList order;
    const QRegularExpression card(QStringLiteral("<article class=\"card[^\"]*\" id=\"([^\"]*)\""));
    for (auto m = card.globalMatch(byMatch); m.hasNext();)
        order << m.next().captured(1);
    QCOMPARE(order.mid(0, 4), QStringList({"house", "amira/house", "dara/house", "ben/house"}));
    QVERIFY(order.indexOf("finn/house") < order.indexOf("gita/house"));
}

void tst_classmarks::everyCardHasItsFeedbackAndDifference()
{
    const QString page = Page(out);
    for (const auto& [pupil, fixture] : Pupils) {
        const QString card = CardOf(page, QStringLiteral("%1/house").arg(QLatin1String(pupil)));
        QVERIFY2(card.contains(QStringLiteral("<a class=\"diff\" href=\"%1/house-diff.png\"><img src=\"%1/house-diff.png\"")
                                   .arg(QLatin1String(pupil))),
                 pupil);
        QVERIFY(QFileInfo::exists(QDir(out).filePath(QStringLiteral("%1/house-diff.png").arg(QLatin1String(pupil)))));
    }
    const auto feedback = [&](const char* pupil) {
        const QString card = CardOf(page, QStringLiteral("%1/house").arg(QLatin1String(pupil)));
        const qsizetype start = card.indexOf(QStringLiteral("<ul class=\"feedback\">"));
        return start < 0 ? QString() : card.mid(start, card.indexOf(QStringLiteral("</ul>"), start) - start);
    };
    QVERIFY(feedback("amira").isEmpty());
    QVERIFY(feedback("cleo").isEmpty());
    QVERIFY(feedback("dara").contains(QStringLiteral("<li>Your lines are clBlue; the model's are clBlack (your lines 8 to 17).</li>")));
    QVERIFY(feedback("finn").contains(QStringLiteral("The model's 2 lines are missing (model lines 8 and 9).")));
    QVERIFY(feedback("emil").contains(QStringLiteral("You drew a line the model does not have (your line 18).")));
    QVERIFY(feedback("ines").contains(QStringLiteral("Your circles are 12 pixels left of the model's (your lines 24 and 25).")));
    // At most five lines a card, the last saying how many more.
    const QString face = feedback("gita");
    QCOMPARE(face.count(QStringLiteral("<li>")), 5);
    QVERIFY(face.contains(QRegularExpression(QStringLiteral("<li>and \\d+ more</li>"))));
    // The colour named beside the figure.
    QVERIFY(CardOf(page, QStringLiteral("dara/house")).contains(QStringLiteral("clBlue for clBlack")));
}

void tst_classmarks::thePageIsOneGridOfNamedCards()
{
    const QString page = Page(out);
    QCOMPARE(page.count(QStringLiteral("<div class=\"sheet\">")), 1);
    QCOMPARE(page.count(QStringLiteral("<article ")), 12);
    // Six to an A4 page: two across, of one height that three rows fill.
    QVERIFY(page.contains(QStringLiteral("@page { size: A4; margin: 10mm; }")));
    QVERIFY(page.contains(QStringLiteral(".sheet { grid-template-columns: 1fr 1fr; gap: 3mm;")));
    QVERIFY(page.contains(QStringLiteral(".card { height: 84mm;")));
    // The pupil by name, the title under it; the top level's file by its name.
    const QString kim = CardOf(page, QStringLiteral("kim"));
    QVERIFY2(kim.contains(QStringLiteral("<p class=\"group\">the class's own folder</p>\n<h3>kim</h3>\n<p class=\"title\">Task 3 - my house</p>")),
             qPrintable(kim));
    QVERIFY(CardOf(page, QStringLiteral("ben/house")).contains(QStringLiteral("<p class=\"group\">ben</p>\n<h3>ben</h3>")));
    // Boxes by their icons, the checker's notes with the errors, a colour by its name.
    QVERIFY2(kim.contains(QStringLiteral("2 information boxes, 1 stop box")), qPrintable(kim));
    QVERIFY(kim.contains(QStringLiteral("<span class=\"style\">information box</span> <b>QZ++</b>: Look at my house</li>")));
    QVERIFY(kim.contains(QStringLiteral("<li class=\"bad\">Invaild data value entered at line 9: <code>DrawEllipse(3000,,900);</code></li>")));
    QVERIFY(kim.contains(QStringLiteral("<li class=\"note\">Line 4: &quot;clPurple&quot; is not a colour name")));
    QVERIFY(kim.contains(QStringLiteral("2 errors</span> &middot; 2 notes")));
    QVERIFY(!kim.contains(QStringLiteral("more</li>")));
    const QString empty = CardOf(page, QStringLiteral("jon/house"));
    QVERIFY(empty.contains(QStringLiteral("<p class=\"failed-text\">empty file, nothing to run</p>")));
    // Nothing of its own to mark.
    QVERIFY(!empty.contains(QStringLiteral("class=\"match\"")));
    QVERIFY(CardOf(page, QStringLiteral("gita/house")).contains(QStringLiteral("background clYellow, the model's clCyan")));
    QVERIFY(page.contains(QStringLiteral("1 empty")));
}

void tst_classmarks::theSummaryTellsWhyAndCountsNotes()
{
    const QList<QStringList> rows = ReadCsv(QString::fromUtf8(Contents(QDir(out).filePath(QStringLiteral("summary.csv")))));
    const qsizetype status = rows[0].indexOf(QStringLiteral("status")), reason = rows[0].indexOf(QStringLiteral("reason")),
                    notes = rows[0].indexOf(QStringLiteral("notes"));
    for (const QStringList& row : rows.mid(1)) {
        if (row[0].endsWith(QStringLiteral("jon/house.qz"))) {
            QCOMPARE(row[status], QStringLiteral("empty"));
            QCOMPARE(row[reason], QStringLiteral("empty file, nothing to run"));
        }
        // The mend that follows the error on line 7 is not a note: the
        // colour name and the unseen line are.
        if (row[0].endsWith(QStringLiteral("kim.qz")))
            QCOMPARE(row[notes], QStringLiteral("2"));
        if (row[0].endsWith(QStringLiteral("amira/house.qz")))
            QCOMPARE(row[notes], QStringLiteral("0"));
    }
    const QJsonArray files =
        QJsonDocument::fromJson(Contents(QDir(out).filePath(QStringLiteral("summary.json")))).object().value("files").toArray();
    for (const QJsonValue& file : files)
        if (file.toObject().value("path").toString().endsWith(QStringLiteral("finn/house.qz")))
            QCOMPARE(file.toObject().value("feedback").toArray().size(), 2);
}

void tst_classmarks::progressIsToldOnStandardError()
{
    // Not a terminal: plain lines, one as each file ends, and the last.
    QVERIFY2(run.err.contains(QStringLiteral("qzpp-run: 1 of 12 done")), qPrintable(run.err));
    QVERIFY(run.err.endsWith(QStringLiteral("qzpp-run: 12 of 12 done\n")));
    QVERIFY(!run.err.contains(u'\r'));
    QVERIFY(run.err.contains(QRegularExpression(QStringLiteral("done; waiting for [^\n]*house\\.qz \\(\\d+ s left\\)"))));
}

void tst_classmarks::exitStatusFollowsItsTable_data()
{
    QTest::addColumn<QList<QByteArray>>("programs");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("status");
    const QStringList quick{"--no-delay"};
    QTest::newRow("every file ran clean") << QList<QByteArray>{Clean, Clean} << quick << 0;
    QTest::newRow("one reported an error") << QList<QByteArray>{Clean, Faulty} << quick << 1;
    QTest::newRow("one timed out") << QList<QByteArray>{Clean, Endless} << QStringList{"--timeout", "0.5"} << 1;
    QTest::newRow("one is empty") << QList<QByteArray>{Clean, QByteArray()} << quick << 1;
    QTest::newRow("one could not be run") << QList<QByteArray>{Faulty, QByteArray("pipe")} << quick << 2;
    QTest::newRow("a usage error") << QList<QByteArray>{Clean} << QStringList{"--timeout", "0"} << 2;
    QTest::newRow("an output in a link's place") << QList<QByteArray>{Clean} << QStringList{"link"} << 2;
}

void tst_classmarks::exitStatusFollowsItsTable()
{
    QFETCH(QList<QByteArray>, programs);
    QFETCH(QStringList, extra);
    const QTemporaryDir work;
    QStringList files;
    for (qsizetype i = 0; i < programs.size(); ++i) {
        const QString path = QDir(work.path()).filePath(QStringLiteral("p%1.qz").arg(i));
        if (programs[i] == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(WriteFile(path, programs[i]));
        files << path;
    }
    const QString dir = QDir(work.path()).filePath(QStringLiteral("out"));
    if (extra == QStringList{"link"}) {
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(QFile::link(files[0], QDir(dir).filePath(QStringLiteral("index.html"))));
        extra.clear();
    }
    const RunnerResult result = RunRunner(QStringList{"--each", "--out-dir", dir} + extra + files, work.path(), 60000);
    QTEST(result.exitCode, "status");
}

QTEST_GUILESS_MAIN(tst_classmarks)
#include "tst_classmarks.moc"
