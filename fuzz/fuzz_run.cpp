// Arbitrary bytes as up to four programs, run one after another in one
// session as Run, Stop, Run ... in the workbench: on the real image canvas,
// with every box answered and every pause recorded instead of slept.
//
// The last byte chooses how the rest is read: bits 0-1 the decoding (the
// project file's code page, UTF-16 units, Latin-1 or UTF-8), bit 2 whether
// the line breaks stay as they are instead of being made CR LF as the editor
// holds them, bits 3-4 how many programs follow, each cut by the data
// provider's random-length rule. The first program, run in a fresh
// workbench, is also checked against the checker's prediction.

#include "QtForFuzzing.h"
#include "engine/Diagnostics.h"
#include "checker/ProgramChecker.h"
#include "engine/RunSession.h"
#include "files/ProjectFormat.h"
#include "host/HostConstants.h"
#include "host/RecordingHost.h"
#include "statements/CanvasDesign.h"
#include "statements/DrawingReplay.h"
#include "statements/ImageCanvas.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

QString DecodeSource(const std::string& bytes, int decoding)
{
    const QByteArray raw(bytes.data(), qsizetype(bytes.size()));
    switch (decoding) {
    case 0: return ProjectFormat::Decode(raw);
    case 1: return QString(reinterpret_cast<const QChar*>(raw.constData()), raw.size() / 2);
    case 2: return QString::fromLatin1(raw);
    default: return QString::fromUtf8(raw);
    }
}

// What every run promises whatever its source: each error report has a
// defined code and is followed by its own box; pauses are whole tenths of
// a second within the longest Delay; the canvas keeps its size, and the
// record of its drawing, replayed, gives its picture pixel for pixel.
void CheckRun(const RecordingHost& host, const ImageCanvas& canvas)
{
    const QList<HostEvent>& events = host.Events();
    for (qsizetype i = 0; i < events.size(); ++i) {
        const HostEvent& event = events[i];
        if (event.kind == HostEvent::Error) {
            Require(event.code >= 1 && event.code <= 13);
            Require(i + 1 < events.size() && events[i + 1].kind == HostEvent::Message);
            Require(events[i + 1].text == ErrorText(event.code, event.line));
            Require(events[i + 1].title == AppTitle);
        } else if (event.kind == HostEvent::Delay) {
            Require(event.ms >= 100 && event.ms <= 32700 && event.ms % 100 == 0);
        } else {
            Require(event.kind != HostEvent::Prompt);
        }
    }
    Require(canvas.Image().size() == QSize(CanvasDesign::PixelWidth, CanvasDesign::PixelHeight));
    Require(!canvas.Record().Whole() || DrawingReplay::Pixels(canvas.Record()) == canvas.Image());
}

// The checker predicts a fresh workbench's run: the same error codes, lines
// and box texts, in the same order (code 13 names no line in its box).
void CheckPrediction(const QString& source, const RecordingHost& host)
{
    QList<HostEvent> predicted;
    for (const Finding& finding : CheckProgram(source)) {
        if (finding.kind != Finding::Error)
            continue;
        HostEvent error{HostEvent::Error};
        error.code = finding.code;
        error.line = finding.code == ErrorCode::InvalidBoxStyle ? 0 : finding.line;
        HostEvent box{HostEvent::Message};
        box.text = finding.text;
        predicted << error << box;
    }
    QList<HostEvent> reported;
    const QList<HostEvent>& events = host.Events();
    for (qsizetype i = 0; i + 1 < events.size(); ++i) {
        if (events[i].kind != HostEvent::Error)
            continue;
        HostEvent box{HostEvent::Message};
        box.text = events[i + 1].text;
        reported << events[i] << box;
    }
    Require(predicted == reported);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    StartQtOnce((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider provider(data, size);
    const uint8_t choice = provider.ConsumeIntegral<uint8_t>();
    const int decoding = choice & 3;
    const bool keepBreaks = choice & 4;
    const int runs = 1 + ((choice >> 3) & 3);

    RecordingHost host;
    ImageCanvas canvas;
    RunSession session(canvas, host);
    for (int run = 0; run < runs && (run == 0 || provider.remaining_bytes() > 0); ++run) {
        const QString decoded = DecodeSource(provider.ConsumeRandomLengthString(), decoding);
        const QString source = keepBreaks ? decoded : ProjectFormat::NormaliseLineBreaks(decoded);
        if (run > 0)
            session.Stop();
        host.Clear();
        session.Run(source);
        CheckRun(host, canvas);
        if (run == 0)
            CheckPrediction(source, host);
    }
    return 0;
}
