// The match as a teacher reads it, on two models and the drawings a class
// brings (tests/runner/marks/): a copy, the drawing moved by 1 and by 3
// pixels, the same shapes in other colours, parts left out, a stroke too
// many, another drawing, a blank canvas. Each row's figure lies in its
// range, the rows come in the table's order, and the feedback names what
// differs and where.

#include "app/DrawingMatch.h"
#include "app/MatchFeedback.h"
#include "app/RunnerSources.h"
#include "app/StrokeDrawing.h"

#include <QtTest>

namespace {

QString Marks(const QString& name)
{
    return QStringLiteral(QZ_SOURCE_DIR "/tests/runner/marks/") + name;
}

QString Source(const QString& path)
{
    const Result<QString> source = ReadRunnerSource(path, ProjectDecoder::Encoding::Windows1252, false);
    if (source.Failed())
        qFatal("cannot read %s", qPrintable(path));
    return *source;
}

StrokeDrawing Drawing(const QString& path)
{
    const std::optional<StrokeDrawing> drawing = ReadStrokeDrawing(Source(path));
    if (!drawing)
        qFatal("no strokes of %s", qPrintable(path));
    return *drawing;
}

// One row of the table: a drawing, the model it is marked against, the
// shape figure's range and whether its colours are the model's (Right,
// Wrong, or Either for a drawing of other shapes).
enum Colours { Right, Wrong, Either };
struct Row {
    const char* model;
    const char* drawing;
    double low, high;
    Colours colours;
};

const QString House = QStringLiteral(QZ_SOURCE_DIR "/examples/house.qz");
const QString Face = QStringLiteral(QZ_SOURCE_DIR "/examples/face.qz");

const Row Rows[] = {
    {"house", "house-copy.qz", 100, 100, Right},
    {"house", "house-moved-1.qz", 97, 100, Right},
    {"house", "house-moved-3.qz", 90, 100, Right},
    {"house", "house-recoloured.qz", 90, 100, Wrong},
    {"house", "house-no-roof-or-sun.qz", 40, 75, Right},
    {"house", "house-extra-line.qz", 85, 100, Right},
    {"house", "face", 0, 20, Either},
    {"house", "house-blank.qz", 0, 0, Right},
    {"rings", "rings-copy.qz", 100, 100, Right},
    {"rings", "rings-moved-1.qz", 97, 100, Right},
    {"rings", "rings-moved-3.qz", 90, 100, Right},
    {"rings", "rings-recoloured.qz", 90, 100, Wrong},
    {"rings", "rings-one-ring-missing.qz", 40, 75, Right},
    {"rings", "rings-extra-ring.qz", 85, 100, Right},
    {"rings", "house", 0, 20, Either},
    {"rings", "rings-blank.qz", 0, 0, Right},
};

QString PathOf(const char* name)
{
    const QString n = QLatin1String(name);
    return n == u"house" ? House : n == u"face" ? Face : n == u"rings" ? Marks(QStringLiteral("rings.qz")) : Marks(n);
}

} // namespace

class tst_drawingmatch : public QObject {
    Q_OBJECT
private slots:
    void theFigureSeesWhatTheEyeSees_data();
    void theFigureSeesWhatTheEyeSees();
    void theRowsComeInTheTablesOrder();
    void feedbackNamesTheStrokeAndItsLines_data();
    void feedbackNamesTheStrokeAndItsLines();
    void feedbackLinesStayShort();
};

void tst_drawingmatch::theFigureSeesWhatTheEyeSees_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("colours");
    for (const Row& row : Rows)
        QTest::addRow("%s: %s", row.model, row.drawing)
            << PathOf(row.model) << PathOf(row.drawing) << row.low << row.high << int(row.colours);
}

void tst_drawingmatch::theFigureSeesWhatTheEyeSees()
{
    QFETCH(QString, model);
    QFETCH(QString, drawing);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, colours);
    const StrokeDrawing pupil = Drawing(drawing), m = Drawing(model);
    const DrawingMatch match = MatchDrawings(pupil, m);
    qInfo("shape %s colour %s", qPrintable(match.Shown()), qPrintable(match.ColourShown()));
    for (const QString& line : MatchFeedback::Lines(pupil, m, match))
        qInfo("  %s", qPrintable(line));
    QVERIFY2(match.percent >= low && match.percent <= high, qPrintable(match.Shown()));
    if (match.percent > 0 && colours == Right)
        QVERIFY2(*match.colourPercent >= 90, qPrintable(match.ColourShown()));
    if (colours == Wrong) {
        QVERIFY2(*match.colourPercent < 50, qPrintable(match.ColourShown()));
        QVERIFY(match.wrongColour);
    }
}

