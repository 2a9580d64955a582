// The pieces of a class run called directly: the match of two drawings and
// its difference picture, the summary's rows, the reading back of a run's
// events, and the walk of a class folder.

#include "app/ClassEntry.h"
#include "support/CsvReader.h"
#include "support/TestFiles.h"
#include "app/ClassFiles.h"
#include "app/ClassSummary.h"
#include "app/DrawingMatch.h"
#include "app/ProgramFacts.h"
#include "app/RunFacts.h"
#include "engine/Diagnostics.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds small inputs by hand, such as pictures, event lines, program text and file trees, and
// compares what the class-run functions return with values that can be worked out on paper. No
// test depends on another: those that need files make their own temporary folder, and the pictures
// come from one helper and two fixed rectangles. The colours carry full alpha so that they equal
// what QImage::pixel() returns for an RGB32 image.
constexpr QRgb Cyan = 0xff00ffff, Grey = 0xffc0c0c0, Red = 0xffff0000, Blue = 0xff0000ff;

// A picture of the canvas's size filled with background, with a rectangle
// of each colour given.
QImage Picture(QRgb background, const QList<QPair<QRect, QRgb>>& shapes)
{
    QImage image(498, 261, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    for (const auto& [rect, colour] : shapes)
        painter.fillRect(rect, QColor::fromRgb(colour));
    return image;
}

// The two do not overlap and cover 5000 pixels each, so leaving one out is exactly half of a
// drawing.
const QRect Left(10, 10, 100, 50), Right(200, 10, 100, 50);

} // namespace

class tst_classparts : public QObject {
    Q_OBJECT
private slots:
    void matchCountsPixelsDrawnInBothInOneColour_data();
    void matchCountsPixelsDrawnInBothInOneColour();
    void differencePictureColoursWhoDrewWhat();
    void errorTextsAreToldFromBoxes_data();
    void errorTextsAreToldFromBoxes();
    void eventsAreCountedNotHeld();
    void programFactsComeFromTheSourceAndARun();
    void summaryRowsReadBackAsTheyWereWritten();
    void aFolderIsWalkedInNameOrderAndNamesStayApart();
};

void tst_classparts::matchCountsPixelsDrawnInBothInOneColour_data()
{
    QTest::addColumn<QImage>("pupil");
    QTest::addColumn<uint>("pupilBackground");
    QTest::addColumn<double>("percent");
    QTest::addColumn<bool>("sameBackground");

    // The model: a red and a blue rectangle of the same size on cyan.
    QTest::newRow("a copy") << Picture(Cyan, {{Left, Red}, {Right, Blue}}) << uint(Cyan) << 100.0 << true;
    // The pupil drew nothing and the model 10000 pixels: 0 of 10000 match, and the grey ground
    // does not count as drawing.
    QTest::newRow("a blank canvas") << Picture(Grey, {}) << uint(Grey) << 0.0 << false;
    QTest::newRow("half the drawing") << Picture(Cyan, {{Left, Red}}) << uint(Cyan) << 50.0 << true;
    // The percentage is the same 50 as in the row above, since each picture is measured against
    // its own background; the differing ground is told only by the flag.
    QTest::newRow("half, on another background")
        << Picture(Grey, {{Left, Red}}) << uint(Grey) << 50.0 << false;
    // Both drew in the same 10000 places, but no pixel has the same colour, so place alone earns
    // nothing.
    QTest::newRow("the right shapes in the wrong colours")
        << Picture(Cyan, {{Left, Blue}, {Right, Red}}) << uint(Cyan) << 0.0 << true;
}

void tst_classparts::matchCountsPixelsDrawnInBothInOneColour()
{
    QFETCH(QImage, pupil);
    QFETCH(uint, pupilBackground);
    const QImage model = Picture(Cyan, {{Left, Red}, {Right, Blue}});
    // A null last argument asks for the figures without a difference picture.
    const DrawingMatch match = MatchDrawings(pupil, pupilBackground, model, Cyan, nullptr);
    QTEST(match.percent, "percent");
    QTEST(match.sameBackground, "sameBackground");
    // Two pictures that draw nothing are alike.
    QCOMPARE(MatchDrawings(Picture(Grey, {}), Grey, Picture(Cyan, {}), Cyan, nullptr).percent, 100.0);
}

