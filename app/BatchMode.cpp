#include "app/BatchMode.h"

#include "app/ClassEntry.h"
#include "app/ClassInput.h"
#include "app/ClassPool.h"
#include "app/ClassProgress.h"
#include "app/ClassSummary.h"
#include "app/ContactSheet.h"
#include "app/MatchFeedback.h"
#include "app/OutputFolder.h"
#include "app/RunnerExit.h"
#include "app/RunnerOptions.h"
#include "app/RunnerSources.h"
#include "app/ShownName.h"
#include "app/StopSignals.h"
#include "app/StrokeDrawing.h"
#include "checker/ProgramChecker.h"
#include "files/AtomicFile.h"
#include "files/PngFile.h"
#include "statements/CanvasDesign.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <cerrno>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Png = QStringLiteral(".png");
const QString Jsonl = QStringLiteral(".jsonl");
// Put together at start-up, so it has to stay below Png, which is initialised in order of
// definition.
const QString DiffPng = ClassNames::DiffEnding + Png;

// The page, the page by match, the summaries: made last, from every entry.
struct PageFile {
    const char* name;
    bool marked;   // only with --expect
};
// Outputs and WritePages both walk this table, so a page added here is also checked before the
// runs. ClassNames::Reserved holds the stems of these names, which keeps an entry from being
// called index or summary.
constexpr PageFile PageFiles[] = {
    {"index.html", false}, {"by-match.html", true}, {"summary.csv", false}, {"summary.json", false}};

// The staged name of entry i without its ending: entry 3 is staged as 3.png and 3.jsonl, so the
// folders in its real name play no part until the file is placed.
QString Stage(qsizetype i) { return QString::number(i); }

// Every output the batch will write, as relative paths.
QStringList Outputs(const QList<ClassEntry>& entries, bool marked)
{
    // Refusal checks just what this list holds, so a new kind of output must be added here as
    // well. With --expect, an entry named house gives house.png, house.jsonl and house-diff.png;
    // the model has no difference picture, as it is not marked against itself.
    QStringList outputs;
    for (const ClassEntry& entry : entries) {
        outputs << entry.file.name + Png << entry.file.name + Jsonl;
        if (marked && !entry.file.model)
            outputs << entry.file.name + DiffPng;
    }
    for (const PageFile& page : PageFiles)
        if (marked || !page.marked)
            outputs << QLatin1String(page.name);
    return outputs;
}

// Why the batch may not start: an output in the place of a link, a pipe,
// another user's file or one of its own inputs.
Failure Refusal(const OutputFolder& folder, const QList<ClassEntry>& entries, bool marked)
{
    QList<QPair<dev_t, ino_t>> inputs;
    for (const ClassEntry& entry : entries)
        inputs.append({entry.file.device, entry.file.inode});
    for (const QString& output : Outputs(entries, marked)) {
        if (Failure refusal = folder.Refusal(output))
            return refusal;
        dev_t device = 0;
        ino_t inode = 0;
        if (folder.Identity(output, device, inode) && inputs.contains(qMakePair(device, inode)))
            return Failure::Because(QStringLiteral("%1 is one of the files to run; a class run never writes over its own input")
                                        .arg(folder.PathOf(output)));
    }
    return Failure::None();
}

// Cuts a staged event file after its last whole line: a run that was ended
// may have been stopped in the middle of one.
void KeepWholeLines(int fd)
{
    off_t end = ::lseek(fd, 0, SEEK_END);
    char last = '\n';
    while (end > 0) {
        const off_t from = std::max<off_t>(0, end - 4096);
        char piece[4096];
        const ssize_t n = ::pread(fd, piece, size_t(end - from), from);
        if (n <= 0)
            break;
        const void* found = ::memrchr(piece, '\n', size_t(n));
        if (found) {
            const off_t keep = from + (static_cast<const char*>(found) - piece) + 1;
            if (keep != end || last != '\n')
                [[maybe_unused]] const int cut = ::ftruncate(fd, keep);
            break;
        }
        last = 0;
        end = from;
        if (end == 0)
            [[maybe_unused]] const int cut = ::ftruncate(fd, 0);
    }
}