// A drawing the table ranks higher (a higher floor, or the same floor and
// a higher ceiling) never scores below one it ranks lower: the copy, then
// the moves, the extra stroke, the missing parts, the other drawing, the
// blank. The drawing in other colours has the copy's shapes, its figure
// the copy's, and stands outside the chain.
void tst_drawingmatch::theRowsComeInTheTablesOrder()
{
    for (const char* model : {"house", "rings"}) {
        const StrokeDrawing m = Drawing(PathOf(model));
        QList<std::pair<const Row*, double>> figures;
        for (const Row& row : Rows)
            if (qstrcmp(row.model, model) == 0 && row.colours != Wrong)
                figures.append({&row, MatchDrawings(Drawing(PathOf(row.drawing)), m).percent});
        std::stable_sort(figures.begin(), figures.end(), [](const auto& a, const auto& b) {
            return a.first->low != b.first->low ? a.first->low > b.first->low : a.first->high > b.first->high;
        });
        QCOMPARE(figures.size(), 7);
        for (qsizetype i = 1; i < figures.size(); ++i)
            QVERIFY2(figures[i].second <= figures[i - 1].second,
                     qPrintable(QStringLiteral("%1 %2 above %3 %4")
                                    .arg(QLatin1String(figures[i].first->drawing)).arg(figures[i].second)
                                    .arg(QLatin1String(figures[i - 1].first->drawing)).arg(figures[i - 1].second)));
    }
}

void tst_drawingmatch::feedbackNamesTheStrokeAndItsLines_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<QStringList>("lines");
    const auto row = [](const char* model, const char* drawing, const QStringList& lines) {
        QTest::addRow("%s: %s", model, drawing) << PathOf(model) << PathOf(drawing) << lines;
    };
    // Within the tolerance, nothing to say.
    row("house", "house-copy.qz", {});
    row("house", "house-moved-1.qz", {});
    row("house", "house-moved-3.qz", {});
    row("house", "house-recoloured.qz",
        {"Your lines are clBlue; the model's are clBlack (your lines 8 to 17).",
         "Your circles are clRed; the model's are clYellow (your lines 24 and 25)."});
    row("house", "house-no-roof-or-sun.qz",
        {"The model's 2 lines are missing (model lines 8 and 9).", "The model's 2 circles are missing (model lines 24 and 25)."});
    row("house", "house-extra-line.qz", {"You drew a line the model does not have (your line 18)."});
    row("house", "house-sun-moved.qz", {"Your circles are 12 pixels left of the model's (your lines 24 and 25)."});
    row("house", "house-moved-far.qz", {"Your drawing is 10 pixels right and 6 lower (your lines 9 and 16 more)."});
    row("house", "house-blank.qz",
        {"The model's 10 lines are missing (model lines 8 to 17).", "The model's 2 circles are missing (model lines 24 and 25).",
         "The model's 4 points are missing (model lines 27 to 30).", "The model's 2 texts are missing (model lines 22 and 35)."});
    row("rings", "rings-copy.qz", {});
    row("rings", "rings-moved-3.qz", {});
    row("rings", "rings-recoloured.qz",
        {"Your circle is clGreen; the model's is clRed (your line 5).", "Your circle is clMagenta; the model's is clBlue (your line 7).",
         "Your circle is clRed; the model's is clGreen (your line 9).", "Your texts are clBlue; the model's are clBlack (your lines 14 and 17)."});
    row("rings", "rings-one-ring-missing.qz", {"The model's circle is missing (model line 9).", "The model's text is missing (model line 17)."});
    row("rings", "rings-extra-ring.qz", {"You drew a circle the model does not have (your line 10)."});
    row("rings", "rings-blank.qz",
        {"The model's 3 circles are missing (model lines 5, 7 and 9).", "The model's 2 texts are missing (model lines 14 and 17)."});
}

void tst_drawingmatch::feedbackNamesTheStrokeAndItsLines()
{
    QFETCH(QString, model);
    QFETCH(QString, drawing);
    const StrokeDrawing pupil = Drawing(drawing), m = Drawing(model);
    const QStringList lines = MatchFeedback::Lines(pupil, m, MatchDrawings(pupil, m));
    QTEST(lines, "lines");
    for (const QString& line : lines)
        QVERIFY2(line.split(u' ').size() <= MatchFeedback::MaxWords, qPrintable(line));
}

// Every line short, whatever the drawings: another drawing against each
// model gives many lines, none of them long.
void tst_drawingmatch::feedbackLinesStayShort()
{
    for (const auto& [model, drawing] : {std::pair{"house", "face"}, std::pair{"rings", "house"}, std::pair{"house", "rings"},
                                         std::pair{"face", "house-moved-far.qz"}, std::pair{"rings", "face"}}) {
        const StrokeDrawing pupil = Drawing(PathOf(drawing)), m = Drawing(PathOf(model));
        const QStringList lines = MatchFeedback::Lines(pupil, m, MatchDrawings(pupil, m));
        QVERIFY(lines.size() >= 3);
        QVERIFY(lines.front().startsWith(QStringLiteral("Your background is ")));
        for (const QString& line : lines)
            QVERIFY2(line.split(u' ').size() <= MatchFeedback::MaxWords, qPrintable(line));
    }
}

QTEST_MAIN(tst_drawingmatch)
#include "tst_drawingmatch.moc"