void tst_classparts::differencePictureColoursWhoDrewWhat()
{
    const QImage model = Picture(Cyan, {{Left, Red}});
    const QImage pupil = Picture(Grey, {{Left, Blue}, {Right, Red}});
    QImage difference;
    const DrawingMatch match = MatchDrawings(pupil, Grey, model, Cyan, &difference);
    QCOMPARE(difference.size(), model.size());
    // Both goes by place, not colour: the pupil's rectangle is blue and the model's red, yet the
    // pixel is marked as drawn by both.
    QCOMPARE(difference.pixel(Left.center()), DrawingMatch::Both);
    QCOMPARE(difference.pixel(Right.center()), DrawingMatch::OnlyPupil);
    QCOMPARE(difference.pixel(400, 200), DrawingMatch::Neither);
    // In spite of its name this is the blank picture, passed as the pupil's, so that the left
    // rectangle is the model's alone. The call reuses the QImage filled before.
    const QImage onlyModel = Picture(Cyan, {});
    MatchDrawings(onlyModel, Cyan, model, Cyan, &difference);
    QCOMPARE(difference.pixel(Left.center()), DrawingMatch::OnlyModel);
    // Grey covers 498 x 261 - 10000 = 119978 pixels, far more than either rectangle. The alpha
    // bits are set before comparing, so the test does not depend on what CommonestColour() puts
    // there.
    QCOMPARE(CommonestColour(pupil) | 0xff000000, Grey);
    // Both drew the left one, in different colours: nothing matched.
    QCOMPARE(match.drawnInBoth, 0);
    // The union is the left rectangle, drawn by both and counted once, plus the right: 5000 + 5000
    // = 10000.
    QCOMPARE(match.drawnInEither, qint64(Left.width()) * Left.height() * 2);
}

void tst_classparts::errorTextsAreToldFromBoxes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("line");
    // A code of 0 in this table means that the text must not be taken for an error.
    QTest::newRow("an error with its line") << ErrorText(ErrorCode::NoSemicolon, 3) << 2 << 3;
    QTest::newRow("the error without a line") << ErrorText(ErrorCode::InvalidBoxStyle, 0) << 13 << 0;
    QTest::newRow("a line past 9999") << ErrorText(ErrorCode::InvalidValue, 12345) << 9 << 12345;
    QTest::newRow("a box of the program's own") << "Hello" << 0 << 0;
    // The whole text has to match; a box that merely begins like an error belongs to the program.
    QTest::newRow("an error's text with words after it") << ErrorText(ErrorCode::NoSemicolon, 3) + " or so" << 0 << 0;
}

void tst_classparts::errorTextsAreToldFromBoxes()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    int readCode = 0, readLine = 0;
    QCOMPARE(ReadErrorText(text, readCode, readLine), code != 0);
    // The two outputs are compared only after a successful read, so their values after a refusal
    // are left open.
    if (code != 0) {
        QCOMPARE(readCode, code);
        QTEST(readLine, "line");
    }
}

void tst_classparts::eventsAreCountedNotHeld()
{
    QTemporaryDir dir;
    QByteArray lines = "{\"event\":\"run\",\"file\":\"a.qz\"}\n";
    for (int i = 0; i < 25; ++i)
        lines += "{\"event\":\"message\",\"style\":64,\"title\":\"T\",\"text\":\"box " + QByteArray::number(i) + "\"}\n";
    // An error reaches the events as an ordinary message box, so this one counts both among the
    // boxes and among the errors: 25 + 1 = 26.
    lines += "{\"event\":\"message\",\"style\":0,\"title\":\"QZ++\",\"text\":\"" + ErrorText(2, 7).toUtf8() + "\"}\n";
    lines += "{\"event\":\"beep\"}\n{\"event\":\"delay\",\"ms\":300}\n{\"event\":\"delay\",\"ms\":1200}\n";
    // A box too long to hold, then a line cut short where its run ended.
    lines += "{\"event\":\"message\",\"style\":0,\"title\":\"QZ++\",\"text\":\"" + QByteArray(RunFacts::LongestLine + 10, 'x') + "\"}\n";
    // This beep has no closing brace or line break and must not be counted, nor may it make the
    // whole read fail; beeps stays at 1.
    lines += "{\"event\":\"beep";
    const QString path = dir.filePath(QStringLiteral("a.jsonl"));
    QVERIFY(WriteFile(path, lines));
    const Result<RunFacts> read = ReadRunFacts(path);
    QVERIFY2(read, qPrintable(read.Why().Reason()));
    const RunFacts& facts = *read;
    QCOMPARE(facts.boxes, 26);
    // The count goes on after the list of kept boxes is full, so boxes and firstBoxes.size()
    // differ for a talkative program.
    QCOMPARE(facts.firstBoxes.size(), RunFacts::ShownBoxes);
    QCOMPARE(facts.firstBoxes[3].text, QStringLiteral("box 3"));
    QCOMPARE(facts.firstBoxes[3].style, 64);
    QCOMPARE(facts.errorCount, 1);
    QCOMPARE(facts.errors[0].code, 2);
    QCOMPARE(facts.errors[0].line, 7);
    QCOMPARE(facts.beeps, 1);
    // The sum of both delays, 300 + 1200.
    QCOMPARE(facts.pauseMs, 1500);
    // The same boxes give the same digest; one box more does not.
    QByteArray more = lines;
    // The new box goes in before the first beep, as the 27th, behind those that firstBoxes keeps.
    // The digest must therefore take in boxes that are not held.
    more.insert(more.indexOf("{\"event\":\"beep\"}"), "{\"event\":\"message\",\"style\":0,\"title\":\"\",\"text\":\"one more\"}\n");
    QVERIFY(WriteFile(path + "2", more));
    const Result<RunFacts> again = ReadRunFacts(path);
    const Result<RunFacts> other = ReadRunFacts(path + "2");
    QVERIFY(again && other);
    QCOMPARE(again->boxesDigest, facts.boxesDigest);
    QVERIFY(other->boxesDigest != facts.boxesDigest);
}