class Batch {
public:
    Batch(const RunnerOptions& options, OutputFolder& folder, QList<ClassEntry>& entries)
        : options(options), folder(folder), entries(entries), inputs(entries.size()), pool(options, folder),
          stopSignals([this](int signal) { pool.Stop(signal); })
    {
    }

    // Runs the model, when there is one, then the class.
    bool RunAll()
    {
        QList<ClassPool::Job> modelJob, classJobs;
        QList<qsizetype> modelIndex, classIndex;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            ClassEntry& entry = entries[i];
            if (entry.file.refusal.Failed()) {
                entry.failure = entry.file.refusal.Reason();
                RunnerExit::Say(entry.failure);
                continue;
            }
            (entry.file.model ? modelJob : classJobs).append({entry.file.path, Stage(i)});
            (entry.file.model ? modelIndex : classIndex).append(i);
        }
        // Each file is opened once, as its run is to start, and that copy
        // is what runs and what the page shows.
        const auto holder = [&](const QList<qsizetype>& index) {
            return [&, index](qsizetype j) -> Result<int> {
                Result<ClassInput> held = ClassInput::Hold(entries[index[j]].file);
                if (held.Failed())
                    return held.Why();
                inputs[index[j]] = std::move(*held);
                return inputs[index[j]].Descriptor();
            };
        };
        progress = std::make_unique<ClassProgress>(modelJob.size() + classJobs.size(), options.timeoutMs);
        const auto started = [&](const QList<qsizetype>& index) {
            return [&, index](qsizetype j) { progress->Started(index[j], entries[index[j]].file.path); };
        };
        if (!options.expect.isEmpty()) {
            pool.Run(modelJob, holder(modelIndex), [&](qsizetype j, const ChildEnd& end) { Ended(modelIndex[j], end); },
                     started(modelIndex));
            const ClassEntry& model = entries.front();
            // A model that did not finish drew only part of the task: it
            // marks nobody.
            const bool unfinished = model.status == ClassEntry::TimedOut || model.status == ClassEntry::NotRun;
            // The class is still run and shown, unmarked, the model's card
            // saying why.
            if (!model.picture || !modelDrawing || unfinished) {
                progress->Aside();
                RunnerExit::Say(QStringLiteral("cannot mark the class against %1: %2; the page shows the class unmarked")
                                    .arg(model.file.path, !model.failure.isEmpty() ? model.failure
                                                                                  : QStringLiteral("it drew no picture")));
                marking = false;
            }
        }
        pool.Run(classJobs, holder(classIndex), [&](qsizetype j, const ChildEnd& end) { Ended(classIndex[j], end); },
                 started(classIndex));
        progress->Finish();
        return true;
    }

    int StopSignal() const { return pool.StopSignal(); }
    // Whether the class is marked: asked for, and the model finished.
    bool Marking() const { return marking; }

