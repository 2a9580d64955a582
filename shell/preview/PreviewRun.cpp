/*
 * Runs a program on an off-screen canvas and gathers what came of it in a PreviewPicture.
 * RunPreview sets up fresh objects from start; during TCompile the host writes counts and errors
 * into its own picture, and the watch copies the host's last error when an error stops the run.
 * Only then does RunPreview move the picture out and add the images.
 */
#include "shell/preview/PreviewRun.h"

#include "host/Host.h"
#include "host/HostConstants.h"
#include "statements/DrawingReplay.h"
#include "statements/ImageCanvas.h"
#include "statements/ModPas.h"

#include <QPainter>

namespace {
// Counts what it is asked and carries none of it out. The box that follows
// an error report is that error's: its text is kept, and it is no box of
// the program's.
class CountingHost : public Host {
public:
    int ShowMessageBox(const QString& prompt, int style, const QString& title) override
    {
        (void)title;
        // The flag is used up by one box, so a second box after the same error counts as the
        // program's.
        if (errorBoxDue) {
            errorBoxDue = false;
            // The first error's text stays, while lastErrorText follows each later one for
            // RunStops to read.
            if (picture.errorText.isNull())
                picture.errorText = prompt;
            lastErrorText = prompt;
        } else {
            ++picture.counts.boxes;
        }
        return (style & MsgStyle::ButtonMask) == MsgStyle::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
    QString PromptForText(const QString&, const QString&, int, int) override
    {
        ++picture.counts.boxes;
        return QString();
    }
    void SoundBeep() override { ++picture.counts.beeps; }
    // The time is added up without waiting: pauses of 300 and 1000 give 1300.
    void Sleep(int ms) override { picture.counts.pauseMs += ms; }
    void ErrorReported(int code, int lineNumber) override
    {
        (void)code;
        if (picture.errorLine == 0)
            picture.errorLine = lineNumber;
        lastErrorLine = lineNumber;
        errorBoxDue = true;
    }

    PreviewPicture picture;
    int lastErrorLine = 0;
    QString lastErrorText;

private:
    bool errorBoxDue = false;
};

// Ends the run once a newer text is due, and hears where an error stopped it.
class PreviewWatch : public RunWatch {
public:
    PreviewWatch(const std::atomic<bool>* abandon, CountingHost& host) : abandon(abandon), host(host) {}

    bool GoOn(const RunStep&) override
    {
        // The flag guards no other data, so relaxed order is enough. With a null abandon the run
        // is never cut short here.
        if (abandon && abandon->load(std::memory_order_relaxed)) {
            host.picture.abandoned = true;
            return false;
        }
        return true;
    }
    void RunStops() override
    {
        // The last error is the one that stopped the run; the program may have gone on after
        // earlier ones.
        host.picture.stoppedByError = true;
        host.picture.stopLine = host.lastErrorLine;
        host.picture.stopText = host.lastErrorText;
    }

private:
    const std::atomic<bool>* abandon;
    CountingHost& host;
};
}

PreviewPicture RunPreview(const QString& source, const PreviewStart& start, double ratio, const std::atomic<bool>* abandon)
{
    ImageCanvas canvas;
    canvas.SetForeColour(start.fore);
    canvas.SetFontSize(start.fontSize);
    canvas.SetBackColour(start.back);
    ModPas modPas;
    modPas.SetDrawColour(start.drawColour);
    RunDriver driver = start.driver;
    CountingHost host;
    PreviewWatch watch(abandon, host);
    driver.TCompile(source, canvas, host, modPas, &watch);
    PreviewPicture picture = std::move(host.picture);
    // An abandoned picture goes back with null images, which spares the replay below.
    if (picture.abandoned)
        return picture;
    picture.image = canvas.Image();
    picture.background = canvas.Record().Background();
    picture.ratio = ratio;
    if (ratio != 1) {
        const DrawingRecord& record = canvas.Record();
        // When the record is not whole, the 1x picture is enlarged without smoothing instead of
        // replayed: at ratio 2 each pixel becomes a block of 2 by 2.
        if (record.Whole()) {
            picture.fine = DrawingReplay::BlankAt(ratio, record.Background());
            QPainter painter(&picture.fine);
            DrawingReplay::Fill(painter, record, ratio);
            DrawingReplay::Draw(painter, record, ratio);
        } else {
            picture.fine = picture.image.scaled(picture.image.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
    }
    return picture;
}