void tst_classparts::programFactsComeFromTheSourceAndARun()
{
    const ProgramFacts facts = ReadProgramFacts(QStringLiteral(
        "#BEGIN\r\n  Title: My  house \r\nBkColour=clCyan;\r\nPlot(30,30);\r\nDrawEllipse(3000,1500,900);\r\n"
        "TextOut(hi);\r\nBkColour=clYellow;\r\nDrawLine(100,100);\r\nnever runs"));
    // Spaces around the title are cut off, the two inside it stay.
    QCOMPARE(facts.title, QStringLiteral("My  house"));
    // The text has nine lines, but the last has no line break and is not counted, which is why
    // Line(9) below gives nothing. Numbering starts at 1.
    QCOMPARE(facts.lines.size(), 8);
    QCOMPARE(*facts.Line(3), QStringLiteral("BkColour=clCyan;"));
    QVERIFY(!facts.Line(9));
    // Plot, DrawEllipse, TextOut and DrawLine count; the two BkColour fills do not.
    QCOMPARE(facts.drawingSteps, 4);
    // Yellow, from the second fill: the last one reached decides, not the first.
    QCOMPARE(facts.background, qRgb(255, 255, 0));
    // Without a fill, the fresh canvas's colour.
    QCOMPARE(ReadProgramFacts(QStringLiteral("#BEGIN\r\n")).background, qRgb(0xc0, 0xc0, 0xc0));
}

void tst_classparts::summaryRowsReadBackAsTheyWereWritten()
{
    ClassEntry model, pupil, missing;
    model.file = {"task.qz", "task", "", "", true};
    model.status = ClassEntry::Ran;
    // The comma and the quotes in the path, and the line break in the title below, are what a CSV
    // writer must quote; unquoted they would shift columns or split the row.
    pupil.file = {"class/amira/house, \"best\".qz", "amira/house, \"best\"", "amira", "", false};
    pupil.status = ClassEntry::Error;
    // run, program and match may be absent, so each is created before it is filled. The model and
    // the missing entry leave them out, to show that rows can be written without them.
    pupil.run.emplace();
    pupil.run->errors = {{2, 3, ErrorText(2, 3)}, {13, 0, ErrorText(13, 0)}};
    pupil.run->errorCount = 2;
    pupil.run->boxes = 4;
    pupil.run->beeps = 1;
    pupil.run->pauseMs = 2500;
    pupil.program.emplace();
    pupil.program->title = QStringLiteral("Ünïcode\r\nhouse");
    pupil.program->drawingSteps = 17;
    pupil.program->ran = true;
    pupil.match = DrawingMatch{50, false, 1, 2};
    pupil.boxesAsModel = false;
    // An entry with a refusal was never started and appears as "not run".
    missing.file = {"gone.qz", "gone", "", "cannot read gone.qz", false};
    const QList<ClassEntry> entries{model, pupil, missing};

    const QList<QStringList> rows = ReadCsv(QString::fromUtf8(ClassSummary::Csv(entries, true)));
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0], (QStringList{"path", "title", "status", "errors", "error codes", "boxes", "beeps", "pause ms",
                                   "drawing steps", "match %", "same background", "boxes as the model's", "the model"}));
    QCOMPARE(rows[2], (QStringList{"class/amira/house, \"best\".qz", "Ünïcode\r\nhouse", "error", "2", "2 at line 3; 13", "4",
                                   "1", "2500", "17", "50.0", "no", "no", ""}));
    QCOMPARE(rows[1].last(), QStringLiteral("yes"));
    QCOMPARE(rows[3][2], QStringLiteral("not run"));
    // Absent facts must still leave their cells, or the columns after them would no longer fit the
    // header.
    for (const QStringList& row : rows)
        QCOMPARE(row.size(), rows[0].size());

    const QJsonArray files = QJsonDocument::fromJson(ClassSummary::Json(entries, true)).object().value("files").toArray();
    QCOMPARE(files.size(), 3);
    const QJsonObject row = files[1].toObject();
    QCOMPARE(row.value("status").toString(), QStringLiteral("error"));
    QCOMPARE(row.value("match").toDouble(), 50.0);
    QCOMPARE(row.value("errors").toArray()[0].toObject().value("line").toInt(), 3);
    QCOMPARE(row.value("drawingSteps").toInt(), 17);
    // The key has to be there with a null: for a missing key Qt returns an undefined value, whose
    // isNull() is false. A file that was not compared is thus told apart from a match of 0.
    QVERIFY(files[2].toObject().value("match").isNull());
}