private:
    void Ended(qsizetype i, const ChildEnd& end)
    {
        progress->Aside();
        Take(i, end);
        progress->Ended(i);
    }

    void Take(qsizetype i, const ChildEnd& end)
    {
        ClassEntry& entry = entries[i];
        const QString stage = Stage(i);
        if (!end.said.isEmpty()) {
            // The run names its picture by its staged name: the user knows
            // it by the name it takes.
            QString said = end.said;
            said.replace(QStringLiteral("cannot write %1:").arg(stage + Png),
                         QStringLiteral("cannot write %1:").arg(folder.PathOf(entry.file.name + Png)));
            said.replace(QStringLiteral("cannot write to standard output:"),
                         QStringLiteral("cannot write %1:").arg(folder.PathOf(entry.file.name + Jsonl)));
            std::fputs(ShownName::ForTerminal(said).toLocal8Bit().constData(), stderr);
        }
        switch (end.kind) {
        case ChildEnd::Finished:
            entry.exitStatus = std::clamp(end.status, 0, RunnerExit::Failed);
            entry.status = entry.exitStatus == 0 ? ClassEntry::Ran : entry.exitStatus == 1 ? ClassEntry::Error : ClassEntry::NotRun;
            if (entry.status == ClassEntry::NotRun)
                entry.failure = FirstLine(end.said);
            break;
        case ChildEnd::TimedOut:
            entry.status = ClassEntry::TimedOut;
            entry.exitStatus = RunnerExit::Reported;
            entry.failure = QStringLiteral("timed out after %1 s: the run of %2 was ended as Stop ends it")
                                .arg(QString::number(options.timeoutMs / 1000.0), entry.file.path);
            break;
        case ChildEnd::NotStarted:
        case ChildEnd::Killed:
        case ChildEnd::Stopped:
            entry.status = ClassEntry::NotRun;
            entry.exitStatus = RunnerExit::Failed;
            entry.failure = end.kind == ChildEnd::Killed ? QStringLiteral("the run of %1 was %2").arg(entry.file.path, end.reason)
                                                         : end.reason;
            break;
        }
        if (end.kind != ChildEnd::Finished)
            RunnerExit::Say(entry.failure);
        // A run that failed on its own (its source, its picture or its
        // events not written) leaves the files of the run before as they were.
        const bool failed = end.kind == ChildEnd::Finished && entry.status == ClassEntry::NotRun;
        if (failed || end.kind == ChildEnd::NotStarted || end.kind == ChildEnd::Stopped) {
            folder.Discard(stage + Jsonl);
            folder.Discard(stage + Png);
            inputs[i] = ClassInput();
            return;
        }
        TakeEvents(entry, stage);
        QImage picture;
        if (folder.StagedExists(stage + Png)) {
            if (marking)
                picture = StagedImage(stage + Png);
            entry.picture = Keep(entry, stage + Png, entry.file.name + Png);
        }
        std::optional<QString> source;
        if (entry.status != ClassEntry::NotRun)
            source = TakeProgram(entry, inputs[i]);
        inputs[i] = ClassInput();
        if (source && IsEmpty(*source) && entry.status == ClassEntry::Ran) {
            entry.status = ClassEntry::Empty;
            entry.exitStatus = std::max(entry.exitStatus, int(RunnerExit::Reported));
            entry.failure = QStringLiteral("empty file, nothing to run");
        }
        if (source)
            TakeNotes(entry, *source);
        // An empty file drew nothing of its own: there is nothing to mark.
        if (!marking || !entry.picture || picture.isNull() || entry.status == ClassEntry::Empty)
            return;
        if (entry.file.model)
            modelDrawing = DrawingOf(entry, source, picture);
        else
            Mark(entry, stage, source, picture);
    }

    // A file with nothing but blanks and line breaks in it.
    static bool IsEmpty(const QString& source)
    {
        return std::all_of(source.cbegin(), source.cend(),
                           [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; });
    }

    // The checker's notes, as the editor's marks show them; a note that
    // follows an error on the error's line tells how to mend it and is the
    // error's, not a note of its own.
    static void TakeNotes(ClassEntry& entry, const QString& source)
    {
        int errorLine = 0;
        CheckProgram(source, [&](const Finding& finding) {
            if (finding.kind == Finding::Error) {
                errorLine = finding.line;
                return true;
            }
            if (finding.line == errorLine)
                return true;
            errorLine = 0;
            if (entry.notes.size() < ClassEntry::KeptNotes)
                entry.notes.append(finding);
            ++entry.noteCount;
            return true;
        });
    }

    // A staged picture, read through the run's own folder.
    QImage StagedImage(const QString& staged) const
    {
        const int fd = folder.OpenStaged(staged, O_RDONLY);
        if (fd < 0)
            return QImage();
        QFile file;
        QImage image;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            image.load(&file, "png");
        file.close();
        ::close(fd);
        return image;
    }

    static QString FirstLine(const QString& said)
    {
        // The runner's prefix is 10 characters with its blank: "qzpp-run: cannot read a.qz"
        // becomes "cannot read a.qz".
        QString line = said.section(u'\n', 0, 0);
        if (line.startsWith(QStringLiteral("qzpp-run: ")))
            line.remove(0, 10);
        return line;
    }

    void TakeEvents(ClassEntry& entry, const QString& stage)
    {
        const int fd = folder.OpenStaged(stage + Jsonl, O_RDWR);
        if (fd >= 0) {
            KeepWholeLines(fd);
            ::lseek(fd, 0, SEEK_SET);
            if (Result<RunFacts> facts = ReadRunFacts(fd); !facts.Failed())
                entry.run = std::move(*facts);
            ::close(fd);
        }
        entry.events = Keep(entry, stage + Jsonl, entry.file.name + Jsonl);
    }

    // The batch runs the program itself, on a canvas that only counts, for
    // its drawing steps and its last fill; a source past FactsBytes would
    // cost more memory than that is worth, and only its start is read.
    // The text is the copy that ran, never the file read again; it is
    // handed back for the notes and the marks.
    std::optional<QString> TakeProgram(ClassEntry& entry, const ClassInput& input)
    {
        constexpr qint64 FactsBytes = qint64(8) << 20;
        constexpr qint64 ShownBytes = qint64(1) << 20;
        if (input.Descriptor() < 0)
            return std::nullopt;
        if (input.Size() <= FactsBytes) {
            Result<QString> source = ReadRunnerSourceFrom(input.Descriptor(), entry.file.path, options.encoding, options.raw);
            if (source.Failed())
                return std::nullopt;
            entry.program = ReadProgramFacts(*source);
            return std::move(*source);
        }
        const auto breaks = options.raw ? ProjectDecoder::LineBreaks::AsTheyAre : ProjectDecoder::LineBreaks::AsTheEditorHoldsThem;
        ProjectDecoder decoder(options.encoding, breaks);
        decoder.Feed(input.Read(ShownBytes));
        entry.program = ReadProgramFacts(decoder.Take(), false);
        return std::nullopt;
    }

    // The drawing as the marks read it: stroke by stroke from a run of the
    // source here, which draws what the file's own run drew; from its
    // picture alone when it has no source to run, drew too much to be read
    // stroke by stroke, or timed out (its picture is what it drew by then).
    static StrokeDrawing DrawingOf(const ClassEntry& entry, const std::optional<QString>& source, const QImage& picture)
    {
        if (source && entry.status != ClassEntry::TimedOut)
            if (std::optional<StrokeDrawing> drawing = ReadStrokeDrawing(*source))
                return std::move(*drawing);
        const QImage canvas =
            picture.scaled(CanvasDesign::PixelWidth, CanvasDesign::PixelHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        return PictureDrawing(canvas, entry.program && entry.program->ran ? entry.program->background : CommonestColour(canvas));
    }

    void Mark(ClassEntry& entry, const QString& stage, const std::optional<QString>& source, const QImage& picture)
    {
        const ClassEntry& model = entries.front();
        if (!modelDrawing)
            return;
        QImage difference;
        const StrokeDrawing drawing = DrawingOf(entry, source, picture);
        entry.match = MatchDrawings(drawing, *modelDrawing, &difference);
        if (drawing.knowsStrokes && modelDrawing->knowsStrokes)
            entry.feedback = MatchFeedback::Lines(drawing, *modelDrawing, *entry.match);
        if (entry.run && model.run)
            entry.boxesAsModel = entry.run->boxes == model.run->boxes && entry.run->boxesDigest == model.run->boxesDigest;
        if (const Failure failure = WriteStagedPng(stage + DiffPng, difference)) {
            Failed(entry, entry.file.name + DiffPng, failure.Reason());
            return;
        }
        entry.difference = Keep(entry, stage + DiffPng, entry.file.name + DiffPng);
    }

    Failure WriteStagedPng(const QString& staged, const QImage& image) const
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "png"))
            return Failure::Because(AtomicFile::NoReason);
        return folder.WriteStaged(staged, bytes);
    }

    // Puts a staged output in its place; false, with the reason said and
    // the entry failed, when it cannot be.
    bool Keep(ClassEntry& entry, const QString& staged, const QString& relative)
    {
        const Failure failure = folder.Place(staged, relative);
        if (!failure)
            return true;
        // The staged file is given up, and Failed raises the exit status only: an entry can have
        // status Ran and still make the batch fail.
        folder.Discard(staged);
        Failed(entry, relative, failure.Reason());
        return false;
    }

    void Failed(ClassEntry& entry, const QString& relative, const QString& reason)
    {
        RunnerExit::Say(QStringLiteral("cannot write %1: %2").arg(folder.PathOf(relative), reason));
        entry.exitStatus = RunnerExit::Failed;
    }

    const RunnerOptions& options;
    OutputFolder& folder;
    QList<ClassEntry>& entries;
    std::vector<ClassInput> inputs;   // each file's copy while it runs
    ClassPool pool;
    StopSignals stopSignals;
    std::optional<StrokeDrawing> modelDrawing;
    std::unique_ptr<ClassProgress> progress;
    bool marking = !options.expect.isEmpty();
};