void tst_classparts::aFolderIsWalkedInNameOrderAndNamesStayApart()
{
    QTemporaryDir dir;
    const QString top = dir.filePath(QStringLiteral("class"));
    // Two names in amira differ only in case, so the test needs a file system that tells them
    // apart. notes.txt and the hidden folder are there to be left out.
    for (const char* name : {"ben/house.qz", "amira/house.qz", "amira/House.QZ", "amira/notes.txt", "zoe.qz", "index.qz",
                             "amira/deep/tree.qz", ".hidden/x.qz", "house-diff.qz", "house.qz", "task.qz"})
        QVERIFY(WriteFile(QDir(top).filePath(QLatin1String(name)), "#BEGIN\r\n"));
    QVERIFY(QFile::link(QDir(top).filePath("zoe.qz"), QDir(top).filePath("ben/link.qz")));
    // A pipe can carry the suffix of a program, but opening one to read would wait for a writer,
    // so the walk has to know it by its kind.
    QVERIFY(::mkfifo(QFile::encodeName(QDir(top).filePath("ben/pipe.qz")).constData(), 0600) == 0);
    // The output folder inside the class is not walked.
    QVERIFY(WriteFile(QDir(top).filePath("out/amira/house.qz"), "#BEGIN\r\n"));

    const QList<ClassFile> files = ListClass({top}, QDir(top).filePath("task.qz"), QDir(top).filePath("out"));
    QStringList names, groups, refused;
    for (const ClassFile& file : files) {
        names << file.name;
        groups << file.group;
        if (!file.refusal.isEmpty())
            refused << file.refusal;
    }
    // The model comes first, whatever its name. House and house count as the same name, so the
    // later one gets -2, while ben/house keeps its own thanks to its folder. index.qz becomes
    // index-2 although nothing else is called index, and house.qz becomes house-2 beside
    // house-diff.
    QCOMPARE(names, (QStringList{"task", "amira/deep/tree", "amira/House", "amira/house-2", "ben/house", "ben/link",
                                 "ben/pipe", "house-diff", "house-2", "index-2", "zoe"}));
    // The group is the whole folder path below the top, not just its first part.
    QCOMPARE(groups[1], QStringLiteral("amira/deep"));
    QCOMPARE(groups[4], QStringLiteral("ben"));
    QVERIFY(files[0].model);
    // Only the name gets the suffix; the path still leads to the file as it is on disk.
    QCOMPARE(files[3].path, QDir(top).filePath("amira/house.qz"));
    // The link and the pipe stay in the list with a reason instead of vanishing from it, and the
    // reasons come in list order, ben/link before ben/pipe.
    QCOMPARE(refused.size(), 2);
    QVERIFY2(refused[0].contains(u"symbolic link"), qPrintable(refused[0]));
    QVERIFY2(refused[1].contains(u"a pipe"), qPrintable(refused[1]));
}

QTEST_GUILESS_MAIN(tst_classparts)
#include "tst_classparts.moc"