// The pages and summaries, each staged whole and then put in its place.
bool WritePages(const RunnerOptions& options, OutputFolder& folder, const QList<ClassEntry>& entries, bool stopped,
                bool marked)
{
    bool written = true;
    for (const PageFile& page : PageFiles) {
        if (page.marked && !marked)
            continue;
        const QString name = QLatin1String(page.name);
        QByteArray bytes;
        if (name == u"index.html")
            bytes = ContactSheet::Page(entries, {marked, false, stopped, options.timeoutMs, options.scale});
        else if (name == u"by-match.html")
            bytes = ContactSheet::Page(entries, {marked, true, stopped, options.timeoutMs, options.scale});
        else if (name == u"summary.csv")
            bytes = ClassSummary::Csv(entries, marked);
        else
            bytes = ClassSummary::Json(entries, marked);
        Failure failure = folder.WriteStaged(name, bytes);
        if (!failure)
            failure = folder.Place(name, name);
        if (failure) {
            folder.Discard(name);
            RunnerExit::Say(QStringLiteral("cannot write %1: %2").arg(folder.PathOf(name), failure.Reason()));
            written = false;
        }
    }
    return written;
}

} // namespace

int BatchMode::Run(const RunnerOptions& options)
{
    QList<ClassEntry> entries;
    for (ClassFile& file : ListClass(options.files, options.expect, options.outDir)) {
        ClassEntry entry;
        entry.file = std::move(file);
        entries.append(std::move(entry));
    }
    if (entries.isEmpty() || (entries.size() == 1 && entries.front().file.model))
        return RunnerExit::Refuse(QStringLiteral("no .qz file to run in %1").arg(options.files.join(QStringLiteral(", "))));
    const bool marked = !options.expect.isEmpty();
    if (marked && entries.front().file.refusal.Failed())
        return RunnerExit::Refuse(entries.front().file.refusal.Reason());

    OutputFolder folder;
    if (const Failure failure = folder.Open(options.outDir))
        return RunnerExit::Refuse(failure.Reason());
    if (const Failure refusal = Refusal(folder, entries, marked))
        return RunnerExit::Refuse(refusal.Reason());
    if (const Failure reserved = folder.Reserve(Outputs(entries, marked)))
        return RunnerExit::Refuse(QStringLiteral("cannot write %1: %2").arg(folder.PathOf(OutputFolder::MarkerName), reserved.Reason()));

    Batch batch(options, folder, entries);
    const bool ran = batch.RunAll();
    const int stopSignal = batch.StopSignal();
    for (ClassEntry& entry : entries)
        if (entry.status == ClassEntry::NotRun && entry.failure.isEmpty())
            entry.failure = QStringLiteral("the class run was stopped before this file's turn");
    if (!ran && stopSignal == 0)
        return RunnerExit::Failed;
    bool written = WritePages(options, folder, entries, stopSignal != 0, batch.Marking());
    if (const Failure finished = folder.Finish(stopSignal != 0)) {
        RunnerExit::Say(finished.Reason());
        written = false;
    }
    if (!folder.StoppedPrefix().isEmpty())
        RunnerExit::Say(QStringLiteral("the class run was stopped: %1 is the last complete page, as it was; "
                                       "what this run finished is on %2")
                            .arg(folder.PathOf(QStringLiteral("index.html")),
                                 folder.PathOf(folder.StoppedPrefix() + QStringLiteral("index.html"))));
    if (stopSignal != 0)
        return 128 + stopSignal;
    if (!written)
        return RunnerExit::Failed;
    int worst = 0;
    for (const ClassEntry& entry : entries)
        worst = std::max(worst, entry.exitStatus);
    return worst;
}
